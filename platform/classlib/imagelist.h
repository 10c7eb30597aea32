// CImageList: the class library's wrapper of an image list handle. The object owns the list it
// created or attached and destroys it with itself.
#pragma once

#include "platform/base/object.h"
#include "platform/gdi/gdi.h"

class CBitmap;
class CDC;

class CImageList : public CObject {
  DECLARE_DYNAMIC(CImageList)
 public:
  CImageList() = default;
  ~CImageList() override;
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  HIMAGELIST m_hImageList = nullptr;
  operator HIMAGELIST() const { return m_hImageList; }
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }

  // An empty list of images cx x cy (ILC_ flags). FALSE when the object already holds a list.
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  // A list cut from a bitmap resource into images cx wide; pixels of mask (CLR_NONE: none)
  // are transparent.
  BOOL Create(UINT bitmap_id, int cx, int grow, COLORREF mask);
  BOOL Create(LPCTSTR bitmap_name, int cx, int grow, COLORREF mask);

  // Each answers the index of the first image added, -1 on failure.
  int Add(CBitmap* image, CBitmap* mask);
  int Add(CBitmap* image, COLORREF mask);
  int Add(HICON icon);
  BOOL Remove(int index);
  BOOL Replace(int index, HICON icon) { return ImageList_ReplaceIcon(m_hImageList, index, icon) >= 0; }
  BOOL Draw(CDC* dc, int index, POINT point, UINT style);
  int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
  BOOL GetIconSize(int* cx, int* cy) const { return ImageList_GetIconSize(m_hImageList, cx, cy); }
  COLORREF SetBkColor(COLORREF color) { return ImageList_SetBkColor(m_hImageList, color); }
  COLORREF GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }

  // The object that owns a list, else a temporary one that owns nothing and lives until the
  // loop next goes idle (zelmor::free_temporary_dcs()); null for no list or a stale one.
  static CImageList* FromHandle(HIMAGELIST list);

  // Attach takes ownership of a list; FALSE when one is held or the handle is stale.
  BOOL Attach(HIMAGELIST list);
  HIMAGELIST Detach();
  BOOL DeleteImageList();
};

namespace zelmor {
// Frees the temporary objects of CImageList::FromHandle; free_temporary_dcs() calls it.
void free_temporary_image_lists();
}  // namespace zelmor

// CImageList over the drawing layer's image lists.
#include "platform/classlib/imagelist.h"

#include <memory>
#include <unordered_map>

#include "platform/classlib/dc.h"
#include "platform/window/manager.h"

IMPLEMENT_DYNAMIC(CImageList, CObject)

namespace {

// The permanent map holds bare pointers to objects that own their list, entered by Attach and
// removed by Detach. The temporary map owns its wrapper objects, which must not own the list they
// show.
struct ListMaps {
  std::unordered_map<HIMAGELIST, CImageList*> permanent;
  std::unordered_map<HIMAGELIST, std::unique_ptr<CImageList>> temporary;
  bool idle_hook = false;
};

ListMaps& maps() {
  static ListMaps m;
  return m;
}

// Temporary objects go when the loop goes idle outside any window procedure.
void watch_idle() {
  if (maps().idle_hook) return;
  maps().idle_hook = true;
  zelmor::add_idle_hook([] {
    if (!InSendMessage()) zelmor::free_temporary_image_lists();
  });
}

// The size itself is not wanted: the query fails for a stale handle, which makes it a validity
// test.
bool is_list(HIMAGELIST list) { return list && ImageList_GetIconSize(list, nullptr, nullptr); }

}  // namespace

namespace zelmor {

void free_temporary_image_lists() {
  auto temps = std::move(maps().temporary);
  maps().temporary.clear();
  // The destructor destroys whatever list is still held, and these lists belong to others, so the
  // handle is cleared before temps goes out of scope.
  for (auto& [list, object] : temps) object->m_hImageList = nullptr;
}

}  // namespace zelmor

CImageList* CImageList::FromHandle(HIMAGELIST list) {
  if (!is_list(list)) return nullptr;
  // The owner is looked up first, so a list with an owning object never gets a second wrapper.
  auto permanent = maps().permanent.find(list);
  if (permanent != maps().permanent.end()) return permanent->second;
  std::unique_ptr<CImageList>& slot = maps().temporary[list];
  if (!slot) {
    watch_idle();
    slot = std::make_unique<CImageList>();
    // Set directly instead of through Attach, which would enter the wrapper as the list's owner.
    slot->m_hImageList = list;
  }
  return slot.get();
}

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  if (m_hImageList) return FALSE;
  // When the list could not be made, Attach gets null and answers FALSE, so it needs no check
  // here.
  return Attach(ImageList_Create(cx, cy, flags, initial, grow));
}

BOOL CImageList::Create(UINT bitmap_id, int cx, int grow, COLORREF mask) {
  return Create(MAKEINTRESOURCE(bitmap_id), cx, grow, mask);
}

BOOL CImageList::Create(LPCTSTR bitmap_name, int cx, int grow, COLORREF mask) {
  if (m_hImageList) return FALSE;
  return Attach(ImageList_LoadBitmap(nullptr, bitmap_name, cx, grow, mask));
}

int CImageList::Add(CBitmap* image, CBitmap* mask) {
  if (!image) return -1;
  return ImageList_Add(m_hImageList, *image, mask ? static_cast<HBITMAP>(*mask) : nullptr);
}

int CImageList::Add(CBitmap* image, COLORREF mask) {
  if (!image) return -1;
  return ImageList_AddMasked(m_hImageList, *image, mask);
}

int CImageList::Add(HICON icon) { return ImageList_AddIcon(m_hImageList, icon); }

BOOL CImageList::Remove(int index) { return ImageList_Remove(m_hImageList, index); }

BOOL CImageList::Draw(CDC* dc, int index, POINT point, UINT style) {
  if (!dc) return FALSE;
  return ImageList_Draw(m_hImageList, index, dc->m_hDC, point.x, point.y, style);
}

BOOL CImageList::Attach(HIMAGELIST list) {
  // Refusing a list that already has an owner keeps two destructors from destroying the same
  // handle.
  if (m_hImageList || !is_list(list) || maps().permanent.count(list)) return FALSE;
  maps().permanent[list] = this;
  m_hImageList = list;
  return TRUE;
}

HIMAGELIST CImageList::Detach() {
  HIMAGELIST list = m_hImageList;
  if (!list) return nullptr;
  auto found = maps().permanent.find(list);
  // A temporary wrapper is not the registered owner, so detaching it must leave the owner's entry
  // in place.
  if (found != maps().permanent.end() && found->second == this) maps().permanent.erase(found);
  m_hImageList = nullptr;
  return list;
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  // Detach runs first, so the map entry is gone before the handle dies.
  return ImageList_Destroy(Detach());
}

// The class library's drawing classes: GDI object wrappers (CGdiObject, CFont, CBrush, CPen,
// CBitmap) and device contexts (CDC and the paint, client and window DCs of a window).
//
// Ownership. A wrapper owns the handle it created or attached: its destructor (and
// DeleteObject or DeleteDC) deletes it; Detach hands it back. Attach makes the wrapper the
// handle's permanent object, which FromHandle answers. FromHandle of a handle without one
// answers a temporary wrapper, the same one for the same handle, that owns nothing and lives
// until the message loop next goes idle (or zelmor::free_temporary_dcs()). FromHandle of no
// handle, or of a stale one, answers null.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/base/object.h"
#include "platform/gdi/gdi.h"

class CWnd;

class CGdiObject : public CObject {
  DECLARE_DYNAMIC(CGdiObject)
 public:
  CGdiObject() = default;
  ~CGdiObject() override;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  HGDIOBJ m_hObject = nullptr;
  operator HGDIOBJ() const { return m_hObject; }
  HGDIOBJ GetSafeHandle() const { return m_hObject; }

  // FALSE when this wrapper already holds a handle, the handle is stale, or another wrapper
  // is its permanent object.
  BOOL Attach(zelmor::AnyGdiObject object);
  HGDIOBJ Detach();
  // Deletes the held object; FALSE when there is none.
  BOOL DeleteObject();
  int GetObject(int size, LPVOID out) const;
  UINT GetObjectType() const;
  BOOL CreateStockObject(int index);
  static CGdiObject* FromHandle(HGDIOBJ handle);
};

class CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)
 public:
  operator HFONT() const { return reinterpret_cast<HFONT>(m_hObject); }
  BOOL CreateFontIndirect(const LOGFONT* logfont);
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeout, BYTE charset, BYTE out_precision, BYTE clip_precision, BYTE quality,
                  BYTE pitch_and_family, LPCTSTR face);
  // point_size in tenths of a point, at the DC's (or the screen's) vertical resolution.
  BOOL CreatePointFont(int point_size, LPCTSTR face, class CDC* dc = nullptr);
  // The same with lfHeight in tenths of a point.
  BOOL CreatePointFontIndirect(const LOGFONT* logfont, class CDC* dc = nullptr);
  // Copies the font's LOGFONT; answers its size, 0 without a font.
  int GetLogFont(LOGFONT* logfont) const;
  static CFont* FromHandle(HFONT handle);
};

class CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)
 public:
  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  operator HBRUSH() const { return reinterpret_cast<HBRUSH>(m_hObject); }
  BOOL CreateSolidBrush(COLORREF color);
  // A new solid brush of a system colour.
  BOOL CreateSysColorBrush(int index);
  int GetLogBrush(LOGBRUSH* brush) const { return GetObject(static_cast<int>(sizeof(LOGBRUSH)), brush); }
  static CBrush* FromHandle(HBRUSH handle);
};

class CPen : public CGdiObject {
  DECLARE_DYNAMIC(CPen)
 public:
  CPen() = default;
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  operator HPEN() const { return reinterpret_cast<HPEN>(m_hObject); }
  BOOL CreatePen(int style, int width, COLORREF color);
  int GetLogPen(LOGPEN* pen) const { return GetObject(static_cast<int>(sizeof(LOGPEN)), pen); }
  static CPen* FromHandle(HPEN handle);
};

class CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)
 public:
  operator HBITMAP() const { return reinterpret_cast<HBITMAP>(m_hObject); }
  // A bitmap resource of the program by identifier.
  BOOL LoadBitmap(UINT id);
  BOOL LoadBitmap(LPCTSTR name);
  BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits);
  int GetBitmap(BITMAP* bitmap) const { return GetObject(static_cast<int>(sizeof(BITMAP)), bitmap); }
  static CBitmap* FromHandle(HBITMAP handle);
};

class CDC : public CObject {
  DECLARE_DYNAMIC(CDC)
 public:
  CDC() = default;
  // Deletes a DC that the object still holds.
  ~CDC() override;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;
  operator HDC() const { return m_hDC; }
  HDC GetSafeHdc() const { return m_hDC; }

  // Attach makes this the DC's permanent object; FALSE for a stale DC or when one is held.
  BOOL Attach(HDC hdc);
  HDC Detach();
  static CDC* FromHandle(HDC hdc);
  BOOL CreateCompatibleDC(CDC* dc);
  BOOL DeleteDC();
  // The window object the DC draws on, null for a memory DC.
  CWnd* GetWindow() const;

  // Objects. Each answers the object selected before, as a (possibly temporary) wrapper.
  CFont* SelectObject(CFont* font);
  CBrush* SelectObject(CBrush* brush);
  CPen* SelectObject(CPen* pen);
  CBitmap* SelectObject(CBitmap* bitmap);
  CGdiObject* SelectObject(CGdiObject* object);
  CGdiObject* SelectStockObject(int index);
  CFont* GetCurrentFont() const;
  CBrush* GetCurrentBrush() const;
  CPen* GetCurrentPen() const;
  CBitmap* GetCurrentBitmap() const;

  // Text.
  COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
  COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
  COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
  COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
  int GetBkMode() const { return ::GetBkMode(m_hDC); }
  UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
  UINT GetTextAlign() const { return ::GetTextAlign(m_hDC); }
  BOOL TextOut(int x, int y, LPCTSTR text, int count) { return ::TextOut(m_hDC, x, y, text, count); }
  BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, const INT* widths) {
    return ::ExtTextOut(m_hDC, x, y, options, rect, text, count, widths);
  }
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, const INT* widths) {
    return ExtTextOut(x, y, options, rect, text, static_cast<UINT>(text.GetLength()), widths);
  }
  int DrawText(LPCTSTR text, int count, LPRECT rect, UINT format) {
    return ::DrawText(m_hDC, text, count, rect, format);
  }
  int DrawText(const CString& text, LPRECT rect, UINT format) { return DrawText(text, text.GetLength(), rect, format); }
  CSize GetTextExtent(LPCTSTR text, int count) const;
  CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
  CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
  BOOL GetTextMetrics(LPTEXTMETRIC metrics) const { return ::GetTextMetrics(m_hDC, metrics); }
  int GetTextFace(int size, LPTSTR face) const { return ::GetTextFace(m_hDC, size, face); }

  // Filling and frames. FillSolidRect leaves the background colour set to its colour.
  void FillSolidRect(LPCRECT rect, COLORREF color);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
  void FillRect(LPCRECT rect, CBrush* brush);
  void FrameRect(LPCRECT rect, CBrush* brush);
  void InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }
  // One-pixel frame: top and left in one colour, bottom and right in the other.
  void Draw3dRect(LPCRECT rect, COLORREF top_left, COLORREF bottom_right);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF top_left, COLORREF bottom_right);
  BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
  void DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
  BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state) { return ::DrawFrameControl(m_hDC, rect, type, state); }

  // Lines and shapes with the current pen and brush.
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
  BOOL Rectangle(int left, int top, int right, int bottom) { return ::Rectangle(m_hDC, left, top, right, bottom); }
  BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
  BOOL Ellipse(int left, int top, int right, int bottom) { return ::Ellipse(m_hDC, left, top, right, bottom); }
  BOOL Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
  BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
  BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
  COLORREF SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
  COLORREF SetPixel(POINT p, COLORREF color) { return SetPixel(p.x, p.y, color); }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }

  // Images.
  BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
  BOOL DrawIcon(POINT p, HICON icon) { return DrawIcon(p.x, p.y, icon); }
  BOOL BitBlt(int x, int y, int width, int height, CDC* src, int src_x, int src_y, DWORD rop);
  BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int src_x, int src_y, int src_width, int src_height,
                  DWORD rop);

  // State, clipping and coordinates.
  int SaveDC() { return ::SaveDC(m_hDC); }
  BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
  int IntersectClipRect(int left, int top, int right, int bottom) {
    return ::IntersectClipRect(m_hDC, left, top, right, bottom);
  }
  int IntersectClipRect(LPCRECT r) { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
  int ExcludeClipRect(int left, int top, int right, int bottom) {
    return ::ExcludeClipRect(m_hDC, left, top, right, bottom);
  }
  int ExcludeClipRect(LPCRECT r) { return ExcludeClipRect(r->left, r->top, r->right, r->bottom); }
  int GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }
  BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
  BOOL RectVisible(LPCRECT rect) const { return ::RectVisible(m_hDC, rect); }
  int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
  int GetMapMode() const { return ::GetMapMode(m_hDC); }
  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
  CPoint OffsetViewportOrg(int dx, int dy);
  CPoint GetViewportOrg() const;
  CPoint SetWindowOrg(int x, int y);
  CPoint GetWindowOrg() const;
  void LPtoDP(LPPOINT points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }
  void LPtoDP(LPRECT rect) const { ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2); }
  void DPtoLP(LPPOINT points, int count = 1) const { ::DPtoLP(m_hDC, points, count); }
  void DPtoLP(LPRECT rect) const { ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2); }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
};

// The DC of BeginPaint and EndPaint for a window's WM_PAINT.
class CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)
 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;
  PAINTSTRUCT m_ps{};

 protected:
  HWND m_hWnd = nullptr;
};

// GetDC and ReleaseDC of a window's client area.
class CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)
 public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC() override;

 protected:
  HWND m_hWnd = nullptr;
};

// GetWindowDC and ReleaseDC of a window's whole rectangle.
class CWindowDC : public CDC {
  DECLARE_DYNAMIC(CWindowDC)
 public:
  explicit CWindowDC(CWnd* wnd);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd = nullptr;
};

namespace zelmor {
// Frees the temporary DC and GDI object wrappers of FromHandle. The message loop does it when
// it goes idle outside any window procedure.
void free_temporary_dcs();
}  // namespace zelmor

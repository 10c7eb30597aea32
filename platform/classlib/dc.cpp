// The drawing classes of the class library over the drawing layer's handles, with the
// permanent and temporary handle maps that FromHandle answers from.
#include "platform/classlib/dc.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/classlib/imagelist.h"
#include "platform/classlib/wnd.h"
#include "platform/window/manager.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

namespace {

// One set of maps serves the whole program. The permanent maps hold plain pointers to wrappers
// owned elsewhere, so Detach must remove an entry before its wrapper goes away; the temporary maps
// own their wrappers but not the handles inside them.
struct HandleMaps {
  std::unordered_map<HGDIOBJ, CGdiObject*> objects;
  // Temporary wrappers by handle and object type, so that a handle asked for as a CFont and
  // as a CGdiObject gets a wrapper of the right class each time.
  std::map<std::pair<HGDIOBJ, DWORD>, std::unique_ptr<CGdiObject>> temporary_objects;
  std::unordered_map<HDC, CDC*> dcs;
  std::unordered_map<HDC, std::unique_ptr<CDC>> temporary_dcs;
  bool idle_hook = false;
};

HandleMaps& maps() {
  static HandleMaps m;
  return m;
}

// Called just before a temporary wrapper is made, so the hook exists by the time there is
// something to free. The flag keeps later calls from adding it again.
void watch_idle() {
  if (maps().idle_hook) return;
  maps().idle_hook = true;
  // A handler further up the stack may still hold a temporary wrapper while a nested loop
  // goes idle: free them only when no window procedure is running.
  zelmor::add_idle_hook([] {
    if (!InSendMessage()) zelmor::free_temporary_dcs();
  });
}

template <typename T>
T* object_from_handle(HGDIOBJ handle, DWORD type) {
  // The live type is tested before either map is searched. A deleted handle, or one whose value
  // now belongs to another kind of object, gives null even if an old wrapper is still cached.
  if (!handle || ::GetObjectType(handle) != type) return nullptr;
  auto permanent = maps().objects.find(handle);
  if (permanent != maps().objects.end()) {
    // A permanent wrapper of another class, such as a plain CGdiObject holding a font when a CFont
    // is asked for, fails the cast. The search then goes on to the temporary wrappers.
    if (T* object = dynamic_cast<T*>(permanent->second)) return object;
  }
  auto& temps = maps().temporary_objects;
  auto found = temps.find({handle, type});
  // The static cast holds because each caller pairs T with one type constant, and that constant is
  // part of the key. A new caller must keep the same pairing.
  if (found != temps.end()) return static_cast<T*>(found->second.get());
  watch_idle();
  auto temp = std::make_unique<T>();
  temp->m_hObject = handle;
  T* result = temp.get();
  temps[{handle, type}] = std::move(temp);
  return result;
}

HGDIOBJ as_object(const void* handle) { return reinterpret_cast<HGDIOBJ>(const_cast<void*>(handle)); }

// Puts the edges in order when an extent is negative: x = 10 with cx = -4 gives left 6 and right
// 10.
RECT normalized(int x, int y, int cx, int cy) {
  return RECT{std::min(x, x + cx), std::min(y, y + cy), std::max(x, x + cx), std::max(y, y + cy)};
}

}  // namespace

namespace zelmor {

// Makes no check for running handlers itself; the idle hook does that. A direct caller must be
// sure that nobody still uses a pointer from FromHandle or SelectObject.
void free_temporary_dcs() {
  auto objects = std::move(maps().temporary_objects);
  maps().temporary_objects.clear();
  // The wrapper's destructor deletes the handle it holds, so the handle is cleared first. Without
  // this, freeing a temporary wrapper would delete an object that belongs to someone else.
  for (auto& [key, object] : objects) object->m_hObject = nullptr;
  auto dcs = std::move(maps().temporary_dcs);
  maps().temporary_dcs.clear();
  for (auto& [hdc, dc] : dcs) dc->m_hDC = dc->m_hAttribDC = nullptr;
  free_temporary_image_lists();
}

}  // namespace zelmor

// ---------------------------------------------------------------------------------------------
// GDI objects.

CGdiObject::~CGdiObject() { DeleteObject(); }

// Keeps two rules: a wrapper holds one handle at a time, and a handle has at most one permanent
// wrapper. A null handle is refused too, so the Create members can pass on a failed creation and
// answer FALSE.
BOOL CGdiObject::Attach(zelmor::AnyGdiObject object) {
  if (m_hObject || !object.handle || ::GetObjectType(object) == 0 || maps().objects.count(object.handle)) return FALSE;
  maps().objects[object.handle] = this;
  m_hObject = object.handle;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ handle = m_hObject;
  if (!handle) return nullptr;
  auto found = maps().objects.find(handle);
  // A wrapper whose handle was never mapped to it leaves the map alone.
  if (found != maps().objects.end() && found->second == this) maps().objects.erase(found);
  m_hObject = nullptr;
  return handle;
}

// Detach runs first, as the argument, so the map entry is gone before the handle dies. If the
// handle's value is used again, FromHandle cannot find this wrapper under it.
BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int size, LPVOID out) const { return ::GetObject(m_hObject, size, out); }
UINT CGdiObject::GetObjectType() const { return ::GetObjectType(m_hObject); }

BOOL CGdiObject::CreateStockObject(int index) { return Attach(::GetStockObject(index)); }

// Picks the wrapper class from the handle's actual type, so the result can be cast down to CFont,
// CBrush, CPen or CBitmap. Other types, such as regions and DCs, give null.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle) {
  switch (::GetObjectType(handle)) {
    case OBJ_FONT: return object_from_handle<CFont>(handle, OBJ_FONT);
    case OBJ_BRUSH: return object_from_handle<CBrush>(handle, OBJ_BRUSH);
    case OBJ_PEN: return object_from_handle<CPen>(handle, OBJ_PEN);
    case OBJ_BITMAP: return object_from_handle<CBitmap>(handle, OBJ_BITMAP);
    default: return nullptr;
  }
}

BOOL CFont::CreateFontIndirect(const LOGFONT* logfont) {
  // Tested before the font is made. Attach would refuse a second handle as well, but by then the
  // new font would exist with no owner. The other Create members test first for the same reason.
  if (m_hObject) return FALSE;
  return Attach(::CreateFontIndirect(logfont));
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                       BYTE strikeout, BYTE charset, BYTE out_precision, BYTE clip_precision, BYTE quality,
                       BYTE pitch_and_family, LPCTSTR face) {
  if (m_hObject) return FALSE;
  return Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeout, charset,
                             out_precision, clip_precision, quality, pitch_and_family, face));
}

BOOL CFont::CreatePointFont(int point_size, LPCTSTR face, CDC* dc) {
  LOGFONT lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfHeight = point_size;
  // The structure starts zeroed and at most LF_FACESIZE - 1 bytes are copied, so a longer name is
  // cut and still ends in a zero.
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* logfont, CDC* dc) {
  if (!logfont) return FALSE;
  LOGFONT lf = *logfont;
  int dpi = dc && dc->m_hDC ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
  // There are 72 points to an inch and the height is in tenths, hence 720. At 96 dpi, 120 (12
  // points) gives 96 * 120 / 720 = 16, stored as -16. A negative height asks for the character
  // height without internal leading, and either sign of input ends up negative.
  int pixels = MulDiv(dpi, lf.lfHeight, 720);
  lf.lfHeight = -(pixels < 0 ? -pixels : pixels);
  return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* logfont) const { return GetObject(static_cast<int>(sizeof(LOGFONT)), logfont); }

CFont* CFont::FromHandle(HFONT handle) { return object_from_handle<CFont>(as_object(handle), OBJ_FONT); }

BOOL CBrush::CreateSolidBrush(COLORREF color) {
  if (m_hObject) return FALSE;
  return Attach(::CreateSolidBrush(color));
}

// The system's own brush serves only to test the index. The wrapper gets a separate solid brush,
// because it deletes what it holds and the system brush is shared. The new brush keeps its colour
// if the system colour changes later.
BOOL CBrush::CreateSysColorBrush(int index) {
  if (m_hObject || !::GetSysColorBrush(index)) return FALSE;
  return CreateSolidBrush(::GetSysColor(index));
}

CBrush* CBrush::FromHandle(HBRUSH handle) { return object_from_handle<CBrush>(as_object(handle), OBJ_BRUSH); }

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
  if (m_hObject) return FALSE;
  return Attach(::CreatePen(style, width, color));
}

CPen* CPen::FromHandle(HPEN handle) { return object_from_handle<CPen>(as_object(handle), OBJ_PEN); }

BOOL CBitmap::LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCE(id)); }

BOOL CBitmap::LoadBitmap(LPCTSTR name) {
  if (m_hObject) return FALSE;
  return Attach(::LoadBitmap(nullptr, name));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  if (m_hObject || !dc) return FALSE;
  return Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits) {
  if (m_hObject) return FALSE;
  return Attach(::CreateBitmap(width, height, planes, bits_per_pixel, bits));
}

CBitmap* CBitmap::FromHandle(HBITMAP handle) { return object_from_handle<CBitmap>(as_object(handle), OBJ_BITMAP); }

// ---------------------------------------------------------------------------------------------
// Device contexts.

CDC::~CDC() {
  if (m_hDC) DeleteDC();
}

// Sets both handles together, and Detach clears both. The drawing members use m_hDC.
BOOL CDC::Attach(HDC hdc) {
  if (m_hDC || !hdc || ::GetObjectType(reinterpret_cast<HGDIOBJ>(hdc)) == 0 || maps().dcs.count(hdc)) return FALSE;
  maps().dcs[hdc] = this;
  m_hDC = m_hAttribDC = hdc;
  return TRUE;
}

HDC CDC::Detach() {
  HDC hdc = m_hDC;
  if (!hdc) return nullptr;
  auto found = maps().dcs.find(hdc);
  if (found != maps().dcs.end() && found->second == this) maps().dcs.erase(found);
  m_hDC = m_hAttribDC = nullptr;
  return hdc;
}

// Unlike the GDI objects, DCs need no type in the key: a permanent object of a derived class is
// answered as it is, and a temporary one is a plain CDC.
CDC* CDC::FromHandle(HDC hdc) {
  if (!hdc || ::GetObjectType(reinterpret_cast<HGDIOBJ>(hdc)) == 0) return nullptr;
  auto permanent = maps().dcs.find(hdc);
  if (permanent != maps().dcs.end()) return permanent->second;
  auto& temps = maps().temporary_dcs;
  auto found = temps.find(hdc);
  if (found != temps.end()) return found->second.get();
  watch_idle();
  auto temp = std::make_unique<CDC>();
  temp->m_hDC = temp->m_hAttribDC = hdc;
  CDC* result = temp.get();
  temps[hdc] = std::move(temp);
  return result;
}

// A null dc passes a null handle, which asks for a memory DC compatible with the screen.
BOOL CDC::CreateCompatibleDC(CDC* dc) {
  if (m_hDC) return FALSE;
  return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  return ::DeleteDC(Detach());
}

CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }

// The wrapper answered for the old font may be temporary. Use it to restore the font within the
// same handler; to restore later, keep the handle instead.
CFont* CDC::SelectObject(CFont* font) {
  HGDIOBJ old = ::SelectObject(m_hDC, font ? font->m_hObject : nullptr);
  return CFont::FromHandle(reinterpret_cast<HFONT>(old));
}

CBrush* CDC::SelectObject(CBrush* brush) {
  HGDIOBJ old = ::SelectObject(m_hDC, brush ? brush->m_hObject : nullptr);
  return CBrush::FromHandle(reinterpret_cast<HBRUSH>(old));
}

CPen* CDC::SelectObject(CPen* pen) {
  HGDIOBJ old = ::SelectObject(m_hDC, pen ? pen->m_hObject : nullptr);
  return CPen::FromHandle(reinterpret_cast<HPEN>(old));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  HGDIOBJ old = ::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr);
  return CBitmap::FromHandle(reinterpret_cast<HBITMAP>(old));
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, object ? object->m_hObject : nullptr));
}

CGdiObject* CDC::SelectStockObject(int index) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

CFont* CDC::GetCurrentFont() const {
  return CFont::FromHandle(reinterpret_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}
CBrush* CDC::GetCurrentBrush() const {
  return CBrush::FromHandle(reinterpret_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}
CPen* CDC::GetCurrentPen() const {
  return CPen::FromHandle(reinterpret_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}
CBitmap* CDC::GetCurrentBitmap() const {
  return CBitmap::FromHandle(reinterpret_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const {
  SIZE size{0, 0};
  ::GetTextExtentPoint32(m_hDC, text, count, &size);
  return CSize(size);
}

// Opaque text output with no characters paints just the rectangle in the background colour, so no
// brush has to be made.
void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
  ::SetBkColor(m_hDC, color);
  ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  RECT r = normalized(x, y, cx, cy);
  FillSolidRect(&r, color);
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
  ::FillRect(m_hDC, rect, brush ? reinterpret_cast<HBRUSH>(brush->m_hObject) : nullptr);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
  ::FrameRect(m_hDC, rect, brush ? reinterpret_cast<HBRUSH>(brush->m_hObject) : nullptr);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF top_left, COLORREF bottom_right) {
  if (!rect) return;
  Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, top_left, bottom_right);
}

// The bottom and right edges own the two shared corners. For x = 10, y = 20, cx = 5, cy = 4, the
// top covers x 10 to 13 and the left y 20 to 22, while the right column at x = 14 and the bottom
// row at y = 23 run full length.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF top_left, COLORREF bottom_right) {
  if (cx <= 0 || cy <= 0) return;
  FillSolidRect(x, y, cx - 1, 1, top_left);
  FillSolidRect(x, y, 1, cy - 1, top_left);
  FillSolidRect(x + cx - 1, y, 1, cy, bottom_right);
  FillSolidRect(x, y + cy - 1, cx, 1, bottom_right);
}

CPoint CDC::MoveTo(int x, int y) {
  POINT old{0, 0};
  ::MoveToEx(m_hDC, x, y, &old);
  return CPoint(old);
}

// A null src passes a null source DC, which suits raster operations that read no source, such as
// PATBLT.
BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int src_x, int src_y, DWORD rop) {
  return ::BitBlt(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, src_x, src_y, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int src_x, int src_y, int src_width, int src_height,
                     DWORD rop) {
  return ::StretchBlt(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, src_x, src_y, src_width, src_height, rop);
}

CPoint CDC::SetViewportOrg(int x, int y) {
  POINT old{0, 0};
  ::SetViewportOrgEx(m_hDC, x, y, &old);
  return CPoint(old);
}

// Answers the origin from before the move: from (10, 5), an offset of (3, 4) answers (10, 5) and
// leaves (13, 9). Passing the answer to SetViewportOrg undoes the move.
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  POINT old{0, 0};
  ::OffsetViewportOrgEx(m_hDC, dx, dy, &old);
  return CPoint(old);
}

CPoint CDC::GetViewportOrg() const {
  POINT p{0, 0};
  ::GetViewportOrgEx(m_hDC, &p);
  return CPoint(p);
}

CPoint CDC::SetWindowOrg(int x, int y) {
  POINT old{0, 0};
  ::SetWindowOrgEx(m_hDC, x, y, &old);
  return CPoint(old);
}

CPoint CDC::GetWindowOrg() const {
  POINT p{0, 0};
  ::GetWindowOrgEx(m_hDC, &p);
  return CPoint(p);
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd ? wnd->GetSafeHwnd() : nullptr) { Attach(::BeginPaint(m_hWnd, &m_ps)); }

// Detaching first leaves the base destructor nothing to delete, since a DC from BeginPaint must be
// given back by EndPaint. The m_ps filled in by the constructor has to stay intact until then.
CPaintDC::~CPaintDC() {
  Detach();
  ::EndPaint(m_hWnd, &m_ps);
}

// A null wnd gives a null window handle, for which GetDC answers the DC of the whole screen.
CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->GetSafeHwnd() : nullptr) { Attach(::GetDC(m_hWnd)); }

CClientDC::~CClientDC() {
  // The DC is released, not deleted, so it must be detached before ~CDC runs. When nothing was
  // attached, Detach gives null and there is no release.
  if (HDC hdc = Detach()) ::ReleaseDC(m_hWnd, hdc);
}

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->GetSafeHwnd() : nullptr) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC() {
  if (HDC hdc = Detach()) ::ReleaseDC(m_hWnd, hdc);
}

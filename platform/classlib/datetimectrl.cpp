/*
 * Wraps month calendar and date-time picker windows in objects whose members mostly turn a call
 * into one window message, so dates, colours and formats stay in the control. Creating either
 * control registers its window class first. A calendar handle can also be turned into an object:
 * the permanent one if there is one, otherwise a temporary one cached by handle. The picker takes
 * that path for its dropped-down calendar. An idle hook empties the cache, so a caller must not
 * keep such a pointer across turns of the message loop.
 */
#include "platform/classlib/datetimectrl.h"

#include <memory>
#include <unordered_map>

#include "platform/window/manager.h"

namespace {

// Temporary calendar objects for windows that have no CMonthCalCtrl of their own, freed when
// the loop goes idle as CWnd's temporary objects are.
struct TemporaryCalendars {
  std::unordered_map<HWND, std::unique_ptr<CMonthCalCtrl>> objects;
  bool idle_hook_installed = false;
  // A temporary object never owns its window: it lets go of it before it is destroyed.
  ~TemporaryCalendars() {
    for (auto& [hwnd, calendar] : objects) calendar->m_hWnd = nullptr;
  }
};

TemporaryCalendars& temporaries() {
  static TemporaryCalendars t;
  return t;
}

void free_temporary_calendars() {
  // A handler further up the stack may still hold one: free them only outside every handler.
  if (InSendMessage()) return;
  // Taking the map out first leaves the cache empty before a wrapper is destroyed. The wrappers
  // die when the local map goes out of scope, after the loop has cleared their handles.
  auto objects = std::move(temporaries().objects);
  temporaries().objects.clear();
  for (auto& [hwnd, calendar] : objects) calendar->m_hWnd = nullptr;
}

}  // namespace

IMPLEMENT_DYNAMIC(CMonthCalCtrl, CWnd)

BEGIN_MESSAGE_MAP(CMonthCalCtrl, CWnd)
END_MESSAGE_MAP()

CMonthCalCtrl::~CMonthCalCtrl() = default;

BOOL CMonthCalCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  zelmor::register_monthcal_class();
  return CWnd::Create(MONTHCAL_CLASS, nullptr, style, rect, parent, id);
}

// Tests the window before the cache, so a wrapper left from a destroyed window is not answered. A
// permanent object of another class fails the cast, and the caller gets a temporary calendar for
// the same handle.
CMonthCalCtrl* CMonthCalCtrl::FromHandle(HWND hwnd) {
  if (!hwnd || !::IsWindow(hwnd)) return nullptr;
  if (auto* permanent = dynamic_cast<CMonthCalCtrl*>(CWnd::FromHandlePermanent(hwnd))) return permanent;
  TemporaryCalendars& t = temporaries();
  auto found = t.objects.find(hwnd);
  if (found != t.objects.end()) return found->second.get();
  // The flag survives each emptying of the cache, so the hook is added once.
  if (!t.idle_hook_installed) {
    t.idle_hook_installed = true;
    zelmor::add_idle_hook(&free_temporary_calendars);
  }
  auto calendar = std::make_unique<CMonthCalCtrl>();
  calendar->m_hWnd = hwnd;
  CMonthCalCtrl* result = calendar.get();
  t.objects[hwnd] = std::move(calendar);
  return result;
}

BOOL CMonthCalCtrl::SetCurSel(const SYSTEMTIME& date) {
  return static_cast<BOOL>(SendMessage(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&date)));
}

BOOL CMonthCalCtrl::GetCurSel(SYSTEMTIME& date) const {
  return static_cast<BOOL>(SendMessage(MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&date)));
}

void CMonthCalCtrl::SetToday(const SYSTEMTIME* date) { SendMessage(MCM_SETTODAY, 0, reinterpret_cast<LPARAM>(date)); }

BOOL CMonthCalCtrl::GetMinReqRect(RECT* rect) const {
  return static_cast<BOOL>(SendMessage(MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(rect)));
}

COLORREF CMonthCalCtrl::SetColor(int index, COLORREF color) {
  return static_cast<COLORREF>(SendMessage(MCM_SETCOLOR, static_cast<WPARAM>(index), static_cast<LPARAM>(color)));
}

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

BEGIN_MESSAGE_MAP(CDateTimeCtrl, CWnd)
END_MESSAGE_MAP()

CDateTimeCtrl::~CDateTimeCtrl() = default;

BOOL CDateTimeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  zelmor::register_datetime_class();
  return CWnd::Create(DATETIMEPICK_CLASS, nullptr, style, rect, parent, id);
}

// The flag has to agree with the pointer: GDT_VALID goes with a structure to read, GDT_NONE with
// null.
BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* time) {
  return static_cast<BOOL>(SendMessage(DTM_SETSYSTEMTIME, time ? GDT_VALID : GDT_NONE, reinterpret_cast<LPARAM>(time)));
}

DWORD CDateTimeCtrl::GetTime(SYSTEMTIME* time) const {
  return static_cast<DWORD>(SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(time)));
}

BOOL CDateTimeCtrl::SetFormat(LPCTSTR format) {
  return static_cast<BOOL>(SendMessage(DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>(format)));
}

CMonthCalCtrl* CDateTimeCtrl::GetMonthCalCtrl() const {
  return CMonthCalCtrl::FromHandle(reinterpret_cast<HWND>(SendMessage(DTM_GETMONTHCAL)));
}

void CDateTimeCtrl::SetMonthCalFont(HFONT font, BOOL redraw) {
  SendMessage(DTM_SETMCFONT, reinterpret_cast<WPARAM>(font), redraw);
}

COLORREF CDateTimeCtrl::SetMonthCalColor(int index, COLORREF color) {
  return static_cast<COLORREF>(SendMessage(DTM_SETMCCOLOR, static_cast<WPARAM>(index), static_cast<LPARAM>(color)));
}

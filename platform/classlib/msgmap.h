// Message maps: static tables of (message, notification code, control id range, handler),
// chained to the base class's table. A window object looks a message up in its own table first,
// then in each base's, and the first entry that matches handles it.
//
// Each entry's handler is a small function made by the ON_ macros below. It unpacks the message,
// calls the member function and answers whether the message was handled: always TRUE, except for
// the _EX reflection entries, whose member answers it (FALSE lets the parent handle a reflected
// notification as well).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/base/messages.h"
#include "platform/base/object.h"

class CCmdTarget;
class CWnd;

// The message being handled, and the result it will answer.
struct AFX_MSG_CALL {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result;
};

typedef BOOL (*AFX_PMSG_HANDLER)(CCmdTarget* target, AFX_MSG_CALL& call);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;            // notification code for WM_COMMAND and WM_NOTIFY entries
  UINT nID;              // first control id
  UINT nLastID;          // last control id
  AFX_PMSG_HANDLER pfn;  // null ends a table
};

namespace zelmor {
struct MessageIndex;
}

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
  // What the chain answers for each message and code it names for control id 0, made on the
  // first search.
  mutable const zelmor::MessageIndex* index;
  // The class whose map this is, and whether that class and its bases leave the window object's
  // dispatch as the library has it (none overrides WindowProc, OnWndMsg or DefWindowProc). An
  // object of exactly that class has its messages dispatched without the calls through its
  // table of virtual functions.
  const std::type_info* owner;
  bool plain_dispatch;
  // Whether, beside that, the class keeps the library's handling of notifications (it overrides
  // neither OnNotify nor OnChildNotify): a notification to such an object, and one reflected
  // to it, is handled from the index.
  bool plain_notify;
};

namespace zelmor {

// Every message and notification code that the entries of a map chain name for control id 0
// (window messages, reflected notifications and commands), each pair with the entry that a
// search of the chain finds first for it, in an open-addressed table; a pair missing from the
// table is in no such entry. The table is at most a quarter full, so a search mostly ends at
// its first slot.
struct MessageIndex {
  static constexpr UINT kEmpty = 0xFFFFFFFFu;  // marks a free slot, so that message is not indexed
  struct Slot {
    UINT message = kEmpty;
    UINT code = 0;
    const AFX_MSGMAP_ENTRY* entry = nullptr;
  };
  std::vector<Slot> slots;
  std::size_t mask = 0;
  int shift = 0;
  // A filter of 256 bits in front of the table: each indexed pair sets two bits, chosen by two
  // bytes of its hash. A pair without both bits set is in no entry, known without a search.
  std::uint64_t present[4] = {};
  // The same filter for the pairs that any entry names, whatever its control ids: a search for
  // a pair without both of its bits here finds nothing, for any control id.
  std::uint64_t named[4] = {};

  static std::uint32_t hash(UINT message, UINT code) { return (message ^ (code * 0x85EBCA6Bu)) * 0x9E3779B1u; }
  static unsigned first_bit(std::uint32_t h) { return h >> 24; }
  static unsigned second_bit(std::uint32_t h) { return (h >> 16) & 255; }
  static bool has_bits(const std::uint64_t (&filter)[4], std::uint32_t h) {
    return ((filter[first_bit(h) >> 6] >> (first_bit(h) & 63)) & 1) &&
           ((filter[second_bit(h) >> 6] >> (second_bit(h) & 63)) & 1);
  }
  static void set_bits(std::uint64_t (&filter)[4], std::uint32_t h) {
    filter[first_bit(h) >> 6] |= std::uint64_t{1} << (first_bit(h) & 63);
    filter[second_bit(h) >> 6] |= std::uint64_t{1} << (second_bit(h) & 63);
  }
  // Whether some entry of the chain may name the pair for some control id.
  bool may_name(UINT message, UINT code) const { return has_bits(named, hash(message, code)); }
  std::size_t home(UINT message, UINT code) const { return hash(message, code) >> shift; }
  const AFX_MSGMAP_ENTRY* find(UINT message, UINT code) const {
    std::uint32_t h = hash(message, code);
    if (!has_bits(present, h)) return nullptr;
    for (std::size_t i = h >> shift;; i = (i + 1) & mask) {
      const Slot& slot = slots[i];
      if (slot.message == message && slot.code == code) return slot.entry;
      if (slot.message == kEmpty) return nullptr;
    }
  }
};

// Whether T, a class derived from Wnd, still has Wnd's own member `name`: its address has the
// type of a pointer to a member of Wnd, not of T or of a class between them. An override, an
// overload or a member made inaccessible answers false.
#define ZELMOR_KEEPS_MEMBER(T, Wnd, name) \
  requires { requires std::is_same_v<decltype(&T::name), decltype(&Wnd::name)>; }

// Whether T is a window class that overrides none of the three members that dispatch a message
// (WindowProc, OnWndMsg, DefWindowProc).
template <typename T, typename Wnd>
constexpr bool keeps_plain_dispatch = ZELMOR_KEEPS_MEMBER(T, Wnd, WindowProc) &&
                                      ZELMOR_KEEPS_MEMBER(T, Wnd, OnWndMsg) &&
                                      ZELMOR_KEEPS_MEMBER(T, Wnd, DefWindowProc) && std::is_base_of_v<Wnd, T>;

// The same, and neither of the two members that handle notifications (OnNotify, OnChildNotify).
template <typename T, typename Wnd>
constexpr bool keeps_plain_notify = ZELMOR_KEEPS_MEMBER(T, Wnd, OnNotify) &&
                                    ZELMOR_KEEPS_MEMBER(T, Wnd, OnChildNotify) && keeps_plain_dispatch<T, Wnd>;

#undef ZELMOR_KEEPS_MEMBER

}  // namespace zelmor

// Reflected messages come back to the child that sent them under these numbers.
#define WM_REFLECT_BASE 0xBC00
#define ZELMOR_REFLECTED(message) (WM_REFLECT_BASE + (message))

#define afx_msg

#define DECLARE_MESSAGE_MAP()                       \
 protected:                                         \
  static const AFX_MSGMAP* GetThisMessageMap();     \
  const AFX_MSGMAP* GetMessageMap() const override; \
                                                    \
 private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    using TheBaseClass = baseClass;                                                 \
    static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                                       \
  { 0, 0, 0, 0, nullptr }                                                       \
  }                                                                             \
  ;                                                                             \
  static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap,              \
                                 &entries[0],                                   \
                                 nullptr,                                       \
                                 &typeid(ThisClass),                            \
                                 zelmor::keeps_plain_dispatch<ThisClass, CWnd>, \
                                 zelmor::keeps_plain_notify<ThisClass, CWnd>};  \
  return &map;                                                                  \
  }

// One entry whose handler runs `body` with `self` (the object, as its own class) and `call`
// (the message). The body ends with a return of TRUE or FALSE.
#define ZELMOR_MSG_ENTRY(message, code, first_id, last_id, body)                                                 \
  {static_cast<UINT>(message), static_cast<UINT>(code), static_cast<UINT>(first_id), static_cast<UINT>(last_id), \
   [](CCmdTarget* target, AFX_MSG_CALL& call) -> BOOL {                                                          \
     ThisClass* self = static_cast<ThisClass*>(target);                                                          \
     (void)self;                                                                                                 \
     (void)call;                                                                                                 \
     body                                                                                                        \
   }},

#define ZELMOR_WND_HANDLER(message, statement) ZELMOR_MSG_ENTRY(message, 0, 0, 0, statement; return TRUE;)
#define ZELMOR_POINT(lp) CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp))

// Window messages.
#define ON_WM_CREATE() \
  ZELMOR_WND_HANDLER(WM_CREATE, call.result = self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam)))
#define ON_WM_DESTROY() ZELMOR_WND_HANDLER(WM_DESTROY, self->OnDestroy())
#define ON_WM_NCDESTROY() ZELMOR_WND_HANDLER(WM_NCDESTROY, self->OnNcDestroy())
#define ON_WM_CLOSE() ZELMOR_WND_HANDLER(WM_CLOSE, self->OnClose())
#define ON_WM_PAINT() ZELMOR_WND_HANDLER(WM_PAINT, self->OnPaint())
#define ON_WM_NCPAINT() ZELMOR_WND_HANDLER(WM_NCPAINT, self->OnNcPaint())
#define ON_WM_ERASEBKGND()          \
  ZELMOR_WND_HANDLER(WM_ERASEBKGND, \
                     call.result = self->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam))))
#define ON_WM_SIZE() \
  ZELMOR_WND_HANDLER(WM_SIZE, self->OnSize(static_cast<UINT>(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)))
#define ON_WM_MOVE() ZELMOR_WND_HANDLER(WM_MOVE, self->OnMove(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam)))
#define ON_WM_SHOWWINDOW() \
  ZELMOR_WND_HANDLER(WM_SHOWWINDOW, self->OnShowWindow(static_cast<BOOL>(call.wParam), static_cast<UINT>(call.lParam)))
#define ON_WM_ENABLE() ZELMOR_WND_HANDLER(WM_ENABLE, self->OnEnable(static_cast<BOOL>(call.wParam)))
#define ON_WM_SCROLL_ENTRY(message, member)                                          \
  ZELMOR_WND_HANDLER(message, self->member(LOWORD(call.wParam), HIWORD(call.wParam), \
                                           CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam))))
#define ON_WM_VSCROLL() ON_WM_SCROLL_ENTRY(WM_VSCROLL, OnVScroll)
#define ON_WM_HSCROLL() ON_WM_SCROLL_ENTRY(WM_HSCROLL, OnHScroll)
#define ON_WM_KEY_ENTRY(message, member) \
  ZELMOR_WND_HANDLER(message, self->member(static_cast<UINT>(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)))
#define ON_WM_KEYDOWN() ON_WM_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() ON_WM_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() ON_WM_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() ON_WM_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSCHAR() ON_WM_KEY_ENTRY(WM_SYSCHAR, OnSysChar)
#define ON_WM_KILLFOCUS() \
  ZELMOR_WND_HANDLER(WM_KILLFOCUS, self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam))))
#define ON_WM_SETFOCUS() \
  ZELMOR_WND_HANDLER(WM_SETFOCUS, self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam))))
#define ON_WM_MOUSE_ENTRY(message, member) \
  ZELMOR_WND_HANDLER(message, self->member(static_cast<UINT>(call.wParam), ZELMOR_POINT(call.lParam)))
#define ON_WM_LBUTTONDOWN() ON_WM_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() ON_WM_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() ON_WM_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() ON_WM_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() ON_WM_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MOUSEMOVE() ON_WM_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_MOUSEWHEEL()                                                                                      \
  ZELMOR_WND_HANDLER(WM_MOUSEWHEEL,                                                                             \
                     call.result = self->OnMouseWheel(LOWORD(call.wParam), GET_WHEEL_DELTA_WPARAM(call.wParam), \
                                                      ZELMOR_POINT(call.lParam)))
#define ON_WM_TIMER() ZELMOR_WND_HANDLER(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(call.wParam)))
#define ON_WM_GETDLGCODE() ZELMOR_WND_HANDLER(WM_GETDLGCODE, call.result = self->OnGetDlgCode())
#define ON_WM_QUERYDRAGICON() \
  ZELMOR_WND_HANDLER(WM_QUERYDRAGICON, call.result = reinterpret_cast<LRESULT>(self->OnQueryDragIcon()))
#define ON_WM_SYSCOMMAND() \
  ZELMOR_WND_HANDLER(WM_SYSCOMMAND, self->OnSysCommand(static_cast<UINT>(call.wParam), call.lParam))
#define ON_WM_CAPTURECHANGED() \
  ZELMOR_WND_HANDLER(WM_CAPTURECHANGED, self->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam))))
#define ON_WM_CANCELMODE() ZELMOR_WND_HANDLER(WM_CANCELMODE, self->OnCancelMode())
#define ON_WM_ACTIVATE()                                                                                          \
  ZELMOR_WND_HANDLER(WM_ACTIVATE,                                                                                 \
                     self->OnActivate(LOWORD(call.wParam), CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam)), \
                                      HIWORD(call.wParam)))
#define ON_WM_CTLCOLOR()                                                                                          \
  ZELMOR_MSG_ENTRY(WM_CTLCOLOREDIT, 0, 0, 0,                                                                      \
                   call.result = reinterpret_cast<LRESULT>(                                                       \
                       self->OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)),                      \
                                        CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam)), CTLCOLOR_EDIT));   \
                   return TRUE;)                                                                                  \
  ZELMOR_MSG_ENTRY(WM_CTLCOLORSTATIC, 0, 0, 0,                                                                    \
                   call.result = reinterpret_cast<LRESULT>(                                                       \
                       self->OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)),                      \
                                        CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam)), CTLCOLOR_STATIC)); \
                   return TRUE;)
#define ON_WM_CONTEXTMENU()                                                                                     \
  ZELMOR_WND_HANDLER(WM_CONTEXTMENU, self->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)), \
                                                         ZELMOR_POINT(call.lParam)))

// Any message, handled by LRESULT member(WPARAM, LPARAM).
#define ON_MESSAGE(message, member) ZELMOR_WND_HANDLER(message, call.result = self->member(call.wParam, call.lParam))

// Commands and notifications from child controls, matched by control id and code.
#define ON_COMMAND(id, member) ZELMOR_MSG_ENTRY(WM_COMMAND, 0, id, id, self->member(); return TRUE;)
#define ON_CONTROL(code, id, member) ZELMOR_MSG_ENTRY(WM_COMMAND, code, id, id, self->member(); return TRUE;)
#define ON_CONTROL_RANGE(code, first, last, member) \
  ZELMOR_MSG_ENTRY(WM_COMMAND, code, first, last, self->member(LOWORD(call.wParam)); return TRUE;)
#define ON_BN_CLICKED(id, member) ON_CONTROL(BN_CLICKED, id, member)
#define ON_BN_DOUBLECLICKED(id, member) ON_CONTROL(BN_DOUBLECLICKED, id, member)
#define ON_EN_CHANGE(id, member) ON_CONTROL(EN_CHANGE, id, member)
#define ON_EN_KILLFOCUS(id, member) ON_CONTROL(EN_KILLFOCUS, id, member)
#define ON_EN_SETFOCUS(id, member) ON_CONTROL(EN_SETFOCUS, id, member)
#define ON_CBN_SELCHANGE(id, member) ON_CONTROL(CBN_SELCHANGE, id, member)
#define ON_CBN_KILLFOCUS(id, member) ON_CONTROL(CBN_KILLFOCUS, id, member)
#define ON_CBN_SETFOCUS(id, member) ON_CONTROL(CBN_SETFOCUS, id, member)
#define ON_CBN_EDITCHANGE(id, member) ON_CONTROL(CBN_EDITCHANGE, id, member)
#define ON_CBN_DROPDOWN(id, member) ON_CONTROL(CBN_DROPDOWN, id, member)
#define ON_CBN_CLOSEUP(id, member) ON_CONTROL(CBN_CLOSEUP, id, member)
#define ON_NOTIFY(code, id, member)                                                                            \
  ZELMOR_MSG_ENTRY(WM_NOTIFY, code, id, id, self->member(reinterpret_cast<NMHDR*>(call.lParam), &call.result); \
                   return TRUE;)
#define ON_NOTIFY_EX(code, id, member)      \
  ZELMOR_MSG_ENTRY(WM_NOTIFY, code, id, id, \
                   return self->member(id, reinterpret_cast<NMHDR*>(call.lParam), &call.result);)

// Notifications reflected back to the control that sent them.
#define ON_NOTIFY_REFLECT(code, member)                                               \
  ZELMOR_MSG_ENTRY(ZELMOR_REFLECTED(WM_NOTIFY), code, 0, 0,                           \
                   self->member(reinterpret_cast<NMHDR*>(call.lParam), &call.result); \
                   return TRUE;)
#define ON_NOTIFY_REFLECT_EX(code, member)                  \
  ZELMOR_MSG_ENTRY(ZELMOR_REFLECTED(WM_NOTIFY), code, 0, 0, \
                   return self->member(reinterpret_cast<NMHDR*>(call.lParam), &call.result);)
#define ON_CONTROL_REFLECT(code, member) \
  ZELMOR_MSG_ENTRY(ZELMOR_REFLECTED(WM_COMMAND), code, 0, 0, self->member(); return TRUE;)
#define ON_CONTROL_REFLECT_EX(code, member) \
  ZELMOR_MSG_ENTRY(ZELMOR_REFLECTED(WM_COMMAND), code, 0, 0, return self->member();)

// WM_CTLCOLOR kinds for OnCtlColor.
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// Notification codes of the controls used by the entries above (the controls' own headers have
// the rest).
#ifndef BN_CLICKED
#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5
#endif
#ifndef EN_CHANGE
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#endif
#ifndef CBN_SELCHANGE
#define CBN_SELCHANGE 1
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#endif

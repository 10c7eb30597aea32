/*
 * Implements a pair of arrow buttons that step a number and can mirror it in another window's
 * text. Mouse presses, timer repeats and arrow keys, including keys caught in the buddy by
 * buddy_proc, all end in step, which reads the buddy, asks the parent, moves the position, writes
 * it back and reports the scroll. The state lives in an UpDownState attached at WM_NCCREATE, and a
 * separate BuddyHook record on the buddy links its procedure chain to the control. Parent handlers
 * run in the middle of many of these operations and may destroy the control, so the order of state
 * changes and the IsWindow checks matter.
 */
#include "platform/controls/updown.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/window/accessibility.h"
#include "platform/window/manager.h"

namespace zelmor {
namespace {

constexpr UINT_PTR kRepeatTimer = 1;
constexpr int kDefaultWidth = 16;  // of a control created with no width that aligns to its buddy

enum class Arrow { none, up, down };

// The lower end may be the larger number, as it is by default, so code that compares against the
// range sorts the two ends first.
struct UpDownState : WindowState {
  HFONT font = nullptr;
  HWND buddy = nullptr;
  int lower = 100;
  int upper = 0;
  int pos = 0;
  int base = 10;
  Arrow pressed = Arrow::none;  // the arrow the mouse button went down on, while it is held
  bool over_pressed = false;    // the cursor is over the pressed arrow
};

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
bool has_style(HWND hwnd, DWORD bits) { return (style_of(hwnd) & bits) != 0; }
void redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

// ---------------------------------------------------------------------------------------------
// Geometry, shared by painting and hit testing: the up arrow is the top (or right) half.

RECT arrow_rect(HWND hwnd, Arrow arrow) {
  RECT c{};
  GetClientRect(hwnd, &c);
  if (has_style(hwnd, UDS_HORZ)) {
    // Integer division leaves an odd pixel to the right arrow: a width of 17 gives 8 pixels to the
    // left one and 9 to the right. In the vertical layout the lower arrow gets it.
    int middle = c.right / 2;
    return arrow == Arrow::up ? RECT{middle, 0, c.right, c.bottom} : RECT{0, 0, middle, c.bottom};
  }
  int middle = c.bottom / 2;
  return arrow == Arrow::up ? RECT{0, 0, c.right, middle} : RECT{0, middle, c.right, c.bottom};
}

// PtInRect leaves out the right and bottom edges, so a point on the dividing line belongs to one
// arrow only. With the mouse captured, points outside the control arrive too and give Arrow::none.
Arrow arrow_at(HWND hwnd, POINT p) {
  for (Arrow a : {Arrow::up, Arrow::down}) {
    RECT r = arrow_rect(hwnd, a);
    if (PtInRect(&r, p)) return a;
  }
  return Arrow::none;
}

// ---------------------------------------------------------------------------------------------
// The buddy's text.

std::string window_text(HWND hwnd) {
  std::string text(static_cast<size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Reads a number in base 10 (thousands separators allowed) or 16 ("0x" optional); false for a
// text that is not one.
bool parse_number(const std::string& text, int base, int* out) {
  size_t i = 0, end = text.size();
  while (i < end && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  bool negative = i < end && text[i] == '-';
  if (negative) ++i;
  // More than two characters are required, so a bare "0x" is not taken as a prefix and fails at
  // the 'x'.
  if (base == 16 && end - i > 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) i += 2;
  long long value = 0;
  int digits = 0;
  for (; i < end; ++i) {
    char c = text[i];
    // Commas are skipped wherever they follow a digit, without checking the grouping: "1,234" and
    // "12,34" both read as 1234.
    if (base == 10 && c == ',' && digits > 0) continue;
    int d = std::isdigit(static_cast<unsigned char>(c))                    ? c - '0'
            : (base == 16 && std::isxdigit(static_cast<unsigned char>(c))) ? std::tolower(c) - 'a' + 10
                                                                           : -1;
    if (d < 0) return false;
    // Held at 2147483648, one past the largest int, so a long run of digits cannot overflow and a
    // negated value can still reach INT32_MIN exactly. The clamp below brings the positive case
    // back into range.
    value = std::min<long long>(value * base + d, 0x7fffffffLL + 1);
    ++digits;
  }
  // Empty text, or a lone minus sign, is not a number.
  if (digits == 0) return false;
  value = negative ? -value : value;
  *out = static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
  return true;
}

std::string format_number(int value, int base, bool separators) {
  char buffer[32];
  if (base == 16) {
    std::snprintf(buffer, sizeof buffer, "0x%04X", static_cast<unsigned>(value));
    return buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%d", value);
  if (!separators) return buffer;
  std::string digits = buffer, grouped;
  size_t first = digits[0] == '-' ? 1 : 0;
  grouped.append(digits, 0, first);
  for (size_t at = first; at < digits.size(); ++at) {
    // A comma goes in where a multiple of three digits remains: 1234567 has 6 left at the '2' and
    // 3 left at the '5', giving "1,234,567". The test against first keeps one from leading, so 123
    // and -123 stay without a comma.
    if (at > first && (digits.size() - at) % 3 == 0) grouped += ',';
    grouped += digits[at];
  }
  return grouped;
}

// std::clamp needs its bounds in ascending order, hence the min and max for a range such as 100 to
// 0.
int clamp_to_range(const UpDownState& s, int value) {
  return std::clamp(value, std::min(s.lower, s.upper), std::max(s.lower, s.upper));
}

// Takes the position from the buddy's text; false when there is no buddy or no number in it.
bool read_buddy(HWND hwnd, UpDownState& s) {
  // Also answers false without UDS_SETBUDDYINT. On each failure the position keeps its last value;
  // a number outside the range is pulled to the nearer end.
  if (!has_style(hwnd, UDS_SETBUDDYINT) || !IsWindow(s.buddy)) return false;
  int value = 0;
  if (!parse_number(window_text(s.buddy), s.base, &value)) return false;
  s.pos = clamp_to_range(s, value);
  return true;
}

void write_buddy(HWND hwnd, const UpDownState& s) {
  if (!has_style(hwnd, UDS_SETBUDDYINT) || !IsWindow(s.buddy)) return;
  SetWindowText(s.buddy, format_number(s.pos, s.base, !has_style(hwnd, UDS_NOTHOUSANDS)).c_str());
}

// ---------------------------------------------------------------------------------------------
// Stepping.

void send_scroll(HWND hwnd, WORD code, int pos) {
  UINT message = has_style(hwnd, UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
  // The position travels in a 16-bit half of wParam, so 70000 arrives as 4464; a parent with a
  // larger range has to ask with UDM_GETPOS32.
  SendMessage(GetParent(hwnd), message, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(hwnd));
}

// Computed in long long because a UDN_DELTAPOS handler may have put any int in the change.
// Wrapping lands on the opposite end and does not carry the excess over: in 0 to 100, 99 plus 5
// gives 0.
int moved(const UpDownState& s, int pos, int delta, bool wrap) {
  int low = std::min(s.lower, s.upper), high = std::max(s.lower, s.upper);
  long long target = static_cast<long long>(pos) + delta;
  if (target > high) return wrap ? low : high;
  if (target < low) return wrap ? high : low;
  return static_cast<int>(target);
}

// One step towards the upper end (Arrow::up) or the lower one; see the header for the order.
// The parent's handlers may destroy the control: callers check IsWindow afterwards.
void step(HWND hwnd, UpDownState& s, Arrow arrow) {
  read_buddy(hwnd, s);
  // In the default range of 100 to 0 the upper end is the smaller number, so the up arrow proposes
  // -1.
  int towards_upper = s.upper >= s.lower ? 1 : -1;
  NMUPDOWN nm{};
  nm.iPos = s.pos;
  nm.iDelta = arrow == Arrow::up ? towards_upper : -towards_upper;
  LRESULT cancel = send_notify(hwnd, &nm.hdr, UDN_DELTAPOS);
  // The window test comes first because the state goes with the window; a cancelled step still
  // keeps the position read from the buddy.
  if (!IsWindow(hwnd) || cancel) return;
  // Uses the change as the handler left it, not the one proposed.
  s.pos = moved(s, s.pos, nm.iDelta, has_style(hwnd, UDS_WRAP));
  write_buddy(hwnd, s);
  a11y_notify(hwnd, A11yEvent::value_changed);
  if (IsWindow(hwnd)) send_scroll(hwnd, SB_THUMBPOSITION, s.pos);
}

// ---------------------------------------------------------------------------------------------
// The buddy: placement and the procedure put in front of its own for the arrow keys.

// Kept on each buddy window whose chain holds buddy_proc, as a property of the buddy. It
// outlives the up-down control when something else was put in front of buddy_proc meanwhile,
// so that buddy_proc can still pass messages on; it goes with the buddy's record.
struct BuddyHook : WindowState {
  HWND updown = nullptr;   // the control whose arrow keys these are, null once it let go
  WNDPROC next = nullptr;  // the procedure buddy_proc passes messages on to
};

constexpr const char* kBuddyHook = "updown.buddy";

// Gives null when the buddy carries no such record, which callers take as not hooked.
BuddyHook* hook_of(HWND buddy) { return dynamic_cast<BuddyHook*>(window_property(buddy, kBuddyHook)); }

Arrow arrow_for_key(WPARAM vk) {
  if (vk == VK_UP) return Arrow::up;
  if (vk == VK_DOWN) return Arrow::down;
  return Arrow::none;
}

// Up and Down in the buddy step its up-down control; everything else goes on down the chain.
LRESULT buddy_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  BuddyHook* found = hook_of(hwnd);
  if (!found) return DefWindowProc(hwnd, message, wparam, lparam);
  // A copy: the up-down may let go of the buddy while the message is handled.
  BuddyHook hook;
  hook.updown = found->updown;
  hook.next = found->next;
  UpDownState* s = window_state_as<UpDownState>(hook.updown);
  if (s && arrow_for_key(wparam) != Arrow::none && (message == WM_KEYDOWN || message == WM_KEYUP)) {
    // Both the press and the release are swallowed, so an edit box does not also move its caret.
    // Modifier keys are not looked at.
    if (message == WM_KEYDOWN) step(hook.updown, *s, arrow_for_key(wparam));
    else send_scroll(hook.updown, SB_ENDSCROLL, s->pos);
    return 0;
  }
  return CallWindowProc(hook.next, hwnd, message, wparam, lparam);
}

// One record serves each buddy: if a second control hooks the same window, it takes over the keys,
// and the first one's unhook_buddy then does nothing. The record is attached before the procedure
// is swapped, so buddy_proc can find it.
void hook_buddy(HWND hwnd, HWND buddy) {
  BuddyHook* hook = hook_of(buddy);
  if (!hook) {
    auto made = std::make_unique<BuddyHook>();
    hook = made.get();
    set_window_property(buddy, kBuddyHook, std::move(made));
  }
  // A hook left in the chain by an earlier control is taken over rather than doubled.
  if (!hook->next)
    hook->next =
        reinterpret_cast<WNDPROC>(SetWindowLongPtr(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(buddy_proc)));
  hook->updown = hwnd;
}

void unhook_buddy(HWND hwnd, HWND buddy) {
  BuddyHook* hook = hook_of(buddy);
  if (!hook || hook->updown != hwnd) return;
  // The procedure can be taken out only while it is the outermost one. If another was put in
  // front, that one still calls buddy_proc, so the record has to stay for its next pointer.
  if (GetWindowLongPtr(buddy, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(buddy_proc)) {
    // Restored before the record is removed, since next is read from it.
    SetWindowLongPtr(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hook->next));
    remove_window_property(buddy, kBuddyHook);
  } else {
    hook->updown = nullptr;
  }
}

// A window's rectangle in the client coordinates of another window's parent.
RECT rect_in_parent_of(HWND rect_of, HWND parent_of) {
  RECT r{};
  GetWindowRect(rect_of, &r);
  // A null source window means screen coordinates, and the RECT is passed as its two corner
  // points.
  MapWindowPoints(nullptr, GetParent(parent_of), reinterpret_cast<LPPOINT>(&r), 2);
  return r;
}

void align_to_buddy(HWND hwnd, HWND buddy) {
  bool right = has_style(hwnd, UDS_ALIGNRIGHT), left = has_style(hwnd, UDS_ALIGNLEFT);
  if (!(right || left) || !IsWindow(buddy)) return;
  // All rectangles are taken before anything moves. The buddy is measured twice because MoveWindow
  // works in the coordinates of each window's own parent, and the two parents may differ.
  RECT own = rect_in_parent_of(hwnd, hwnd);
  RECT in_buddy_parent = rect_in_parent_of(buddy, buddy);
  RECT in_own_parent = rect_in_parent_of(buddy, hwnd);
  int buddy_width = in_own_parent.right - in_own_parent.left;
  int buddy_height = in_own_parent.bottom - in_own_parent.top;
  int width = own.right > own.left ? own.right - own.left : kDefaultWidth;
  // Capped so that narrowing cannot give the buddy a negative width.
  width = std::min(width, buddy_width);
  // For a buddy from 100 to 200 and a width of 16, right alignment leaves the buddy 100 to 184 and
  // puts the control at 184 to 200; left alignment gives 116 to 200 and 100 to 116. Right wins
  // when both styles are set.
  int buddy_left = in_buddy_parent.left + (right ? 0 : width);
  MoveWindow(buddy, buddy_left, in_buddy_parent.top, buddy_width - width, buddy_height, TRUE);
  int own_left = right ? in_own_parent.right - width : in_own_parent.left;
  MoveWindow(hwnd, own_left, in_own_parent.top, width, buddy_height, TRUE);
}

// Releases the old buddy before hooking the new one, so setting the same window again ends up
// hooked. A handle that is not a window clears the buddy. The old buddy is not widened back.
LRESULT set_buddy(HWND hwnd, UpDownState& s, HWND buddy) {
  HWND old = s.buddy;
  if (IsWindow(old)) unhook_buddy(hwnd, old);
  s.buddy = IsWindow(buddy) ? buddy : nullptr;
  if (s.buddy) {
    if (has_style(hwnd, UDS_ARROWKEYS)) hook_buddy(hwnd, s.buddy);
    align_to_buddy(hwnd, s.buddy);
  }
  return reinterpret_cast<LRESULT>(old);
}

// ---------------------------------------------------------------------------------------------
// Painting: reads the state, changes nothing.

void paint(HWND hwnd, const UpDownState& s) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  bool horizontal = has_style(hwnd, UDS_HORZ);
  UINT inactive = IsWindowEnabled(hwnd) ? 0 : DFCS_INACTIVE;
  for (Arrow a : {Arrow::up, Arrow::down}) {
    RECT r = arrow_rect(hwnd, a);
    UINT kind = a == Arrow::up ? (horizontal ? DFCS_SCROLLRIGHT : DFCS_SCROLLUP)
                               : (horizontal ? DFCS_SCROLLLEFT : DFCS_SCROLLDOWN);
    // Drawn pushed only while the cursor is on the held arrow, so sliding off it shows the button
    // raised although the press goes on.
    UINT pushed = (s.pressed == a && s.over_pressed) ? DFCS_PUSHED : 0;
    DrawFrameControl(dc, &r, DFC_SCROLL, kind | pushed | inactive);
  }
  EndPaint(hwnd, &ps);
}

// ---------------------------------------------------------------------------------------------
// Input.

void on_lbutton_down(HWND hwnd, UpDownState& s, POINT p) {
  Arrow arrow = arrow_at(hwnd, p);
  if (arrow == Arrow::none) return;
  SetFocus(IsWindow(s.buddy) ? s.buddy : hwnd);
  // Moving the focus runs other windows' handlers, which may have destroyed the control.
  if (!IsWindow(hwnd)) return;
  // The press is recorded before step so that a handler which ends it, by taking the capture for
  // instance, clears it again; the test below then starts no repeat timer.
  s.pressed = arrow;
  s.over_pressed = true;
  SetCapture(hwnd);
  redraw(hwnd);
  step(hwnd, s, arrow);
  if (IsWindow(hwnd) && s.pressed != Arrow::none) SetTimer(hwnd, kRepeatTimer, kUpDownFirstDelay, nullptr);
}

// Leaving the arrow does not end the press: the timer keeps running without stepping, and stepping
// resumes when the cursor returns.
void on_mouse_move(HWND hwnd, UpDownState& s, POINT p) {
  if (s.pressed == Arrow::none) return;
  bool over = arrow_at(hwnd, p) == s.pressed;
  if (over == s.over_pressed) return;
  s.over_pressed = over;
  redraw(hwnd);
}

void on_timer(HWND hwnd, UpDownState& s, UINT_PTR id) {
  if (id != kRepeatTimer) return;
  if (s.pressed == Arrow::none) {
    KillTimer(hwnd, kRepeatTimer);
    return;
  }
  // Setting the same timer id replaces the first, longer delay. This comes before step, because
  // step may end the press and kill the timer, and setting it afterwards would start it again.
  SetTimer(hwnd, kRepeatTimer, kUpDownRepeatDelay, nullptr);
  if (s.over_pressed) step(hwnd, s, s.pressed);
}

// Ends a press, by the button's release or by the loss of the capture.
void end_press(HWND hwnd, UpDownState& s) {
  if (s.pressed == Arrow::none) return;
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED and so re-enters this function;
  // the nested call returns at the first test and the parent gets SB_ENDSCROLL once.
  s.pressed = Arrow::none;
  s.over_pressed = false;
  KillTimer(hwnd, kRepeatTimer);
  if (GetCapture() == hwnd) ReleaseCapture();
  redraw(hwnd);
  if (IsWindow(hwnd)) send_scroll(hwnd, SB_ENDSCROLL, s.pos);
}

bool on_key(HWND hwnd, UpDownState& s, WPARAM vk, bool down) {
  Arrow arrow = arrow_for_key(vk);
  if (arrow == Arrow::none || !has_style(hwnd, UDS_ARROWKEYS)) return false;
  if (down) step(hwnd, s, arrow);
  else send_scroll(hwnd, SB_ENDSCROLL, s.pos);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Messages that set and read the range and position.

LRESULT set_pos(HWND hwnd, UpDownState& s, int pos) {
  // A position set by message is clamped and written to the buddy, but sends the parent neither
  // UDN_DELTAPOS nor a scroll message.
  int old = s.pos;
  s.pos = clamp_to_range(s, pos);
  write_buddy(hwnd, s);
  if (old != s.pos) a11y_notify(hwnd, A11yEvent::value_changed);
  return old;
}

// Without UDS_SETBUDDYINT there is nothing to read, so no error is reported. With it, a missing
// buddy counts as an error too, and the answer is the last known position.
int get_pos(HWND hwnd, UpDownState& s, bool* error) {
  bool ok = !has_style(hwnd, UDS_SETBUDDYINT) || read_buddy(hwnd, s);
  if (error) *error = !ok;
  return s.pos;
}

// Leaves the buddy's text as it is; the new base applies from the next read or write.
LRESULT set_base(UpDownState& s, WPARAM base) {
  if (base != 10 && base != 16) return 0;
  int old = s.base;
  s.base = static_cast<int>(base);
  return old;
}

void get_range32(const UpDownState& s, WPARAM lower, LPARAM upper) {
  if (lower) *reinterpret_cast<int*>(lower) = s.lower;
  if (upper) *reinterpret_cast<int*>(upper) = s.upper;
}

LRESULT on_create(HWND hwnd, UpDownState& s) {
  if (has_style(hwnd, UDS_AUTOBUDDY)) set_buddy(hwnd, s, GetWindow(hwnd, GW_HWNDPREV));
  return 0;
}

void on_destroy(HWND hwnd, UpDownState& s) {
  KillTimer(hwnd, kRepeatTimer);
  // The buddy may outlive the control, so its procedure must stop referring to this window.
  if (IsWindow(s.buddy)) unhook_buddy(hwnd, s.buddy);
  s.buddy = nullptr;
}

LRESULT range_and_position(HWND hwnd, UpDownState& s, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case UDM_SETRANGE:
      // The casts to short bring back the sign: a low word of 0xFFFB becomes -5. The position is
      // not clamped to the new range here, only when it is next set, read from the buddy or
      // stepped.
      s.upper = static_cast<short>(LOWORD(lparam));
      s.lower = static_cast<short>(HIWORD(lparam));
      return 0;
    // Going through DWORD keeps a negative lower end from being sign-extended into the upper half
    // of a 64-bit result.
    case UDM_GETRANGE: return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(s.upper, s.lower)));
    case UDM_SETRANGE32:
      s.lower = static_cast<int>(wparam);
      s.upper = static_cast<int>(lparam);
      return 0;
    case UDM_GETRANGE32: get_range32(s, wparam, lparam); return 0;
    case UDM_SETPOS: return static_cast<short>(set_pos(hwnd, s, static_cast<short>(LOWORD(lparam))));
    case UDM_SETPOS32: return set_pos(hwnd, s, static_cast<int>(lparam));
    case UDM_GETPOS: {
      bool error = false;
      int pos = get_pos(hwnd, s, &error);
      return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(pos, error ? 1 : 0)));
    }
    case UDM_GETPOS32: {
      bool error = false;
      int pos = get_pos(hwnd, s, &error);
      if (lparam) *reinterpret_cast<BOOL*>(lparam) = error ? TRUE : FALSE;
      return pos;
    }
    case UDM_SETBASE: return set_base(s, wparam);
    case UDM_GETBASE: return s.base;
    case UDM_SETBUDDY: return set_buddy(hwnd, s, reinterpret_cast<HWND>(wparam));
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(s.buddy);
    default: return 0;
  }
}

LRESULT updown_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) set_window_state(hwnd, std::make_unique<UpDownState>());
  UpDownState* s = window_state_as<UpDownState>(hwnd);
  if (!s) return DefWindowProc(hwnd, message, wparam, lparam);
  if (auto font = font_message(hwnd, s->font, message, wparam, lparam)) return *font;
  // Everything between these two ids is answered there, and ids without a case of their own, such
  // as UDM_SETACCEL, get 0.
  if (message >= UDM_SETRANGE && message <= UDM_GETPOS32) return range_and_position(hwnd, *s, message, wparam, lparam);
  switch (message) {
    case WM_CREATE: return on_create(hwnd, *s);
    case WM_DESTROY: on_destroy(hwnd, *s); return 0;
    case WM_PAINT: paint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_ENABLE:
      // Disabling the control during a press stops the repeat and releases the capture.
      if (!wparam) end_press(hwnd, *s);
      redraw(hwnd);
      return 0;
    case WM_GETDLGCODE: return has_style(hwnd, UDS_ARROWKEYS) ? DLGC_WANTARROWS : 0;
    case WM_LBUTTONDOWN:
    // The second press of a double click counts as an ordinary one, so fast clicking loses no
    // steps.
    case WM_LBUTTONDBLCLK: on_lbutton_down(hwnd, *s, point_of(lparam)); return 0;
    case WM_MOUSEMOVE: on_mouse_move(hwnd, *s, point_of(lparam)); return 0;
    case WM_LBUTTONUP: end_press(hwnd, *s); return 0;
    case WM_CAPTURECHANGED:
      // lParam is the window gaining the capture; when that is this control, the press goes on.
      if (reinterpret_cast<HWND>(lparam) != hwnd) end_press(hwnd, *s);
      return 0;
    case WM_CANCELMODE: end_press(hwnd, *s); return 0;
    case WM_TIMER: on_timer(hwnd, *s, wparam); return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (on_key(hwnd, *s, wparam, message == WM_KEYDOWN)) return 0;
      break;
    default: break;
  }
  return DefWindowProc(hwnd, message, wparam, lparam);
}

}  // namespace

void register_updown_class() {
  // The arrows divide the client area between them, so a change in either dimension has to repaint
  // all of it.
  register_control_class(UPDOWN_CLASS, updown_proc, CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW);
}

}  // namespace zelmor

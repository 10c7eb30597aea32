/*
 * Implements the button control: push buttons, check boxes, radio buttons and group boxes share
 * one window procedure and one state record per window. The record is made when the window is
 * created and is looked up again for each message, while the kind of button is read from the
 * window style whenever it is needed. Input handlers change the record and invalidate the window,
 * and painting later draws whatever the record then says. Mouse, keyboard and BM_CLICK presses
 * meet in one click routine, which updates the check mark and then notifies the parent. Parent
 * handlers run inside that notification and may destroy the button, so it has to be the last step.
 */
#include "platform/controls/button.h"
#include "platform/controls/controls.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/window/accessibility.h"
#include "platform/window/manager.h"

namespace zelmor {
namespace {

constexpr int kCheckBoxSize = 13;  // the square of a check box or radio button
constexpr int kCheckBoxGap = 4;    // between the square and the caption
constexpr int kFocusInset = 4;     // of the focus rectangle inside a push button
// Used as the margin on both sides: the caption's rectangle starts this far from the left edge and
// is first laid out to end this far from the right.
constexpr int kGroupCaptionLeft = 8;

// Holds only what the window style does not. The type, alignment and notification bits stay in
// GWL_STYLE, so a style change needs no matching update here.
struct ButtonState : WindowState {
  // Null until a font is set; font_of then falls back to the stock GUI font.
  HFONT font = nullptr;
  UINT check = BST_UNCHECKED;
  bool has_focus = false;
  bool tracking = false;      // the left button went down on the button and it holds the capture
  bool mouse_inside = false;  // while tracking: the cursor is over the button
  bool space_down = false;    // Space went down while the button had the focus
  bool held = false;          // pushed by BM_SETSTATE

  // The three sources are independent, and any one of them keeps the button down. A mouse press
  // counts only while the cursor is inside, so dragging off raises the button although tracking
  // goes on.
  bool is_pushed() const { return (tracking && mouse_inside) || space_down || held; }
};

enum class Kind { push, check, radio, group };

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
DWORD type_of(HWND hwnd) { return style_of(hwnd) & BS_TYPEMASK; }

Kind kind_of(DWORD type) {
  switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: return Kind::check;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return Kind::radio;
    case BS_GROUPBOX: return Kind::group;
    // Plain and default push buttons land here, and so does any type value not listed above.
    default: return Kind::push;
  }
}

Kind kind_of(HWND hwnd) { return kind_of(type_of(hwnd)); }

std::string window_text(HWND hwnd) {
  // One byte more than the length leaves room for the terminator, and the resize then drops it.
  // For "OK" the buffer has 3 bytes, 2 are copied and the string ends with size 2.
  std::string text(static_cast<size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

HFONT font_of(const ButtonState& s) {
  return s.font ? s.font : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

void notify(HWND hwnd, WORD code) {
  // SendMessage returns only after the parent's handler has run, so hwnd and its state may be gone
  // by then. Callers must not use either afterwards without checking.
  SendMessage(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

// ---------------------------------------------------------------------------------------------
// Geometry, shared by painting and hit testing.

RECT client_of(HWND hwnd) {
  RECT rc{};
  GetClientRect(hwnd, &rc);
  return rc;
}

// The square of a check box or radio button, centred vertically at the left (or, with
// BS_LEFTTEXT, the right) of the client area.
RECT check_box_rect(HWND hwnd) {
  // A client rectangle starts at 0,0, so right and bottom are its width and height. In a 100 by 20
  // client area top is (20 - 13) / 2 = 3, and the square spans 0 to 13 across, or 87 to 100 with
  // BS_LEFTTEXT.
  RECT c = client_of(hwnd);
  int top = (c.bottom - kCheckBoxSize) / 2;
  int left = (style_of(hwnd) & BS_LEFTTEXT) ? c.right - kCheckBoxSize : 0;
  return RECT{left, top, left + kCheckBoxSize, top + kCheckBoxSize};
}

// Where the caption goes: inside the edges of a push button, beside the square of a check box.
RECT caption_rect(HWND hwnd, const ButtonState& s) {
  RECT c = client_of(hwnd);
  if (kind_of(hwnd) == Kind::push) {
    InflateRect(&c, -3, -3);
    // The caption moves one pixel right and down while the button is pushed; the focus rectangle
    // is computed separately and stays put.
    if (s.is_pushed()) OffsetRect(&c, 1, 1);
    return c;
  }
  // The square and gap take 17 pixels off one side: a client area 100 wide leaves 17 to 100 for
  // the caption, or 0 to 83 with BS_LEFTTEXT.
  if (style_of(hwnd) & BS_LEFTTEXT) c.right -= kCheckBoxSize + kCheckBoxGap;
  else c.left += kCheckBoxSize + kCheckBoxGap;
  return c;
}

UINT caption_format(HWND hwnd) {
  DWORD style = style_of(hwnd);
  // DT_VCENTER works only together with DT_SINGLELINE, so a wrapped caption goes without it and
  // draw_caption does the centring.
  UINT format = (style & BS_MULTILINE) ? DT_WORDBREAK : (DT_SINGLELINE | DT_VCENTER);
  // BS_CENTER is the left and right bits combined, so it also serves as the mask. With neither bit
  // set, the default depends on the kind of button.
  switch (style & BS_CENTER) {
    case BS_LEFT: return format | DT_LEFT;
    case BS_RIGHT: return format | DT_RIGHT;
    case BS_CENTER: return format | DT_CENTER;
    default: return format | (kind_of(hwnd) == Kind::push ? DT_CENTER : DT_LEFT);
  }
}

// ---------------------------------------------------------------------------------------------
// Painting: reads the state, changes nothing.

// Sets the default colours, lets the parent change them and answers its background brush.
HBRUSH background_brush(HWND hwnd, HDC dc) {
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  LRESULT answer =
      SendMessage(GetParent(hwnd), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd));
  return answer ? reinterpret_cast<HBRUSH>(answer) : GetSysColorBrush(COLOR_BTNFACE);
}

// Draws the caption in rect; a multi-line caption is centred vertically by hand.
void draw_caption(HWND hwnd, HDC dc, RECT rect, UINT format) {
  std::string text = window_text(hwnd);
  if (text.empty()) return;
  SetBkMode(dc, TRANSPARENT);
  if (format & DT_WORDBREAK) {
    // DT_CALCRECT overwrites the rectangle it is given, so it gets a copy. Text 26 high in a
    // rectangle 40 high moves down by 7; text taller than the rectangle starts at its top, because
    // the offset is held at zero or above.
    RECT measured = rect;
    int height = DrawText(dc, text.c_str(), -1, &measured, format | DT_CALCRECT);
    rect.top += std::max(0, (rect.bottom - rect.top - height) / 2);
  }
  draw_control_text(dc, text.c_str(), -1, &rect, format, IsWindowEnabled(hwnd) != FALSE);
}

// The rectangle the caption's text covers, for the focus rectangle of a check box.
RECT caption_extent(HWND hwnd, HDC dc, RECT rect, UINT format) {
  std::string text = window_text(hwnd);
  RECT measured = rect;
  // An empty caption is measured as a space, which gives the focus rectangle the height of a line.
  // Only the measured size is used; the position is worked out below from the alignment flags.
  DrawText(dc, text.empty() ? " " : text.c_str(), -1, &measured, (format & ~DT_VCENTER) | DT_CALCRECT);
  int width = measured.right - measured.left;
  int height = measured.bottom - measured.top;
  RECT out = rect;
  if (format & DT_RIGHT) out.left = out.right - width;
  else if (format & DT_CENTER) out.left += (rect.right - rect.left - width) / 2;
  out.right = out.left + width;
  out.top += (rect.bottom - rect.top - height) / 2;
  out.bottom = out.top + height;
  InflateRect(&out, 1, 1);
  // The extra pixel of margin must not leave the caption area. Text 40 by 13, left-aligned in 17
  // to 100 by 0 to 20, covers 17 to 57 by 3 to 16; inflated and clipped it becomes 17 to 58 by 2
  // to 17.
  IntersectRect(&out, &out, &rect);
  return out;
}

void paint_push(HWND hwnd, const ButtonState& s, HDC dc) {
  RECT rc = client_of(hwnd);
  FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
  bool is_default = type_of(hwnd) == BS_DEFPUSHBUTTON;
  // The black frame uses up the outermost pixel, so the edge drawn next has to move in by one to
  // stay visible.
  if (is_default || s.is_pushed()) {
    FrameRect(dc, &rc, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&rc, -1, -1);
  }
  if (s.is_pushed()) FrameRect(dc, &rc, GetSysColorBrush(COLOR_BTNSHADOW));
  else DrawEdge(dc, &rc, EDGE_RAISED, BF_RECT | BF_SOFT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  draw_caption(hwnd, dc, caption_rect(hwnd, s), caption_format(hwnd));
  if (s.has_focus) {
    RECT focus = client_of(hwnd);
    InflateRect(&focus, -kFocusInset, -kFocusInset);
    DrawFocusRect(dc, &focus);
  }
}

void paint_check(HWND hwnd, const ButtonState& s, HDC dc) {
  RECT rc = client_of(hwnd);
  FillRect(dc, &rc, background_brush(hwnd, dc));
  bool radio = kind_of(hwnd) == Kind::radio;
  UINT state = radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
  if (s.check == BST_CHECKED) state |= DFCS_CHECKED;
  // The third state is drawn as a checked box with the three-state flag added; a radio button has
  // no such look and would be drawn unchecked.
  if (s.check == BST_INDETERMINATE && !radio) state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
  if (s.is_pushed()) state |= DFCS_PUSHED;
  if (!IsWindowEnabled(hwnd)) state |= DFCS_INACTIVE;
  RECT box = check_box_rect(hwnd);
  DrawFrameControl(dc, &box, DFC_BUTTON, state);
  RECT caption = caption_rect(hwnd, s);
  UINT format = caption_format(hwnd);
  draw_caption(hwnd, dc, caption, format);
  if (s.has_focus) {
    RECT focus = caption_extent(hwnd, dc, caption, format);
    DrawFocusRect(dc, &focus);
  }
}

// A group box paints its frame and caption only: what lies inside belongs to the parent and
// to the controls the box groups.
void paint_group(HWND hwnd, HDC dc) {
  HBRUSH brush = background_brush(hwnd, dc);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  RECT frame = client_of(hwnd);
  // Lowering the top by half a line makes the etched edge run through the middle of the caption:
  // with text 16 high it starts at 8.
  frame.top += tm.tmHeight / 2;
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  std::string text = window_text(hwnd);
  if (text.empty()) return;
  RECT caption{kGroupCaptionLeft, 0, client_of(hwnd).right - kGroupCaptionLeft, tm.tmHeight};
  // This call draws nothing. It shrinks the rectangle to the text, so that the fill below wipes
  // the edge only behind the caption and two pixels to either side. The fill must come after the
  // edge and before the text.
  DrawText(dc, text.c_str(), -1, &caption, DT_SINGLELINE | DT_LEFT | DT_CALCRECT);
  RECT behind = caption;
  InflateRect(&behind, 2, 0);
  FillRect(dc, &behind, brush);
  draw_caption(hwnd, dc, caption, DT_SINGLELINE | DT_LEFT);
}

void paint(HWND hwnd, const ButtonState& s) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  // The font goes in before any painting because the paint functions also measure text with this
  // device context.
  SelectObject(dc, font_of(s));
  switch (kind_of(hwnd)) {
    case Kind::push: paint_push(hwnd, s, dc); break;
    case Kind::check:
    case Kind::radio: paint_check(hwnd, s, dc); break;
    case Kind::group: paint_group(hwnd, dc); break;
  }
  EndPaint(hwnd, &ps);
}

// ---------------------------------------------------------------------------------------------
// Clicking.

bool is_button(HWND hwnd) {
  char name[16] = {};
  GetClassName(hwnd, name, sizeof name);
  std::string lowered(name);
  // Window class names ignore case, so the comparison has to as well. A longer name is cut to 15
  // characters and still cannot equal the six of "button".
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered == "button";
}

// The siblings of a radio button that form its group: from the nearest window at or before it
// that has WS_GROUP up to, not including, the next one that has it.
std::vector<HWND> group_of(HWND hwnd) {
  HWND first = hwnd;
  // A button that has WS_GROUP itself starts its own group; if no earlier sibling has it, the
  // group starts at the first sibling. For siblings A, B, C, D with WS_GROUP on A and D, asking
  // for B gives A, B and C.
  while (!(style_of(first) & WS_GROUP)) {
    HWND previous = GetWindow(first, GW_HWNDPREV);
    if (!previous) break;
    first = previous;
  }
  std::vector<HWND> group;
  for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w != first && (style_of(w) & WS_GROUP)) break;
    group.push_back(w);
  }
  return group;
}

void check_radio(HWND hwnd) {
  SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
  for (HWND peer : group_of(hwnd)) {
    // The class is tested before the type because the low style bits mean something else in other
    // window classes. Labels, edit fields and radio buttons that are not automatic may sit in the
    // group and are left alone.
    if (peer == hwnd || !is_button(peer) || type_of(peer) != BS_AUTORADIOBUTTON) continue;
    if (SendMessage(peer, BM_GETCHECK, 0, 0) != BST_UNCHECKED) SendMessage(peer, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// What a click changes on the button itself, then BN_CLICKED. The handler may destroy the
// button, so nothing touches it afterwards.
void click(HWND hwnd, ButtonState& s) {
  // The new check value is sent as BM_SETCHECK, so set_check does the repaint and the
  // accessibility event. Types without an automatic style change nothing here and leave the mark
  // to the parent.
  switch (type_of(hwnd)) {
    case BS_AUTOCHECKBOX:
      SendMessage(hwnd, BM_SETCHECK, s.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
      break;
    // Cycles unchecked, checked, indeterminate: 0 to 1, 1 to 2, and 2 back to 0.
    case BS_AUTO3STATE: SendMessage(hwnd, BM_SETCHECK, (s.check + 1) % 3, 0); break;
    case BS_AUTORADIOBUTTON: check_radio(hwnd); break;
    default: break;
  }
  if (IsWindow(hwnd)) notify(hwnd, BN_CLICKED);
}

void stop_tracking(HWND hwnd, ButtonState& s) {
  if (!s.tracking) return;
  // Cleared before the release because ReleaseCapture sends WM_CAPTURECHANGED back to this window
  // at once; on_capture_changed then finds tracking off and does nothing.
  s.tracking = false;
  if (GetCapture() == hwnd) ReleaseCapture();
  redraw(hwnd);
}

void on_lbutton_down(HWND hwnd, ButtonState& s) {
  if (kind_of(hwnd) == Kind::group) return;
  SetFocus(hwnd);
  // Taking the focus runs the old focus window's handlers, which may destroy this button.
  if (!IsWindow(hwnd)) return;
  s.tracking = true;
  s.mouse_inside = true;
  SetCapture(hwnd);
  redraw(hwnd);
}

void on_mouse_move(HWND hwnd, ButtonState& s, POINT p) {
  if (!s.tracking) return;
  RECT c = client_of(hwnd);
  bool inside = PtInRect(&c, p) != FALSE;
  // The button holds the capture, so moves arrive from outside it too. Only crossing the edge
  // changes its look, and other moves cause no repaint.
  if (inside == s.mouse_inside) return;
  s.mouse_inside = inside;
  redraw(hwnd);
}

// The capture goes before BN_CLICKED, so that the handler may open a dialog or move the focus.
void on_lbutton_up(HWND hwnd, ButtonState& s, POINT p) {
  if (!s.tracking) return;
  RECT c = client_of(hwnd);
  // The point of release decides: letting go outside the button ends the press without a click.
  bool inside = PtInRect(&c, p) != FALSE;
  stop_tracking(hwnd, s);
  if (inside) click(hwnd, s);
}

void on_capture_changed(HWND hwnd, ButtonState& s, HWND new_capture) {
  // The capture has already gone to another window, so only the record is put right and nothing is
  // released.
  if (new_capture == hwnd || !s.tracking) return;
  s.tracking = false;
  redraw(hwnd);
}

// Keys: one small action each.
void press_space(HWND hwnd, ButtonState& s) {
  // A held key repeats WM_KEYDOWN; the flag makes the repeats do nothing.
  if (s.space_down || kind_of(hwnd) == Kind::group) return;
  s.space_down = true;
  redraw(hwnd);
}

void release_space(HWND hwnd, ButtonState& s) {
  // A key release counts only if the press was seen here and the focus was kept since. The flag is
  // cleared before the click because the state may not outlive it.
  if (!s.space_down) return;
  s.space_down = false;
  redraw(hwnd);
  click(hwnd, s);
}

void press_enter(HWND hwnd, ButtonState& s) {
  if (kind_of(hwnd) == Kind::push) click(hwnd, s);
}

struct KeyBinding {
  UINT vk;
  bool down;
  void (*action)(HWND, ButtonState&);
};

constexpr KeyBinding kKeyBindings[] = {
    {VK_SPACE, true, press_space},
    {VK_SPACE, false, release_space},
    {VK_RETURN, true, press_enter},
};

bool on_key(HWND hwnd, ButtonState& s, UINT vk, bool down) {
  for (const KeyBinding& k : kKeyBindings) {
    if (k.vk == vk && k.down == down) {
      k.action(hwnd, s);
      // The key counts as handled even when the action chose to do nothing, such as Enter on a
      // check box. The action may have destroyed the button, so the caller must return without
      // touching the state.
      return true;
    }
  }
  return false;
}

void on_set_focus(HWND hwnd, ButtonState& s) {
  s.has_focus = true;
  redraw(hwnd);
  if (style_of(hwnd) & BS_NOTIFY) notify(hwnd, BN_SETFOCUS);
}

void on_kill_focus(HWND hwnd, ButtonState& s) {
  s.has_focus = false;
  // Losing the focus abandons a press by key or mouse without a click: the later release finds
  // neither flag set.
  s.space_down = false;
  stop_tracking(hwnd, s);
  redraw(hwnd);
  if (style_of(hwnd) & BS_NOTIFY) notify(hwnd, BN_KILLFOCUS);
}

void set_check(HWND hwnd, ButtonState& s, WPARAM check) {
  if (kind_of(hwnd) == Kind::push || kind_of(hwnd) == Kind::group) return;
  // Values above 2 become checked, and so does indeterminate on a type that has only two states: 5
  // is stored as 1 everywhere, 2 as 1 on a plain check box.
  UINT value = static_cast<UINT>(check) > BST_INDETERMINATE ? BST_CHECKED : static_cast<UINT>(check);
  if (value == BST_INDETERMINATE && type_of(hwnd) != BS_3STATE && type_of(hwnd) != BS_AUTO3STATE) value = BST_CHECKED;
  // Setting the value it already has causes neither a repaint nor an accessibility event.
  if (value == s.check) return;
  s.check = value;
  redraw(hwnd);
  a11y_notify(hwnd, A11yEvent::state_changed);
}

UINT get_state(const ButtonState& s) {
  // The check value fills the low two bits and the others sit above it: checked (1), pushed (4)
  // and focused (8) give 13.
  return s.check | (s.is_pushed() ? BST_PUSHED : 0u) | (s.has_focus ? BST_FOCUS : 0u);
}

void set_style(HWND hwnd, WPARAM type, LPARAM repaint) {
  // Only the type bits are replaced; alignment, WS_GROUP and the other style bits survive. The
  // check value in the state is not touched.
  DWORD style = (style_of(hwnd) & ~static_cast<DWORD>(BS_TYPEMASK)) | (static_cast<DWORD>(type) & BS_TYPEMASK);
  SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style));
  if (repaint) redraw(hwnd);
}

LRESULT dialog_code(HWND hwnd) {
  // The dialog manager uses these codes to find the default button, to move among radio buttons
  // and to treat a group box as plain static content.
  switch (kind_of(hwnd)) {
    case Kind::push:
      return DLGC_BUTTON | (type_of(hwnd) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case Kind::radio: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case Kind::check: return DLGC_BUTTON;
    case Kind::group: return DLGC_STATIC;
  }
  return 0;
}

LRESULT button_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // The state has to exist before the lookup below. Messages that arrive while there is none get
  // default processing.
  if (message == WM_NCCREATE) set_window_state(hwnd, std::make_unique<ButtonState>());
  ButtonState* s = window_state_as<ButtonState>(hwnd);
  if (!s) return DefWindowProc(hwnd, message, wparam, lparam);
  if (auto font = font_message(hwnd, s->font, message, wparam, lparam)) return *font;
  switch (message) {
    case WM_PAINT: paint(hwnd, *s); return 0;
    // Claims the erase without drawing, which avoids flicker; push buttons, check boxes and radio
    // buttons fill their whole client area when they paint.
    case WM_ERASEBKGND: return TRUE;
    case WM_ENABLE:
      // Disabling the button in the middle of a press drops the press and the capture, so the
      // release does not click.
      if (!wparam) stop_tracking(hwnd, *s);
      redraw(hwnd);
      return 0;
    case WM_GETDLGCODE: return dialog_code(hwnd);
    // A group box lets the mouse through to the windows beneath it; the other kinds count as
    // client area all over.
    case WM_NCHITTEST: return kind_of(hwnd) == Kind::group ? HTTRANSPARENT : HTCLIENT;
    case WM_LBUTTONDOWN:
    // The second press of a double click is handled like a first one, so quick clicking loses
    // none.
    case WM_LBUTTONDBLCLK: on_lbutton_down(hwnd, *s); return 0;
    case WM_MOUSEMOVE: on_mouse_move(hwnd, *s, point_of(lparam)); return 0;
    case WM_LBUTTONUP: on_lbutton_up(hwnd, *s, point_of(lparam)); return 0;
    case WM_CAPTURECHANGED: on_capture_changed(hwnd, *s, reinterpret_cast<HWND>(lparam)); return 0;
    case WM_CANCELMODE: stop_tracking(hwnd, *s); return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (on_key(hwnd, *s, static_cast<UINT>(wparam), message == WM_KEYDOWN)) return 0;
      break;
    case WM_SETFOCUS: on_set_focus(hwnd, *s); return 0;
    case WM_KILLFOCUS: on_kill_focus(hwnd, *s); return 0;
    case BM_GETCHECK: return s->check;
    case BM_SETCHECK: set_check(hwnd, *s, wparam); return 0;
    case BM_GETSTATE: return get_state(*s);
    case BM_SETSTATE:
      // Invalidating only marks the window for a later WM_PAINT, so the new value stored on the
      // next line is the one drawn.
      if (s->held != (wparam != 0)) redraw(hwnd);
      s->held = wparam != 0;
      return 0;
    case BM_SETSTYLE: set_style(hwnd, wparam, lparam); return 0;
    case BM_CLICK:
      if (IsWindowEnabled(hwnd)) click(hwnd, *s);
      return 0;
    default: break;
  }
  return DefWindowProc(hwnd, message, wparam, lparam);
}

}  // namespace

void register_button_class() {
  // The redraw styles repaint the whole button on a resize, which it needs because its edges and
  // centred caption depend on the full size.
  register_control_class(WC_BUTTON, button_proc, CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW);
}

}  // namespace zelmor

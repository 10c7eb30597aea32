#include "platform/controls/ipaddress.h"
#include "platform/controls/controls.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/controls/edit.h"
#include "platform/gdi/gdi.h"
#include "platform/window/manager.h"

namespace zelmor {
namespace {

constexpr int kFields = 4;
constexpr int kDigits = 3;

struct IpAddressState : WindowState {
  HFONT font = nullptr;
  HWND fields[kFields] = {};
  WNDPROC next[kFields] = {};  // each field's procedure behind field_proc
  int low[kFields] = {0, 0, 0, 0};
  int high[kFields] = {255, 255, 255, 255};
  // The value of each field (-1 blank) as the parent last learnt it, through IPN_FIELDCHANGED
  // or by setting it: leaving a field whose value differs sends IPN_FIELDCHANGED.
  int known[kFields] = {-1, -1, -1, -1};
  bool quiet = false;  // the fields are being set by a message: no EN_CHANGE goes out
  // The field that the automatic move after a third digit entered, while the user has not
  // touched it: a '.' or Backspace typed there belongs to the field just left.
  int entered = -1;
};

IpAddressState* state_of(HWND ip) { return window_state_as<IpAddressState>(ip); }

int index_of(const IpAddressState& s, HWND field) {
  for (int i = 0; i < kFields; ++i) {
    if (s.fields[i] == field) return i;
  }
  return -1;
}

std::string window_text(HWND hwnd) {
  std::string text(static_cast<size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// A field's number, -1 when it is blank.
int field_value(HWND field) {
  std::string text = window_text(field);
  int value = -1;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) continue;
    value = std::min((value < 0 ? 0 : value) * 10 + (c - '0'), 999);
  }
  return value;
}

// Sets a field's text without telling the parent, which thereby knows the value. False when
// the control did not survive it.
bool set_field(HWND ip, IpAddressState& s, int i, int value) {
  s.quiet = true;
  SetWindowText(s.fields[i], value < 0 ? "" : std::to_string(value).c_str());
  if (!IsWindow(ip)) return false;
  s.quiet = false;
  s.known[i] = value;
  return true;
}

struct Selection {
  int start = 0;
  int end = 0;
  int length = 0;
  bool is_caret_at(int at) const { return start == end && start == at; }
  bool is_whole() const { return start == 0 && end == length; }
};

Selection selection_of(HWND field) {
  DWORD start = 0, end = 0;
  SendMessage(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return Selection{static_cast<int>(start), static_cast<int>(end), GetWindowTextLength(field)};
}

enum class Place { all, start, end };

// Gives a field the focus and places its caret. Taking the focus runs the old field's
// handlers, which may notify the parent and so destroy the control.
void focus_field(HWND field, Place place) {
  SetFocus(field);
  if (!IsWindow(field)) return;
  int length = GetWindowTextLength(field);
  switch (place) {
    case Place::all: SendMessage(field, EM_SETSEL, 0, -1); break;
    case Place::start: SendMessage(field, EM_SETSEL, 0, 0); break;
    case Place::end: SendMessage(field, EM_SETSEL, static_cast<WPARAM>(length), length); break;
  }
}

// ---------------------------------------------------------------------------------------------
// Geometry, shared by layout, painting and hit testing: four equal fields, one line high and
// centred vertically, with a dot between each two.

struct Layout {
  RECT fields[kFields] = {};
  RECT dots[kFields - 1] = {};
  int text_top = 0;  // where the dots' line starts, as the fields draw their text
};

Layout layout_of(HWND ip, const IpAddressState& s, HDC dc) {
  RECT c{};
  GetClientRect(ip, &c);
  SelectObject(dc, s.font ? s.font : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SIZE dot{};
  GetTextExtentPoint32(dc, ".", 1, &dot);
  int gap = std::max<int>(dot.cx, 2) + 2;
  int width = std::max(0, (static_cast<int>(c.right) - (kFields - 1) * gap) / kFields);
  int height = std::min<int>(c.bottom, tm.tmHeight + 2);
  int top = (static_cast<int>(c.bottom) - height) / 2;
  Layout l;
  for (int i = 0, x = 0; i < kFields; ++i) {
    l.fields[i] = RECT{x, top, x + width, top + height};
    x += width;
    if (i + 1 < kFields) l.dots[i] = RECT{x, top, x + gap, top + height};
    x += gap;
  }
  l.text_top = top + (height >= tm.tmHeight + 2 ? 1 : 0);
  return l;
}

Layout layout_of(HWND ip, const IpAddressState& s) {
  HDC dc = GetDC(ip);
  Layout l = layout_of(ip, s, dc);
  ReleaseDC(ip, dc);
  return l;
}

void place_fields(HWND ip, const IpAddressState& s) {
  Layout l = layout_of(ip, s);
  for (int i = 0; i < kFields; ++i) {
    const RECT& r = l.fields[i];
    MoveWindow(s.fields[i], r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  }
}

int field_nearest(const Layout& l, int x) {
  int best = 0;
  for (int i = 1; i < kFields; ++i) {
    int centre = (l.fields[i].left + l.fields[i].right) / 2;
    int best_centre = (l.fields[best].left + l.fields[best].right) / 2;
    if (std::abs(x - centre) < std::abs(x - best_centre)) best = i;
  }
  return best;
}

// ---------------------------------------------------------------------------------------------
// Painting: reads the state, changes nothing.

void paint(HWND ip, const IpAddressState& s) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(ip, &ps);
  if (!dc) return;
  bool enabled = IsWindowEnabled(ip) != FALSE;
  RECT c{};
  GetClientRect(ip, &c);
  FillRect(dc, &c, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  Layout l = layout_of(ip, s, dc);
  SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  for (const RECT& dot : l.dots) {
    RECT line{dot.left, l.text_top, dot.right, dot.bottom};
    DrawText(dc, ".", 1, &line, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  }
  EndPaint(ip, &ps);
}

// ---------------------------------------------------------------------------------------------
// The fields' procedure.

void notify_field_changed(HWND ip, int i, int value) {
  NMIPADDRESS nm{};
  nm.iField = i;
  nm.iValue = value;
  send_notify(ip, &nm.hdr, IPN_FIELDCHANGED);
  IpAddressState* s = state_of(ip);
  if (!IsWindow(ip) || !s || nm.iValue == value) return;
  set_field(ip, *s, i, nm.iValue < 0 ? -1 : std::clamp(nm.iValue, s->low[i], s->high[i]));
}

bool is_own_window(HWND ip, const IpAddressState& s, HWND hwnd) { return hwnd == ip || index_of(s, hwnd) >= 0; }

// A field lost the focus: its number comes within range, the parent hears of a changed value,
// and when the focus left the control altogether the control's window hears of that.
void field_lost_focus(HWND ip, int i, HWND new_focus) {
  IpAddressState* s = state_of(ip);
  if (!s) return;
  int value = field_value(s->fields[i]);
  if (value >= 0 && std::clamp(value, s->low[i], s->high[i]) != value) {
    value = std::clamp(value, s->low[i], s->high[i]);
    if (!set_field(ip, *s, i, value)) return;
    s->known[i] = -2;  // clamping is a change the parent has not seen
  }
  if (value != s->known[i]) {
    s->known[i] = value;
    notify_field_changed(ip, i, value);
    s = state_of(ip);
    if (!IsWindow(ip) || !s) return;
  }
  if (!is_own_window(ip, *s, new_focus)) SendMessage(ip, WM_KILLFOCUS, reinterpret_cast<WPARAM>(new_focus), 0);
}

// Keys that move between the fields; each answers whether it acted.
bool move_left(const IpAddressState& s, int i) {
  if (i == 0 || !selection_of(s.fields[i]).is_caret_at(0)) return false;
  focus_field(s.fields[i - 1], Place::end);
  return true;
}

bool move_right(const IpAddressState& s, int i) {
  Selection sel = selection_of(s.fields[i]);
  if (i + 1 == kFields || !sel.is_caret_at(sel.length)) return false;
  focus_field(s.fields[i + 1], Place::start);
  return true;
}

struct FieldKey {
  UINT vk;
  bool (*action)(const IpAddressState&, int);
};

constexpr FieldKey kFieldKeys[] = {
    {VK_LEFT, move_left},
    {VK_RIGHT, move_right},
};

bool on_field_key(const IpAddressState& s, int i, WPARAM vk) {
  if (GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0) return false;
  for (const FieldKey& k : kFieldKeys) {
    if (k.vk == vk) return k.action(s, i);
  }
  return false;
}

// Moves on to the next field after a third digit, with its text selected so that typing
// replaces it.
void move_on_by_itself(HWND ip, int next) {
  IpAddressState* s = state_of(ip);
  if (!s) return;
  focus_field(s->fields[next], Place::all);
  s = state_of(ip);
  if (IsWindow(ip) && s && GetFocus() == s->fields[next]) s->entered = next;
}

// A digit goes into the field; a field that is full moves on, before or after it.
LRESULT type_digit(HWND ip, const IpAddressState& s, int i, WPARAM ch, LPARAM lparam) {
  HWND field = s.fields[i];
  WNDPROC next = s.next[i];
  HWND following = i + 1 < kFields ? s.fields[i + 1] : nullptr;
  Selection sel = selection_of(field);
  if (sel.length >= kDigits && sel.start == sel.end) {
    if (following && sel.end == sel.length) {
      focus_field(following, Place::all);
      if (IsWindow(following)) SendMessage(following, WM_CHAR, ch, lparam);
    }
    return 0;
  }
  LRESULT result = CallWindowProc(next, field, WM_CHAR, ch, lparam);
  if (!IsWindow(ip) || !following) return result;
  sel = selection_of(field);
  if (sel.length >= kDigits && sel.is_caret_at(sel.length)) move_on_by_itself(ip, i + 1);
  return result;
}

// Whether the field is as the automatic move left it, entered by it and untouched since; a
// typed character touches it, so the move is forgotten.
bool take_just_entered(IpAddressState& s, int i) {
  bool entered = s.entered == i && selection_of(s.fields[i]).is_whole();
  s.entered = -1;
  return entered;
}

LRESULT on_field_char(HWND ip, IpAddressState& s, int i, WPARAM ch, LPARAM lparam) {
  HWND field = s.fields[i];
  bool just_entered = take_just_entered(s, i);
  if (ch == '.' || ch == ' ') {
    // The dot after three digits has been typed already by the automatic move.
    if (i + 1 < kFields && GetWindowTextLength(field) > 0 && !just_entered) focus_field(s.fields[i + 1], Place::all);
    return 0;
  }
  if (ch == 8 && i > 0 && (just_entered || selection_of(field).is_caret_at(0))) {
    focus_field(s.fields[i - 1], Place::end);
    return 0;
  }
  if (ch >= '0' && ch <= '9') return type_digit(ip, s, i, ch, lparam);
  // Control characters (Backspace, Ctrl+A, Ctrl+C, ...) are the edit's; other text is dropped.
  if (ch < 32) return CallWindowProc(s.next[i], field, WM_CHAR, ch, lparam);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Pasting.

// The four numbers of a whole dotted address ("192.168.1.20", spaces around it allowed);
// empty for any other text.
std::vector<int> whole_address(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  size_t last = text.find_last_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  std::vector<int> parts(1, -1);
  int digits = 0;
  for (size_t at = first; at <= last; ++at) {
    char c = text[at];
    if (c == '.') {
      if (digits == 0 || parts.size() == kFields) return {};
      parts.push_back(-1);
      digits = 0;
    } else if (std::isdigit(static_cast<unsigned char>(c)) && digits < kDigits) {
      parts.back() = (parts.back() < 0 ? 0 : parts.back()) * 10 + (c - '0');
      ++digits;
    } else {
      return {};
    }
  }
  if (digits == 0 || parts.size() != kFields) return {};
  return parts;
}

// A whole address fills the four fields, each brought within its range, and leaves the caret
// at the end of the last; the parent hears of every field that changed, as if each had been
// typed and left.
void paste_whole_address(HWND ip, const std::vector<int>& parts) {
  for (int i = 0; i < kFields; ++i) {
    IpAddressState* s = state_of(ip);
    if (!s) return;
    int value = std::clamp(parts[static_cast<size_t>(i)], s->low[i], s->high[i]);
    SetWindowText(s->fields[i], std::to_string(value).c_str());
  }
  IpAddressState* s = state_of(ip);
  if (!IsWindow(ip) || !s) return;
  focus_field(s->fields[kFields - 1], Place::end);
  for (int i = 0; i + 1 < kFields; ++i) {
    s = state_of(ip);
    if (!IsWindow(ip) || !s) return;
    int value = field_value(s->fields[i]);
    if (value == s->known[i]) continue;
    s->known[i] = value;
    notify_field_changed(ip, i, value);
  }
}

bool is_address_character(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == ' '; }

// Other text of digits, dots and spaces is typed into the field that has the focus, moving on
// as typing does; text with anything else in it is dropped.
void paste_as_typed(HWND ip, const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  size_t last = text.find_last_not_of(" \t\r\n");
  if (first == std::string::npos) return;
  std::string typed = text.substr(first, last - first + 1);
  if (!std::all_of(typed.begin(), typed.end(), is_address_character)) return;
  for (char c : typed) {
    IpAddressState* s = state_of(ip);
    HWND focus = GetFocus();
    if (!IsWindow(ip) || !s || index_of(*s, focus) < 0) return;
    SendMessage(focus, WM_CHAR, static_cast<WPARAM>(c), 1);
  }
}

void paste(HWND ip) {
  std::string text = clipboard_text();
  std::vector<int> parts = whole_address(text);
  if (parts.empty()) paste_as_typed(ip, text);
  else paste_whole_address(ip, parts);
}

bool is_paste_key(WPARAM vk) {
  bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
  return (vk == 'V' && ctrl && !shift) || (vk == VK_INSERT && shift && !ctrl);
}

WNDPROC edit_procedure() {
  WNDCLASS wc{};
  return GetClassInfo(nullptr, "Edit", &wc) ? wc.lpfnWndProc : DefWindowProc;
}

// See the header: the field's own behaviour in front of the edit's. Whatever the control
// answers is sent before anything else is read, since it may destroy the control.
LRESULT field_proc(HWND field, UINT message, WPARAM wparam, LPARAM lparam) {
  HWND ip = GetParent(field);
  IpAddressState* s = state_of(ip);
  int i = s ? index_of(*s, field) : -1;
  if (i < 0) return CallWindowProc(edit_procedure(), field, message, wparam, lparam);
  WNDPROC next = s->next[i];
  switch (message) {
    case WM_GETDLGCODE: return SendMessage(ip, WM_GETDLGCODE, wparam, lparam);
    case WM_CHAR:
      if (wparam == '\t') return SendMessage(ip, WM_CHAR, wparam, lparam);
      return on_field_char(ip, *s, i, wparam, lparam);
    case WM_KEYDOWN:
      if (wparam == VK_TAB) return SendMessage(ip, WM_KEYDOWN, wparam, lparam);
      if (is_paste_key(wparam)) {
        paste(ip);
        return 0;
      }
      if (on_field_key(*s, i, wparam)) return 0;
      break;
    case WM_PASTE: paste(ip); return 0;
    case WM_LBUTTONDOWN: s->entered = -1; break;
    case WM_KILLFOCUS: {
      if (s->entered == i) s->entered = -1;
      LRESULT result = CallWindowProc(next, field, message, wparam, lparam);
      if (IsWindow(ip)) field_lost_focus(ip, i, reinterpret_cast<HWND>(wparam));
      return result;
    }
    default: break;
  }
  return CallWindowProc(next, field, message, wparam, lparam);
}

// ---------------------------------------------------------------------------------------------
// The control's own messages.

LRESULT on_create(HWND ip, IpAddressState& s) {
  for (int i = 0; i < kFields; ++i) {
    HWND field = CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE | ES_CENTER, 0, 0, 0, 0, ip,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(i)), nullptr, nullptr);
    if (!field) return -1;
    s.fields[i] = field;
    SendMessage(field, EM_LIMITTEXT, kDigits, 0);
    SendMessage(field, WM_SETFONT, reinterpret_cast<WPARAM>(s.font), FALSE);
    s.next[i] =
        reinterpret_cast<WNDPROC>(SetWindowLongPtr(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(field_proc)));
  }
  place_fields(ip, s);
  return 0;
}

LRESULT set_address(HWND ip, IpAddressState& s, DWORD address) {
  for (int i = 0; i < kFields; ++i) {
    if (!set_field(ip, s, i, static_cast<int>((address >> (8 * (kFields - 1 - i))) & 0xff))) break;
  }
  return TRUE;
}

LRESULT clear_address(HWND ip, IpAddressState& s) {
  for (int i = 0; i < kFields && set_field(ip, s, i, -1); ++i) {}
  return 0;
}

LRESULT get_address(const IpAddressState& s, DWORD* out) {
  DWORD address = 0;
  int filled = 0;
  for (int i = 0; i < kFields; ++i) {
    int value = field_value(s.fields[i]);
    if (value >= 0) ++filled;
    DWORD byte = value < 0 ? 0 : static_cast<DWORD>(std::clamp(value, s.low[i], s.high[i]));
    address = (address << 8) | byte;
  }
  if (out) *out = address;
  return filled;
}

bool is_blank(const IpAddressState& s) {
  for (HWND field : s.fields) {
    if (GetWindowTextLength(field) > 0) return false;
  }
  return true;
}

LRESULT set_range(IpAddressState& s, WPARAM i, LPARAM range) {
  if (i >= static_cast<WPARAM>(kFields)) return FALSE;
  int low = LOBYTE(range), high = HIBYTE(range);
  s.low[i] = std::min(low, high);
  s.high[i] = std::max(low, high);
  return TRUE;
}

LRESULT set_focus_to(const IpAddressState& s, WPARAM i) {
  int target = 0;
  if (i < static_cast<WPARAM>(kFields)) {
    target = static_cast<int>(i);
  } else {
    while (target + 1 < kFields && GetWindowTextLength(s.fields[target]) > 0) ++target;
    if (GetWindowTextLength(s.fields[target]) > 0) target = 0;
  }
  focus_field(s.fields[target], Place::all);
  return 0;
}

void set_font(HWND ip, IpAddressState& s, HFONT font, LPARAM repaint) {
  s.font = font;
  for (HWND field : s.fields) SendMessage(field, WM_SETFONT, reinterpret_cast<WPARAM>(font), repaint);
  place_fields(ip, s);
  if (repaint) InvalidateRect(ip, nullptr, TRUE);
}

void on_enable(HWND ip, const IpAddressState& s, BOOL enabled) {
  for (HWND field : s.fields) EnableWindow(field, enabled);
  InvalidateRect(ip, nullptr, TRUE);
}

void on_lbutton_down(HWND ip, const IpAddressState& s, LPARAM point) {
  focus_field(s.fields[field_nearest(layout_of(ip, s), GET_X_LPARAM(point))], Place::end);
}

LRESULT on_command(HWND ip, const IpAddressState& s, WPARAM wparam) {
  if (HIWORD(wparam) != EN_CHANGE || s.quiet) return 0;
  SendMessage(GetParent(ip), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(ip), EN_CHANGE), reinterpret_cast<LPARAM>(ip));
  return 0;
}

LRESULT ipaddress_proc(HWND ip, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    set_window_state(ip, std::make_unique<IpAddressState>());
    SetWindowLong(ip, GWL_EXSTYLE, GetWindowLong(ip, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
  }
  IpAddressState* s = state_of(ip);
  if (!s) return DefWindowProc(ip, message, wparam, lparam);
  switch (message) {
    case WM_CREATE: return on_create(ip, *s);
    case WM_SIZE: place_fields(ip, *s); return 0;
    case WM_PAINT: paint(ip, *s); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_SETFONT: set_font(ip, *s, reinterpret_cast<HFONT>(wparam), lparam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETFOCUS: focus_field(s->fields[0], Place::all); return 0;
    case WM_LBUTTONDOWN: on_lbutton_down(ip, *s, lparam); return 0;
    case WM_ENABLE: on_enable(ip, *s, static_cast<BOOL>(wparam)); return 0;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_COMMAND: return on_command(ip, *s, wparam);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: return SendMessage(GetParent(ip), message, wparam, lparam);
    case IPM_CLEARADDRESS: return clear_address(ip, *s);
    case IPM_SETADDRESS: return set_address(ip, *s, static_cast<DWORD>(lparam));
    case IPM_GETADDRESS: return get_address(*s, reinterpret_cast<DWORD*>(lparam));
    case IPM_SETRANGE: return set_range(*s, wparam, lparam);
    case IPM_SETFOCUS: return set_focus_to(*s, wparam);
    case IPM_ISBLANK: return is_blank(*s) ? TRUE : FALSE;
    default: break;
  }
  return DefWindowProc(ip, message, wparam, lparam);
}

}  // namespace

void register_ipaddress_class() {
  register_edit_class();
  register_control_class(WC_IPADDRESS, ipaddress_proc, CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW);
}

}  // namespace zelmor

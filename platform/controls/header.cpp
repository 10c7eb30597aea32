// The header control's window procedure: items, painting and divider dragging.
#include "platform/controls/header.h"
#include "platform/controls/controls.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/window/manager.h"

namespace zelmor {
namespace {

// Pixels either side of an item's right edge where a press grabs the divider.
constexpr int kDividerGrab = 4;
// Space between a button's edge and its text.
constexpr int kTextPadding = 6;

// One column. The image index is stored and handed back through HDM_GETITEM, but painting draws
// only the text.
struct HeaderItem {
  std::string text;
  int width = 0;
  int fmt = HDF_LEFT;
  LPARAM lparam = 0;
  int image = -1;
};

// Created at WM_NCCREATE and owned by the window, so a pointer to it must not be used once a
// notification has destroyed the window. The indexes pressed and tracking are -1 when no press or
// drag is under way.
struct HeaderState : WindowState {
  std::vector<HeaderItem> items;
  HFONT font = nullptr;
  // The item pressed as a button, and whether the cursor is still over it.
  int pressed = -1;
  bool pressed_inside = false;
  // The item whose divider is being dragged, with the drag's start.
  int tracking = -1;
  // Each move computes the width from these two start values and not from the previous move, so
  // clamping at zero loses nothing when the cursor comes back.
  int track_start_x = 0;
  int track_start_width = 0;
};

HeaderState* state_of(HWND hwnd) { return window_state_as<HeaderState>(hwnd); }

// Also serves as the check that an index saved before a notification still names an item
// afterwards.
bool is_item(const HeaderState* st, int index) { return index >= 0 && index < static_cast<int>(st->items.size()); }

HFONT font_of(const HeaderState* st) {
  return st->font ? st->font : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// ---------------------------------------------------------------------------------------------
// Geometry, shared by painting and hit testing.

RECT item_rect(HWND hwnd, const HeaderState* st, int index) {
  RECT client;
  GetClientRect(hwnd, &client);
  int left = 0;
  // An item's left edge is the sum of the widths before it: with widths 50, 70 and 30, item 2
  // spans 120 to 150. The index must be valid, as it is not checked here.
  for (int i = 0; i < index; ++i) left += st->items[static_cast<size_t>(i)].width;
  return RECT{left, 0, left + st->items[static_cast<size_t>(index)].width, client.bottom};
}

// The item whose divider lies under x; the last one wins, so that a column dragged to zero
// width can be pulled open again.
int divider_at(HWND hwnd, const HeaderState* st, int x) {
  for (int i = static_cast<int>(st->items.size()) - 1; i >= 0; --i) {
    RECT r = item_rect(hwnd, st, i);
    // The zone is half-open: a right edge at 100 is grabbed from x 96 to 103.
    if (x >= r.right - kDividerGrab && x < r.right + kDividerGrab) return i;
  }
  return -1;
}

// Looks at x only, so callers that care about y test it themselves. An item of zero width is never
// found, and x beyond the last item gives -1.
int item_at(HWND hwnd, const HeaderState* st, int x) {
  for (int i = 0; i < static_cast<int>(st->items.size()); ++i) {
    RECT r = item_rect(hwnd, st, i);
    if (x >= r.left && x < r.right) return i;
  }
  return -1;
}

void hit_test(HWND hwnd, const HeaderState* st, HDHITTESTINFO* info) {
  RECT client;
  GetClientRect(hwnd, &client);
  info->iItem = -1;
  info->flags = 0;
  // Outside the client area the flags can combine, such as HHT_ABOVE with HHT_TOLEFT, and iItem
  // stays -1.
  if (info->pt.y < client.top) info->flags |= HHT_ABOVE;
  if (info->pt.y >= client.bottom) info->flags |= HHT_BELOW;
  if (info->pt.x < client.left) info->flags |= HHT_TOLEFT;
  if (info->pt.x >= client.right) info->flags |= HHT_TORIGHT;
  if (info->flags) return;
  // The divider is tried first because its grab zone overlaps the items on both sides; in the
  // other order it would be reached only past the last item.
  if ((info->iItem = divider_at(hwnd, st, info->pt.x)) >= 0) {
    info->flags = HHT_ONDIVIDER;
  } else if ((info->iItem = item_at(hwnd, st, info->pt.x)) >= 0) {
    info->flags = HHT_ONHEADER;
  } else {
    info->flags = HHT_NOWHERE;
  }
}

// ---------------------------------------------------------------------------------------------
// Notifications.

LRESULT notify(HWND hwnd, UINT code, int item, HDITEM* pitem) {
  // The parent's handler may delete items or destroy the header, so callers check IsWindow and
  // then is_item before they use the state again. It also gets the caller's own HDITEM and can
  // alter it.
  NMHEADER nm{};
  nm.iItem = item;
  nm.iButton = 0;
  nm.pitem = pitem;
  return send_notify(hwnd, &nm.hdr, code);
}

// Size counts the terminating zero: "Width" into 4 bytes gives "Wid". A null buffer or a size
// below 1 leaves everything untouched.
void copy_text(const std::string& text, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return;
  size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
  std::copy_n(text.data(), n, buffer);
  buffer[n] = '\0';
}

// Fields outside the mask keep their values. A negative width becomes 0 and a null text becomes
// empty.
void apply_fields(HeaderItem& item, const HDITEM& in) {
  if (in.mask & HDI_WIDTH) item.width = std::max(0, in.cxy);
  if (in.mask & HDI_TEXT) item.text = in.pszText ? in.pszText : "";
  if (in.mask & HDI_FORMAT) item.fmt = in.fmt;
  if (in.mask & HDI_LPARAM) item.lparam = in.lParam;
  if (in.mask & HDI_IMAGE) item.image = in.iImage;
}

void read_fields(const HeaderItem& item, HDITEM* out) {
  if (out->mask & HDI_WIDTH) out->cxy = item.width;
  if (out->mask & HDI_TEXT) copy_text(item.text, out->pszText, out->cchTextMax);
  if (out->mask & HDI_FORMAT) out->fmt = item.fmt | HDF_STRING;
  if (out->mask & HDI_LPARAM) out->lParam = item.lparam;
  if (out->mask & HDI_IMAGE) out->iImage = item.image;
  if (out->mask & HDI_ORDER) out->iOrder = 0;
}

// Changes an item with HDN_ITEMCHANGING before and HDN_ITEMCHANGED after; false when the
// parent refused or the header went away.
bool change_item(HWND hwnd, HeaderState* st, int index, HDITEM change) {
  // IsWindow has to come before is_item, since the state goes away with the window. The index is
  // checked again because the handler may have deleted items.
  if (notify(hwnd, HDN_ITEMCHANGING, index, &change) || !IsWindow(hwnd) || !is_item(st, index)) return false;
  // Applies the copy that the parent has just seen, including anything its handler changed in it.
  apply_fields(st->items[static_cast<size_t>(index)], change);
  InvalidateRect(hwnd, nullptr, TRUE);
  // Nothing touches the state after this call, because the handler may destroy the header.
  notify(hwnd, HDN_ITEMCHANGED, index, &change);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Items.

LRESULT on_insert_item(HWND hwnd, HeaderState* st, int index, const HDITEM* in) {
  if (!in || index < 0) return -1;
  // An index past the end appends: 9 with three items becomes 3, and 3 is the answer.
  index = std::min(index, static_cast<int>(st->items.size()));
  HeaderItem item;
  apply_fields(item, *in);
  st->items.insert(st->items.begin() + index, std::move(item));
  InvalidateRect(hwnd, nullptr, TRUE);
  return index;
}

LRESULT on_delete_item(HWND hwnd, HeaderState* st, int index) {
  if (!is_item(st, index)) return FALSE;
  st->items.erase(st->items.begin() + index);
  // A press or drag on the deleted item ends here without releasing the capture; the button's
  // release does that.
  if (st->pressed == index) st->pressed = -1;
  if (st->tracking == index) st->tracking = -1;
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

LRESULT on_get_item(HeaderState* st, int index, HDITEM* out) {
  if (!out || !is_item(st, index)) return FALSE;
  read_fields(st->items[static_cast<size_t>(index)], out);
  return TRUE;
}

LRESULT on_set_item(HWND hwnd, HeaderState* st, int index, const HDITEM* in) {
  if (!in || !is_item(st, index)) return FALSE;
  return change_item(hwnd, st, index, *in) ? TRUE : FALSE;
}

LRESULT on_get_item_rect(HWND hwnd, HeaderState* st, int index, RECT* out) {
  if (!out || !is_item(st, index)) return FALSE;
  *out = item_rect(hwnd, st, index);
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Painting.

UINT text_alignment(int fmt) {
  // Both justify bits set at once match neither case and fall back to left.
  switch (fmt & HDF_JUSTIFYMASK) {
    case HDF_RIGHT: return DT_RIGHT;
    case HDF_CENTER: return DT_CENTER;
    default: return DT_LEFT;
  }
}

void paint_button(HDC dc, RECT r, bool pressed) {
  // A system colour index plus one stands for a brush in FillRect and FrameRect, so there is no
  // brush to create or free.
  FillRect(dc, &r, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  if (pressed) {
    FrameRect(dc, &r, reinterpret_cast<HBRUSH>(COLOR_BTNSHADOW + 1));
  } else {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_SOFT);
  }
}

void paint_item(HWND hwnd, HDC dc, const HeaderState* st, int index) {
  const HeaderItem& item = st->items[static_cast<size_t>(index)];
  RECT r = item_rect(hwnd, st, index);
  if (r.right <= r.left) return;
  // The pressed look goes away while the cursor is off the item, which shows that releasing there
  // will not click.
  bool pressed = st->pressed == index && st->pressed_inside;
  paint_button(dc, r, pressed);
  RECT text = r;
  InflateRect(&text, -kTextPadding, 0);
  if (pressed) OffsetRect(&text, 1, 1);
  SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  // DT_NOPREFIX shows an ampersand in a heading as it is, and text too long for the column ends in
  // an ellipsis.
  DrawText(dc, item.text.c_str(), -1, &text,
           DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | text_alignment(item.fmt));
}

void on_paint(HWND hwnd, HeaderState* st) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  SelectObject(dc, font_of(st));
  SetBkMode(dc, TRANSPARENT);
  int n = static_cast<int>(st->items.size());
  for (int i = 0; i < n; ++i) paint_item(hwnd, dc, st, i);
  // The space after the last item is an empty button, as wide as what is left.
  RECT client;
  GetClientRect(hwnd, &client);
  RECT rest = client;
  // With no items the empty button covers the whole client area.
  if (n > 0) rest.left = item_rect(hwnd, st, n - 1).right;
  if (rest.left < rest.right) paint_button(dc, rest, false);
  EndPaint(hwnd, &ps);
}

// ---------------------------------------------------------------------------------------------
// Mouse.

void begin_track(HWND hwnd, HeaderState* st, int divider, int x) {
  HDITEM item{};
  item.mask = HDI_WIDTH;
  item.cxy = st->items[static_cast<size_t>(divider)].width;
  // The drag state is set only after the parent has agreed, so a refusal leaves nothing to undo.
  if (notify(hwnd, HDN_BEGINTRACK, divider, &item) || !IsWindow(hwnd) || !is_item(st, divider)) return;
  st->tracking = divider;
  st->track_start_x = x;
  // Read again after the notification, whose handler may have changed the width.
  st->track_start_width = st->items[static_cast<size_t>(divider)].width;
  SetCapture(hwnd);
}

void end_track(HWND hwnd, HeaderState* st) {
  int index = st->tracking;
  // Cleared before the capture is released, so that the resulting WM_CAPTURECHANGED finds no drag
  // to cancel.
  st->tracking = -1;
  if (GetCapture() == hwnd) ReleaseCapture();
  if (!is_item(st, index)) return;
  HDITEM item{};
  item.mask = HDI_WIDTH;
  item.cxy = st->items[static_cast<size_t>(index)].width;
  notify(hwnd, HDN_ENDTRACK, index, &item);
}

void track_to(HWND hwnd, HeaderState* st, int x) {
  int index = st->tracking;
  if (!is_item(st, index)) return;
  HDITEM item{};
  item.mask = HDI_WIDTH;
  // With a start at x 100 and width 80, moving to x 130 gives 110; moving to x 10 would give -10
  // and is held at 0.
  item.cxy = std::max(0, st->track_start_width + x - st->track_start_x);
  // A move that leaves the width unchanged, such as a purely vertical one, sends no notifications.
  if (item.cxy == st->items[static_cast<size_t>(index)].width) return;
  if (notify(hwnd, HDN_TRACK, index, &item)) {
    if (IsWindow(hwnd)) end_track(hwnd, st);
    return;
  }
  // If HDN_ITEMCHANGING is refused the width stays, but the drag goes on and the next move tries
  // again.
  if (IsWindow(hwnd) && is_item(st, index)) change_item(hwnd, st, index, item);
}

void on_lbutton_down(HWND hwnd, HeaderState* st, POINT pt) {
  // Dividers can be dragged whatever the style; only pressing an item as a button needs
  // HDS_BUTTONS.
  int divider = divider_at(hwnd, st, pt.x);
  if (divider >= 0) {
    begin_track(hwnd, st, divider, pt.x);
    return;
  }
  int item = item_at(hwnd, st, pt.x);
  if (item < 0 || !(GetWindowLong(hwnd, GWL_STYLE) & HDS_BUTTONS)) return;
  st->pressed = item;
  st->pressed_inside = true;
  // The capture keeps moves and the release coming here when the cursor leaves the header.
  SetCapture(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void on_mouse_move(HWND hwnd, HeaderState* st, POINT pt) {
  if (st->tracking >= 0) {
    track_to(hwnd, st, pt.x);
    return;
  }
  if (st->pressed < 0) return;
  RECT client;
  GetClientRect(hwnd, &client);
  // PtInRect is needed for the vertical check, as item_at ignores y.
  bool inside = PtInRect(&client, pt) && item_at(hwnd, st, pt.x) == st->pressed;
  if (inside == st->pressed_inside) return;
  st->pressed_inside = inside;
  InvalidateRect(hwnd, nullptr, TRUE);
}

void on_lbutton_up(HWND hwnd, HeaderState* st) {
  if (st->tracking >= 0) {
    end_track(hwnd, st);
    return;
  }
  int item = st->pressed;
  bool inside = st->pressed_inside;
  // Cleared before the release for the same reason as in end_track; the copies above keep what the
  // click needs.
  st->pressed = -1;
  // Comes before the test of item, so the capture is also given up when the pressed item was
  // deleted meanwhile.
  if (GetCapture() == hwnd) ReleaseCapture();
  if (item < 0) return;
  InvalidateRect(hwnd, nullptr, TRUE);
  // Sent last, since the handler may destroy the header.
  if (inside && is_item(st, item)) notify(hwnd, HDN_ITEMCLICK, item, nullptr);
}

// Losing the capture to another window abandons the press or drag without a click; a dragged
// column keeps the width it had reached.
void on_capture_changed(HWND hwnd, HeaderState* st, HWND new_capture) {
  if (new_capture == hwnd) return;
  if (st->tracking < 0 && st->pressed < 0) return;
  st->tracking = -1;
  st->pressed = -1;
  InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT header_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    set_window_state(hwnd, std::make_unique<HeaderState>());
    return DefWindowProc(hwnd, message, wparam, lparam);
  }
  HeaderState* st = state_of(hwnd);
  // Messages that arrive before WM_NCCREATE has attached the state get the default handling.
  if (!st) return DefWindowProc(hwnd, message, wparam, lparam);
  if (auto font = font_message(hwnd, st->font, message, wparam, lparam)) return *font;
  int index = static_cast<int>(wparam);
  switch (message) {
    case HDM_GETITEMCOUNT: return static_cast<LRESULT>(st->items.size());
    case HDM_INSERTITEM: return on_insert_item(hwnd, st, index, reinterpret_cast<const HDITEM*>(lparam));
    case HDM_DELETEITEM: return on_delete_item(hwnd, st, index);
    case HDM_GETITEM: return on_get_item(st, index, reinterpret_cast<HDITEM*>(lparam));
    case HDM_SETITEM: return on_set_item(hwnd, st, index, reinterpret_cast<const HDITEM*>(lparam));
    case HDM_GETITEMRECT: return on_get_item_rect(hwnd, st, index, reinterpret_cast<RECT*>(lparam));
    case HDM_HITTEST: {
      auto* info = reinterpret_cast<HDHITTESTINFO*>(lparam);
      if (!info) return -1;
      hit_test(hwnd, st, info);
      return info->iItem;
    }
    case WM_PAINT: on_paint(hwnd, st); return 0;
    // Erasing is skipped because on_paint covers the whole client area, which avoids flicker.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second of two quick presses arrives as a double click;
    // handling it as a press keeps it from being lost.
    case WM_LBUTTONDBLCLK: on_lbutton_down(hwnd, st, point_of(lparam)); return 0;
    case WM_MOUSEMOVE: on_mouse_move(hwnd, st, point_of(lparam)); return 0;
    case WM_LBUTTONUP: on_lbutton_up(hwnd, st); return 0;
    case WM_CAPTURECHANGED: on_capture_changed(hwnd, st, reinterpret_cast<HWND>(lparam)); return 0;
    case WM_CANCELMODE:
      // Releasing the capture brings WM_CAPTURECHANGED, which clears the press or drag.
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    // The text colour depends on the enabled state, so the items must be repainted.
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    default: return DefWindowProc(hwnd, message, wparam, lparam);
  }
}

}  // namespace

void register_header_class() { register_control_class(WC_HEADER, header_proc, CS_GLOBALCLASS | CS_DBLCLKS); }

int header_preferred_height(HWND header) {
  HeaderState* st = state_of(header);
  if (!st) return 0;
  // Used when no device context or font metrics can be had, giving 19 in all; a font 16 pixels
  // high gives 22.
  int text_height = 13;
  if (HDC dc = GetDC(header)) {
    SelectObject(dc, font_of(st));
    TEXTMETRIC tm{};
    if (GetTextMetrics(dc, &tm)) text_height = tm.tmHeight;
    ReleaseDC(header, dc);
  }
  return text_height + 6;
}

}  // namespace zelmor

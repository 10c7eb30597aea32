/*
 * Builds, paints and runs a colour dialog whose swatches, spectrum and luminance bar are drawn by
 * the dialog itself, while the numbers sit in edit controls. Clicks, drags and typed values end in
 * SetCurrent (from a colour) or SetCurrentHls (from hue, saturation and luminance), which update
 * the shared current colour, refill the fields through WriteValues and invalidate the painted
 * areas. AreaRect is the one source of geometry for both hit testing and painting. Edits to custom
 * colours stay in m_custom until OnOK copies them out.
 */
#include "platform/classlib/colordialog.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/classlib/dc.h"
#include "platform/controls/button.h"
#include "platform/controls/dialog.h"
#include "platform/controls/edit.h"
#include "platform/controls/static.h"
#include "platform/gdi/gdi.h"

namespace {

// The classic palette, row by row: light, pure, dark, darker, darkest and the greys.
constexpr COLORREF kBasicColors[48] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),   RGB(128, 255, 255),
    RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255), RGB(255, 0, 0),     RGB(255, 255, 0),
    RGB(128, 255, 0),   RGB(0, 255, 64),    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192),
    RGB(255, 0, 255),   RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),   RGB(128, 0, 0),
    RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),    RGB(0, 0, 255),     RGB(0, 0, 160),
    RGB(128, 0, 128),   RGB(128, 0, 255),   RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),
    RGB(0, 64, 64),     RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128), RGB(64, 128, 128),
    RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
};
// Swatch numbers run through both grids: 0 to 47 index kBasicColors, and 48 upwards, less
// kBasicCount, index m_custom.
constexpr int kBasicCount = 48;
constexpr int kCustomCount = 16;
// Gives 48 / 8 = 6 basic rows and 16 / 8 = 2 custom rows; both counts must stay multiples of it,
// or AreaRect loses the last row.
constexpr int kColumns = 8;

// Layout in dialog units. The left part alone is the dialog before it is opened in full.
constexpr int kLeftWidth = 148;
// The right part's areas and controls start at x 152, past kLeftWidth, so narrowing the window
// cuts them off.
constexpr int kFullWidth = 298;
constexpr int kHeight = 182;
// The basic grid spans y 14 to 14 + 6 * 13 = 92, just above the label at 96; the custom grid spans
// 106 to 132, above the button at 140. A larger cell would run into them.
constexpr int kCellWidth = 17, kCellHeight = 13;
constexpr POINT kBasicOrigin{4, 14};
constexpr POINT kCustomOrigin{4, 106};
constexpr RECT kSpectrum{152, 4, 270, 120};
constexpr RECT kLuminance{276, 4, 284, 120};
constexpr RECT kSample{152, 124, 192, 150};
constexpr int kArrowWidth = 6;  // pixels right of the luminance bar taken by its arrow

// Hue 0-239, saturation and luminance 0-240, as the value fields show them.
constexpr int kHueRange = 240;
// Saturation and luminance include 240, but hue is a circle on which 240 would be 0 again, so it
// stops at 239.
constexpr int kMaxHls = 240;

struct Hls {
  int hue, sat, lum;
};

// Finds the hue from the largest channel and the other two's difference, in sixths of the circle.
// RGB(255, 128, 0) has hi 1 and lo 0, so l is 0.5 and s is 1; h is about 0.502, times 40 gives hue
// 20, and the result is {20, 240, 120}.
Hls rgb_to_hls(COLORREF color) {
  double r = GetRValue(color) / 255.0, g = GetGValue(color) / 255.0, b = GetBValue(color) / 255.0;
  double hi = std::max({r, g, b}), lo = std::min({r, g, b});
  double l = (hi + lo) / 2;
  // Returning here also keeps d, a divisor below, from being zero. Hue 160 is just the fixed
  // answer for greys.
  if (hi == lo) return {160, 0, static_cast<int>(std::lround(l * kMaxHls))};  // a grey has no hue
  double d = hi - lo;
  double s = l <= 0.5 ? d / (hi + lo) : d / (2 - hi - lo);
  double h = hi == r ? (g - b) / d : hi == g ? 2 + (b - r) / d : 4 + (r - g) / d;
  int hue = static_cast<int>(std::lround(h * kHueRange / 6)) % kHueRange;
  // Colours between red and magenta come out negative: RGB(255, 0, 128) gives -20, which becomes
  // 220.
  if (hue < 0) hue += kHueRange;
  return {hue, static_cast<int>(std::lround(s * kMaxHls)), static_cast<int>(std::lround(l * kMaxHls))};
}

// One channel's value at position t on the hue circle: it climbs from p to q in the first sixth,
// holds q to the half, falls back by two thirds and then stays at p. The callers shift t by at
// most a third, so a single wrap either way is enough.
double hue_channel(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 0.5) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

// The reverse of rgb_to_hls, up to rounding. The three channels read the same curve a third of a
// circle apart: {40, 240, 120} gives q 1 and p 0, with red at 1/2, green at 1/6 and blue at 5/6
// after wrapping, so the result is RGB(255, 255, 0).
COLORREF hls_to_rgb(Hls c) {
  double h = static_cast<double>(c.hue) / kHueRange, s = static_cast<double>(c.sat) / kMaxHls;
  double l = static_cast<double>(c.lum) / kMaxHls;
  auto byte = [](double v) { return static_cast<BYTE>(std::clamp(std::lround(v * 255), 0L, 255L)); };
  if (s == 0) return RGB(byte(l), byte(l), byte(l));
  double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  double p = 2 * l - q;
  return RGB(byte(hue_channel(p, q, h + 1.0 / 3)), byte(hue_channel(p, q, h)), byte(hue_channel(p, q, h - 1.0 / 3)));
}

// The array is static, so colours stored by one dialog are there for the next one until the
// program ends. Callers get the array itself, not a copy.
COLORREF* saved_custom_colors() {
  static COLORREF colors[kCustomCount] = {
      RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
      RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
      RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
      RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
  };
  return colors;
}

// The controls of the part that "Define Custom Colors >>" opens.
constexpr int kFullPartIds[] = {IDC_COLOR_HUE,  IDC_COLOR_SAT, IDC_COLOR_LUM, IDC_COLOR_RED, IDC_COLOR_GREEN,
                                IDC_COLOR_BLUE, IDC_COLOR_ADD, 0x02D0,        0x02D1,        0x02D2,
                                0x02D3,         0x02D4,        0x02D5,        0x02D6};
// The order is relied on by position: the labels in LoadDialogTemplate, the values in WriteValues
// and the reads in OnValueChange all put hue, saturation and luminance first, then red, green and
// blue.
constexpr int kValueIds[] = {IDC_COLOR_HUE, IDC_COLOR_SAT,   IDC_COLOR_LUM,
                             IDC_COLOR_RED, IDC_COLOR_GREEN, IDC_COLOR_BLUE};

}  // namespace

IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

BEGIN_MESSAGE_MAP(CColorDialog, CDialog)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_BN_CLICKED(IDC_COLOR_DEFINE, OnDefineCustom)
  ON_BN_CLICKED(IDC_COLOR_ADD, OnAddCustom)
  ON_CONTROL_RANGE(EN_CHANGE, IDC_COLOR_HUE, IDC_COLOR_BLUE, OnValueChange)
  ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_COLOR_HUE, IDC_COLOR_BLUE, OnValueLeft)
END_MESSAGE_MAP()

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) {
  m_pParentWnd = pParentWnd;
  m_cc.rgbResult = clrInit;
  m_cc.Flags = dwFlags | CC_ENABLEHOOK;
  // Black cannot be told from no colour given, but the result is the same: without CC_RGBINIT,
  // OnInitDialog starts from black.
  if (clrInit != 0) m_cc.Flags |= CC_RGBINIT;
  m_cc.lpCustColors = GetSavedCustomColors();
}

COLORREF* CColorDialog::GetSavedCustomColors() { return saved_custom_colors(); }

void CColorDialog::SetCurrentColor(COLORREF clr) {
  if (m_hWnd) {
    // Passing -1 lets SetCurrent look for a matching swatch. rgbResult stays as it was until OnOK,
    // so Cancel still leaves the initial colour.
    SetCurrent(clr, -1);
    return;
  }
  m_cc.rgbResult = clr;
  m_cc.Flags |= CC_RGBINIT;
}

// The template has the full width and holds both parts' controls; OnInitDialog narrows the window
// and hides the right part when it is not wanted.
BOOL CColorDialog::LoadDialogTemplate(zelmor::DialogTemplate* t) {
  *t = zelmor::dialog_frame("Color", kFullWidth, kHeight);
  zelmor::add_dialog_item(t, "Static", "Basic colors:", -1, SS_LEFT, 4, 4, 140, 9);
  zelmor::add_dialog_item(t, "Static", "Custom colors:", -1, SS_LEFT, 4, 96, 140, 9);
  zelmor::add_dialog_item(t, "Button", "&Define Custom Colors >>", IDC_COLOR_DEFINE, BS_PUSHBUTTON | WS_TABSTOP, 4, 140,
                          136, 14);
  zelmor::add_dialog_item(t, "Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 4, 162, 44, 14);
  zelmor::add_dialog_item(t, "Button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 52, 162, 44, 14);
  zelmor::add_dialog_item(t, "Static", "Color|Solid", 0x02D0, SS_CENTER, 152, 152, 40, 9);
  const char* labels[] = {"Hu&e:", "&Sat:", "&Lum:", "&Red:", "&Green:", "Bl&ue:"};
  for (int i = 0; i < 6; ++i) {
    // The fields form two columns of three. For i = 4 (green) x is 240 and y is 124 + 14 = 138, so
    // the label starts at 240 and the edit field at 240 + 28 + 2 = 270.
    int x = i < 3 ? 194 : 240, label_width = i < 3 ? 22 : 28, y = 124 + (i % 3) * 14;
    // The label ids run from 0x02D1 to 0x02D6 and must match those in kFullPartIds, or the labels
    // would not be hidden and shown with their fields.
    zelmor::add_dialog_item(t, "Static", labels[i], 0x02D1 + i, SS_RIGHT, x, y + 2, label_width, 9);
    zelmor::add_dialog_item(t, "Edit", "", kValueIds[i],
                            WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | (i == 0 ? WS_GROUP : 0), x + label_width + 2, y,
                            20, 12);
  }
  zelmor::add_dialog_item(t, "Button", "&Add to Custom Colors", IDC_COLOR_ADD, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP,
                          152, 166, 140, 14);
  return TRUE;
}

BOOL CColorDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_cc.lpCustColors) m_cc.lpCustColors = GetSavedCustomColors();
  // The dialog edits its own copy, so Cancel leaves the caller's 16 colours alone. The copy must
  // come before SetCurrent, which searches it for a matching swatch.
  std::copy(m_cc.lpCustColors, m_cc.lpCustColors + kCustomCount, m_custom);
  m_bTracking = false;
  m_bFullOpen = false;
  m_nNextCustom = 0;
  SetCurrent((m_cc.Flags & CC_RGBINIT) ? m_cc.rgbResult : RGB(0, 0, 0), -1);
  if (m_cc.Flags & CC_PREVENTFULLOPEN) ::EnableWindow(::GetDlgItem(m_hWnd, IDC_COLOR_DEFINE), FALSE);
  // CC_PREVENTFULLOPEN wins when both flags are given.
  if ((m_cc.Flags & CC_FULLOPEN) && !(m_cc.Flags & CC_PREVENTFULLOPEN)) {
    OpenFull();
  } else {
    // The dialog starts as its left part: narrowed, with the other part's controls hidden.
    CRect window, client, left(0, 0, kLeftWidth, kHeight);
    GetWindowRect(&window);
    GetClientRect(&client);
    MapDialogRect(&left);
    // Window width less client width is the frame's share, which is added to the wanted client
    // width; the height does not change.
    SetWindowPos(nullptr, 0, 0, window.Width() - client.Width() + left.Width(), window.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (int id : kFullPartIds) ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
  }
  ::SetFocus(::GetDlgItem(m_hWnd, IDOK));
  // FALSE tells the dialog code that the focus has been set here and must not be moved to the
  // first control.
  return FALSE;
}

void CColorDialog::OnOK() {
  m_cc.rgbResult = m_clrCurrent;
  // Both results are stored before the base class ends the dialog.
  std::copy(m_custom, m_custom + kCustomCount, m_cc.lpCustColors);
  CDialog::OnOK();
}

void CColorDialog::OpenFull() {
  // Opening goes one way: nothing closes the right part again while the dialog is up, so a second
  // call has nothing to do.
  if (m_bFullOpen) return;
  m_bFullOpen = true;
  CRect window, client, full(0, 0, kFullWidth, kHeight);
  GetWindowRect(&window);
  GetClientRect(&client);
  MapDialogRect(&full);
  SetWindowPos(nullptr, 0, 0, window.Width() - client.Width() + full.Width(), window.Height(),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (int id : kFullPartIds) ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_SHOW);
  HWND define = ::GetDlgItem(m_hWnd, IDC_COLOR_DEFINE);
  // Asked before the button is disabled, since a disabled button should not keep the keyboard
  // focus; it then moves to the hue field.
  bool had_focus = ::GetFocus() == define;
  ::EnableWindow(define, FALSE);
  if (had_focus) ::SetFocus(::GetDlgItem(m_hWnd, IDC_COLOR_HUE));
  Invalidate();
}

void CColorDialog::OnDefineCustom() { OpenFull(); }

void CColorDialog::OnAddCustom() {
  m_custom[m_nNextCustom] = m_clrCurrent;
  int slot = kBasicCount + m_nNextCustom;
  // After slot 15 the next one is slot 0, so a seventeenth colour added in a row replaces the
  // first.
  m_nNextCustom = (m_nNextCustom + 1) % kCustomCount;
  m_nSwatch = slot;
  InvalidateRect(AreaRect(Area::custom, -1));
}

// Geometry. Index -1 of a swatch area is the whole grid.
CRect CColorDialog::AreaRect(Area area, int index) const {
  CRect r;
  switch (area) {
    case Area::basic:
    case Area::custom: {
      POINT origin = area == Area::basic ? kBasicOrigin : kCustomOrigin;
      int rows = (area == Area::basic ? kBasicCount : kCustomCount) / kColumns;
      if (index < 0) {
        r.SetRect(origin.x, origin.y, origin.x + kColumns * kCellWidth, origin.y + rows * kCellHeight);
      } else {
        // Basic swatch 10 is in column 2 of row 1, so its corner is at 4 + 2 * 17 = 38, 14 + 13 =
        // 27 in dialog units.
        int x = origin.x + (index % kColumns) * kCellWidth, y = origin.y + (index / kColumns) * kCellHeight;
        r.SetRect(x, y, x + kCellWidth, y + kCellHeight);
      }
      break;
    }
    case Area::spectrum: r = kSpectrum; break;
    case Area::luminance: r = kLuminance; break;
    case Area::sample: r = kSample; break;
  }
  MapDialogRect(&r);
  // The arrow's width is in pixels, so it is added after the mapping. Index -1 takes in the arrow
  // for clicks and repainting; the default index gives the bar alone, which the painting and the
  // drag measure by.
  if (area == Area::luminance && index < 0) r.right += kArrowWidth;  // the bar with its arrow
  return r;
}

int CColorDialog::SwatchAt(CPoint point) const {
  for (int i = 0; i < kBasicCount; ++i) {
    if (AreaRect(Area::basic, i).PtInRect(point)) return i;
  }
  for (int i = 0; i < kCustomCount; ++i) {
    if (AreaRect(Area::custom, i).PtInRect(point)) return kBasicCount + i;
  }
  return -1;
}

// Expects a swatch from 0 to 63; the -1 for no swatch has to be sorted out by the caller.
COLORREF CColorDialog::SwatchColor(int swatch) const {
  return swatch < kBasicCount ? kBasicColors[swatch] : m_custom[swatch - kBasicCount];
}

// A swatch of -1 asks for a search, and the first match wins. RGB(64, 0, 64) stands at 38 and 46,
// so a search selects 38, while a click on 46 passes its number and keeps the frame there.
void CColorDialog::SetCurrent(COLORREF color, int swatch) {
  if (swatch < 0) {
    for (int i = 0; i < kBasicCount + kCustomCount && swatch < 0; ++i) {
      if (SwatchColor(i) == color) swatch = i;
    }
  }
  m_clrCurrent = color;
  m_nSwatch = swatch;
  // The exact colour stays in m_clrCurrent; only the rounded hue, saturation and luminance are
  // derived from it.
  Hls hls = rgb_to_hls(color);
  m_nHue = hls.hue;
  m_nSat = hls.sat;
  m_nLum = hls.lum;
  WriteValues();
  InvalidateRect(AreaRect(Area::basic, -1));
  InvalidateRect(AreaRect(Area::custom, -1));
  if (m_bFullOpen) {
    InvalidateRect(AreaRect(Area::spectrum));
    InvalidateRect(AreaRect(Area::luminance, -1));
    InvalidateRect(AreaRect(Area::sample));
  }
}

// Keeps the three values as given and does not work them out again from the colour. Black and
// greys carry no hue, so a drag of the luminance to 0 and back would otherwise lose the hue and
// saturation.
void CColorDialog::SetCurrentHls(int hue, int sat, int lum) {
  m_nHue = std::clamp(hue, 0, kHueRange - 1);
  m_nSat = std::clamp(sat, 0, kMaxHls);
  m_nLum = std::clamp(lum, 0, kMaxHls);
  m_clrCurrent = hls_to_rgb({m_nHue, m_nSat, m_nLum});
  m_nSwatch = -1;
  WriteValues();
  InvalidateRect(AreaRect(Area::basic, -1));
  InvalidateRect(AreaRect(Area::custom, -1));
  InvalidateRect(AreaRect(Area::spectrum));
  InvalidateRect(AreaRect(Area::luminance, -1));
  InvalidateRect(AreaRect(Area::sample));
}

// Fills the value fields from the current colour, except the one the user is typing in.
void CColorDialog::WriteValues() {
  const int values[] = {
      m_nHue, m_nSat, m_nLum, GetRValue(m_clrCurrent), GetGValue(m_clrCurrent), GetBValue(m_clrCurrent)};
  // Setting a field's text sends EN_CHANGE, and without this flag OnValueChange would take the
  // half-filled fields for user input.
  m_bWritingValues = true;
  for (int i = 0; i < 6; ++i) {
    // Rewriting the field being typed in would replace the user's text in the middle of a number.
    if (kValueIds[i] != m_nTypingId) ::SetDlgItemInt(m_hWnd, kValueIds[i], static_cast<UINT>(values[i]), FALSE);
  }
  m_bWritingValues = false;
}

void CColorDialog::OnValueChange(UINT id) {
  if (m_bWritingValues) return;
  int v[6];
  // An empty field reads as 0.
  for (int i = 0; i < 6; ++i) v[i] = static_cast<int>(::GetDlgItemInt(m_hWnd, kValueIds[i], nullptr, FALSE));
  // Must be set before the colour changes, because both setters call WriteValues; it is cleared
  // again below so that later updates fill this field too.
  m_nTypingId = static_cast<int>(id);
  // Relies on the hue, saturation and luminance ids lying below the red, green and blue ones.
  if (id <= IDC_COLOR_LUM) {
    SetCurrentHls(v[0], v[1], v[2]);
  } else {
    SetCurrent(RGB(std::clamp(v[3], 0, 255), std::clamp(v[4], 0, 255), std::clamp(v[5], 0, 255)), -1);
  }
  m_nTypingId = 0;
}

// The field the user leaves shows what the colour took from it: a number past its range
// shows the range's end.
void CColorDialog::OnValueLeft(UINT) {
  if (m_hWnd) WriteValues();
}

void CColorDialog::TrackPoint(CPoint point) {
  if (m_trackArea == Area::spectrum) {
    CRect r = AreaRect(Area::spectrum);
    // The clamp holds a drag that leaves the field at its edge. With a width of 200 pixels, x 50
    // gives hue 60; where rounding reaches 240, SetCurrentHls brings it back to 239.
    int hue = MulDiv(std::clamp(static_cast<int>(point.x - r.left), 0, r.Width() - 1), kHueRange, r.Width());
    // The top row is 240 and the bottom row 0; dividing by the height less one makes both ends
    // reachable. With a height of 121, row 30 gives 240 - 60 = 180.
    int sat =
        kMaxHls - MulDiv(std::clamp(static_cast<int>(point.y - r.top), 0, r.Height() - 1), kMaxHls, r.Height() - 1);
    SetCurrentHls(hue, sat, m_nLum);
  } else {
    CRect r = AreaRect(Area::luminance);
    int lum =
        kMaxHls - MulDiv(std::clamp(static_cast<int>(point.y - r.top), 0, r.Height() - 1), kMaxHls, r.Height() - 1);
    SetCurrentHls(m_nHue, m_nSat, lum);
  }
}

void CColorDialog::OnLButtonDown(UINT, CPoint point) {
  int swatch = SwatchAt(point);
  if (swatch >= 0) {
    // A clicked custom slot becomes the one that "Add to Custom Colors" fills next.
    if (swatch >= kBasicCount) m_nNextCustom = swatch - kBasicCount;
    SetCurrent(SwatchColor(swatch), swatch);
    return;
  }
  // With the right part closed its areas still have rectangles, which must not react to clicks.
  if (!m_bFullOpen) return;
  if (AreaRect(Area::spectrum).PtInRect(point)) {
    m_trackArea = Area::spectrum;
  } else if (AreaRect(Area::luminance, -1).PtInRect(point)) {
    m_trackArea = Area::luminance;
  } else {
    return;
  }
  // The mouse is captured as well, so that moves and the release reach the dialog even outside its
  // window. The press itself already counts as the first point.
  m_bTracking = true;
  ::SetCapture(m_hWnd);
  TrackPoint(point);
}

void CColorDialog::OnMouseMove(UINT, CPoint point) {
  if (m_bTracking) TrackPoint(point);
}

void CColorDialog::OnLButtonUp(UINT, CPoint) {
  // A release that ends no drag must not give up a capture this dialog did not take.
  if (!m_bTracking) return;
  m_bTracking = false;
  ::ReleaseCapture();
}

// Painting.

void CColorDialog::OnPaint() {
  CPaintDC dc(this);
  PaintSwatches(dc);
  if (!m_bFullOpen) return;
  PaintSpectrum(dc);
  PaintLuminance(dc);
  CRect sample = AreaRect(Area::sample);
  ::DrawEdge(dc, &sample, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  dc.FillSolidRect(&sample, m_clrCurrent);
}

void CColorDialog::PaintSwatches(CDC& dc) const {
  for (int i = 0; i < kBasicCount + kCustomCount; ++i) {
    CRect cell = i < kBasicCount ? AreaRect(Area::basic, i) : AreaRect(Area::custom, i - kBasicCount);
    CRect swatch = cell;
    // The margin leaves room for the selection frame around the sunken edge. DrawEdge then shrinks
    // the rectangle to the inside of that edge, so the fill does not cover it.
    swatch.DeflateRect(2, 2);
    if (i == m_nSwatch) {
      // The selected swatch is framed in the window-text colour.
      CRect frame = cell;
      frame.DeflateRect(0, 0, 1, 1);
      ::FrameRect(dc, &frame, ::GetSysColorBrush(COLOR_WINDOWTEXT));
    }
    ::DrawEdge(dc, &swatch, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    dc.FillSolidRect(&swatch, SwatchColor(i));
  }
}

void CColorDialog::PaintSpectrum(CDC& dc) const {
  CRect r = AreaRect(Area::spectrum);
  CRect inner = r;
  ::DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  int w = inner.Width(), h = inner.Height();
  // The rows are scaled by h - 1, which must not be zero.
  if (w <= 0 || h <= 1) return;
  std::vector<std::uint32_t> bits(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    int sat = kMaxHls - MulDiv(y, kMaxHls, h - 1);
    for (int x = 0; x < w; ++x) {
      // Luminance is fixed at its middle, so the picture does not change with the current colour.
      // The remainder turns a hue rounded up to 240 into 0.
      COLORREF c = hls_to_rgb({MulDiv(x, kHueRange, w) % kHueRange, sat, kMaxHls / 2});
      // A COLORREF has red in its low byte, while these pixels need blue there, so the channels
      // are put together again one by one.
      bits[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
          GetBValue(c);
    }
  }
  HBITMAP bitmap = ::CreateBitmap(w, h, 1, 32, bits.data());
  HDC memory = ::CreateCompatibleDC(dc);
  // The old bitmap is kept so that it can be selected back: a bitmap must not be deleted while a
  // device context holds it.
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  ::BitBlt(dc, inner.left, inner.top, w, h, memory, 0, 0, SRCCOPY);
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  ::DeleteObject(bitmap);
  // The cross at the current hue and saturation.
  int cx = inner.left + MulDiv(m_nHue, w, kHueRange);
  int cy = inner.top + MulDiv(kMaxHls - m_nSat, h - 1, kMaxHls);
  COLORREF ink = RGB(0, 0, 0);
  // The arms leave a gap from cx - 2 to cx + 2, so the chosen point itself stays visible.
  dc.FillSolidRect(std::max(cx - 8, static_cast<int>(inner.left)), cy, 6, 1, ink);
  dc.FillSolidRect(cx + 3, cy, 6, 1, ink);
  dc.FillSolidRect(cx, std::max(cy - 8, static_cast<int>(inner.top)), 1, 6, ink);
  dc.FillSolidRect(cx, cy + 3, 1, 6, ink);
}

void CColorDialog::PaintLuminance(CDC& dc) const {
  CRect inner = AreaRect(Area::luminance);
  ::DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  int h = inner.Height();
  if (h <= 1) return;
  for (int y = 0; y < h; ++y) {
    int lum = kMaxHls - MulDiv(y, kMaxHls, h - 1);
    dc.FillSolidRect(inner.left, inner.top + y, inner.Width(), 1, hls_to_rgb({m_nHue, m_nSat, lum}));
  }
  // The arrow right of the bar points at the current luminance.
  CRect bar = AreaRect(Area::luminance);
  // The reverse of the row formula above, so the arrow's tip stands at the row painted with the
  // current luminance.
  int y = inner.top + MulDiv(kMaxHls - m_nLum, h - 1, kMaxHls);
  // Five columns of 1, 3, 5, 7 and 9 pixels make a triangle with its tip towards the bar. They end
  // at bar.right + 5, inside the six pixels that AreaRect adds for repainting.
  for (int i = 0; i < kArrowWidth - 1; ++i) {
    dc.FillSolidRect(bar.right + 1 + i, y - i, 1, 2 * i + 1, ::GetSysColor(COLOR_WINDOWTEXT));
  }
}

#include "editors/zelmor_browse_button.h"

#include "control/zelmor_ctrl.h"
#include "platform/classlib/dc.h"

namespace {

// The width of text in device units, in the font selected into dc.
int text_width(CDC* dc, const char* text, int length) {
  SIZE size{};
  ::GetTextExtentPoint32(dc->GetSafeHdc(), text, length, &size);
  // A size converts as the distance between two converted points.
  POINT ends[2] = {{0, 0}, {size.cx, size.cy}};
  dc->LPtoDP(ends, 2);
  return ends[1].x - ends[0].x;
}

}  // namespace

IMPLEMENT_DYNCREATE(CZelmorBrowseButton, CButton)

BEGIN_MESSAGE_MAP(CZelmorBrowseButton, CButton)
END_MESSAGE_MAP()

CZelmorBrowseButton::CZelmorBrowseButton() = default;
CZelmorBrowseButton::~CZelmorBrowseButton() = default;

DWORD CZelmorBrowseButton::GetWindowStyle() { return WS_CHILD | WS_VISIBLE; }

int CZelmorBrowseButton::GetWidth() {
  // Without the control's window there is nothing to measure with (a DC of no window would
  // be the screen's).
  CDC* dc = m_pListCtrl != nullptr && m_pListCtrl->GetSafeHwnd() != nullptr ? m_pListCtrl->GetDC() : nullptr;
  if (dc == nullptr) return 20;
  // No font is selected: the button gets the editor font only later, so this is the width in
  // the device context's default font.
  int margin = text_width(dc, "    ", 4);
  CString caption = GetCaption();
  int text = text_width(dc, caption, caption.GetLength());
  m_pListCtrl->ReleaseDC(dc);
  return margin + text;
}

CString CZelmorBrowseButton::GetCaption() { return "..."; }

// The dialogs are not wired up yet: a click changes nothing.
void CZelmorBrowseButton::BrowseForColor() {}
void CZelmorBrowseButton::BrowseForFont() {}

void CZelmorBrowseButton::BrowseForOpaque() {}

void CZelmorBrowseButton::OnChange() {}

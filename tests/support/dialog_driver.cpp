/*
 * Plays a user's clicks, keys and text into the headless host, then runs pump so the dialog has
 * reacted before the test looks again. The row helpers find their place through list() and go by
 * way of click and key, so they are pumped too. The resources and common controls must be
 * registered before a dialog is made from the template.
 */
#include "tests/support/dialog_driver.h"

#include "demo/res/resource.h"
#include "demo/res/resources.h"
#include "platform/controls/controls.h"
#include "tests/support/editor_rows.h"

namespace support {

void OptionsDialog::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, IDC_OPTIONS_LIST, m_list); }

void DialogDriver::register_resources() {
  register_demo_resources();
  InitCommonControls();
}

void DialogDriver::pump() {
  // The limit ends the loop even if idle work posts a new message in every round.
  for (int round = 0; round < 100; ++round) {
    MSG msg;
    bool any = false;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      any = true;
      if (msg.message == WM_QUIT) continue;
      if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
    }
    // What is left (idle work, temporary objects) runs as the loop goes idle.
    host().pump();
    if (!any) break;
  }
}

void DialogDriver::click(HWND hwnd, POINT client) {
  // Apart in time, so that two clicks at one place are not a double click.
  host().advance(1000);
  host().click(hwnd, client);
  pump();
}

void DialogDriver::click_centre(HWND hwnd) {
  CRect rect;
  ::GetClientRect(hwnd, &rect);
  click(hwnd, rect.CenterPoint());
}

void DialogDriver::click_row(int row) {
  CRect rect;
  list().GetItemRect(row, &rect, LVIR_BOUNDS);
  // Near the left edge, as the centre of a wide row can lie in another column: bounds 0 to 300
  // give x 20, not 150.
  click(list().m_hWnd, CPoint(rect.left + 20, rect.CenterPoint().y));
}

void DialogDriver::key(UINT vk, unsigned modifiers) {
  host().key(vk, modifiers);
  pump();
}

void DialogDriver::type(const std::string& text) {
  host().type(text);
  pump();
}

void DialogDriver::open(int row) {
  click_row(row);
  key(VK_RIGHT);
}

bool DialogDriver::editors_closed() const { return support::editors_closed(list()); }

}  // namespace support

// The colour dialog run modally on the headless host, used as a user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/classlib/app.h"
#include "platform/classlib/colordialog.h"
#include "platform/controls/controls.h"
#include "platform/controls/dialog.h"
#include "platform/controls/edit.h"
#include "platform/gdi/gdi.h"
#include "platform/host/headless/headless_host.h"

namespace {

using Step = std::function<void(zelmor::HeadlessHost&, CColorDialog&)>;

class ColorDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { InitCommonControls(); }
  // Runs the dialog modally; each step runs once the loop has handled the input of the last.
  INT_PTR run(CColorDialog& dlg, const std::vector<Step>& steps) {
    for (const Step& step : steps) host().when_idle([&dlg, &step, this] { step(host(), dlg); });
    return dlg.DoModal();
  }
  zelmor::HeadlessHost& host() { return session_.host(); }
  zelmor::HeadlessSession session_;
};

void click_item(zelmor::HeadlessHost& host, CColorDialog& dlg, int id) {
  HWND item = ::GetDlgItem(dlg.m_hWnd, id);
  CRect r;
  ::GetClientRect(item, &r);
  host.click(item, r.CenterPoint());
}

void type_into(zelmor::HeadlessHost& host, CColorDialog& dlg, int id, const std::string& text) {
  click_item(host, dlg, id);
  host.key('A', zelmor::kCtrl).type(text);
}

// The middle of the pixels of one colour in the dialog's client area, as a user finds a swatch.
CPoint find_colour(zelmor::HeadlessHost& host, HWND dialog, COLORREF colour) {
  CRect client, found(10000, 10000, -1, -1);
  ::GetClientRect(dialog, &client);
  for (int y = 0; y < client.bottom; ++y) {
    for (int x = 0; x < client.right; ++x) {
      if (host.pixel(dialog, {x, y}) != colour) continue;
      found.SetRect(std::min<int>(found.left, x), std::min<int>(found.top, y), std::max<int>(found.right, x),
                    std::max<int>(found.bottom, y));
    }
  }
  return found.right < 0 ? CPoint(-1, -1) : found.CenterPoint();
}

void click_colour(zelmor::HeadlessHost& host, CColorDialog& dlg, COLORREF colour) {
  CPoint at = find_colour(host, dlg.m_hWnd, colour);
  ASSERT_GE(at.x, 0) << "no swatch of that colour is shown";
  host.click(dlg.m_hWnd, at);
}

UINT value_of(CColorDialog& dlg, int id) { return ::GetDlgItemInt(dlg.m_hWnd, id, nullptr, FALSE); }

// A dialog given no parent is owned by the program's active window when that window is the
// main window or one of its popups (a modal dialog opened from it), otherwise by the main
// window; the owner is disabled while the dialog runs.
TEST_F(ColorDialogTest, WithoutAParentTheActiveWindowOfTheProgramOwnsIt) {
  auto popup = [](HWND owner) {
    return ::CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 50, owner, nullptr, nullptr, nullptr);
  };
  HWND main = popup(nullptr);
  HWND options = popup(main);           // a dialog the main window opened
  HWND options_child = popup(options);  // and one that dialog opened in turn
  HWND stranger = popup(nullptr);       // a window of the program the main window does not own
  CWnd main_object;
  main_object.Attach(main);
  struct Case {
    const char* what;
    bool has_main;
    HWND active;
    HWND owner;
  };
  const Case cases[] = {
      {"the main window active", true, main, main},
      {"a dialog of the main window active", true, options, options},
      {"a dialog of that dialog active", true, options_child, options_child},
      {"an unrelated window active", true, stranger, main},
      {"no main window", false, options, options},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CWinApp app("owner test");
    app.m_pMainWnd = c.has_main ? &main_object : nullptr;
    ::SetActiveWindow(c.active);
    CColorDialog dlg;
    HWND owner = nullptr;
    bool owner_enabled = true;
    run(dlg, {[&](zelmor::HeadlessHost& h, CColorDialog& d) {
          owner = ::GetWindow(d.m_hWnd, GW_OWNER);
          owner_enabled = ::IsWindowEnabled(owner) != FALSE;
          click_item(h, d, IDCANCEL);
        }});
    EXPECT_EQ(owner, c.owner);
    EXPECT_FALSE(owner_enabled);
    EXPECT_TRUE(::IsWindowEnabled(c.owner));
    app.m_pMainWnd = nullptr;
  }
  main_object.Detach();
}

TEST_F(ColorDialogTest, AnswersTheColourChosenOrNothingOnCancel) {
  const COLORREF red = RGB(255, 0, 0), sky = RGB(0, 128, 255);
  auto ok = [](zelmor::HeadlessHost& h, CColorDialog& d) { click_item(h, d, IDOK); };
  auto cancel = [](zelmor::HeadlessHost& h, CColorDialog& d) { click_item(h, d, IDCANCEL); };
  auto escape = [](zelmor::HeadlessHost& h, CColorDialog&) { h.key(VK_ESCAPE); };
  auto pick_sky = [sky](zelmor::HeadlessHost& h, CColorDialog& d) { click_colour(h, d, sky); };
  auto type_rgb = [](zelmor::HeadlessHost& h, CColorDialog& d) {
    type_into(h, d, IDC_COLOR_RED, "10");
    type_into(h, d, IDC_COLOR_GREEN, "200");
    type_into(h, d, IDC_COLOR_BLUE, "30");
  };
  struct Case {
    const char* name;
    DWORD flags;
    std::vector<Step> steps;
    INT_PTR result;
    COLORREF colour;
  };
  const Case cases[] = {
      {"OK untouched", 0, {ok}, IDOK, red},
      {"OK untouched, full", CC_FULLOPEN, {ok}, IDOK, red},
      {"a clicked swatch", 0, {pick_sky, ok}, IDOK, sky},
      {"a clicked swatch, then Cancel", 0, {pick_sky, cancel}, IDCANCEL, red},
      {"typed red, green and blue", CC_FULLOPEN, {type_rgb, ok}, IDOK, RGB(10, 200, 30)},
      {"typed values, then Escape", CC_FULLOPEN, {type_rgb, escape}, IDCANCEL, red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CColorDialog dlg(red, c.flags);
    EXPECT_EQ(run(dlg, c.steps), c.result);
    EXPECT_EQ(dlg.GetColor(), c.colour);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(host().pending_actions(), 0u);
  }
}

TEST_F(ColorDialogTest, TheInitialColourIsShownAndDefineOpensTheCustomPart) {
  CColorDialog dlg(RGB(255, 0, 0));
  EXPECT_TRUE(dlg.m_cc.Flags & CC_RGBINIT);
  run(dlg, {[](zelmor::HeadlessHost& h, CColorDialog& d) {
              // Closed: the value fields are hidden and the dialog is narrower.
              EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(d.m_hWnd, IDC_COLOR_RED)));
              EXPECT_EQ(::GetFocus(), ::GetDlgItem(d.m_hWnd, IDOK));
              click_item(h, d, IDC_COLOR_DEFINE);
            },
            [](zelmor::HeadlessHost& h, CColorDialog& d) {
              EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(d.m_hWnd, IDC_COLOR_RED)));
              EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDC_COLOR_DEFINE)));
              const std::pair<int, UINT> values[] = {{IDC_COLOR_HUE, 0},   {IDC_COLOR_SAT, 240}, {IDC_COLOR_LUM, 120},
                                                     {IDC_COLOR_RED, 255}, {IDC_COLOR_GREEN, 0}, {IDC_COLOR_BLUE, 0}};
              for (auto [id, value] : values) EXPECT_EQ(value_of(d, id), value) << id;
              // The sample shows it, and typing a luminance darkens it to a pure dark red.
              EXPECT_GE(find_colour(h, d.m_hWnd, RGB(255, 0, 0)).x, 0);
              type_into(h, d, IDC_COLOR_LUM, "60");
            },
            [](zelmor::HeadlessHost& h, CColorDialog& d) {
              EXPECT_EQ(value_of(d, IDC_COLOR_RED), 128u);
              EXPECT_EQ(value_of(d, IDC_COLOR_GREEN), 0u);
              EXPECT_EQ(value_of(d, IDC_COLOR_LUM), 60u);
              click_item(h, d, IDOK);
            }});
  EXPECT_EQ(dlg.GetColor(), RGB(128, 0, 0));
}

TEST_F(ColorDialogTest, AddToCustomColorsKeepsTheColourOnlyAfterOk) {
  COLORREF* saved = CColorDialog::GetSavedCustomColors();
  const COLORREF before = saved[0], added = RGB(10, 20, 30);
  struct Case {
    int end_with;
    COLORREF kept;
  };
  for (Case c : {Case{IDCANCEL, before}, Case{IDOK, added}}) {
    SCOPED_TRACE(c.end_with);
    CColorDialog dlg(added, CC_FULLOPEN);
    run(dlg, {[](zelmor::HeadlessHost& h, CColorDialog& d) { click_item(h, d, IDC_COLOR_ADD); },
              [&](zelmor::HeadlessHost& h, CColorDialog& d) { click_item(h, d, c.end_with); }});
    EXPECT_EQ(saved[0], c.kept);
  }
  // A later dialog shows the kept colour as a swatch that can be picked.
  CColorDialog next;
  run(next, {[&](zelmor::HeadlessHost& h, CColorDialog& d) { click_colour(h, d, added); },
             [](zelmor::HeadlessHost& h, CColorDialog& d) { click_item(h, d, IDOK); }});
  EXPECT_EQ(next.GetColor(), added);
  saved[0] = before;
}

// The dialog's '&' letters with Alt, from the OK button; the labels of the part that is not
// open answer nothing, and the swatch grids, which take no focus, have no letters.
TEST_F(ColorDialogTest, MnemonicsLeadToTheValueFieldsAndPressTheButtons) {
  struct Case {
    DWORD flags;
    UINT key;
    int focus;        // the control that has the focus afterwards
    bool full_open;   // whether the right part shows afterwards
    bool custom_set;  // whether "Add to Custom Colors" stored the colour
  };
  const Case cases[] = {
      {0, 'D', IDOK, true, false},  // Define Custom Colors >> is pressed
      {CC_FULLOPEN, 'E', IDC_COLOR_HUE, true, false},
      {CC_FULLOPEN, 'S', IDC_COLOR_SAT, true, false},
      {CC_FULLOPEN, 'L', IDC_COLOR_LUM, true, false},
      {CC_FULLOPEN, 'R', IDC_COLOR_RED, true, false},
      {CC_FULLOPEN, 'G', IDC_COLOR_GREEN, true, false},
      {CC_FULLOPEN, 'U', IDC_COLOR_BLUE, true, false},
      {CC_FULLOPEN, 'A', IDOK, true, true},
      {0, 'E', IDOK, false, false},
      {0, 'B', IDOK, false, false},
      {0, 'C', IDOK, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Alt+" << static_cast<char>(c.key) << " flags " << c.flags);
    COLORREF saved[16];
    std::copy(CColorDialog::GetSavedCustomColors(), CColorDialog::GetSavedCustomColors() + 16, saved);
    CColorDialog dlg(RGB(0, 128, 255), c.flags);
    int focus = 0;
    bool full = false;
    INT_PTR result = run(dlg, {[&](zelmor::HeadlessHost& h, CColorDialog& d) {
                                 d.GotoDlgCtrl(d.GetDlgItem(IDOK));
                                 h.key(c.key, zelmor::kAlt);
                               },
                               [&](zelmor::HeadlessHost& h, CColorDialog& d) {
                                 focus = ::GetDlgCtrlID(::GetFocus());
                                 full = ::IsWindowVisible(::GetDlgItem(d.m_hWnd, IDC_COLOR_HUE)) != FALSE;
                                 click_item(h, d, IDOK);
                               }});
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(focus, c.focus);
    EXPECT_EQ(full, c.full_open);
    EXPECT_EQ(dlg.m_cc.lpCustColors[0] == RGB(0, 128, 255), c.custom_set);
    std::copy(saved, saved + 16, CColorDialog::GetSavedCustomColors());
  }
}

}  // namespace

// A number past a field's range counts as the range's end, and the field says so once the
// user leaves it, as the colour shown does.
TEST_F(ColorDialogTest, AValuePastItsRangeShowsTheRangesEndOnceLeft) {
  const struct {
    int id;
    const char* typed;
    UINT shown;
  } cases[] = {{IDC_COLOR_SAT, "99999", 240}, {IDC_COLOR_HUE, "300", 239}, {IDC_COLOR_RED, "999", 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    CColorDialog dlg(RGB(255, 0, 0), CC_FULLOPEN);
    UINT shown = 0;
    run(dlg, {[&](zelmor::HeadlessHost& h, CColorDialog& d) {
                type_into(h, d, c.id, c.typed);
                h.key(VK_TAB);
              },
              [&](zelmor::HeadlessHost& h, CColorDialog& d) {
                shown = value_of(d, c.id);
                h.key(VK_ESCAPE);
              }});
    EXPECT_EQ(shown, c.shown);
  }
}

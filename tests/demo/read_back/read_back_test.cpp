// The program prints what OK read back into the main dialog: the user edits every exchanged row
// on the headless host, ends with Enter while the last editor is still open, and the printed
// lines hold what was typed and picked. Cancel prints nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "demo/read_back.h"
#include "demo/res/resources.h"
#include "platform/classlib/colordialog.h"
#include "platform/classlib/fontdialog.h"
#include "platform/controls/controls.h"
#include "platform/host/headless/headless_host.h"
#include "tests/support/user_input.h"

namespace {

// The fixture passes a CAppDlg and a temporary file to run_and_report, with the user's input
// queued beforehand as an idle callback, and hands back the text written for comparison. Opening
// another row takes the focus from the current editor and so commits it; the last one is left to
// the key that ends the dialog. Colour and font dialogs are modal inside the main one, so their
// input is queued in the same way before the key that opens them.
class ReadBack : public ::testing::Test {
 protected:
  void SetUp() override {
    register_demo_resources();
    InitCommonControls();
  }
  // Runs the dialog as the program does, writing into a temporary file; `inside` runs once the
  // dialog is shown and ends it. Answers what was written.
  std::string run(const std::function<void(CAppDlg&)>& inside, INT_PTR* result = nullptr) {
    CAppDlg dlg;
    std::FILE* out = std::tmpfile();
    // Not an ASSERT, which cannot be used in a function that returns a value.
    EXPECT_NE(out, nullptr);
    // Must be queued first, as run_and_report blocks until `inside` has ended the dialog.
    host().when_idle([&] { inside(dlg); });
    INT_PTR answer = run_and_report(dlg, out);
    if (result) *result = answer;
    // Back to the start; C also requires a repositioning between writing a stream and reading it.
    std::rewind(out);
    std::string text;
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
    std::fclose(out);
    return text;
  }

 public:
  // Public because the case table of the last test calls it through a ReadBack reference, which
  // protected access would refuse.
  zelmor::HeadlessHost& host() { return session_.host(); }
  void open_row(CAppDlg& d, int row) { support::open_row(host(), d.m_ctrlOptions, row); }
  void retype(const std::string& text) { support::retype(host(), text); }
  void click_dialog_item(int id) { support::click_dialog_item(host(), id); }
  // Presses the focused "..." button; `answer` runs in the dialog it opens, then Enter ends it.
  void browse(const std::function<void()>& answer) {
    // Queued before the key press, because the pump below stays in the opened dialog's modal loop
    // until that dialog ends. `answer` is captured by copy, and Enter is left for that loop to
    // handle.
    host().when_idle([this, answer] {
      answer();
      host().key(VK_RETURN);
    });
    host().key(VK_SPACE).pump();
  }

 private:
  zelmor::HeadlessSession session_;
};

TEST_F(ReadBack, OkPrintsWhatTheUserTypedAndPickedInTheOrderOfTheRows) {
  // The last font of the list depends on the host, so its name is read from the combo during the
  // run.
  CString font_name;
  INT_PTR result = 0;
  std::string printed = run(
      [&](CAppDlg& d) {
        open_row(d, d.m_nFirstNameItem);
        retype("Ada Lovelace");
        open_row(d, d.m_nDayOfWeekItem);
        // From Monday, four steps down give Friday without dropping the list.
        for (int i = 0; i < 4; ++i) host().key(VK_DOWN).pump();
        open_row(d, d.m_nRatingItem);
        retype("42abc");
        open_row(d, d.m_nColorItem);
        browse([this] {
          // Decimal 18, 52 and 86 are hexadecimal 12, 34 and 56, hence #123456 below. Three
          // different values would show red and blue exchanged.
          for (auto [id, text] : {std::pair{IDC_COLOR_RED, "18"}, {IDC_COLOR_GREEN, "52"}, {IDC_COLOR_BLUE, "86"}}) {
            click_dialog_item(id);
            retype(text);
          }
        });
        open_row(d, d.m_nFontItem);
        browse([this] {
          click_dialog_item(IDC_FONT_STYLE_EDIT);
          retype("Bold");
          click_dialog_item(IDC_FONT_SIZE_EDIT);
          // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels, stored as -16 because a
          // negative height measures the characters and not the cell. Bold is weight 700.
          retype("12");
          click_dialog_item(IDC_FONT_UNDERLINE);
        });
        open_row(d, d.m_nFontNameItem);
        host().key(VK_END).pump();
        d.m_ctrlOptions.GetDlgItem(100)->GetWindowText(font_name);
        open_row(d, d.m_nBooleanItem);
        host().key(VK_DOWN).pump();
        open_row(d, d.m_nDateItem);
        // Home goes to the first field and Right to the next: month 7, day 14, then year 22, which
        // is printed as 2022.
        host().key(VK_HOME).type("7").key(VK_RIGHT).type("14").key(VK_RIGHT).type("22").pump();
        open_row(d, d.m_nTimeItem);
        host().key(VK_HOME).type("13").key(VK_RIGHT).type("45").key(VK_RIGHT).type("30").pump();
        open_row(d, d.m_nIPAddressItem);
        // The dots move on to the next field after numbers shorter than three digits.
        host().type("10.0.12.1").pump();
        host().key(VK_RETURN);  // the address editor is still open
      },
      &result);
  EXPECT_EQ(result, IDOK);
  ASSERT_FALSE(font_name.IsEmpty());
  // Shows that End really changed the choice; otherwise the printed name could be the loaded one.
  EXPECT_NE(font_name, "Times New Roman");
  EXPECT_EQ(printed,
            "m_strFirstName: Ada Lovelace\n"
            "m_strDayOfWeek: Friday\n"
            "m_strRating: 42abc\n"
            "m_clrColor: #123456\n"
            "m_lfFont: Times New Roman, height -16, weight 700, effects underline\n"
            "m_strFontName: " +
                std::string(font_name.GetString()) +
                "\n"
                "m_bBoolean: FALSE\n"
                "m_stDate: 2022-07-14\n"
                "m_stTime: 13:45:30\n"
                "m_dwIP: 10.0.12.1\n");
}

TEST_F(ReadBack, UnchangedOkPrintsTheLoadedValues) {
  SYSTEMTIME date{}, time{};
  std::string printed = run([&](CAppDlg& d) {
    // Copied from the dialog before it ends, since these values are not fixed by the test.
    date = d.m_stDate;
    time = d.m_stTime;
    host().key(VK_RETURN);
  });
  // The two lines take 40 characters with four-digit years, so they fit.
  char when[64];
  std::snprintf(when, sizeof when, "m_stDate: %04u-%02u-%02u\nm_stTime: %02u:%02u:%02u\n", date.wYear, date.wMonth,
                date.wDay, time.wHour, time.wMinute, time.wSecond);
  EXPECT_EQ(printed,
            "m_strFirstName: Your Name\n"
            "m_strDayOfWeek: Monday\n"
            "m_strRating: 3\n"
            "m_clrColor: #000000\n"
            "m_lfFont: Times New Roman, height 0, weight 0, effects none\n"
            "m_strFontName: Times New Roman\n"
            "m_bBoolean: TRUE\n" +
                std::string(when) + "m_dwIP: 0.0.0.0\n");
}

TEST_F(ReadBack, CancelEscapeAndTheCloseBoxPrintNothing) {
  struct Case {
    const char* name;
    // The fixture is passed in because the lambdas in the table capture nothing.
    std::function<void(ReadBack&, CAppDlg&)> end;
  };
  const Case cases[] = {
      {"Escape", [](ReadBack& t, CAppDlg&) { t.host().key(VK_ESCAPE); }},
      {"close box", [](ReadBack& t, CAppDlg& d) { t.host().close(d.m_hWnd); }},
      {"Cancel",
       [](ReadBack& t, CAppDlg& d) {
         CRect r;
         ::GetClientRect(::GetDlgItem(d.m_hWnd, IDCANCEL), &r);
         t.host().click(::GetDlgItem(d.m_hWnd, IDCANCEL), r.CenterPoint());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    INT_PTR result = 0;
    std::string printed = run(
        [&](CAppDlg& d) {
          open_row(d, d.m_nFirstNameItem);
          // Left uncommitted in the open editor, so each ending has typed text to discard. Escape
          // must end the whole dialog and not merely close the editor, as no second key follows.
          retype("not kept");
          c.end(*this, d);
        },
        &result);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(printed, "");
  }
}

}  // namespace

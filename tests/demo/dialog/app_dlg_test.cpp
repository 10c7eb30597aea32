// The demonstration's main dialog, run modally on the headless host as a user would.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "demo/app_dlg.h"
#include "demo/res/resource.h"
#include "demo/res/resources.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/host/headless/headless_host.h"
#include "platform/nls/nls.h"

namespace {

// Each test runs the dialog's own modal loop: it queues a callback for when the headless session
// falls idle, and DoModal then blocks while that callback inspects or changes the rows and injects
// the input that ends the dialog. Checks on the result and the exchanged members come after
// DoModal returns, when the window is gone but the CAppDlg object, a local of the test, can still
// be read. Helpers supply clicks, pixel scans, locale text and snapshots of the members.
class AppDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_demo_resources();
    InitCommonControls();
  }
  // Runs the dialog modally; `inside` runs once it is shown, then `end` ends it.
  INT_PTR run(CAppDlg& dlg, const std::function<void(CAppDlg&)>& inside, const std::function<void(CAppDlg&)>& end) {
    // Queued before DoModal, which does not return until the dialog ends. The closure holds
    // references to this call's parameters, so it has to run within that time.
    host().when_idle([&] {
      inside(dlg);
      // A failed ASSERT in `inside` returns from that lambda only, so the dialog is still ended
      // here and the modal loop does not wait for ever.
      end(dlg);
    });
    return dlg.DoModal();
  }
  zelmor::HeadlessHost& host() { return session_.host(); }
  // A member, so it exists before SetUp registers anything; the test framework builds a new
  // fixture, and with it a new session, for each test.
  zelmor::HeadlessSession session_;
};

// The click is queued and not pumped: callers make it their last input, and the modal loop handles
// it once the idle callback has returned. Client rectangles start at 0,0, so the centre is already
// relative to the button.
void click_button(zelmor::HeadlessHost& host, CAppDlg& dlg, int id) {
  CRect r;
  ::GetClientRect(::GetDlgItem(dlg.m_hWnd, id), &r);
  host.click(::GetDlgItem(dlg.m_hWnd, id), r.CenterPoint());
}

TEST_F(AppDlgTest, SixteenLabelledRowsWithTheirImages) {
  struct Row {
    const char* label;
    int image;
    // A pointer to the member in which the dialog keeps the row's index, so `d.*rows[i].index`
    // checks that index against the row's real position.
    int CAppDlg::*index;
  };
  // The place in this table is the expected row number. The first and last rows share a label, so
  // only the image (1 against 2) and the index member tell them apart.
  const Row rows[] = {
      {"Your First Name", 1, &CAppDlg::m_nFirstNameItem},
      {"Day of the Week", 2, &CAppDlg::m_nDayOfWeekItem},
      {"Rating", 6, &CAppDlg::m_nRatingItem},
      {"A File edit box", 3, &CAppDlg::m_nFileItem},
      {"A Folder edit box", 3, &CAppDlg::m_nFolderItem},
      {"A Color selector", 5, &CAppDlg::m_nColorItem},
      {"A Font selector", 4, &CAppDlg::m_nFontItem},
      {"A Font Name combo", 4, &CAppDlg::m_nFontNameItem},
      {"A Boolean combo", 0, &CAppDlg::m_nBooleanItem},
      {"Your Shoe Size !!", 7, &CAppDlg::m_nShoeSizeItem},
      {"Your Shoe Size (Combo)!!", 7, &CAppDlg::m_nShoeSizeComboItem},
      {"Date example ", 9, &CAppDlg::m_nDateItem},
      {"Time example ", 9, &CAppDlg::m_nTimeItem},
      {"An IP Address selector", 10, &CAppDlg::m_nIPAddressItem},
      {"Should cause the item fonts to change wildly", 1, &CAppDlg::m_nWildFontsItem},
      {"Your First Name", 2, &CAppDlg::m_nFirstNameComboItem},
  };
  CAppDlg dlg;
  run(
      dlg,
      [&](CAppDlg& d) {
        CZelmorCtrl& list = d.m_ctrlOptions;
        // A wrong count stops the callback here, before the loop asks for rows that may not exist.
        ASSERT_EQ(list.GetItemCount(), 16);
        for (int i = 0; i < 16; ++i) {
          SCOPED_TRACE(i);
          EXPECT_EQ(d.*rows[i].index, i);
          EXPECT_EQ(list.GetItemText(i, 0), rows[i].label);
          // The mask asks for the image alone, and the zeroed iSubItem makes it that of the first
          // column.
          LVITEM item{};
          item.mask = LVIF_IMAGE;
          item.iItem = i;
          ASSERT_TRUE(list.GetItem(&item));
          EXPECT_EQ(item.iImage, rows[i].image);
        }
        // The list holds the strip of eleven images, 16 pixels wide.
        auto images = reinterpret_cast<HIMAGELIST>(list.SendMessage(LVM_GETIMAGELIST, LVSIL_SMALL));
        // The rows use images up to index 10, so a strip shorter than eleven would leave the
        // address row without one.
        EXPECT_EQ(ImageList_GetImageCount(images), 11);
        // The dialog manager gave the first tab stop, OK, the focus.
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(d.m_hWnd, IDOK));
        EXPECT_EQ(host().title_of(d.m_hWnd), "Test app for CZelmorCtrl");
        EXPECT_EQ(host().icon_of(d.m_hWnd), d.m_hIcon);
        EXPECT_NE(d.m_hIcon, nullptr);
        EXPECT_EQ(reinterpret_cast<HICON>(d.SendMessage(WM_QUERYDRAGICON)), d.m_hIcon);
      },
      [&](CAppDlg& d) { click_button(host(), d, IDCANCEL); });
}

TEST_F(AppDlgTest, OkCancelEscapeAndTheCloseBoxEndTheDialog) {
  struct Case {
    const char* name;
    std::function<void(zelmor::HeadlessHost&, CAppDlg&)> end;
    INT_PTR result;
  };
  // Enter is sent with the focus where the dialog put it on opening, on OK; Escape and the close
  // box must give the same result as Cancel.
  const Case cases[] = {
      {"OK", [](zelmor::HeadlessHost& h, CAppDlg& d) { click_button(h, d, IDOK); }, IDOK},
      {"Cancel", [](zelmor::HeadlessHost& h, CAppDlg& d) { click_button(h, d, IDCANCEL); }, IDCANCEL},
      {"Escape", [](zelmor::HeadlessHost& h, CAppDlg&) { h.key(VK_ESCAPE); }, IDCANCEL},
      {"Enter presses OK", [](zelmor::HeadlessHost& h, CAppDlg&) { h.key(VK_RETURN); }, IDOK},
      {"close box", [](zelmor::HeadlessHost& h, CAppDlg& d) { h.close(d.m_hWnd); }, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CAppDlg dlg;
    // Copied while the dialog is open, because m_hWnd is null after DoModal and could no longer
    // show that the window itself was destroyed.
    HWND window = nullptr;
    INT_PTR result = run(
        dlg, [&](CAppDlg& d) { window = d.m_hWnd; }, [&](CAppDlg& d) { c.end(host(), d); });
    EXPECT_EQ(result, c.result);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
  }
}

// The column of the first pixel that is not the dialog's background, along the middle row.
int first_painted_column(zelmor::HeadlessHost& host, HWND dialog) {
  CRect client;
  ::GetClientRect(dialog, &client);
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  // Goes column by column from the left, each over the full height, so the answer is the leftmost
  // column with ink anywhere in it.
  for (int x = 0; x < client.right; ++x) {
    for (int y = 0; y < client.bottom; ++y) {
      if (host.pixel(dialog, {x, y}) != face) return x;
    }
  }
  // Nothing but background was found.
  return -1;
}

TEST_F(AppDlgTest, MinimisedTheIconIsCentredRoundingUp) {
  // The first column of ink in the icon itself, drawn at x = 0.
  HWND probe = CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr, nullptr, nullptr);
  // Lets the new window do the painting it still owes, which could otherwise cover the icon drawn
  // below.
  zelmor::pump_until_idle();
  HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME));
  HDC dc = GetDC(probe);
  CRect all(0, 0, 40, 40);
  // GDI accepts a system colour index plus one in place of a brush handle; the one keeps index 0
  // from looking like a null handle. This is the same colour that first_painted_column skips.
  FillRect(dc, &all, reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1)));
  DrawIcon(dc, 0, 0, icon);
  ReleaseDC(probe, dc);
  int ink = first_painted_column(host(), probe);
  // With no ink in the icon there would be no offset to add to the expected column below.
  ASSERT_GE(ink, 0);
  DestroyWindow(probe);

  struct Case {
    int width;
    int x;
  };
  // The expected places fit an icon 32 pixels wide: a width of 36 leaves 4 spare pixels and puts
  // it at 2, while 37 leaves 5, and half of that, 2.5, goes up to 3. Rounding down would give 2
  // for both, so the odd width is the one that tells.
  for (Case c : {Case{36, 2}, Case{37, 3}}) {
    SCOPED_TRACE(c.width);
    CAppDlg dlg;
    run(
        dlg,
        [&](CAppDlg& d) {
          d.ShowWindow(SW_MINIMIZE);
          ASSERT_TRUE(d.IsIconic());
          // Fixes the size of the minimised window, which the system would otherwise choose;
          // SWP_NOMOVE makes the two zeros count for nothing.
          d.SetWindowPos(nullptr, 0, 0, c.width, 36, SWP_NOMOVE | SWP_NOZORDER);
          // Erases and paints at once, so that the scan does not read pixels left from before the
          // resize.
          d.RedrawWindow(nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
          zelmor::pump_until_idle();
          // The icon's own blank margin is added, since the scan finds its first ink and not its
          // left edge.
          EXPECT_EQ(first_painted_column(host(), d.m_hWnd), c.x + ink);
        },
        [&](CAppDlg& d) { host().close(d.m_hWnd); });
  }
}

// Clicks the middle of a row's label cell.
void click_row(zelmor::HeadlessHost& host, CZelmorCtrl& list, int row) {
  CRect r;
  // A failure here leaves only this helper; the caller goes on without the click.
  ASSERT_TRUE(list.GetItemRect(row, &r, LVIR_LABEL));
  host.click(list.m_hWnd, r.CenterPoint()).pump();
}

// GetDateFormat and GetTimeFormat share this signature, so one helper serves both. Expected texts
// are made in the user's locale, not written out, because the rows' texts depend on it.
CString local_text(int (*format)(LCID, DWORD, const SYSTEMTIME*, LPCSTR, LPSTR, int), DWORD flags,
                   const SYSTEMTIME& when) {
  // Zeroed, so a call that fails gives an empty string, which the caller can detect.
  char text[128] = {};
  format(LOCALE_USER_DEFAULT, flags, &when, nullptr, text, sizeof text);
  return text;
}

TEST_F(AppDlgTest, TheFirstLoadingShowsTheMembersInTheirRows) {
  CAppDlg dlg;
  run(
      dlg,
      [&](CAppDlg& d) {
        CZelmorCtrl& list = d.m_ctrlOptions;
        // Second-column texts in row order. The date and time are formatted from the dialog's own
        // members, as the test does not fix their values.
        const CString expected[16] = {"Your Name",
                                      "Monday",
                                      "3",
                                      "",
                                      "",
                                      "&000000",
                                      "Times New Roman",
                                      "Times New Roman",
                                      "True",
                                      "Small",
                                      "Small",
                                      local_text(&GetDateFormat, DATE_SHORTDATE, d.m_stDate),
                                      local_text(&GetTimeFormat, 0, d.m_stTime),
                                      "0.0.0.0",
                                      "",
                                      ""};
        // An empty text means that formatting failed; it could then match an empty row and hide
        // the failure.
        ASSERT_FALSE(expected[11].IsEmpty());
        ASSERT_FALSE(expected[12].IsEmpty());
        for (int i = 0; i < 16; ++i) EXPECT_EQ(list.GetItemText(i, 1), expected[i]) << "row " << i;
        // The typed rows hold the values as well as their texts.
        EXPECT_EQ(list.GetItemColor(d.m_nColorItem), 0u);
        LOGFONT font{};
        list.GetItemFont(d.m_nFontItem, &font);
        // Compares the whole structure, including the bytes of the face name after its terminator,
        // so an equal name and height are not enough.
        EXPECT_EQ(std::memcmp(&font, &d.m_lfFont, sizeof font), 0);
        SYSTEMTIME when{};
        list.GetItemDateTime(d.m_nTimeItem, when);
        EXPECT_EQ(std::memcmp(&when, &d.m_stTime, sizeof when), 0);
      },
      [&](CAppDlg& d) { click_button(host(), d, IDCANCEL); });
}

// The ten exchanged members, compared as a whole.
struct Members {
  // Copies the values, so a snapshot taken before the dialog runs stays as it was whatever the
  // dialog does to its members.
  explicit Members(const CAppDlg& d)
      : day(d.m_strDayOfWeek),
        name(d.m_strFirstName),
        rating(d.m_strRating),
        colour(d.m_clrColor),
        font(d.m_lfFont),
        font_name(d.m_strFontName),
        boolean(d.m_bBoolean),
        date(d.m_stDate),
        time(d.m_stTime),
        address(d.m_dwIP) {}
  CString day, name, rating;
  COLORREF colour;
  LOGFONT font;
  CString font_name;
  BOOL boolean;
  SYSTEMTIME date, time;
  DWORD address;
  // Uses EXPECT throughout, so one run reports each member that differs.
  void expect_equal(const Members& o) const {
    EXPECT_EQ(day, o.day);
    EXPECT_EQ(name, o.name);
    EXPECT_EQ(rating, o.rating);
    EXPECT_EQ(colour, o.colour);
    EXPECT_EQ(std::memcmp(&font, &o.font, sizeof font), 0);
    EXPECT_EQ(font_name, o.font_name);
    EXPECT_EQ(boolean, o.boolean);
    EXPECT_EQ(std::memcmp(&date, &o.date, sizeof date), 0);
    EXPECT_EQ(std::memcmp(&time, &o.time, sizeof time), 0);
    EXPECT_EQ(address, o.address);
  }
};

// Changes every exchanged row but the day's, whose combo the user works.
void change_rows(CAppDlg& d) {
  CZelmorCtrl& list = d.m_ctrlOptions;
  list.SetItemText(d.m_nFirstNameItem, 1, "Ada");
  list.SetItemText(d.m_nRatingItem, 1, "42abc");
  list.SetItemColor(d.m_nColorItem, RGB(1, 2, 3));
  LOGFONT font{};
  std::strcpy(font.lfFaceName, "Courier");
  font.lfHeight = -20;
  list.SetItemFont(d.m_nFontItem, &font);
  list.SetItemText(d.m_nFontNameItem, 1, "Arial");
  list.SetItemText(d.m_nBooleanItem, 1, "False");
  // The third field is the day of the week: 31 December 1999 was a Friday, 5. This row is given a
  // time of day too, and the next one milliseconds, so that the read-back shows whether the whole
  // value survives or only what a text would show.
  list.SetItemDateTime(d.m_nDateItem, SYSTEMTIME{1999, 12, 5, 31, 23, 59, 58, 0});
  list.SetItemDateTime(d.m_nTimeItem, SYSTEMTIME{2000, 1, 6, 1, 1, 2, 3, 4});
  list.SetItemIPAddress(d.m_nIPAddressItem, 0xC0A80001);
}

TEST_F(AppDlgTest, CancelKeepsTheMembersAndOkReadsThemFromTheRows) {
  {
    CAppDlg dlg;
    // Taken before the run, as the values that Cancel must leave in place.
    const Members initial(dlg);
    EXPECT_EQ(run(
                  dlg,
                  [&](CAppDlg& d) {
                    change_rows(d);
                    // Completes change_rows, so that Cancel has a change to discard in each
                    // exchanged row.
                    d.m_ctrlOptions.SetItemText(d.m_nDayOfWeekItem, 1, "Friday");
                  },
                  [&](CAppDlg& d) { click_button(host(), d, IDCANCEL); }),
              IDCANCEL);
    SCOPED_TRACE("Cancel");
    initial.expect_equal(Members(dlg));
  }
  {
    // OK unchanged gives back what was loaded, every byte of it.
    CAppDlg dlg;
    const Members initial(dlg);
    EXPECT_EQ(run(
                  dlg, [](CAppDlg&) {}, [&](CAppDlg& d) { click_button(host(), d, IDOK); }),
              IDOK);
    SCOPED_TRACE("OK unchanged");
    initial.expect_equal(Members(dlg));
  }
  CAppDlg dlg;
  HWND combo_seen = nullptr;
  EXPECT_EQ(run(
                dlg,
                [&](CAppDlg& d) {
                  change_rows(d);
                  // The user opens the day's combo, drops its list, goes down four days and
                  // picks; then clicks OK with the combo still open over the row.
                  click_row(host(), d.m_ctrlOptions, d.m_nDayOfWeekItem);
                  HWND combo = ::GetDlgItem(d.m_ctrlOptions.m_hWnd, 100);
                  ASSERT_NE(combo, nullptr);
                  combo_seen = combo;
                  CRect r;
                  ::GetClientRect(combo, &r);
                  host().click(combo, r.CenterPoint()).pump();
                  // Monday is selected at first, so four steps down reach Friday.
                  for (int i = 0; i < 4; ++i) host().key(VK_DOWN).pump();
                  // Enter must go to the dropped list and not press OK; the next check, that the
                  // combo still exists, would fail if the dialog had ended.
                  host().key(VK_RETURN).pump();
                  ASSERT_TRUE(::IsWindow(combo));
                  EXPECT_EQ(d.m_ctrlOptions.GetItemText(d.m_nDayOfWeekItem, 1), "Monday");  // not yet committed
                },
                [&](CAppDlg& d) { click_button(host(), d, IDOK); }),
            IDOK);
  // An ASSERT that fails in the callback ends only the callback, so this stops the test if the
  // combo was never found.
  ASSERT_NE(combo_seen, nullptr);
  SCOPED_TRACE("OK");
  EXPECT_EQ(dlg.m_strDayOfWeek, "Friday");
  EXPECT_EQ(dlg.m_strFirstName, "Ada");
  EXPECT_EQ(dlg.m_strRating, "42abc");  // the rating is text, not a number
  EXPECT_EQ(dlg.m_clrColor, RGB(1, 2, 3));
  EXPECT_STREQ(dlg.m_lfFont.lfFaceName, "Courier");
  EXPECT_EQ(dlg.m_lfFont.lfHeight, -20);
  EXPECT_EQ(dlg.m_strFontName, "Arial");
  EXPECT_EQ(dlg.m_bBoolean, FALSE);
  EXPECT_EQ(dlg.m_stDate.wYear, 1999);
  EXPECT_EQ(dlg.m_stDate.wSecond, 58);
  EXPECT_EQ(dlg.m_stTime.wMilliseconds, 4);
  EXPECT_EQ(dlg.m_dwIP, 0xC0A80001u);
}

}  // namespace

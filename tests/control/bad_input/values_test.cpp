// Values at and past their limits given to the setters, to the exchange and to the editors: a
// long text, a face name that fills its field, long paths, impossible dates, an address field
// past 255, a colour with its top byte set. Each is kept, cut or refused as its row says, and
// opening and leaving the row loses nothing.
#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "control/zelmor_ddx.h"
#include "platform/classlib/filedialog.h"
#include "tests/control/bad_input/fixture.h"

namespace bad_input {
namespace {

std::string long_text(size_t size) {
  std::string text;
  for (size_t i = 0; text.size() < size; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

std::string path_of_length(size_t size) {
  std::string path = "/tmp/zelmor-bad-input-";
  path += long_text(size - path.size());
  return path;
}

std::string text_of(HWND hwnd) {
  CString text;
  CWnd::FromHandle(hwnd)->GetWindowText(text);
  return text.GetString();
}

// Opens the row's editors, leaves them by clicking another row, and answers the row's text.
struct TextCase {
  const char* what;
  int row;
  std::string text;
};

TEST_F(BadInput, LongTextsAreKeptThroughTheEditors) {
  const std::string big = long_text(64 * 1024);
  const TextCase cases[] = {
      {"edit, 64 KiB", kEditRow, big},
      {"editable combo, 64 KiB", kEditableRow, big},
      {"drop-down list, a text not in its list", kComboRow, "Durian"},
      {"drop-down list, 64 KiB", kComboRow, big},
      {"spin edit, 64 KiB", kSpinRow, big},
      {"file, 300 bytes", kFileRow, path_of_length(300)},
      {"file, 5000 bytes", kFileRow, path_of_length(5000)},
      {"folder, 5000 bytes", kFolderRow, path_of_length(5000)},
      {"plain row, 64 KiB", kPlainRow, big},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    list().SetEditText(c.row, c.text.c_str());
    EXPECT_EQ(value_text(c.row).size(), c.text.size());
    open(c.row);
    click_row(kPlainRow == c.row ? kEditRow : kPlainRow);
    click_row(kPlainRow);
    EXPECT_TRUE(editors_closed());
    EXPECT_TRUE(value_text(c.row) == c.text) << "kept " << value_text(c.row).size() << " bytes";
    // The exchange moves it whole both ways.
    CDataExchange save(&dialog_, TRUE);
    CString saved;
    DDX_ZelmorEdit(&save, list().GetDlgCtrlID(), c.row, saved);
    EXPECT_EQ(static_cast<size_t>(saved.GetLength()), c.text.size());
    restart();
  }
}

// The browse dialogs are given the row's path whatever its length; cancelling them changes
// nothing, and a folder path too long to answer leaves the edit as it was.
TEST_F(BadInput, LongPathsThroughTheBrowseDialogs) {
  std::string deep = "/tmp/zelmor-bad-input-deep";
  ::mkdir(deep.c_str(), 0700);
  while (deep.size() < 300) {
    deep += "/" + long_text(40);
    ::mkdir(deep.c_str(), 0700);
  }
  struct Case {
    const char* what;
    int row;
    std::string path;
    UINT key;  // what the user presses in the dialog
    std::string after;
  };
  const std::string p300 = path_of_length(300), p5000 = path_of_length(5000);
  const Case cases[] = {
      {"file, 300 bytes, cancel", kFileRow, p300, VK_ESCAPE, p300},
      {"file, 5000 bytes, cancel", kFileRow, p5000, VK_ESCAPE, p5000},
      {"file, 300 bytes, OK", kFileRow, p300, VK_RETURN, p300},
      {"folder, 5000 bytes, cancel", kFolderRow, p5000, VK_ESCAPE, p5000},
      {"folder that exists, 300 bytes, OK", kFolderRow, deep, VK_RETURN, deep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list().SetEditText(c.row, c.path.c_str());
    open(c.row);
    ASSERT_NE(list().m_pButton, nullptr);
    std::string name_field;
    HWND shown = browse([&](HWND dialog) {
      if (c.row == kFileRow) name_field = text_of(::GetDlgItem(dialog, kFileDialogName));
      // The list of the folder picker has the focus: Enter there would open a row.
      if (c.row == kFolderRow && c.key == VK_RETURN) ::SetFocus(::GetDlgItem(dialog, IDOK));
      host().key(c.key);
    });
    EXPECT_NE(shown, dialog_.m_hWnd) << "a dialog ran";
    if (c.row == kFileRow) {
      // The folder goes to "Look in"; the name is the rest, cut to the dialog's buffer.
      EXPECT_EQ(name_field, c.path.substr(5, std::min<size_t>(c.path.size(), 4095) - 5));
    }
    ASSERT_NE(list().m_pEdit, nullptr);
    EXPECT_TRUE(text_of(list().m_pEdit->m_hWnd) == c.after) << text_of(list().m_pEdit->m_hWnd).size();
    click_row(kPlainRow);
    EXPECT_TRUE(value_text(c.row) == c.after);
    restart();
  }
}

// A face name that fills all of lfFaceName with no terminating NUL, followed in memory by
// other bytes that must never be read as part of it.
struct PaddedFont {
  LOGFONT font;
  char after[8];
};

TEST_F(BadInput, FaceNameWithoutATerminatingNul) {
  PaddedFont given{};
  given.font.lfHeight = -13;
  std::memset(given.font.lfFaceName, 'F', LF_FACESIZE);
  std::memset(given.after, 'X', sizeof given.after);
  const std::string face(LF_FACESIZE, 'F');

  list().SetItemFont(kFontRow, &given.font);
  EXPECT_EQ(value_text(kFontRow), face);
  LOGFONT out{};
  list().GetItemFont(kFontRow, &out);
  EXPECT_EQ(std::memcmp(&out, &given.font, sizeof out), 0);

  // Opening the row, its font dialog (cancelled) and leaving it keep the font.
  open(kFontRow);
  ASSERT_NE(list().m_pButton, nullptr);
  HWND shown = browse([&](HWND) { host().key(VK_ESCAPE); });
  EXPECT_NE(shown, dialog_.m_hWnd);
  click_row(kPlainRow);
  EXPECT_EQ(value_text(kFontRow), face);
  list().GetItemFont(kFontRow, &out);
  EXPECT_EQ(std::memcmp(&out, &given.font, sizeof out), 0);

  // The exchange copies the whole structure and loads it back the same.
  CDataExchange save(&dialog_, TRUE), load(&dialog_, FALSE);
  LOGFONT exchanged{};
  DDX_ZelmorFont(&save, list().GetDlgCtrlID(), kFontRow, exchanged);
  EXPECT_EQ(std::memcmp(&exchanged, &given.font, sizeof exchanged), 0);
  DDX_ZelmorFont(&load, list().GetDlgCtrlID(), kFontRow, exchanged);
  EXPECT_EQ(value_text(kFontRow), face);

  // As the list's own font, and so the editors' and the style variants', it works the same.
  CFont list_font;
  ASSERT_TRUE(list_font.CreateFontIndirect(&given.font));
  list().SetFont(&list_font);
  open(kEditRow);
  ASSERT_NE(list().m_pEdit, nullptr);
  LOGFONT editor{};
  ::GetObject(static_cast<HFONT>(list().m_Font), sizeof editor, &editor);
  // A font object keeps at most 31 bytes of a face name and its terminating NUL.
  EXPECT_STREQ(editor.lfFaceName, face.substr(0, LF_FACESIZE - 1).c_str());
  click_row(kPlainRow);
  EXPECT_EQ(value_text(kEditRow), "alpha");
  list().SetFont(nullptr);
}

// Font rows whose numbers are out of every range: the row keeps the font given, and its font
// dialog opens on it and is cancelled.
TEST_F(BadInput, FontNumbersOutOfRange) {
  struct Case {
    const char* what;
    LONG height, width, weight;
    BYTE italic;
  };
  const Case cases[] = {
      {"height INT_MIN", INT_MIN, 0, FW_NORMAL, 0}, {"height INT_MAX", INT_MAX, 0, FW_NORMAL, 0},
      {"height -100000", -100000, 0, FW_NORMAL, 0}, {"width and weight INT_MAX", -12, INT_MAX, INT_MAX, 0xFF},
      {"weight INT_MIN", -12, INT_MIN, INT_MIN, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LOGFONT given{};
    given.lfHeight = c.height;
    given.lfWidth = c.width;
    given.lfWeight = c.weight;
    given.lfItalic = c.italic;
    std::strcpy(given.lfFaceName, "Serif");
    list().SetItemFont(kFontRow, &given);
    open(kFontRow);
    ASSERT_NE(list().m_pButton, nullptr);
    HWND shown = browse([&](HWND) { host().key(VK_ESCAPE); });
    EXPECT_NE(shown, dialog_.m_hWnd);
    leave();
    LOGFONT out{};
    list().GetItemFont(kFontRow, &out);
    EXPECT_EQ(std::memcmp(&out, &given, sizeof out), 0);
    EXPECT_EQ(value_text(kFontRow), "Serif");
    // As the list's font: the rows are painted and measured with it, and the editors made.
    CFont list_font;
    ASSERT_TRUE(list_font.CreateFontIndirect(&given));
    {
      CClientDC dc(&list());
      CFont* old = dc.SelectObject(&list_font);
      TEXTMETRIC tm{};
      dc.GetTextMetrics(&tm);
      EXPECT_GT(tm.tmHeight, 0) << "a font the text renderer takes";
      dc.SelectObject(old);
    }
    list().SetFont(&list_font);
    list().UpdateWindow();
    pump();
    EXPECT_TRUE(list().CreateEditors(kEditRow));
    ASSERT_NE(list().m_pEdit, nullptr);
    list().UpdateAndDestroyEditors();
    EXPECT_EQ(value_text(kEditRow), "alpha");
    list().SetFont(nullptr);
    restart();
  }
}

// Dates that no calendar has: the row keeps the value it was given and its text agrees with
// it, before and after the picker was opened and left untouched.
TEST_F(BadInput, ImpossibleDates) {
  const SYSTEMTIME bad[] = {
      {2024, 13, 0, 5, 10, 0, 0, 0},  // month 13
      {2023, 2, 0, 31, 10, 0, 0, 0},  // 31 February
      {2024, 0, 0, 0, 0, 0, 0, 0},    // month and day 0
      {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
      {2024, 3, 0, 5, 25, 61, 61, 1000},  // hour 25, minute and second 61
  };
  for (int row : {kDateRow, kTimeRow}) {
    for (const SYSTEMTIME& st : bad) {
      SCOPED_TRACE(testing::Message() << "row " << row << " month " << st.wMonth << " day " << st.wDay);
      list().SetItemDateTime(row, st);
      SYSTEMTIME out{};
      list().GetItemDateTime(row, out);
      EXPECT_EQ(std::memcmp(&out, &st, sizeof out), 0) << "the setter keeps the value given";
      open(row);
      ASSERT_NE(list().m_pDateTime, nullptr);
      click_row(kPlainRow);
      EXPECT_TRUE(editors_closed());
      list().GetItemDateTime(row, out);
      EXPECT_EQ(std::memcmp(&out, &st, sizeof out), 0) << "opening and leaving the row keeps it";
      CZelmorDateCtrl date;
      CZelmorTimeCtrl time;
      CString expected = row == kDateRow ? date.GetDisplayText(out) : time.GetDisplayText(out);
      EXPECT_STREQ(list().GetItemText(row, 1), expected) << "the text agrees with the value";
      restart();
    }
  }
}

// The address field takes at most 255; more typed into a field is clamped there.
TEST_F(BadInput, AddressFieldsPast255) {
  list().SetItemIPAddress(kAddressRow, 0xFFFFFFFF);
  EXPECT_EQ(value_text(kAddressRow), "255.255.255.255");
  open(kAddressRow);
  ASSERT_NE(list().m_pIPAddress, nullptr);
  // Select the whole first field and type over it.
  key(VK_HOME);
  host().key(VK_END, zelmor::kShift);
  pump();
  host().type("999");
  pump();
  click_row(kPlainRow);
  EXPECT_EQ(list().GetItemIPAddress(kAddressRow), 0xFFFFFFFFu);
  EXPECT_EQ(value_text(kAddressRow), "255.255.255.255");
  // 999 typed into a field after clearing it.
  list().SetItemIPAddress(kAddressRow, 0x0A000001);
  open(kAddressRow);
  host().key(VK_END).key(VK_BACK).key(VK_BACK).key(VK_BACK);
  pump();
  host().type("999");
  pump();
  click_row(kPlainRow);
  EXPECT_EQ(value_text(kAddressRow), "255.0.0.1");
}

// A colour's top byte is no part of its red, green and blue: the text shows the three bytes,
// the row keeps the value as given until the user picks another, and painting uses the three.
TEST_F(BadInput, ColourWithItsTopByteSet) {
  const COLORREF colour = 0xFF123456;
  list().SetItemColor(kColourRow, colour);
  EXPECT_EQ(value_text(kColourRow), "&563412");
  EXPECT_EQ(list().GetItemColor(kColourRow), colour);
  CDataExchange save(&dialog_, TRUE);
  COLORREF exchanged = 0;
  DDX_ZelmorColor(&save, list().GetDlgCtrlID(), kColourRow, exchanged);
  EXPECT_EQ(exchanged, colour);

  open(kColourRow);
  ASSERT_NE(list().m_pButton, nullptr);
  host().when_idle([&] { host().key(VK_ESCAPE); });
  CRect button;
  list().m_pButton->GetClientRect(&button);
  click(list().m_pButton->m_hWnd, button.CenterPoint());
  click_row(kPlainRow);
  EXPECT_EQ(list().GetItemColor(kColourRow), colour);
  EXPECT_EQ(value_text(kColourRow), "&563412");

  // Cell colours with a top byte paint as their three bytes.
  auto* record = reinterpret_cast<CZelmorItemData*>(list().GetItemData(kEditRow));
  record->m_ValueBackColor = 0x0100FF00;
  record->m_LabelBackColor = 0xFF0000FF;
  list().Invalidate();
  list().UpdateWindow();
  pump();
  CRect value_cell, label_cell;
  list().GetSubItemRect(kEditRow, 1, LVIR_BOUNDS, value_cell);
  list().GetSubItemRect(kEditRow, 0, LVIR_LABEL, label_cell);
  EXPECT_EQ(host().pixel(list().m_hWnd, CPoint(value_cell.right - 3, value_cell.top + 2)), RGB(0, 255, 0));
  EXPECT_EQ(host().pixel(list().m_hWnd, CPoint(label_cell.right - 3, label_cell.top + 2)), RGB(255, 0, 0));
}

}  // namespace
}  // namespace bad_input

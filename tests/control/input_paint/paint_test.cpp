// How the options list paints its rows: the font variant each cell's style flags choose, the
// cells' colours, the colour swatch of colour rows and the grey text of disabled rows.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "tests/support/list_fixture.h"

namespace {

class PaintTest : public OptionsListTest {
 protected:
  // Rows with a record of an edit row, labelled and valued with text.
  int add_option(const std::string& label, const std::string& value = "Value", int image = -1) {
    int row = add_row(label, value, image);
    ctrl_->AttachEditBox(row, RUNTIME_CLASS(CZelmorEdit), 0);
    return row;
  }
  // A cell's rectangle without the grid lines around it.
  CRect cell(int row, int sub_item) {
    CRect r;
    if (sub_item == 0) {
      ctrl_->GetItemRect(row, &r, LVIR_LABEL);
    } else {
      ctrl_->GetSubItemRect(row, sub_item, LVIR_BOUNDS, r);
    }
    r.DeflateRect(1, 1);
    return r;
  }
  COLORREF pixel(int x, int y) { return session_->pixel(list(), POINT{x, y}); }
  // Calls f(x, y, colour) for every pixel of r, in list client coordinates.
  template <typename F>
  void each_pixel(const CRect& r, F f) {
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) f(x, y, pixel(x, y));
    }
  }
  int count_of(const CRect& r, COLORREF colour) {
    int n = 0;
    each_pixel(r, [&](int, int, COLORREF c) { n += c == colour; });
    return n;
  }
};

bool is_ink(COLORREF c) { return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128; }

struct Ink {
  int pixels = 0;
  int lowest = -1;  // lowest inked line, counted from the cell's top
};

// ---------------------------------------------------------------------------------------------
// Fonts

// Bold text carries more ink than plain, underlined text puts ink below all of plain text's,
// and bold with underline but without italic looks exactly like underline alone.
TEST_F(PaintTest, StyleFlagsChangeTheLabelsLettering) {
  int plain = add_option("xxxx");
  int bold = add_option("xxxx");
  int underline = add_option("xxxx");
  int bold_underline = add_option("xxxx");
  record(bold)->m_bBoldLabel = true;
  record(underline)->m_bUnderlineLabel = true;
  record(bold_underline)->m_bBoldLabel = true;
  record(bold_underline)->m_bUnderlineLabel = true;
  parent_.SetFocus();  // no selection, no focus: nothing is highlighted
  session_->pump();

  auto ink_of = [&](int row) {
    Ink ink;
    CRect r = cell(row, 0);
    each_pixel(r, [&](int, int y, COLORREF c) {
      if (!is_ink(c)) return;
      ++ink.pixels;
      ink.lowest = std::max(ink.lowest, y - static_cast<int>(r.top));
    });
    return ink;
  };
  Ink p = ink_of(plain), b = ink_of(bold), u = ink_of(underline);
  ASSERT_GT(p.pixels, 0);
  EXPECT_GT(b.pixels, p.pixels * 5 / 4) << "bold is darker";
  EXPECT_GT(u.lowest, p.lowest) << "the underline lies below the letters";
  EXPECT_EQ(b.lowest, p.lowest) << "bold has no underline";
  CRect u_cell = cell(underline, 0), bu_cell = cell(bold_underline, 0);
  int differing = 0;
  for (int y = 0; y < u_cell.Height(); ++y) {
    for (int x = 0; x < u_cell.Width(); ++x) {
      differing += pixel(u_cell.left + x, u_cell.top + y) != pixel(bu_cell.left + x, bu_cell.top + y);
    }
  }
  EXPECT_EQ(differing, 0) << "bold and underline without italic draws underlined only";
}

// The answers of the custom-draw handler and the font it leaves selected, for every
// combination of the flags, in either column while the other column has the opposite flags.
TEST_F(PaintTest, EachCellGetsTheFontVariantOfItsFlags) {
  int row = add_option("Label");
  int bare = add_row("No record", "value");
  CZelmorItemData* rec = record(row);
  rec->m_LabelTextColor = RGB(1, 2, 3);
  rec->m_LabelBackColor = RGB(4, 5, 6);
  rec->m_ValueTextColor = RGB(7, 8, 9);
  rec->m_ValueBackColor = RGB(10, 11, 12);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ base = GetStockObject(ANSI_VAR_FONT);

  // Sends one stage the way the list view does, to the parent, which reflects it.
  auto draw = [&](DWORD stage, int item, int sub_item, NMLVCUSTOMDRAW* out) {
    NMLVCUSTOMDRAW nm{};
    nm.nmcd.hdr.hwndFrom = list();
    nm.nmcd.hdr.idFrom = 1011;
    nm.nmcd.hdr.code = NM_CUSTOMDRAW;
    nm.nmcd.dwDrawStage = stage;
    nm.nmcd.hdc = dc;
    nm.nmcd.dwItemSpec = static_cast<DWORD_PTR>(item);
    nm.iSubItem = sub_item;
    nm.clrText = CLR_DEFAULT;
    nm.clrTextBk = CLR_DEFAULT;
    SelectObject(dc, base);
    LRESULT answer = parent_.SendMessage(WM_NOTIFY, 1011, reinterpret_cast<LPARAM>(&nm));
    if (out) *out = nm;
    return answer;
  };

  struct Flags {
    bool b, i, u;
  };
  auto variant = [&](Flags f) -> HGDIOBJ {
    auto handle = [](CFont& font) { return reinterpret_cast<HGDIOBJ>(static_cast<HFONT>(font)); };
    if (f.b && f.i && f.u) return handle(ctrl_->m_BoldItalicUnderlineFont);
    if (f.b && f.i) return handle(ctrl_->m_BoldItalicFont);
    if (f.i && f.u) return handle(ctrl_->m_ItalicUnderlineFont);
    if (f.u) return handle(ctrl_->m_UnderlineFont);  // with or without bold
    if (f.b) return handle(ctrl_->m_BoldFont);
    if (f.i) return handle(ctrl_->m_ItalicFont);
    return nullptr;
  };
  for (int bits = 0; bits < 8; ++bits) {
    Flags label{(bits & 4) != 0, (bits & 2) != 0, (bits & 1) != 0};
    Flags value{!label.b, !label.i, !label.u};
    rec->m_bBoldLabel = label.b;
    rec->m_bItalicLabel = label.i;
    rec->m_bUnderlineLabel = label.u;
    rec->m_bBoldValue = value.b;
    rec->m_bItalicValue = value.i;
    rec->m_bUnderlineValue = value.u;
    for (int sub_item : {0, 1}) {
      Flags f = sub_item == 0 ? label : value;
      SCOPED_TRACE(testing::Message() << "sub-item " << sub_item << " B " << f.b << " I " << f.i << " U " << f.u);
      NMLVCUSTOMDRAW nm{};
      LRESULT answer = draw(CDDS_SUBITEM | CDDS_ITEMPREPAINT, row, sub_item, &nm);
      HGDIOBJ expected = variant(f);
      EXPECT_EQ(answer, expected ? CDRF_NEWFONT : CDRF_DODEFAULT);
      EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), expected ? expected : base);
      EXPECT_EQ(nm.clrText, sub_item == 0 ? RGB(1, 2, 3) : RGB(7, 8, 9));
      EXPECT_EQ(nm.clrTextBk, sub_item == 0 ? RGB(4, 5, 6) : RGB(10, 11, 12));
    }
  }

  // The other stages, a row without a record and a third sub-item.
  const struct {
    const char* name;
    DWORD stage;
    int item;
    int sub_item;
    LRESULT answer;
  } stages[] = {
      {"prepaint", CDDS_PREPAINT, 0, 0, CDRF_NOTIFYITEMDRAW},
      {"row prepaint", CDDS_ITEMPREPAINT, row, 0, CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT},
      {"row postpaint", CDDS_ITEMPOSTPAINT, row, 0, CDRF_DODEFAULT},
      {"postpaint", CDDS_POSTPAINT, 0, 0, CDRF_DODEFAULT},
      {"cell without a record", CDDS_SUBITEM | CDDS_ITEMPREPAINT, bare, 0, CDRF_DODEFAULT},
      {"third sub-item", CDDS_SUBITEM | CDDS_ITEMPREPAINT, row, 2, CDRF_DODEFAULT},
  };
  rec->m_bBoldLabel = true;
  for (const auto& s : stages) {
    SCOPED_TRACE(s.name);
    NMLVCUSTOMDRAW nm{};
    EXPECT_EQ(draw(s.stage, s.item, s.sub_item, &nm), s.answer);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), base);
    EXPECT_EQ(nm.clrText, CLR_DEFAULT);
    EXPECT_EQ(nm.clrTextBk, CLR_DEFAULT);
  }
  DeleteDC(dc);
}

// ---------------------------------------------------------------------------------------------
// Colours

TEST_F(PaintTest, CellsShowTheirRecordsColours) {
  const COLORREF label_text = RGB(200, 0, 0), label_back = RGB(255, 255, 0);
  const COLORREF value_text = RGB(0, 0, 200), value_back = RGB(0, 255, 0);
  int row = add_option("HHHH", "HHHH");
  CZelmorItemData* rec = record(row);
  rec->m_LabelTextColor = label_text;
  rec->m_LabelBackColor = label_back;
  rec->m_ValueTextColor = value_text;
  rec->m_ValueBackColor = value_back;
  int plain = add_option("HHHH", "HHHH");
  int disabled = add_option("HHHH", "HHHH");
  ASSERT_TRUE(ctrl_->SetItemEnabled(disabled, FALSE));
  parent_.SetFocus();
  session_->pump();

  CRect label = cell(row, 0), value = cell(row, 1);
  EXPECT_GT(count_of(label, label_back), label.Width() * label.Height() / 2);
  EXPECT_GT(count_of(label, label_text), 0);
  EXPECT_EQ(count_of(label, value_back) + count_of(label, value_text), 0);
  EXPECT_GT(count_of(value, value_back), value.Width() * value.Height() / 2);
  EXPECT_GT(count_of(value, value_text), 0);
  EXPECT_EQ(count_of(value, label_back) + count_of(value, label_text), 0);

  // Default colours: window text on the window colour; a disabled row's text is grey.
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT), grey = GetSysColor(COLOR_GRAYTEXT);
  for (int sub_item : {0, 1}) {
    SCOPED_TRACE(sub_item);
    EXPECT_GT(count_of(cell(plain, sub_item), text), 0);
    EXPECT_EQ(count_of(cell(plain, sub_item), grey), 0);
    EXPECT_GT(count_of(cell(disabled, sub_item), grey), 0);
    EXPECT_EQ(count_of(cell(disabled, sub_item), text), 0);
  }
}

// A colour row attached to draw its colour shows it over its image; one attached not to, and
// rows of other kinds, show their image whatever their record holds.
TEST_F(PaintTest, ColourRowsPaintTheirColourInTheImageCell) {
  const COLORREF image_colour = RGB(255, 0, 255), swatch = RGB(0, 160, 0);
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
  HGDIOBJ old = SelectObject(mem, bitmap);
  HBRUSH brush = CreateSolidBrush(image_colour);
  RECT all{0, 0, 16, 16};
  FillRect(mem, &all, brush);
  SelectObject(mem, old);
  DeleteObject(brush);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  CImageList images;
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24, 1, 1));
  CBitmap strip;
  strip.Attach(bitmap);
  ASSERT_EQ(images.Add(&strip, nullptr), 0);
  ctrl_->SetImageList(&images, LVSIL_SMALL);

  int drawn = add_row("Drawn", "", 0);
  ctrl_->AttachColorSelector(drawn, RUNTIME_CLASS(CZelmorBrowseButton), 0, TRUE);
  ctrl_->SetItemColor(drawn, swatch);
  int not_drawn = add_row("Not drawn", "", 0);
  ctrl_->AttachColorSelector(not_drawn, RUNTIME_CLASS(CZelmorBrowseButton), 0, FALSE);
  ctrl_->SetItemColor(not_drawn, swatch);
  int edit = add_option("Edit", "text", 0);
  record(edit)->m_Color = swatch;  // m_bDrawColorForIcon is true by default
  int font = add_row("Font", "", 0);
  ctrl_->AttachFontSelector(font, RUNTIME_CLASS(CZelmorBrowseButton), 0);
  record(font)->m_Color = swatch;
  parent_.SetFocus();
  session_->pump();

  auto icon = [&](int row) {
    CRect r;
    ctrl_->GetItemRect(row, &r, LVIR_ICON);
    r.DeflateRect(0, 1);
    return r;
  };
  CRect r = icon(drawn);
  ASSERT_EQ(r.Width(), 16);
  EXPECT_EQ(count_of(r, swatch), r.Width() * r.Height()) << "the swatch fills the image cell";
  for (int row : {not_drawn, edit, font}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(count_of(icon(row), swatch), 0);
    EXPECT_GT(count_of(icon(row), image_colour), 0) << "the image shows";
  }

  // A new colour shows once the row is repainted.
  const COLORREF changed = RGB(0, 0, 200);
  ctrl_->SetItemColor(drawn, changed);
  ctrl_->RedrawItems(drawn, drawn);
  session_->pump();
  EXPECT_EQ(count_of(icon(drawn), changed), r.Width() * r.Height());
  ctrl_->SetImageList(nullptr, LVSIL_SMALL);
}

}  // namespace

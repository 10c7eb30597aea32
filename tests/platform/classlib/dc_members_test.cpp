// CDC's members, the drawing objects' members and the drawing functions a program calls, against
// a real memory DC: each drawing row starts from a white 40 x 40 bitmap and reads back the
// pixels it names; each state row answers whether the DC then behaves as the member says.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/classlib/dc.h"
#include "platform/classlib/imagelist.h"
#include "platform/classlib/wnd.h"
#include "platform/host/headless/headless_host.h"

namespace {

// Pure colours keep the expected pixels exact, and white inverts to black, which the InvertRect
// row uses.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A memory DC with its own 40 x 40 white bitmap selected. It needs a live HeadlessSession. The
// members are public because the image list tests take the bitmap out of the DC for a while and
// must put it back.
class Canvas {
 public:
  Canvas() {
    // Both the DC and the bitmap are made to match the screen. In Win32 a bitmap made to match a
    // fresh memory DC would be monochrome.
    CClientDC screen(nullptr);
    dc.CreateCompatibleDC(&screen);
    bitmap.CreateCompatibleBitmap(&screen, 40, 40);
    old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 40, 40, kWhite);
  }
  // Takes the bitmap out of the DC before either is destroyed, since a bitmap should not be
  // deleted while selected.
  ~Canvas() { dc.SelectObject(old); }
  CBitmap bitmap;
  CDC dc;
  // What the DC held before the bitmap. Code that selects the bitmap again must store the new
  // answer here for the destructor.
  CBitmap* old = nullptr;
};

struct Pixel {
  int x, y;
  COLORREF colour;
};

// One drawing row: draw gets the DC of a fresh canvas, and the expected pixels are then read
// through that same DC. A clip or origin left in place would affect the reading, so rows that set
// one restore the DC first.
struct DrawCase {
  const char* what;
  std::function<void(CDC&)> draw;
  std::vector<Pixel> expected;
};

TEST(DcMembers, DrawingMembersPaintThePixelsTheyName) {
  zelmor::HeadlessSession session;
  // The brush and pen outlive the canvas of each row, so a row may leave them selected.
  CBrush red(kRed);
  CPen blue(PS_SOLID, 1, kBlue);
  // Right and bottom edges are exclusive throughout: a rectangle from 5 to 10 paints 5 to 9 and
  // leaves 10 white. Rows therefore name the last pixel inside and often the first one outside.
  const DrawCase cases[] = {
      {"FillRect with a brush",
       [&](CDC& dc) { dc.FillRect(CRect(5, 5, 10, 10), &red); },
       {{5, 5, kRed}, {9, 9, kRed}, {10, 10, kWhite}}},
      {"InvertRect",
       [](CDC& dc) { dc.InvertRect(CRect(0, 0, 4, 4)); },
       {{0, 0, kBlack}, {3, 3, kBlack}, {4, 4, kWhite}}},
      {"MoveTo and LineTo with a pen",
       [&](CDC& dc) {
         dc.SelectObject(&blue);
         CPoint before = dc.MoveTo(CPoint(2, 20));
         // LineTo leaves out its end point, so the line covers x from 2 to 11.
         dc.LineTo(CPoint(12, 20));
         // A drawing row can only report through pixels, so a wrong answer from MoveTo spoils 0,0,
         // which is expected to stay white.
         if (before != CPoint(0, 0)) dc.SetPixel(0, 0, kRed);  // MoveTo answers the old position
       },
       {{2, 20, kBlue}, {11, 20, kBlue}, {12, 20, kWhite}, {0, 0, kWhite}}},
      {"Polyline",
       [&](CDC& dc) {
         dc.SelectObject(&blue);
         // Two joined lines, down and then right. The figure is neither closed nor filled, so 5,5
         // stays white.
         POINT points[] = {{1, 1}, {1, 10}, {10, 10}};
         dc.Polyline(points, 3);
       },
       {{1, 5, kBlue}, {5, 10, kBlue}, {5, 5, kWhite}}},
      {"Polygon fills with the brush",
       [&](CDC& dc) {
         dc.SelectObject(&red);
         // Without an outline, the brush alone accounts for the painted pixels.
         dc.SelectStockObject(NULL_PEN);
         POINT points[] = {{0, 0}, {30, 0}, {30, 30}, {0, 30}};
         dc.Polygon(points, 4);
       },
       {{15, 15, kRed}, {35, 35, kWhite}}},
      {"Rectangle from a rectangle",
       [&](CDC& dc) {
         dc.SelectObject(&blue);
         // Pen and brush are selected separately, so this leaves the blue pen in place for the
         // border.
         dc.SelectObject(&red);
         dc.Rectangle(CRect(10, 10, 20, 20));
       },
       {{10, 10, kBlue}, {15, 15, kRed}, {19, 15, kBlue}, {20, 15, kWhite}}},
      {"Ellipse from a rectangle",
       [&](CDC& dc) {
         dc.SelectObject(&red);
         dc.SelectStockObject(NULL_PEN);
         // The pixel at 1,1 lies inside the bounding rectangle but outside the curve, which tells
         // an ellipse from a filled rectangle.
         dc.Ellipse(CRect(0, 0, 40, 40));
       },
       {{20, 20, kRed}, {1, 1, kWhite}}},
      {"DrawEdge sunken",
       [](CDC& dc) {
         CRect r(0, 0, 20, 20);
         // Sunken means shadow at the top left and highlight at the bottom right. BF_RECT asks for
         // the four sides only, so the middle keeps its white.
         dc.DrawEdge(&r, EDGE_SUNKEN, BF_RECT);
       },
       {{0, 0, GetSysColor(COLOR_BTNSHADOW)}, {19, 19, GetSysColor(COLOR_BTNHIGHLIGHT)}, {10, 10, kWhite}}},
      {"DrawFocusRect dots the frame",
       [](CDC& dc) { dc.DrawFocusRect(CRect(0, 0, 10, 10)); },
       {{0, 0, kBlack}, {1, 0, kWhite}, {5, 5, kWhite}}},
      {"DrawFrameControl of a push button",
       [](CDC& dc) {
         CRect r(0, 0, 20, 20);
         dc.DrawFrameControl(&r, DFC_BUTTON, DFCS_BUTTONPUSH);
       },
       {{10, 10, GetSysColor(COLOR_BTNFACE)}}},
      {"DrawIcon",
       [](CDC& dc) { dc.DrawIcon(CPoint(4, 4), ::LoadIcon(nullptr, IDI_APPLICATION)); },
       {{39, 39, kWhite}}},
      {"SetPixel at a point", [](CDC& dc) { dc.SetPixel(CPoint(3, 4), kRed); }, {{3, 4, kRed}, {4, 4, kWhite}}},
      {"TextOut of a CString with a background",
       [](CDC& dc) {
         // Opaque mode fills the text cell with the background colour, so the cell's corner at 0,0
         // turns blue.
         dc.SetBkMode(OPAQUE);
         dc.SetBkColor(kBlue);
         dc.TextOut(0, 0, CString("W"));
       },
       {{0, 0, kBlue}}},
      {"ExtTextOut with ETO_OPAQUE fills the rectangle",
       [](CDC& dc) {
         dc.SetBkColor(kRed);
         // The text is empty, so the red comes from the flag and the rectangle alone.
         dc.ExtTextOut(0, 0, ETO_OPAQUE, CRect(0, 0, 30, 30), CString(""), nullptr);
       },
       {{29, 29, kRed}, {30, 30, kWhite}}},
      {"BitBlt copies from another DC",
       [](CDC& dc) {
         // A second canvas with its own DC and bitmap, gone again at the end of the row.
         Canvas source;
         source.dc.FillSolidRect(0, 0, 10, 10, kRed);
         dc.BitBlt(20, 20, 10, 10, &source.dc, 0, 0, SRCCOPY);
       },
       {{20, 20, kRed}, {29, 29, kRed}, {30, 30, kWhite}, {19, 19, kWhite}}},
      {"StretchBlt doubles",
       [](CDC& dc) {
         Canvas source;
         source.dc.FillSolidRect(0, 0, 5, 5, kBlue);
         // Each source pixel becomes a 2 x 2 block, so source pixel 4,4 ends at 9,9.
         dc.StretchBlt(0, 0, 10, 10, &source.dc, 0, 0, 5, 5, SRCCOPY);
       },
       {{9, 9, kBlue}, {10, 10, kWhite}}},
      {"SaveDC and RestoreDC bring back the brush and origin",
       [&](CDC& dc) {
         // The saved number identifies the state to return to, whatever is changed in between.
         int saved = dc.SaveDC();
         dc.SetViewportOrg(20, 20);
         dc.FillSolidRect(0, 0, 2, 2, kRed);  // at 20,20
         dc.RestoreDC(saved);
         dc.FillSolidRect(0, 0, 2, 2, kBlue);  // at 0,0 again
       },
       {{20, 20, kRed}, {0, 0, kBlue}}},
      {"IntersectClipRect keeps drawing inside",
       [](CDC& dc) {
         int saved = dc.SaveDC();  // pixels outside the clip read as CLR_INVALID
         dc.IntersectClipRect(CRect(0, 0, 10, 10));
         // Asks for the whole bitmap, so it is the clip that stops the red at 9,9.
         dc.FillSolidRect(0, 0, 40, 40, kRed);
         dc.RestoreDC(saved);
       },
       {{9, 9, kRed}, {10, 10, kWhite}}},
      {"ExcludeClipRect keeps drawing outside",
       [](CDC& dc) {
         int saved = dc.SaveDC();
         // The reverse of the row above: the 10 x 10 corner becomes a hole and the rest is
         // painted.
         dc.ExcludeClipRect(CRect(0, 0, 10, 10));
         dc.FillSolidRect(0, 0, 40, 40, kRed);
         dc.RestoreDC(saved);
       },
       {{9, 9, kWhite}, {10, 10, kRed}}},
      {"OffsetViewportOrg moves what follows",
       [](CDC& dc) {
         int saved = dc.SaveDC();  // the pixels are read back in device coordinates
         dc.OffsetViewportOrg(5, 5);
         // The offsets add up, so logical 0,0 is now device 10,10.
         dc.OffsetViewportOrg(5, 5);
         dc.SetPixel(0, 0, kRed);
         dc.RestoreDC(saved);
       },
       {{10, 10, kRed}, {0, 0, kWhite}}},
      {"SetWindowOrg moves the other way",
       [](CDC& dc) {
         int saved = dc.SaveDC();
         // The window origin is subtracted from logical coordinates: 0 - (-7) = 7 and 0 - (-3) =
         // 3.
         dc.SetWindowOrg(-7, -3);
         dc.SetPixel(0, 0, kRed);
         dc.RestoreDC(saved);
       },
       {{7, 3, kRed}}},
      {"ImageList_DrawEx draws an image",
       [](CDC& dc) {
         Canvas strip;
         strip.dc.FillSolidRect(0, 0, 8, 8, kBlue);
         // The bitmap has to leave its DC before the image list can read it, as a bitmap can be
         // selected into one DC at a time.
         strip.dc.SelectObject(strip.old);
         HIMAGELIST list = ImageList_Create(8, 8, ILC_COLOR32, 1, 1);
         ImageList_Add(list, strip.bitmap, nullptr);
         // A width and height of 0 mean the image's own size, so the 8 x 8 image covers 2 to 9.
         ImageList_DrawEx(list, 0, dc, 2, 2, 0, 0, CLR_NONE, CLR_NONE, ILD_NORMAL);
         ImageList_Destroy(list);
         // Puts the bitmap back and renews the stored object, so the canvas is torn down in its
         // usual state.
         strip.old = strip.dc.SelectObject(&strip.bitmap);
       },
       {{2, 2, kBlue}, {9, 9, kBlue}, {10, 10, kWhite}}},
  };
  for (const DrawCase& c : cases) {
    // A new canvas per row keeps selections, clips and origins from reaching the next row.
    Canvas canvas;
    c.draw(canvas.dc);
    for (const Pixel& p : c.expected) {
      EXPECT_EQ(canvas.dc.GetPixel(CPoint(p.x, p.y)), p.colour) << c.what << " at " << p.x << "," << p.y;
    }
  }
}

// One state row: the lambda joins its conditions into one answer, so a failure names the row but
// not the condition.
struct StateCase {
  const char* what;
  std::function<bool(CDC&)> holds;
};

// Callback for EnumFontFamiliesEx. It collects the face names in the vector whose address arrives
// in lparam; answering nonzero keeps the enumeration going.
int count_family(const LOGFONT* font, const TEXTMETRIC*, DWORD, LPARAM lparam) {
  auto* names = reinterpret_cast<std::vector<std::string>*>(lparam);
  names->push_back(font->lfFaceName);
  return 1;
}

TEST(DcMembers, StateMembersAnswerWhatTheDcDoes) {
  zelmor::HeadlessSession session;
  CBrush red(kRed);
  CPen blue(PS_SOLID, 2, kBlue);
  const StateCase cases[] = {
      {"GetTextColor after SetTextColor",
       [](CDC& dc) {
         dc.SetTextColor(kRed);
         return dc.GetTextColor() == kRed;
       }},
      {"SetBkColor answers the old colour",
       [](CDC& dc) {
         dc.SetBkColor(kRed);
         // The operands run left to right, so GetBkColor sees the blue that the first one has just
         // set.
         return dc.SetBkColor(kBlue) == kRed && dc.GetBkColor() == kBlue;
       }},
      {"GetBkMode after SetBkMode",
       [](CDC& dc) {
         dc.SetBkMode(TRANSPARENT);
         return dc.GetBkMode() == TRANSPARENT;
       }},
      {"SetTextAlign answers the old alignment",
       [](CDC& dc) {
         // Relies on a fresh DC, whose alignment is TA_LEFT.
         UINT old = dc.SetTextAlign(TA_RIGHT);
         return old == TA_LEFT && dc.GetTextAlign() == TA_RIGHT;
       }},
      {"GetTextFace of the selected font",
       [](CDC& dc) {
         CFont font;
         // A negative height asks for the character height rather than the cell height, and
         // GetLogFont must give it back with its sign.
         font.CreateFont(-12, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Sans");
         dc.SelectObject(&font);
         char face[LF_FACESIZE] = "";
         int n = dc.GetTextFace(sizeof face, face);
         LOGFONT lf{};
         font.GetLogFont(&lf);
         // Selecting the stock font releases the local one before it is destroyed at the end of
         // the row.
         dc.SelectStockObject(DEFAULT_GUI_FONT);
         // The 4 is the length of "Sans" without its terminator.
         return n == 4 && std::string(face) == "Sans" && lf.lfWeight == FW_BOLD && lf.lfHeight == -12;
       }},
      {"GetOutputTextExtent grows with the text",
       [](CDC& dc) {
         CSize one = dc.GetOutputTextExtent(CString("W"));
         CSize two = dc.GetOutputTextExtent(CString("WW"));
         // Widths depend on the installed font, so only their relation is checked; both texts are
         // one line and equally high.
         return one.cx > 0 && two.cx > one.cx && two.cy == one.cy;
       }},
      {"GetTextExtentPoint measures as GetTextExtentPoint32",
       [](CDC& dc) {
         SIZE a{}, b{};
         // The call with a null DC comes last, after the comparison of the two sizes, and must
         // fail.
         return GetTextExtentPoint(dc, "Hello", 5, &a) && GetTextExtentPoint32(dc, "Hello", 5, &b) && a.cx == b.cx &&
                a.cx > 0 && !GetTextExtentPoint(nullptr, "x", 1, &a);
       }},
      {"GetCurrentBrush, GetCurrentPen and GetCurrentBitmap answer what is selected",
       [&](CDC& dc) {
         dc.SelectObject(&red);
         dc.SelectObject(&blue);
         CBitmap* bitmap = dc.GetCurrentBitmap();
         // Pointer equality: the DC answers the very objects that were selected, not new wrappers
         // for their handles.
         return dc.GetCurrentBrush() == &red && dc.GetCurrentPen() == &blue && bitmap && bitmap->m_hObject;
       }},
      {"SelectObject of a CGdiObject answers the one it replaces",
       [&](CDC& dc) {
         dc.SelectObject(&red);
         // The cast picks the general overload, which has to find out from the object itself that
         // it is a pen.
         CGdiObject* old = dc.SelectObject(static_cast<CGdiObject*>(&blue));
         // A pen replaces the pen (the DC's first), not the brush.
         return old && old->GetObjectType() == OBJ_PEN && old != &blue && dc.GetCurrentPen() == &blue &&
                dc.GetCurrentBrush() == &red;
       }},
      {"GetClipBox is the bitmap, then the clip",
       [](CDC& dc) {
         CRect all, part;
         int whole = dc.GetClipBox(&all);
         dc.IntersectClipRect(CRect(5, 5, 15, 15));
         // Once clipped, the box is the overlap of bitmap and clip, here the clip itself.
         dc.GetClipBox(&part);
         return whole != ERROR && all == CRect(0, 0, 40, 40) && part == CRect(5, 5, 15, 15);
       }},
      {"PtVisible and RectVisible follow the clip",
       [](CDC& dc) {
         dc.IntersectClipRect(CRect(5, 5, 15, 15));
         // A point on the right or bottom edge is outside, so 15,15 is not visible. A rectangle
         // needs only some overlap: 0 to 6 reaches into the clip at 5.
         return dc.PtVisible(5, 5) && !dc.PtVisible(15, 15) && dc.RectVisible(CRect(0, 0, 6, 6)) &&
                !dc.RectVisible(CRect(20, 20, 30, 30));
       }},
      {"Map mode: text only",
       [](CDC& dc) {
         // SetMapMode answers the previous mode, or 0 when it refuses the new one, as it does here
         // for 2.
         return dc.GetMapMode() == MM_TEXT && dc.SetMapMode(MM_TEXT) == MM_TEXT && dc.SetMapMode(2) == 0;
       }},
      {"GetViewportOrg and GetWindowOrg",
       [](CDC& dc) {
         // Setting answers the previous origin, which is 0,0 in a fresh DC.
         CPoint none = dc.SetViewportOrg(CPoint(3, 4));
         dc.SetWindowOrg(1, 1);
         return none == CPoint(0, 0) && dc.GetViewportOrg() == CPoint(3, 4) && dc.GetWindowOrg() == CPoint(1, 1);
       }},
      {"OffsetWindowOrgEx answers the old origin",
       [](CDC& dc) {
         // Starts at 9,9 so that the zeros checked below must have been written by the call.
         POINT old{9, 9};
         OffsetWindowOrgEx(dc, 2, 3, &old);
         // The old origin is optional. This second offset brings the total to 4,6.
         OffsetWindowOrgEx(dc, 2, 3, nullptr);
         return old.x == 0 && old.y == 0 && dc.GetWindowOrg() == CPoint(4, 6);
       }},
      {"DPtoLP of a rectangle undoes LPtoDP",
       [](CDC& dc) {
         dc.SetViewportOrg(10, 20);
         CRect r(1, 2, 3, 4);
         // Adds the viewport origin of 10,20 to both corners: 1,2 becomes 11,22 and 3,4 becomes
         // 13,24.
         dc.LPtoDP(&r);
         bool device = r == CRect(11, 22, 13, 24);
         dc.DPtoLP(&r);
         CPoint points[] = {{10, 20}, {11, 21}};
         // The overload for points takes a count and converts the array in place.
         dc.DPtoLP(points, 2);
         return device && r == CRect(1, 2, 3, 4) && points[0] == CPoint(0, 0) && points[1] == CPoint(1, 1);
       }},
      {"GetWindow of a memory DC is no window", [](CDC& dc) { return dc.GetWindow() == nullptr; }},
      {"EnumFontFamiliesEx lists installed families",
       [](CDC& dc) {
         std::vector<std::string> names;
         LOGFONT filter{};
         filter.lfCharSet = DEFAULT_CHARSET;
         // With an empty face name and the default character set the filter lets all families
         // through.
         EnumFontFamiliesEx(dc, &filter, &count_family, reinterpret_cast<LPARAM>(&names), 0);
         std::vector<std::string> sans;
         // With a name the same filter narrows to that family, so the test needs this font to be
         // installed.
         std::strcpy(filter.lfFaceName, "Liberation Sans");
         EnumFontFamiliesEx(dc, &filter, &count_family, reinterpret_cast<LPARAM>(&sans), 0);
         return !names.empty() && !sans.empty() && sans.front() == "Liberation Sans";
       }},
  };
  for (const StateCase& c : cases) {
    // Rows that compare with a DC's defaults depend on getting an untouched one here.
    Canvas canvas;
    EXPECT_TRUE(c.holds(canvas.dc)) << c.what;
  }
}

// Follows pens, brushes and bitmaps from creation to what they report. Raw handles are deleted by
// the test, while the wrapper objects look after theirs.
TEST(DcMembers, ObjectsAnswerWhatTheyWereMadeOf) {
  zelmor::HeadlessSession session;
  CPen pen(PS_DASH, 3, kRed);
  LOGPEN lp{};
  // The answer is the number of bytes written.
  EXPECT_EQ(pen.GetLogPen(&lp), static_cast<int>(sizeof(LOGPEN)));
  EXPECT_EQ(lp.lopnColor, kRed);
  // The width is a POINT of which only x counts.
  EXPECT_EQ(lp.lopnWidth.x, 3);
  // A handle that already belongs to an object leads back to that object.
  EXPECT_EQ(CPen::FromHandle(pen), &pen);

  LOGPEN wanted{PS_SOLID, {2, 0}, kBlue};
  HPEN indirect = CreatePenIndirect(&wanted);
  // Fills the same lp again, so the blue read below replaces the red from the first pen.
  EXPECT_EQ(GetObject(indirect, sizeof lp, &lp), static_cast<int>(sizeof lp));
  EXPECT_EQ(lp.lopnColor, kBlue);
  DeleteObject(indirect);
  EXPECT_EQ(CreatePenIndirect(nullptr), nullptr);

  LOGBRUSH solid{BS_SOLID, kRed, 0};
  HBRUSH brush = CreateBrushIndirect(&solid);
  LOGBRUSH read{};
  EXPECT_EQ(GetObject(brush, sizeof read, &read), static_cast<int>(sizeof read));
  EXPECT_EQ(read.lbColor, kRed);
  // No object was made for this raw handle, yet FromHandle gives one that converts back to it. It
  // must be used before the brush is deleted.
  EXPECT_EQ(static_cast<HBRUSH>(*CBrush::FromHandle(brush)), brush);
  DeleteObject(brush);
  // A hollow brush paints nothing but is still an object with a handle, which has to be deleted.
  LOGBRUSH hollow{BS_NULL, 0, 0};
  HBRUSH none = CreateBrushIndirect(&hollow);
  EXPECT_NE(none, nullptr);
  DeleteObject(none);
  LOGBRUSH hatched{BS_SOLID + 7, 0, 0};  // a style there is no brush for
  EXPECT_EQ(CreateBrushIndirect(&hatched), nullptr);

  CBrush system;
  EXPECT_TRUE(system.CreateSysColorBrush(COLOR_HIGHLIGHT));
  EXPECT_FALSE(system.CreateSysColorBrush(COLOR_WINDOW));  // it holds one already
  // The refused second call must have left the first brush in place, so the highlight colour is
  // read back.
  EXPECT_EQ(system.GetLogBrush(&read), static_cast<int>(sizeof read));
  EXPECT_EQ(read.lbColor, GetSysColor(COLOR_HIGHLIGHT));

  CGdiObject stock;
  EXPECT_TRUE(stock.CreateStockObject(BLACK_BRUSH));
  EXPECT_EQ(stock.GetSafeHandle(), GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(stock.GetObjectType(), static_cast<UINT>(OBJ_BRUSH));
  // Stock objects belong to the system, so the handle is let go before the wrapper is destroyed.
  stock.Detach();
  CGdiObject empty;
  EXPECT_EQ(empty.GetSafeHandle(), nullptr);
  EXPECT_EQ(empty.GetObjectType(), 0u);

  CBitmap bitmap;
  // Four by four pixels at 32 bits, or 4 bytes each: 64 bytes.
  BYTE bits[4 * 4 * 4] = {};
  EXPECT_TRUE(bitmap.CreateBitmap(4, 4, 1, 32, bits));
  BITMAP info{};
  EXPECT_EQ(bitmap.GetBitmap(&info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 4);
  EXPECT_EQ(info.bmHeight, 4);
  EXPECT_EQ(CBitmap::FromHandle(bitmap), &bitmap);
  CBitmap compatible;
  CClientDC screen(nullptr);
  EXPECT_TRUE(compatible.CreateCompatibleBitmap(&screen, 7, 3));
  compatible.GetBitmap(&info);
  EXPECT_EQ(info.bmWidth, 7);
  EXPECT_EQ(info.bmHeight, 3);
  EXPECT_FALSE(compatible.CreateCompatibleBitmap(&screen, 1, 1));  // it holds one already
  CBitmap missing;
  EXPECT_FALSE(missing.LoadBitmap(9999u));  // no such resource
  // A failed load leaves the object empty.
  EXPECT_EQ(missing.GetSafeHandle(), nullptr);
}

TEST(DcMembers, IconsCopyAndDescribeThemselves) {
  zelmor::HeadlessSession session;
  HICON system = ::LoadIcon(nullptr, IDI_APPLICATION);
  HICON copy = CopyIcon(system);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, system);
  ICONINFO info{};
  // Hands out two bitmaps that the caller then owns, hence the two deletions below.
  ASSERT_TRUE(GetIconInfo(copy, &info));
  EXPECT_TRUE(info.fIcon);
  BITMAP colour{};
  ASSERT_NE(info.hbmColor, nullptr);
  GetObject(info.hbmColor, sizeof colour, &colour);
  EXPECT_EQ(colour.bmWidth, GetSystemMetrics(SM_CXICON));
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);

  // The copy draws as the original, and lives on after it.
  Canvas a, b;
  a.dc.DrawIcon(0, 0, system);
  b.dc.DrawIcon(0, 0, copy);
  // Samples every third pixel in both directions, 11 x 11 points, which is enough to compare the
  // pictures.
  for (int y = 0; y < 32; y += 3) {
    for (int x = 0; x < 32; x += 3) EXPECT_EQ(a.dc.GetPixel(x, y), b.dc.GetPixel(x, y)) << x << "," << y;
  }
  EXPECT_TRUE(DestroyIcon(copy));
  // The handle is dead after the first call, so destroying, copying or querying it again has to
  // fail.
  EXPECT_FALSE(DestroyIcon(copy));
  EXPECT_EQ(CopyIcon(copy), nullptr);
  EXPECT_FALSE(GetIconInfo(copy, &info));

  // Icons and cursors share one handle type, so CopyIcon serves for both; fIcon tells them apart.
  HCURSOR cursor = CopyIcon(::LoadCursor(nullptr, IDC_ARROW));
  ASSERT_NE(cursor, nullptr);
  EXPECT_TRUE(GetIconInfo(cursor, &info));
  EXPECT_FALSE(info.fIcon);
  // A monochrome cursor has no colour bitmap, so either handle is deleted only if present.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  EXPECT_TRUE(DestroyCursor(cursor));
  EXPECT_FALSE(DestroyCursor(cursor));
}

TEST(DcMembers, ImageListMembers) {
  zelmor::HeadlessSession session;
  CImageList list;
  // Starts with no images and room to grow by four.
  ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 4));
  int cx = 0, cy = 0;
  EXPECT_TRUE(list.GetIconSize(&cx, &cy));
  EXPECT_EQ(cx, 16);
  EXPECT_EQ(cy, 16);

  Canvas strip;
  strip.dc.FillSolidRect(0, 0, 32, 16, kRed);
  // Releases the bitmap from its DC so that the list can read it.
  strip.dc.SelectObject(strip.old);
  CBitmap& two = strip.bitmap;  // 40 wide: two whole images of 16
  // Add answers the index of the first new image. Of the 40 columns, 32 make two images and the
  // remaining 8 are dropped. White is the colour to be treated as transparent.
  EXPECT_EQ(list.Add(&two, kWhite), 0);
  EXPECT_EQ(list.GetImageCount(), 2);
  HICON icon = ::LoadIcon(nullptr, IDI_APPLICATION);
  EXPECT_EQ(list.Add(icon), 2);
  // Replaces in place, so the count stays at 3.
  EXPECT_TRUE(list.Replace(0, icon));
  EXPECT_FALSE(list.Replace(9, icon));
  // The images after the removed one move down, so the icon goes from 2 to 1 and two images
  // remain.
  EXPECT_TRUE(list.Remove(1));
  EXPECT_EQ(list.GetImageCount(), 2);
  EXPECT_FALSE(list.Remove(5));

  // CLR_NONE stands for no background colour, and SetBkColor answers it as the previous value.
  EXPECT_EQ(list.GetBkColor(), CLR_NONE);
  EXPECT_EQ(list.SetBkColor(kBlue), CLR_NONE);
  EXPECT_EQ(list.GetBkColor(), kBlue);

  EXPECT_TRUE(ImageList_RemoveAll(list.m_hImageList));
  EXPECT_EQ(list.GetImageCount(), 0);
  // Selects the bitmap again and renews the stored object, which the canvas's destructor puts
  // back.
  strip.old = strip.dc.SelectObject(&strip.bitmap);
}

}  // namespace

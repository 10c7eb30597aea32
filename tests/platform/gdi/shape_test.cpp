// Shapes and colours: the classic scheme, crisp rectangles and lines, the edges of the
// three-dimensional look, the inverting focus rectangle and frame controls.
#include "tests/platform/gdi/gdi_fixture.h"

using namespace gdi_test;

namespace {

// Draws through a device context on a 120 x 80 window and then checks single pixels, or counts of
// pixels, against exact colours. SetUp creates the window, lets its messages settle and takes the
// context, so a test starts from a white surface. The drawing calls go through hdc while the px,
// count_not and ink_box helpers are given the window itself, so a clip or moved origin set on hdc
// does not affect what they read. Tests that need another background fill it first.
class ShapeTest : public GdiTest {
 protected:
  void SetUp() override {
    GdiTest::SetUp();
    w = top(120, 80);
    // Pending messages are handled before the context is taken, so a late erase or paint cannot
    // cover what a test draws.
    zelmor::test::pump_until_idle();
    hdc = GetDC(w);
  }
  void TearDown() override {
    // The context is given back while its window still exists, hence before the base class tears
    // down.
    ReleaseDC(w, hdc);
    GdiTest::TearDown();
  }
  HWND w = nullptr;
  // Held for the whole test, so a pen, brush, origin or clip selected in one step still applies in
  // the next.
  HDC hdc = nullptr;
};

TEST_F(ShapeTest, SystemColoursAreTheClassicScheme) {
  const std::pair<int, COLORREF> colours[] = {
      {COLOR_BTNFACE, kFace},
      {COLOR_WINDOW, kWhite},
      {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
      {COLOR_GRAYTEXT, kShadow},
      {COLOR_BTNSHADOW, kShadow},
      {COLOR_BTNHIGHLIGHT, kWhite},
      {COLOR_3DDKSHADOW, kBlack},
      {COLOR_WINDOWTEXT, kBlack},
      {COLOR_HIGHLIGHTTEXT, kWhite},
      {COLOR_INFOBK, RGB(255, 255, 225)},
      {COLOR_WINDOWFRAME, kBlack},
      {COLOR_HOTLIGHT, RGB(0, 0, 255)},
  };
  for (const auto& [index, colour] : colours) {
    EXPECT_EQ(GetSysColor(index), colour) << index;
    LOGBRUSH lb{};
    ASSERT_TRUE(GetObject(GetSysColorBrush(index), sizeof lb, &lb)) << index;
    EXPECT_EQ(lb.lbColor, colour);
  }
  // An index beyond the system colours gives a null brush, not a default one.
  EXPECT_EQ(GetSysColorBrush(200), nullptr);
}

TEST_F(ShapeTest, FillRectTakesBrushesAndSystemColourValues) {
  RECT a{0, 0, 10, 10}, b{10, 0, 20, 10};
  // A system colour can stand in for a brush handle as its index plus one; the offset keeps index
  // 0 from looking like a null handle.
  EXPECT_TRUE(FillRect(hdc, &a, reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1)));
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  EXPECT_TRUE(FillRect(hdc, &b, red));
  DeleteObject(red);
  EXPECT_EQ(px(w, 9, 9), RGB(0, 0, 128));
  EXPECT_EQ(px(w, 10, 0), RGB(255, 0, 0));
  EXPECT_EQ(px(w, 20, 0), kWhite) << "right edge exclusive";
  EXPECT_EQ(px(w, 0, 10), kWhite) << "bottom edge exclusive";
}

TEST_F(ShapeTest, RectangleAndLinesAreCrispAndStopShortOfTheirEnd) {
  SelectObject(hdc, GetSysColorBrush(COLOR_HIGHLIGHT));
  // The outline uses the context's black pen and the inside the selected brush. Right and bottom
  // are exclusive, so 10..20 by 10..16 has its last column at 19 and its last row at 15.
  Rectangle(hdc, 10, 10, 20, 16);
  EXPECT_EQ(px(w, 10, 10), kBlack);
  EXPECT_EQ(px(w, 19, 15), kBlack);
  EXPECT_EQ(px(w, 11, 11), RGB(0, 0, 128));
  EXPECT_EQ(px(w, 20, 10), kWhite);
  EXPECT_EQ(px(w, 10, 16), kWhite);

  MoveToEx(hdc, 30, 5, nullptr);
  LineTo(hdc, 40, 5);
  EXPECT_EQ(px(w, 30, 5), kBlack);
  EXPECT_EQ(px(w, 39, 5), kBlack);
  EXPECT_EQ(px(w, 40, 5), kWhite) << "the end point is not drawn";
  EXPECT_EQ(px(w, 35, 4), kWhite) << "no anti-aliased fringe";
  EXPECT_EQ(px(w, 35, 6), kWhite);

  HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 255));
  SelectObject(hdc, dotted);
  MoveToEx(hdc, 30, 20, nullptr);
  LineTo(hdc, 30, 30);
  EXPECT_EQ(px(w, 30, 20), RGB(0, 0, 255));
  EXPECT_EQ(px(w, 30, 21), kWhite);
  EXPECT_EQ(px(w, 30, 22), RGB(0, 0, 255));
  // The current position moves to the end point (30, 30) even though that pixel is not drawn.
  POINT now{};
  GetCurrentPositionEx(hdc, &now);
  EXPECT_EQ(now.x, 30);
  EXPECT_EQ(now.y, 30);
  // A pen must not be deleted while selected, so a stock pen takes its place first.
  SelectObject(hdc, GetStockObject(BLACK_PEN));
  DeleteObject(dotted);
}

TEST_F(ShapeTest, EdgesHaveTheClassicColours) {
  const COLORREF light = GetSysColor(COLOR_3DLIGHT);
  struct Case {
    UINT edge;
    COLORREF outer_tl, outer_br, inner_tl, inner_br;
  };
  const Case cases[] = {
      {EDGE_RAISED, light, kBlack, kWhite, kShadow},
      {EDGE_SUNKEN, kShadow, kWhite, kBlack, light},
      {EDGE_ETCHED, kShadow, kWhite, kWhite, kShadow},
      {EDGE_BUMP, light, kBlack, kBlack, light},
  };
  for (const Case& c : cases) {
    // Repainting in white keeps the previous case's edge out of this one.
    RECT white{0, 0, 120, 80};
    FillRect(hdc, &white, GetSysColorBrush(COLOR_WINDOW));
    RECT r{10, 10, 40, 30};
    // BF_ADJUST shrinks r by the two-pixel edge on each side, so left goes from 10 to 12 and
    // bottom from 30 to 28; BF_MIDDLE fills what remains with the face colour.
    ASSERT_TRUE(DrawEdge(hdc, &r, c.edge, BF_RECT | BF_ADJUST | BF_MIDDLE));
    EXPECT_EQ(r.left, 12);
    EXPECT_EQ(r.bottom, 28);
    EXPECT_EQ(px(w, 10, 10), c.outer_tl) << c.edge;
    EXPECT_EQ(px(w, 39, 29), c.outer_br) << c.edge;
    EXPECT_EQ(px(w, 39, 10), c.outer_br) << "bottom-right owns the top-right corner, edge " << c.edge;
    EXPECT_EQ(px(w, 11, 11), c.inner_tl) << c.edge;
    EXPECT_EQ(px(w, 38, 28), c.inner_br) << c.edge;
    EXPECT_EQ(px(w, 20, 20), kFace) << "middle";
  }
  // Only the sides asked for.
  RECT white{0, 0, 120, 80};
  FillRect(hdc, &white, GetSysColorBrush(COLOR_WINDOW));
  RECT r{10, 10, 40, 30};
  DrawEdge(hdc, &r, EDGE_SUNKEN, BF_BOTTOM);
  EXPECT_EQ(px(w, 20, 29), kWhite);
  EXPECT_EQ(px(w, 20, 28), light);
  EXPECT_EQ(px(w, 10, 20), kWhite);
  EXPECT_EQ(px(w, 20, 10), kWhite);
}

TEST_F(ShapeTest, FocusRectangleIsDottedAndUndoesItself) {
  RECT face{0, 0, 60, 40};
  FillRect(hdc, &face, GetSysColorBrush(COLOR_BTNFACE));
  RECT r{10, 10, 30, 20};
  DrawFocusRect(hdc, &r);
  EXPECT_NE(px(w, 10, 10), kFace);
  EXPECT_EQ(px(w, 11, 10), kFace);
  EXPECT_NE(px(w, 12, 10), kFace);
  // The distance from the top-left corner is 19 + 9 = 28, which is even, so this corner carries a
  // dot.
  EXPECT_NE(px(w, 29, 19), kFace) << "corner on the same parity";
  EXPECT_EQ(px(w, 15, 15), kFace) << "inside is untouched";
  DrawFocusRect(hdc, &r);
  EXPECT_EQ(count_not(w, face, kFace), 0) << "a second call restores every pixel";
}

// Exactly the border pixels whose distance from the top-left corner is even are inverted, for
// thin, square and odd-sized rectangles and at a moved origin.
TEST_F(ShapeTest, FocusRectangleInvertsEveryOtherBorderPixel) {
  struct Case {
    RECT r;
    POINT origin;
  };
  // One pixel, a single row, a single column, 2 x 2 with no inside, 3 x 3 with one inside pixel,
  // then 21 x 13 at the plain and at a moved origin.
  const Case cases[] = {{{10, 10, 11, 11}, {0, 0}}, {{10, 10, 30, 11}, {0, 0}}, {{10, 10, 11, 25}, {0, 0}},
                        {{10, 10, 12, 12}, {0, 0}}, {{10, 10, 13, 13}, {0, 0}}, {{5, 7, 26, 20}, {0, 0}},
                        {{5, 7, 26, 20}, {3, 1}}};
  RECT face{0, 0, 60, 40};
  for (const Case& c : cases) {
    FillRect(hdc, &face, GetSysColorBrush(COLOR_BTNFACE));
    SetViewportOrgEx(hdc, c.origin.x, c.origin.y, nullptr);
    DrawFocusRect(hdc, &c.r);
    // The origin goes back to zero before the next case, whose background fill would otherwise be
    // shifted too.
    SetViewportOrgEx(hdc, 0, 0, nullptr);
    RECT r = c.r;
    // DrawFocusRect took logical coordinates but px reads window ones, so the expected rectangle
    // moves by the origin: 5,7,26,20 at 3,1 becomes 8,8,29,21.
    OffsetRect(&r, c.origin.x, c.origin.y);
    int wrong = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 60; ++x) {
        bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        bool border = inside && (x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1);
        bool dotted = border && ((x - r.left) + (y - r.top)) % 2 == 0;
        // Counts both a missing dot and a changed pixel where none belongs, inside and outside the
        // rectangle alike.
        if ((px(w, x, y) != kFace) != dotted) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "rectangle " << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom
                        << " at origin " << c.origin.x << "," << c.origin.y;
  }
}

TEST_F(ShapeTest, FrameControlsDrawTheirStates) {
  RECT face{0, 0, 120, 80};
  FillRect(hdc, &face, GetSysColorBrush(COLOR_BTNFACE));
  RECT checked{10, 10, 23, 23}, unchecked{30, 10, 43, 23};
  DrawFrameControl(hdc, &checked, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
  DrawFrameControl(hdc, &unchecked, DFC_BUTTON, DFCS_BUTTONCHECK);
  // The area starts two pixels in from the box, past its sunken edge, so only the tick can add
  // non-white pixels.
  EXPECT_GT(count_not(w, RECT{12, 12, 21, 21}, kWhite), 10) << "a tick inside";
  EXPECT_EQ(count_not(w, RECT{32, 12, 41, 21}, kWhite), 0);
  EXPECT_EQ(px(w, 30, 10), kShadow) << "sunken box";

  RECT up{50, 10, 66, 26}, down{70, 10, 86, 26};
  DrawFrameControl(hdc, &up, DFC_SCROLL, DFCS_SCROLLUP);
  DrawFrameControl(hdc, &down, DFC_SCROLL, DFCS_SCROLLDOWN);
  // Searching two pixels in from the button's sides leaves its raised edge out of the arrow's
  // bounds.
  RECT up_ink = ink_box(w, RECT{52, 12, 64, 24}, kFace);
  RECT down_ink = ink_box(w, RECT{72, 12, 84, 24}, kFace);
  EXPECT_GT(up_ink.right - up_ink.left, up_ink.bottom - up_ink.top) << "an arrow wider than tall";
  // The widest row is at the bottom of an up arrow and at the top of a down arrow.
  auto width_of_row = [&](int y, int x0, int x1) {
    int n = 0;
    for (int x = x0; x < x1; ++x) n += px(w, x, y) == kBlack;
    return n;
  };
  // The bottom of the ink box is exclusive, so its last row is bottom - 1.
  EXPECT_GT(width_of_row(up_ink.bottom - 1, 52, 64), width_of_row(up_ink.top, 52, 64));
  EXPECT_GT(width_of_row(down_ink.top, 72, 84), width_of_row(down_ink.bottom - 1, 72, 84));
}

TEST_F(ShapeTest, PixelsReadBackWithinTheClipOnly) {
  EXPECT_EQ(SetPixel(hdc, 5, 6, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(hdc, 5, 6), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(hdc, 500, 6), CLR_INVALID);
  // Narrows the context to pixels 0 to 3 both ways and is not undone, so the unclipped checks have
  // to come before it.
  IntersectClipRect(hdc, 0, 0, 4, 4);
  EXPECT_EQ(GetPixel(hdc, 5, 6), CLR_INVALID);
  SetPixel(hdc, 6, 6, RGB(9, 9, 9));
  EXPECT_EQ(px(w, 6, 6), kWhite);
}

}  // namespace

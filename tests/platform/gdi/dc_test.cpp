// Device contexts: clipping to what is visible of a window, the painting protocol, saved
// states and origins, checked handles, and the frames and backgrounds of default processing.
#include "tests/platform/gdi/gdi_fixture.h"

using namespace gdi_test;

namespace {

// Draws through raw DC handles and reads the window's surface back to see which pixels changed and
// which were held off by children, ancestors, clip or invalid area. Most checks first give a
// window a known colour by pumping its initial paint, then draw over it with draw() or a GetDC and
// ReleaseDC pair. Tests of the painting protocol hand a painter to the fixture's table, which the
// window procedure calls between BeginPaint and EndPaint. Failure is checked through return
// values, since stale handles are expected to be refused without ending the program.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Makes a brush for the one call and deletes it again. The right and bottom of the rectangle are
// exclusive, so RECT{0, 0, 5, 5} colours 0 to 4.
void fill(HDC hdc, RECT r, COLORREF color) {
  HBRUSH b = CreateSolidBrush(color);
  FillRect(hdc, &r, b);
  DeleteObject(b);
}

TEST_F(GdiTest, WindowDcLeavesVisibleChildrenAloneAndIsCutByAncestors) {
  HWND w = top(120, 100);
  HWND kid = child(w, RECT{10, 10, 50, 50});
  HWND hidden = child(w, RECT{60, 10, 100, 50}, "GdiWhite", WS_CHILD);
  // The grandchild reaches out of its parent's client area.
  HWND grandchild = child(kid, RECT{20, 20, 80, 80});
  zelmor::test::pump_until_idle();

  draw(w, [](HDC hdc) { fill(hdc, RECT{0, 0, 120, 100}, kRed); });
  EXPECT_EQ(px(w, 5, 5), kRed);
  EXPECT_EQ(px(w, 20, 20), kWhite) << "a visible child is not painted over by its parent";
  EXPECT_EQ(px(w, 70, 20), kRed) << "a hidden child does not clip";
  (void)hidden;

  // The grandchild starts at (30, 30) of the top window and its parent ends at 50, so only 20 x 20
  // of its 60 x 60 pixels show. Its (19, 19) is the parent's (39, 39) and the last one visible.
  draw(grandchild, [](HDC hdc) { fill(hdc, RECT{0, 0, 60, 60}, kBlue); });
  EXPECT_EQ(px(grandchild, 0, 0), kBlue);
  EXPECT_EQ(px(grandchild, 19, 19), kBlue);
  EXPECT_EQ(px(w, 55, 55), kRed) << "the grandchild is cut to its parent's client area";
  EXPECT_EQ(px(kid, 39, 39), kBlue);
}

TEST_F(GdiTest, BeginPaintErasesAndClipsToTheInvalidArea) {
  HWND w = top(100, 80);
  zelmor::test::pump_until_idle();
  draw(w, [](HDC hdc) { fill(hdc, RECT{0, 0, 100, 80}, kRed); });
  PAINTSTRUCT seen{};
  painters()[w] = [&](HWND, HDC hdc, const PAINTSTRUCT& ps) {
    seen = ps;
    // The painter paints the whole client area; only the invalid part takes it.
    RECT all{0, 0, 20, 80};
    fill(hdc, all, kBlue);
  };
  // The painter fills x 0 to 19 and the invalid area spans x 10 to 39, y 10 to 29. Blue therefore
  // lands on x 10 to 19 only, x 20 to 39 keeps the erased white, and the rest stays red.
  RECT invalid{10, 10, 40, 30};
  InvalidateRect(w, &invalid, TRUE);
  zelmor::test::pump_until_idle();

  EXPECT_TRUE(EqualRect(&seen.rcPaint, &invalid));
  EXPECT_FALSE(seen.fErase) << "the class brush erased the background";
  EXPECT_EQ(px(w, 15, 15), kBlue);
  EXPECT_EQ(px(w, 30, 15), kWhite) << "erased with the class background, not painted";
  EXPECT_EQ(px(w, 5, 5), kRed) << "outside the invalid area";
  EXPECT_EQ(px(w, 15, 35), kRed);
  EXPECT_EQ(ReleaseDC(w, seen.hdc), 0) << "the paint DC is gone after EndPaint";
}

TEST_F(GdiTest, BeginPaintOfAClassWithoutBackgroundLeavesErasingToThePainter) {
  HWND w = top(60, 40, "GdiBare");
  BOOL erase = FALSE;
  // Set before the first pump, unlike in the test above, because the initial paint is the one
  // examined here.
  painters()[w] = [&](HWND, HDC, const PAINTSTRUCT& ps) { erase = ps.fErase; };
  zelmor::test::pump_until_idle();
  EXPECT_TRUE(erase);
}

TEST_F(GdiTest, SavedStatesClipAndOriginsComeBack) {
  HWND w = top(100, 80);
  zelmor::test::pump_until_idle();
  HDC hdc = GetDC(w);
  RECT box;
  ASSERT_EQ(GetClipBox(hdc, &box), SIMPLEREGION);
  RECT client{0, 0, 100, 80};
  EXPECT_TRUE(EqualRect(&box, &client));

  EXPECT_EQ(SaveDC(hdc), 1);
  SetViewportOrgEx(hdc, 20, 10, nullptr);
  // Clip rectangles are logical: with the origin at (20, 10) this one covers device x 20 to 29, y
  // 10 to 19. Taking out its top-left 5 x 5 leaves an L shape, hence COMPLEXREGION.
  EXPECT_EQ(IntersectClipRect(hdc, 0, 0, 10, 10), SIMPLEREGION);
  EXPECT_EQ(ExcludeClipRect(hdc, 0, 0, 5, 5), COMPLEXREGION);
  POINT p{1, 2};
  LPtoDP(hdc, &p, 1);
  EXPECT_EQ(p.x, 21);
  EXPECT_EQ(p.y, 12);
  // Far larger than the clip on every side, so the clip alone decides what turns red. Logical (7,
  // 7) is window pixel (27, 17), and the excluded (2, 2) is (22, 12).
  fill(hdc, RECT{-50, -50, 200, 200}, kRed);
  EXPECT_EQ(GetPixel(hdc, 7, 7), kRed);
  EXPECT_EQ(GetPixel(hdc, 2, 2), CLR_INVALID) << "excluded";

  EXPECT_TRUE(RestoreDC(hdc, -1));
  EXPECT_FALSE(RestoreDC(hdc, -1)) << "nothing more saved";
  // Reaches window pixel (2, 2) only if both the origin and the clip went back; either one left
  // over would keep it white.
  fill(hdc, RECT{0, 0, 5, 5}, kBlue);
  ReleaseDC(w, hdc);

  EXPECT_EQ(px(w, 27, 17), kRed);
  EXPECT_EQ(px(w, 22, 12), kWhite);
  EXPECT_EQ(px(w, 31, 17), kWhite) << "outside the intersected clip";
  EXPECT_EQ(px(w, 2, 2), kBlue) << "the origin and clip were restored";
}

TEST_F(GdiTest, StaleAndInventedHandlesFail) {
  HWND w = top(60, 40);
  zelmor::test::pump_until_idle();
  HDC hdc = GetDC(w);
  HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  HBRUSH brush = CreateSolidBrush(kRed);
  ASSERT_TRUE(DeleteObject(brush));
  ASSERT_TRUE(DeleteObject(font));
  RECT r{0, 0, 10, 10};
  EXPECT_EQ(FillRect(hdc, &r, brush), 0);
  EXPECT_EQ(SelectObject(hdc, font), nullptr);
  EXPECT_EQ(GetObject(font, sizeof(LOGFONT), nullptr), 0);
  EXPECT_FALSE(DeleteObject(font));
  // Created with the same arguments as the deleted font, so that a reused handle value would show
  // up here.
  HFONT again = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  EXPECT_NE(again, font) << "handles are never reused";
  DeleteObject(again);

  HDC invented = reinterpret_cast<HDC>(0x1234);
  EXPECT_EQ(FillRect(invented, &r, GetSysColorBrush(COLOR_WINDOW)), 0);
  EXPECT_FALSE(TextOut(invented, 0, 0, "x", 1));
  EXPECT_EQ(GetTextColor(invented), CLR_INVALID);
  EXPECT_EQ(SelectObject(hdc, reinterpret_cast<HGDIOBJ>(0x5678)), nullptr);

  ASSERT_EQ(ReleaseDC(w, hdc), 1);
  EXPECT_EQ(ReleaseDC(w, hdc), 0);
  EXPECT_EQ(FillRect(hdc, &r, GetSysColorBrush(COLOR_WINDOW)), 0);
  EXPECT_FALSE(LineTo(hdc, 5, 5));

  // A DC whose window went away fails instead of drawing on freed pixels.
  HDC orphan = GetDC(w);
  DestroyWindow(w);
  EXPECT_EQ(FillRect(orphan, &r, GetSysColorBrush(COLOR_WINDOW)), 0);
  EXPECT_FALSE(TextOut(orphan, 0, 0, "x", 1));
  // The window no longer exists, so null stands in its place; the DC itself can still be released
  // once.
  EXPECT_EQ(ReleaseDC(nullptr, orphan), 1);
  EXPECT_EQ(GetDC(w), nullptr);
}

TEST_F(GdiTest, AFontDeletedWhileSelectedStillDraws) {
  HWND w = top(80, 30);
  zelmor::test::pump_until_idle();
  draw(w, [](HDC hdc) {
    HFONT font = CreateFont(-14, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(hdc, font);
    EXPECT_EQ(old, GetStockObject(SYSTEM_FONT)) << "a fresh DC holds the system font";
    // The DC must keep the font usable until it is deselected, and SelectObject still returns the
    // deleted handle's value as the previous font.
    DeleteObject(font);
    SetBkMode(hdc, TRANSPARENT);
    EXPECT_TRUE(TextOut(hdc, 2, 2, "Hello", 5));
    EXPECT_EQ(SelectObject(hdc, old), reinterpret_cast<HGDIOBJ>(font));
  });
  EXPECT_GT(count_not(w, RECT{0, 0, 80, 30}, kWhite), 10);
}

TEST_F(GdiTest, DcFollowsItsWindowThroughAResize) {
  HWND w = top(50, 40);
  zelmor::test::pump_until_idle();
  HDC hdc = GetDC(w);
  // The DC was taken at 50 x 40. Drawing through it after the resize must reach the surface the
  // window has now.
  MoveWindow(w, 10, 10, 90, 60, FALSE);
  fill(hdc, RECT{0, 0, 10, 10}, kRed);
  ReleaseDC(w, hdc);
  EXPECT_EQ(px(w, 5, 5), kRed);
}

// The frame of a child window from its styles, read on the window rectangle.
TEST_F(GdiTest, FramesFollowTheBorderStyles) {
  struct Case {
    DWORD style;
    DWORD ex;
    std::vector<std::pair<POINT, COLORREF>> pixels;  // window coordinates of a 40 x 30 window
  };
  const COLORREF light = GetSysColor(COLOR_3DLIGHT);
  const Case cases[] = {
      {WS_BORDER, 0, {{{0, 0}, kBlack}, {{39, 29}, kBlack}, {{1, 1}, kFace}}},
      {0,
       WS_EX_CLIENTEDGE,
       {{{0, 0}, kShadow}, {{1, 1}, kBlack}, {{39, 29}, kWhite}, {{38, 28}, light}, {{2, 2}, kFace}}},
      {0, WS_EX_STATICEDGE, {{{0, 0}, kShadow}, {{39, 29}, kWhite}, {{1, 1}, kFace}}},
  };
  for (const Case& c : cases) {
    HWND w = top(100, 80);
    HWND kid = child(w, RECT{10, 10, 50, 40}, "GdiFace", WS_CHILD | WS_VISIBLE | c.style, c.ex);
    zelmor::test::pump_until_idle();
    // Frame pixels lie outside the client area, so they are read in window coordinates rather than
    // with px(). The client edge is two pixels deep: shadow at (0, 0), black at (1, 1), face from
    // (2, 2).
    for (const auto& [p, color] : c.pixels) {
      EXPECT_EQ(zelmor::surface_window_pixel(kid, p.x, p.y), color)
          << "style " << std::hex << c.style << " ex " << c.ex << " at " << std::dec << p.x << "," << p.y;
    }
    DestroyWindow(w);
  }
}

TEST_F(GdiTest, EraseFillsWithTheClassBrushOrAnswersZero) {
  HWND w = top(60, 40, "GdiFace");
  HWND bare = child(w, RECT{0, 0, 10, 10}, "GdiBare");
  zelmor::test::pump_until_idle();
  EXPECT_EQ(px(w, 30, 30), kFace);
  HDC hdc = GetDC(bare);
  EXPECT_EQ(SendMessage(bare, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0), 0);
  // The class brush answers 1 even for a null DC, whereas the class without a brush answers 0 for
  // a valid one.
  EXPECT_EQ(SendMessage(w, WM_ERASEBKGND, 0, 0), 1) << "with no DC given it takes one of its own";
  ReleaseDC(bare, hdc);
}

}  // namespace

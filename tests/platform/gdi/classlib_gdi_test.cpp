// The class library's drawing classes: paint and client DCs of a window object, wrappers that
// own their handles, FromHandle's permanent and temporary objects, image lists from resources.
#include <cstring>

#include "platform/base/resources.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/imagelist.h"
#include "platform/classlib/wnd.h"
#include "tests/platform/gdi/gdi_fixture.h"

using namespace gdi_test;

namespace {

// Creates windows through the fixture, draws on them through wrapper objects, then reads surface
// pixels and queries raw handles to check both the drawing and who owns what. A paint handler is
// put in the shared table first, and invalidating then pumping makes it run. Ownership is followed
// by copying a raw handle out of its wrapper and asking about it after the wrapper's scope, Detach
// or deletion. The image list test builds its own bitmap bytes and registers them before loading.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

TEST_F(GdiTest, PaintAndClientDcsOfAWindowObject) {
  HWND w = top(100, 60);
  zelmor::test::pump_until_idle();
  RECT painted{};
  // Set only after the first pump, so the window's initial paint goes to default processing and
  // the handler runs for the InvalidateRect below.
  paint_handlers()[w] = [&](HWND hwnd) {
    CPaintDC dc(CWnd::FromHandle(hwnd));
    painted = dc.m_ps.rcPaint;
    dc.FillSolidRect(10, 10, 20, 10, kRed);
    EXPECT_EQ(dc.GetBkColor(), kRed) << "FillSolidRect leaves the background colour set";
    EXPECT_EQ(CDC::FromHandle(dc.m_hDC), &dc) << "the paint DC is the handle's permanent object";
  };
  InvalidateRect(w, nullptr, FALSE);
  zelmor::test::pump_until_idle();
  EXPECT_EQ(painted.right, 100);
  EXPECT_EQ(px(w, 10, 10), kRed);
  EXPECT_EQ(px(w, 29, 19), kRed);
  EXPECT_EQ(px(w, 30, 10), kWhite);

  {
    CClientDC dc(CWnd::FromHandle(w));
    // Right and bottom are exclusive, so the frame's last column is x = 59 and its last row y =
    // 29. The left edge is blue down to y = 28, and the bottom row is red.
    dc.Draw3dRect(CRect(40, 10, 60, 30), kBlue, kRed);
    CSize extent = dc.GetTextExtent(CString("Hello"));
    EXPECT_GT(extent.cx, 10);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    EXPECT_EQ(extent.cy, tm.tmHeight);
  }
  EXPECT_EQ(px(w, 40, 10), kBlue);
  EXPECT_EQ(px(w, 40, 28), kBlue);
  EXPECT_EQ(px(w, 59, 10), kRed) << "bottom-right owns the top-right corner";
  EXPECT_EQ(px(w, 59, 29), kRed);
  EXPECT_EQ(px(w, 50, 20), kWhite);

  CClientDC screen(nullptr);
  EXPECT_NE(screen.GetSafeHdc(), nullptr) << "no window: the screen DC, which measures";
  EXPECT_GT(screen.GetTextExtent("x", 1).cx, 0);
}

TEST_F(GdiTest, WrappersOwnTheirHandlesAndFromHandleFindsThem) {
  HWND w = top(60, 40);
  zelmor::test::pump_until_idle();
  HFONT handle = nullptr;
  HDC hdc = GetDC(w);
  {
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(80, "MS Sans Serif"));
    EXPECT_FALSE(font.CreatePointFont(90, "Arial")) << "already holds a font";
    LOGFONT lf{};
    EXPECT_EQ(font.GetLogFont(&lf), 60);
    // 80 tenths of a point are 8 points: 8 * 96 / 72 = 10.67 pixels at 96 dpi, rounded to 11. The
    // refused 9-point font would have given 12.
    EXPECT_EQ(lf.lfHeight, -11);
    handle = font;
    EXPECT_EQ(CFont::FromHandle(handle), &font);

    // Attaching a DC that belongs to someone else, as painting code does with a list's DC.
    CDC dc;
    ASSERT_TRUE(dc.Attach(hdc));
    CFont* old = dc.SelectObject(&font);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->m_hObject, GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(CFont::FromHandle(reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT))), old) << "the same temporary";
    EXPECT_EQ(dc.GetCurrentFont(), &font);
    CFont empty;
    EXPECT_EQ(dc.SelectObject(&empty), nullptr) << "an empty font changes nothing";
    EXPECT_EQ(dc.GetCurrentFont(), &font);
    dc.SelectObject(old);
    // The DC came from GetDC, so the wrapper must give it up before the block ends for ReleaseDC
    // below to succeed.
    EXPECT_EQ(dc.Detach(), hdc);
  }
  EXPECT_EQ(GetObjectType(handle), 0u) << "the font went with its object";
  EXPECT_EQ(CFont::FromHandle(handle), nullptr);
  zelmor::free_temporary_dcs();
  EXPECT_EQ(GetObjectType(GetStockObject(SYSTEM_FONT)), static_cast<DWORD>(OBJ_FONT)) << "temporaries own nothing";
  EXPECT_EQ(ReleaseDC(w, hdc), 1) << "the detached DC is still the caller's";

  CBrush brush(kRed);
  CPen pen(PS_SOLID, 1, kBlue);
  LOGBRUSH lb{};
  EXPECT_TRUE(brush.GetLogBrush(&lb));
  EXPECT_EQ(lb.lbColor, kRed);
  // From here the test owns the brush and has to delete it, while the pen stays with its wrapper.
  HGDIOBJ brush_handle = brush.Detach();
  EXPECT_EQ(brush.m_hObject, nullptr);
  EXPECT_EQ(GetObjectType(brush_handle), static_cast<DWORD>(OBJ_BRUSH)) << "detached, not deleted";
  DeleteObject(brush_handle);
  EXPECT_EQ(CGdiObject::FromHandle(pen.m_hObject), &pen);
}

TEST_F(GdiTest, ImageListFromABitmapResource) {
  // A 24-bit 8 x 2 strip: two 4 x 2 images, magenta at the top-left of each.
  static std::vector<BYTE> bmp = [] {
    std::vector<BYTE> v{'B', 'M'};
    auto put = [&v](unsigned x, int bytes) {
      // Low byte first: put(54, 4) appends 54, 0, 0, 0.
      for (int i = 0; i < bytes; ++i) v.push_back(static_cast<BYTE>(x >> (8 * i)));
    };
    // A row is 8 * 3 = 24 bytes, already a multiple of 4, so no padding is written and the file
    // has 102 bytes.
    put(14 + 40 + 2 * 24, 4);
    put(0, 4);
    put(54, 4);
    for (unsigned x : {40u, 8u, 2u}) put(x, 4);
    put(1, 2);
    put(24, 2);
    for (int i = 0; i < 6; ++i) put(0, 4);
    // The height is positive, so the bottom row is stored first and y = 0 last.
    for (int y = 1; y >= 0; --y)
      for (int x = 0; x < 8; ++x) {
        bool magenta = y == 0 && x % 4 == 0;
        v.push_back(255);                // blue
        v.push_back(0);                  // green
        v.push_back(magenta ? 255 : 0);  // red
      }
    return v;
  }();
  zelmor::register_resource(ZELMOR_RT_BITMAP, 401, bmp.data(), bmp.size());

  CImageList list;
  ASSERT_TRUE(list.Create(401, 4, 1, RGB(255, 0, 255)));
  EXPECT_EQ(list.GetImageCount(), 2);
  EXPECT_EQ(CImageList::FromHandle(list), &list);
  HWND w = top(40, 20);
  zelmor::test::pump_until_idle();
  {
    CClientDC dc(CWnd::FromHandle(w));
    EXPECT_TRUE(list.Draw(&dc, 1, CPoint(10, 5), ILD_TRANSPARENT));
  }
  EXPECT_EQ(px(w, 10, 5), kWhite);
  EXPECT_EQ(px(w, 11, 5), kBlue);

  // Detach keeps the list alive for the second wrapper, whose DeleteImageList then ends the
  // handle.
  HIMAGELIST handle = list.Detach();
  CImageList other;
  EXPECT_TRUE(other.Attach(handle));
  EXPECT_FALSE(other.Create(401, 4, 1, CLR_NONE)) << "already holds a list";
  EXPECT_TRUE(other.DeleteImageList());
  EXPECT_EQ(ImageList_GetImageCount(handle), 0);
  EXPECT_EQ(CImageList::FromHandle(handle), nullptr);
  CImageList missing;
  EXPECT_FALSE(missing.Create(499, 4, 1, RGB(255, 0, 255)));
}

}  // namespace

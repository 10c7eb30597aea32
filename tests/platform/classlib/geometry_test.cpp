// The geometry classes' members and the rectangle and packing functions that a program calls
// on its own values: one table of rectangle operations, one of the packing macros.
#include <gtest/gtest.h>

#include <functional>

#include "platform/base/geometry.h"
#include "platform/classlib/folderpicker.h"

namespace {

// A row keeps its calls in a closure, so nothing runs until the loop at the end of the table asks
// for it, and each row builds its own values. The closure must answer a RECT; results of another
// shape are spread over its fields.
struct RectCase {
  const char* what;
  std::function<RECT()> make;
  RECT expected;
};

TEST(GeometryTable, RectangleOperationsGiveTheRectangleTheyName) {
  const RectCase cases[] = {
      {"CRect(point, size)", [] { return RECT(CRect(CPoint(2, 3), CSize(10, 20))); }, {2, 3, 12, 23}},
      {"CRect(point, point)", [] { return RECT(CRect(CPoint(2, 3), CPoint(5, 7))); }, {2, 3, 5, 7}},
      {"TopLeft and BottomRight",
       [] {
         CRect r(4, 5, 9, 11);
         return RECT{r.TopLeft().x, r.TopLeft().y, r.BottomRight().x, r.BottomRight().y};
       },
       {4, 5, 9, 11}},
      {"Size",
       [] {
         // A size has no corner, so it travels in right and bottom with zeros before it: 9 - 4 = 5
         // wide and 11 - 5 = 6 high.
         CSize s = CRect(4, 5, 9, 11).Size();
         return RECT{0, 0, s.cx, s.cy};
       },
       {0, 0, 5, 6}},
      {"SetRectEmpty member",
       [] {
         CRect r(1, 2, 3, 4);
         r.SetRectEmpty();
         return RECT(r);
       },
       {0, 0, 0, 0}},
      {"SetRectEmpty function",
       [] {
         RECT r{1, 2, 3, 4};
         SetRectEmpty(&r);
         return r;
       },
       {0, 0, 0, 0}},
      {"OffsetRect by a point",
       [] {
         CRect r(1, 2, 3, 4);
         // Both corners move by the same amount, so the 2 by 2 size stays: left 1 + 10 = 11, top 2
         // - 2 = 0, right 13, bottom 2.
         r.OffsetRect(CPoint(10, -2));
         return RECT(r);
       },
       {11, 0, 13, 2}},
      {"NormalizeRect swaps both axes",
       [] {
         // Left 9 exceeds right 1 and top 8 exceeds bottom 2, so both pairs have to be exchanged.
         CRect r(9, 8, 1, 2);
         r.NormalizeRect();
         return RECT(r);
       },
       {1, 2, 9, 8}},
      {"NormalizeRect keeps a normal one",
       [] {
         CRect r(1, 2, 9, 8);
         r.NormalizeRect();
         return RECT(r);
       },
       {1, 2, 9, 8}},
      {"CopyRect",
       [] {
         RECT in{5, 6, 7, 8}, out{};
         CopyRect(&out, &in);
         return out;
       },
       {5, 6, 7, 8}},
      {"CPoint::Offset by a point",
       [] {
         CPoint p(1, 1);
         p.Offset(CPoint(2, 3));
         // The point sits in left and top; right and bottom are filler and must match the zeros
         // expected.
         return RECT{p.x, p.y, 0, 0};
       },
       {3, 4, 0, 0}},
  };
  for (const RectCase& c : cases) {
    // The result needs a name because EqualRect takes addresses. A mismatch is reported with its
    // row's label and the loop goes on to the next row.
    RECT r = c.make();
    EXPECT_TRUE(EqualRect(&r, &c.expected))
        << c.what << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

TEST(GeometryTable, EmptinessAndNullArguments) {
  EXPECT_TRUE(CRect(0, 0, 0, 0).IsRectEmpty());
  EXPECT_TRUE(CRect(5, 0, 1, 9).IsRectEmpty());  // right left of left
  EXPECT_TRUE(CRect(0, 5, 9, 5).IsRectEmpty());  // no height
  EXPECT_FALSE(CRect(0, 0, 1, 1).IsRectEmpty());
  RECT r{1, 2, 3, 4};
  EXPECT_FALSE(SetRectEmpty(nullptr));
  EXPECT_FALSE(CopyRect(nullptr, &r));
  EXPECT_FALSE(CopyRect(&r, nullptr));
  // The call above named r as the destination with no source, so an unchanged right edge shows
  // that the refused copy did not write there.
  EXPECT_EQ(r.right, 3);
}

TEST(GeometryTable, PackingMacros) {
  // The low byte comes first: 0x34 fills bits 0 to 7 and 0x12 bits 8 to 15.
  EXPECT_EQ(MAKEWORD(0x34, 0x12), 0x1234);
  EXPECT_EQ(MAKEWORD(0x1ff, 0x2ff), 0xffff);  // each byte is cut to eight bits
  EXPECT_EQ(LOBYTE(MAKEWORD(7, 9)), 7);
  EXPECT_EQ(HIBYTE(MAKEWORD(7, 9)), 9);
  EXPECT_TRUE(FAILED(E_INVALIDARG));
  EXPECT_FALSE(FAILED(S_OK));
}

}  // namespace

/*
 * Checks the base layer without a window or a session: run-time class information, strings and the
 * string table, rectangles and colours, and the invariant macro. The class tests share a small
 * family declared here, a chain of three classes under CObject and one class outside that chain.
 * The other tests make their own values, and no test depends on another having run.
 */
#include <gtest/gtest.h>

#include "platform/base/assert.h"
#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/base/object.h"

namespace {

class Animal : public CObject {
  DECLARE_DYNCREATE(Animal)
};
class Mammal : public Animal {
  DECLARE_DYNCREATE(Mammal)
};
class Dog : public Mammal {
  DECLARE_DYNCREATE(Dog)
 public:
  int legs = 4;
};
// Declared dynamic without create: it has class information but no way to make an object from it,
// so CreateObject gives null.
class Stone : public CObject {
  DECLARE_DYNAMIC(Stone)
};

// The second name must be the class's real base, since IsDerivedFrom follows these links and not
// the C++ declaration.
IMPLEMENT_DYNCREATE(Animal, CObject)
IMPLEMENT_DYNCREATE(Mammal, Animal)
IMPLEMENT_DYNCREATE(Dog, Mammal)
IMPLEMENT_DYNAMIC(Stone, CObject)

TEST(RuntimeClass, DerivationOverThreeLevels) {
  EXPECT_TRUE(RUNTIME_CLASS(Dog)->IsDerivedFrom(RUNTIME_CLASS(Mammal)));
  EXPECT_TRUE(RUNTIME_CLASS(Dog)->IsDerivedFrom(RUNTIME_CLASS(Animal)));
  EXPECT_TRUE(RUNTIME_CLASS(Dog)->IsDerivedFrom(RUNTIME_CLASS(CObject)));
  // A class counts as derived from itself.
  EXPECT_TRUE(RUNTIME_CLASS(Dog)->IsDerivedFrom(RUNTIME_CLASS(Dog)));
  EXPECT_FALSE(RUNTIME_CLASS(Animal)->IsDerivedFrom(RUNTIME_CLASS(Dog)));
  EXPECT_FALSE(RUNTIME_CLASS(Dog)->IsDerivedFrom(RUNTIME_CLASS(Stone)));
  EXPECT_FALSE(RUNTIME_CLASS(Dog)->IsDerivedFrom(nullptr));
  EXPECT_STREQ(RUNTIME_CLASS(Mammal)->m_lpszClassName, "Mammal");
  EXPECT_EQ(RUNTIME_CLASS(Dog)->m_nObjectSize, static_cast<int>(sizeof(Dog)));
}

TEST(RuntimeClass, CreateObjectMakesTheMostDerivedClass) {
  CObject* made = RUNTIME_CLASS(Dog)->CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(Animal)));
  EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(Dog));
  EXPECT_EQ(static_cast<Dog*>(made)->legs, 4);
  // The caller owns what CreateObject returns.
  delete made;
  EXPECT_EQ(RUNTIME_CLASS(Stone)->CreateObject(), nullptr);
  Stone stone;
  EXPECT_FALSE(stone.IsKindOf(RUNTIME_CLASS(Animal)));
}

TEST(CString, FormatCaseAndCompare) {
  CString s;
  s.Format("%d-%s-%.2f", 42, "x", 1.5);
  EXPECT_EQ(s, "42-x-1.50");
  CString mixed("Grüße abc");
  mixed.MakeUpper();
  EXPECT_EQ(mixed, "GRüßE ABC");  // bytes that are not ASCII are left alone
  EXPECT_LT(CString("abc").Compare("abd"), 0);
  EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
  EXPECT_GT(CString("b").CompareNoCase("A"), 0);
  CString joined = CString("a") + "b" + 'c' + CString("d");
  EXPECT_EQ(joined, "abcd");
  EXPECT_EQ(joined.Mid(1, 2), "bc");
  // Out-of-range arguments are clamped: a start past the end or a negative count gives an empty
  // string, and too large a count gives the whole string.
  EXPECT_EQ(joined.Mid(10), "");
  EXPECT_EQ(joined.Left(-3), "");
  EXPECT_EQ(joined.Right(99), "abcd");
  EXPECT_EQ(joined.GetAt(99), '\0');
}

TEST(CString, BufferAndStringTable) {
  CString s;
  char* buffer = s.GetBuffer(16);
  // GetBuffer(16) leaves room for 16 characters and the terminator, hence 17.
  std::snprintf(buffer, 17, "hello");
  // Without a length, ReleaseBuffer measures up to the terminator, so the length becomes 5.
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), 5);
  static const StringTableEntry table[] = {{900, "Nine hundred"}};
  RegisterStringTable(table, 1);
  CString loaded;
  EXPECT_TRUE(loaded.LoadString(900));
  EXPECT_EQ(loaded, "Nine hundred");
  EXPECT_FALSE(loaded.LoadString(901));
  // A failed load also clears the text loaded before.
  EXPECT_TRUE(loaded.IsEmpty());
  char small[5];
  // Five bytes hold four characters and the terminator, so the text is cut to "Nine" and the count
  // leaves the terminator out.
  EXPECT_EQ(LoadString(nullptr, 900, small, sizeof small), 4);
  EXPECT_STREQ(small, "Nine");
}

TEST(Geometry, RectanglesAndColours) {
  CRect r(10, 10, 20, 30);
  EXPECT_EQ(r.Width(), 10);
  EXPECT_EQ(r.Height(), 20);
  EXPECT_TRUE(r.PtInRect(CPoint(10, 10)));
  // The right edge is outside the rectangle, so x = 20 misses while the left edge, x = 10, hits.
  EXPECT_FALSE(r.PtInRect(CPoint(20, 10)));
  CRect i;
  EXPECT_FALSE(i.IntersectRect(r, CRect(30, 30, 40, 40)));
  EXPECT_TRUE(i.IsRectNull());
  EXPECT_TRUE(i.UnionRect(r, CRect(0, 0, 5, 5)));
  // The smallest left and top (0, 0) and the largest right and bottom (20, 30) of the two.
  EXPECT_EQ(i, CRect(0, 0, 20, 30));
  COLORREF c = RGB(1, 2, 3);
  // Red is in the low byte: 1 + (2 << 8) + (3 << 16) = 0x030201.
  EXPECT_EQ(c, 0x030201u);
  EXPECT_EQ(GetRValue(c), 1);
  EXPECT_EQ(GetGValue(c), 2);
  EXPECT_EQ(GetBValue(c), 3);
}

TEST(InvariantCheck, ABrokenInvariantStopsTheProgramSayingWhatWentWrong) {
  if (!ZELMOR_ASSERTS_ON) GTEST_SKIP() << "invariant checks are off in a release build";
  ZELMOR_ASSERT(2 + 2 == 4, "kept invariants pass silently");
  // The death test runs the statement in a child process and matches the message against its error
  // output.
  EXPECT_DEATH(ZELMOR_ASSERT(2 + 2 == 5, "the sum is off"), "internal invariant broken: the sum is off");
}

}  // namespace

// CString's searching and editing members, one table each, over the byte indices the class
// documents (-1 for no match, clamped indices, untouched text for a null argument).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/base/cstring.h"

namespace {

// One row of the search table. The member is called on a const CString, so a row can only use
// members that leave the text alone.
struct SearchCase {
  const char* what;
  const char* text;
  // Wraps the call with its arguments, so overloads taking a char, a text or a start index fit one
  // table.
  std::function<int(const CString&)> search;
  int expected;
};

TEST(CStringSearch, AnswersTheByteIndexOfTheMatchOrMinusOne) {
  // A start index is where the search begins, but the answer still counts from the start of the
  // text: from 2 in "a,b,c" the comma is at 3. A start equal to the length finds only the empty
  // text, and a negative start finds nothing. Indices count bytes, so the two-byte letter in the
  // UTF-8 row puts " bar" at 5, not 4. FindOneOf goes by position in the text, not in the set:
  // ";=" finds the '=' at 3 first.
  const SearchCase cases[] = {
      {"Find char", "a,b,c", [](const CString& s) { return s.Find(','); }, 1},
      {"Find char from start", "a,b,c", [](const CString& s) { return s.Find(',', 2); }, 3},
      {"Find char at start", "a,b,c", [](const CString& s) { return s.Find('a', 0); }, 0},
      {"Find char missing", "a,b,c", [](const CString& s) { return s.Find(';'); }, -1},
      {"Find char start past end", "abc", [](const CString& s) { return s.Find('c', 3); }, -1},
      {"Find char negative start", "abc", [](const CString& s) { return s.Find('a', -1); }, -1},
      {"Find char in empty", "", [](const CString& s) { return s.Find('a'); }, -1},
      {"Find text", "one two two", [](const CString& s) { return s.Find("two"); }, 4},
      {"Find text from start", "one two two", [](const CString& s) { return s.Find("two", 5); }, 8},
      {"Find text missing", "one two", [](const CString& s) { return s.Find("three"); }, -1},
      {"Find empty text", "abc", [](const CString& s) { return s.Find(""); }, 0},
      {"Find empty text at end", "abc", [](const CString& s) { return s.Find("", 3); }, 3},
      {"Find text start past end", "abc", [](const CString& s) { return s.Find("c", 4); }, -1},
      {"Find null text", "abc", [](const CString& s) { return s.Find(static_cast<const char*>(nullptr)); }, -1},
      {"Find UTF-8 text", "caf\xc3\xa9 bar", [](const CString& s) { return s.Find(" bar"); }, 5},
      {"ReverseFind", "a/b/c", [](const CString& s) { return s.ReverseFind('/'); }, 3},
      {"ReverseFind missing", "abc", [](const CString& s) { return s.ReverseFind('/'); }, -1},
      {"ReverseFind first byte", "/abc", [](const CString& s) { return s.ReverseFind('/'); }, 0},
      {"FindOneOf", "key=value;", [](const CString& s) { return s.FindOneOf(";="); }, 3},
      {"FindOneOf none", "key", [](const CString& s) { return s.FindOneOf(";="); }, -1},
      {"FindOneOf empty set", "key", [](const CString& s) { return s.FindOneOf(""); }, -1},
      {"FindOneOf null set", "key", [](const CString& s) { return s.FindOneOf(nullptr); }, -1},
  };
  // The row's name is printed on failure, since all rows share one assertion.
  for (const SearchCase& c : cases) {
    EXPECT_EQ(c.search(CString(c.text)), c.expected) << c.what;
  }
}

// One row of the editing table. The lambda changes the string in place, and both its answer and
// the text left behind are compared.
struct EditCase {
  const char* what;
  const char* text;
  std::function<int(CString&)> edit;  // answers what the member answers (or 0)
  const char* expected_text;
  int expected_result;
};

TEST(CStringEdit, ChangesTheTextAndAnswersWhatTheMemberDocuments) {
  // Replace answers the number of replacements and does not search what it has put in, so "aa"
  // with "a" to "aa" ends at four letters after two. Insert and Delete answer the resulting length
  // even when nothing changes. Insert clamps its index (-4 becomes 0, 10 becomes the end), while
  // Delete clamps only the count and ignores a negative index. The Trim and Make members answer
  // the string itself, so those rows take its length. MakeLower leaves the two non-ASCII bytes as
  // they are.
  const EditCase cases[] = {
      {"Replace text", "a-b-c", [](CString& s) { return s.Replace("-", "+"); }, "a+b+c", 2},
      {"Replace text longer", "a.b", [](CString& s) { return s.Replace(".", "..."); }, "a...b", 1},
      {"Replace text shorter", "a--b--c", [](CString& s) { return s.Replace("--", ""); }, "abc", 2},
      {"Replace text that contains the old", "aa", [](CString& s) { return s.Replace("a", "aa"); }, "aaaa", 2},
      {"Replace text missing", "abc", [](CString& s) { return s.Replace("x", "y"); }, "abc", 0},
      {"Replace empty old", "abc", [](CString& s) { return s.Replace("", "y"); }, "abc", 0},
      {"Replace null old", "abc", [](CString& s) { return s.Replace(nullptr, "y"); }, "abc", 0},
      {"Replace with null", "a-b", [](CString& s) { return s.Replace("-", nullptr); }, "ab", 1},
      {"Replace char", "a b c", [](CString& s) { return s.Replace(' ', '_'); }, "a_b_c", 2},
      {"Replace char missing", "abc", [](CString& s) { return s.Replace('x', '_'); }, "abc", 0},
      {"Insert in the middle", "ac", [](CString& s) { return s.Insert(1, "b"); }, "abc", 3},
      {"Insert past the end appends", "ab", [](CString& s) { return s.Insert(10, "c"); }, "abc", 3},
      {"Insert before the start prepends", "bc", [](CString& s) { return s.Insert(-4, "a"); }, "abc", 3},
      {"Insert null", "abc", [](CString& s) { return s.Insert(1, nullptr); }, "abc", 3},
      {"Delete one", "abxc", [](CString& s) { return s.Delete(2); }, "abc", 3},
      {"Delete several", "a123b", [](CString& s) { return s.Delete(1, 3); }, "ab", 2},
      {"Delete past the end", "abcdef", [](CString& s) { return s.Delete(3, 99); }, "abc", 3},
      {"Delete outside", "abc", [](CString& s) { return s.Delete(3, 1); }, "abc", 3},
      {"Delete negative index", "abc", [](CString& s) { return s.Delete(-1, 2); }, "abc", 3},
      {"Delete nothing", "abc", [](CString& s) { return s.Delete(0, 0); }, "abc", 3},
      {"Trim", " \t both \r\n", [](CString& s) { return s.Trim().GetLength(); }, "both", 4},
      {"TrimLeft", "  left  ", [](CString& s) { return s.TrimLeft().GetLength(); }, "left  ", 6},
      {"TrimRight", "  right  ", [](CString& s) { return s.TrimRight().GetLength(); }, "  right", 7},
      {"TrimLeft char", "00120", [](CString& s) { return s.TrimLeft('0').GetLength(); }, "120", 3},
      {"TrimRight char", "1.500", [](CString& s) { return s.TrimRight('0').GetLength(); }, "1.5", 3},
      {"TrimRight char all", "000", [](CString& s) { return s.TrimRight('0').GetLength(); }, "", 0},
      {"Trim only spaces", "   ", [](CString& s) { return s.Trim().GetLength(); }, "", 0},
      {"MakeLower", "MiXeD 1\xc3\x89", [](CString& s) { return s.MakeLower().GetLength(); }, "mixed 1\xc3\x89", 9},
      {"MakeUpper", "MiXeD", [](CString& s) { return s.MakeUpper().GetLength(); }, "MIXED", 5},
      {"MakeReverse", "abc", [](CString& s) { return s.MakeReverse().GetLength(); }, "cba", 3},
      {"MakeReverse empty", "", [](CString& s) { return s.MakeReverse().GetLength(); }, "", 0},
      {"AppendFormat", "n=",
       [](CString& s) {
         // Adds to the "n=" already there, unlike FormatV, which replaces the text.
         s.AppendFormat("%d/%s", 7, "x");
         return 0;
       },
       "n=7/x", 0},
      {"AppendFormat to empty", "",
       [](CString& s) {
         s.AppendFormat("%03d", 5);
         return 0;
       },
       "005", 0},
      {"Left", "abcdef",
       [](CString& s) {
         // Left, Right and Mid answer a new string, so the result is assigned back for the text
         // check to see it.
         s = s.Left(2);
         return 0;
       },
       "ab", 0},
      {"Left past the end", "ab",
       [](CString& s) {
         // A count beyond the length gives the whole text.
         s = s.Left(5);
         return 0;
       },
       "ab", 0},
      {"Right", "abcdef",
       [](CString& s) {
         s = s.Right(2);
         return 0;
       },
       "ef", 0},
      {"Right negative", "abc",
       [](CString& s) {
         // A negative count is taken as zero.
         s = s.Right(-1);
         return 0;
       },
       "", 0},
      {"Mid from", "abcdef",
       [](CString& s) {
         // Without a count Mid runs to the end: bytes 4 and 5 of six.
         s = s.Mid(4);
         return 0;
       },
       "ef", 0},
      {"Mid from and count", "abcdef",
       [](CString& s) {
         // The second argument is a count, not an end index: three bytes from 1 are "bcd".
         s = s.Mid(1, 3);
         return 0;
       },
       "bcd", 0},
      {"Mid past the end", "abc",
       [](CString& s) {
         // A start beyond the end gives an empty string even though a count is asked for.
         s = s.Mid(5, 2);
         return 0;
       },
       "", 0},
  };
  for (const EditCase& c : cases) {
    CString s(c.text);
    // This call performs the edit, so it must come before the check of the text.
    EXPECT_EQ(c.edit(s), c.expected_result) << c.what;
    EXPECT_EQ(s.str(), c.expected_text) << c.what;
  }
}

// FormatV takes a va_list, which only a variadic function can build, hence this helper. The
// arguments must match the format, as with printf.
CString formatted(const char* format, ...) {
  // Starts with a text so that a FormatV that appended, or did nothing, would show in the result.
  CString out("old text");
  va_list args;
  va_start(args, format);
  out.FormatV(format, args);
  va_end(args);
  return out;
}

TEST(CStringEdit, FormatVReplacesTheTextWithTheFormattedArguments) {
  EXPECT_EQ(formatted("%s=%d", "width", 120).str(), "width=120");
  // A long result must not be cut short. The temporary std::string lives until the end of the full
  // expression, so its c_str() is valid during the call.
  EXPECT_EQ(formatted("%s", std::string(300, 'x').c_str()).GetLength(), 300);
  // An empty format still replaces the text: "old text" becomes "".
  EXPECT_EQ(formatted("").str(), "");
}

}  // namespace

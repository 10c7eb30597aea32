// CEdit's members against a real edit in the headless host: each row starts from a fresh
// field holding "hello world", acts through the object, and reads back what a user would see
// (the text, the selection, the clipboard) and what the member answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/classlib/edit.h"
#include "platform/host/headless/headless_host.h"

namespace {

// The class uses DefWindowProc alone, so the parent does nothing of its own with the edit's
// notifications and cannot affect a row's outcome.
HWND plain_parent() {
  WNDCLASS wc{};
  wc.lpfnWndProc = &DefWindowProc;
  wc.lpszClassName = "EditMembersParent";
  RegisterClass(&wc);
  return CreateWindowEx(0, "EditMembersParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr, nullptr,
                        nullptr);
}

// What is compared after each row. The clipboard is checked even where the member should not touch
// it, and then still holds "before".
struct Outcome {
  std::string text;
  std::string clipboard;
  int answer;
};

struct EditCase {
  const char* what;
  // A std::function rather than a plain pointer, because some rows capture the host to type or to
  // set the clipboard.
  std::function<int(CEdit&)> act;  // answers what the member answered (0 for void members)
  Outcome expected;
};

std::string text_of(CEdit& edit) {
  CString s;
  edit.GetWindowText(s);
  return s.str();
}

// The pixels of the edit's text area, once painting is done.
std::vector<COLORREF> picture(zelmor::HeadlessHost& host, CEdit& edit) {
  // Lets pending painting finish first. Otherwise the pixels could still show the state before the
  // last change.
  host.pump();
  std::vector<COLORREF> out;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 120; ++x) out.push_back(host.pixel(edit.m_hWnd, {x, y}));
  }
  return out;
}

// Types through the edit as a user would, so that read-only and the limit apply.
void type(zelmor::HeadlessHost& host, CEdit& edit, const std::string& text) {
  // Typed keys go to the window with the focus, and each row has a new edit, so the focus is set
  // every time.
  edit.SetFocus();
  host.type(text).pump();
}

TEST(EditMembers, EachMemberDoesWhatItsMessageDoes) {
  zelmor::HeadlessSession session;
  HWND parent = plain_parent();
  zelmor::HeadlessHost& host = session.host();
  const EditCase cases[] = {
      {"Copy copies the selection",
       [](CEdit& e) {
         e.SetSel(0, 5);
         e.Copy();
         return 0;
       },
       {"hello world", "hello", 0}},
      {"Copy of no selection keeps the clipboard",
       [](CEdit& e) {
         // Start and end are equal, so this is a caret and not a selection.
         e.SetSel(3, 3);
         e.Copy();
         return 0;
       },
       {"hello world", "before", 0}},
      {"Cut moves the selection to the clipboard",
       [](CEdit& e) {
         // Positions 5 to 11 include the blank, so the clipboard receives " world" and "hello" is
         // left without a trailing space.
         e.SetSel(5, 11);
         e.Cut();
         return 0;
       },
       {"hello", " world", 0}},
      {"Paste replaces the selection with the clipboard's first line",
       [&](CEdit& e) {
         // Only "there" goes into the single-line field, while the clipboard keeps both lines.
         host.set_clipboard_text("there\nsecond");
         e.SetSel(6, 11);
         e.Paste();
         return 0;
       },
       {"hello there", "there\nsecond", 0}},
      {"Clear deletes the selection and leaves the clipboard",
       [](CEdit& e) {
         e.SetSel(0, 6);
         e.Clear();
         return 0;
       },
       {"world", "before", 0}},
      {"SetSel with a packed selection, GetSel packed",
       [](CEdit& e) {
         // The packed form holds the start in the low word and the end in the high word, here 2
         // and 4.
         e.SetSel(static_cast<DWORD>(MAKELONG(2, 4)));
         return static_cast<int>(e.GetSel());
       },
       {"hello world", "before", MAKELONG(2, 4)}},
      {"SetSel packed (0, -1) selects all",
       [](CEdit& e) {
         // 0xFFFF is -1 as a 16-bit end. GetSel then answers the real end, 11, the length of
         // "hello world".
         e.SetSel(static_cast<DWORD>(MAKELONG(0, 0xFFFF)));
         return static_cast<int>(e.GetSel());
       },
       {"hello world", "before", MAKELONG(0, 11)}},
      {"SetReadOnly refuses cut, clear and paste",
       [](CEdit& e) {
         BOOL answer = e.SetReadOnly();
         // Gives Cut and Clear something to remove, so the unchanged text shows a refusal and not
         // merely an empty selection.
         e.SetSel(0, 5);
         e.Cut();
         e.Clear();
         e.Paste();
         return answer;
       },
       {"hello world", "before", TRUE}},
      {"SetReadOnly refuses typing, and FALSE allows it again",
       [&](CEdit& e) {
         e.SetReadOnly();
         e.SetSel(11, 11);
         type(host, e, "!");
         // "!" was typed while read-only and is dropped. "?" comes after the flag is lifted and
         // lands at the end.
         e.SetReadOnly(FALSE);
         type(host, e, "?");
         return static_cast<int>((e.GetStyle() & ES_READONLY) != 0);
       },
       {"hello world?", "before", 0}},
      {"LimitText stops typing at the limit",
       [&](CEdit& e) {
         // The text has 11 characters, so one more fits: "a" is taken, "b" and "c" are refused.
         e.LimitText(12);
         e.SetSel(11, 11);
         type(host, e, "abc");
         return static_cast<int>(e.GetLimitText());
       },
       {"hello worlda", "before", 12}},
      {"LimitText(0) lifts the limit",
       [&](CEdit& e) {
         // A limit below the present length does not shorten the text. It would only stop typing,
         // which the next call allows again.
         e.LimitText(3);
         e.LimitText(0);
         e.SetSel(11, 11);
         type(host, e, "!!");
         return e.LineLength();
       },
       {"hello world!!", "before", 13}},
      {"GetModify after typing, SetModify(FALSE) clears it",
       [&](CEdit& e) {
         int before = e.GetModify();
         type(host, e, "x");
         int after = e.GetModify();
         e.SetModify(FALSE);
         // Packs three flags into one number: 0 before typing, 1 after and 0 once cleared give 0 *
         // 100 + 1 * 10 + 0 = 10.
         return before * 100 + after * 10 + e.GetModify();
       },
       {"xhello world", "before", 10}},
      {"SetModify marks the text changed",
       [](CEdit& e) {
         e.SetModify();
         return e.GetModify();
       },
       {"hello world", "before", TRUE}},
      {"SetPasswordChar hides the text, GetPasswordChar answers it, 0 shows it again",
       [&](CEdit& e) {
         std::vector<COLORREF> plain = picture(host, e);
         e.SetPasswordChar('*');
         std::vector<COLORREF> hidden = picture(host, e);
         int answer = e.GetPasswordChar();
         e.SetPasswordChar(0);
         // Answers the character only if the picture changed while hidden and came back the same
         // afterwards. Otherwise -1 fails the row.
         return hidden != plain && picture(host, e) == plain ? answer : -1;
       },
       {"hello world", "before", '*'}},
      {"a password field copies nothing, given the style or a password character",
       [](CEdit& e) {
         // The style and the password character are tried one after the other, each with all the
         // text selected. Had either let a copy through, the last Copy would cover it on the
         // clipboard, but a successful Cut would show in the text.
         e.ModifyStyle(0, ES_PASSWORD);
         e.SetSel(0, -1);
         e.Copy();
         e.Cut();
         e.ModifyStyle(ES_PASSWORD, 0);
         e.SetPasswordChar('*');
         e.Copy();
         e.SetPasswordChar(0);  // an ordinary field again
         e.SetSel(0, 5);
         e.Copy();
         return 0;
       },
       {"hello world", "hello", 0}},
      {"GetLineCount of a single-line edit", [](CEdit& e) { return e.GetLineCount(); }, {"hello world", "before", 1}},
      {"LineLength of line 0", [](CEdit& e) { return e.LineLength(0); }, {"hello world", "before", 11}},
      {"LineLength(-1) counts what is not selected",
       [](CEdit& e) {
         e.SetSel(0, 6);
         // Of 11 characters 6 are selected, which leaves 5.
         return e.LineLength(-1);
       },
       {"hello world", "before", 5}},
      {"GetLine copies at most max bytes",
       [](CEdit& e) {
         char buffer[8] = "";
         int n = e.GetLine(0, buffer, 5);
         // The string is built from the count because GetLine, like EM_GETLINE, adds no
         // terminating null.
         return std::string(buffer, static_cast<size_t>(n)) == "hello" ? n : -1;
       },
       {"hello world", "before", 5}},
      {"GetLine of a line that is not there",
       [](CEdit& e) {
         char b[16];
         return e.GetLine(1, b, 16);
       },
       {"hello world", "before", 0}},
      {"GetLine with no room for the size word",
       [](CEdit& e) {
         char b[1];
         // EM_GETLINE takes the buffer's size from its first word, which needs two bytes. One byte
         // cannot hold it, so nothing is copied.
         return e.GetLine(0, b, 1);
       },
       {"hello world", "before", 0}},
  };
  for (const EditCase& c : cases) {
    CEdit edit;
    ASSERT_TRUE(
        edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 290, 34), CWnd::FromHandle(parent), 1))
        << c.what;
    // Text and clipboard are reset for each row before it acts. Setting the text this way leaves
    // the modified flag clear, as the GetModify row expects.
    edit.SetWindowText("hello world");
    host.set_clipboard_text("before");
    int answer = c.act(edit);
    EXPECT_EQ(text_of(edit), c.expected.text) << c.what;
    EXPECT_EQ(host.clipboard_text(), c.expected.clipboard) << c.what;
    EXPECT_EQ(answer, c.expected.answer) << c.what;
    // Removes this row's edit, so the next one is created in the same place with the same id and
    // no sibling left over.
    edit.DestroyWindow();
  }
}

}  // namespace

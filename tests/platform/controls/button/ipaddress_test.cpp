#include "platform/controls/ipaddress.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/controls/edit.h"
#include "platform/host/headless/headless_host.h"
#include "tests/support/parent_window.h"

namespace {

using support::Notice;
using support::ParentWindow;
using support::text_of;

constexpr int kIpId = 106;

// Stands in for a subclass of the control's window, as the options list's IP editor is: it
// records what reaches the control's window and can leave or destroy it the way the editor
// does.
struct Spy {
  WNDPROC next = nullptr;
  std::vector<std::pair<UINT, WPARAM>> got;  // WM_KILLFOCUS, WM_CHAR, WM_KEYDOWN, WM_GETDLGCODE
  HWND tab_goes_to = nullptr;                // a Tab character moves the focus there
  bool destroy_on_leave = false;             // WM_KILLFOCUS naming a window outside destroys the control

  std::vector<WPARAM> of(UINT message) const {
    std::vector<WPARAM> out;
    for (const auto& [m, w] : got) {
      if (m == message) out.push_back(w);
    }
    return out;
  }
};
Spy g_spy;

LRESULT spy_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_KILLFOCUS: {
      g_spy.got.emplace_back(message, wparam);
      auto to = reinterpret_cast<HWND>(wparam);
      if (g_spy.destroy_on_leave && !IsChild(hwnd, to)) {
        DestroyWindow(hwnd);
        return 0;
      }
      break;
    }
    case WM_GETDLGCODE:
      g_spy.got.emplace_back(message, wparam);
      return CallWindowProc(g_spy.next, hwnd, message, wparam, lparam) | DLGC_WANTTAB;
    case WM_CHAR:
      g_spy.got.emplace_back(message, wparam);
      if (wparam == '\t' && g_spy.tab_goes_to) {
        SetFocus(g_spy.tab_goes_to);
        return 0;
      }
      break;
    case WM_KEYDOWN: g_spy.got.emplace_back(message, wparam); break;
    default: break;
  }
  return CallWindowProc(g_spy.next, hwnd, message, wparam, lparam);
}

class IpAddressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zelmor::register_ipaddress_class();
    parent = std::make_unique<ParentWindow>();
    ip = parent->child(WC_IPADDRESS, "", 0, {10, 10, 160, 32}, kIpId);
    outside = parent->child("Edit", "", 0, {10, 60, 110, 80}, 5, WS_EX_CLIENTEDGE);
    HWND f = GetWindow(ip, GW_CHILD);
    for (HWND& field : fields) {
      field = f;
      f = GetWindow(f, GW_HWNDNEXT);
    }
    g_spy = Spy{};
    g_spy.next = reinterpret_cast<WNDPROC>(SetWindowLongPtr(ip, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(spy_proc)));
  }
  DWORD address(int* filled = nullptr) const {
    DWORD a = 0xDEADBEEF;
    int n = static_cast<int>(SendMessage(ip, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&a)));
    if (filled) *filled = n;
    return a;
  }
  int focused_field() const {
    for (int i = 0; i < 4; ++i) {
      if (GetFocus() == fields[i]) return i;
    }
    return -1;
  }
  std::pair<DWORD, DWORD> selection(HWND field) const {
    DWORD start = 0, end = 0;
    SendMessage(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }

  zelmor::HeadlessSession session;
  std::unique_ptr<ParentWindow> parent;
  HWND ip = nullptr;
  HWND outside = nullptr;
  HWND fields[4] = {};
};

TEST_F(IpAddressTest, TypedAddresses) {
  struct Case {
    const char* typed;
    DWORD address;
    int filled;
    const char* first_field;  // as shown afterwards
  };
  const Case cases[] = {
      {"192.168.1.1", 0xC0A80101, 4, "192"}, {"10.0.255.7", 0x0A00FF07, 4, "10"},  {"1 2 3 4", 0x01020304, 4, "1"},
      {"1.2.3", 0x01020300, 3, "1"},         {"192.168..1", 0xC0A80100, 3, "192"},  // a dot in a field just entered is
                                                                                    // not a move
      {"300.1.1.1", 0xFF010101, 4, "255"},  // brought within range when it lost the focus
      {"1a2.3", 0x0C030000, 2, "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SendMessage(ip, IPM_CLEARADDRESS, 0, 0);
    SetFocus(ip);
    session->type(c.typed).pump();
    int filled = 0;
    EXPECT_EQ(address(&filled), c.address);
    EXPECT_EQ(filled, c.filled);
    EXPECT_EQ(text_of(fields[0]), c.first_field);
  }
}

// Typing into the control as the options list opens it, every field showing a number, and
// into a blank one. In the typed text '\b' stands for the Backspace key.
TEST_F(IpAddressTest, TypedAddressesFromAShownOrABlankAddress) {
  struct Case {
    const char* typed;
    DWORD address;
    DWORD from_blank;  // from the blank start, where an empty field stays blank
    int filled;        // from the blank start
  };
  const Case cases[] = {
      {"192.168.1.20", 0xC0A80114, 0xC0A80114, 4},     // the dot after an automatic move is not typed twice
      {"1.22.3.44", 0x0116032C, 0x0116032C, 4},        // one- and two-digit fields move only on the dot
      {"010.001.000.255", 0x0A0100FF, 0x0A0100FF, 4},  // leading zeros make three digits too
      {"07.7.0.1", 0x07070001, 0x07070001, 4},
      {"256.300.999.1", 0xFFFFFF01, 0xFFFFFF01, 4},       // brought within range
      {"1921.2.3", 0xC0010203, 0xC0010203, 4},            // a digit after the move goes into the next field
      {"192..5", 0xC0000500, 0xC0050000, 2},              // a second dot moves on past a number, not a blank
      {"192\b\b8.1.1.1", 0xC6010101, 0xC6010101, 4},      // Backspace right after the move goes back
      {"12.34\b\b\b5.6.7.8", 0x7D060708, 0x7D060708, 4},  // Backspace at a field's start goes back
  };
  for (bool blank : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.typed) + (blank ? " into a blank address" : " over 0.0.0.0"));
      if (blank) SendMessage(ip, IPM_CLEARADDRESS, 0, 0);
      else SendMessage(ip, IPM_SETADDRESS, 0, 0);
      SetFocus(ip);
      for (const char* at = c.typed; *at; ++at) {
        if (*at == '\b') session->key(VK_BACK);
        else session->type(std::string(1, *at));
      }
      session->pump();
      int filled = 0;
      EXPECT_EQ(address(&filled), blank ? c.from_blank : c.address);
      EXPECT_EQ(filled, blank ? c.filled : 4);
      SetFocus(outside);
    }
  }
}

TEST_F(IpAddressTest, PastingAnAddressFillsTheFields) {
  struct Case {
    const char* clipboard;
    int field;  // the field that has the focus, its text selected
    DWORD address;
    int focused;  // afterwards
  };
  const Case cases[] = {
      {"192.168.1.20", 0, 0xC0A80114, 3},
      {" 10.0.0.1\n", 2, 0x0A000001, 3},  // a whole address starts at the first field
      {"300.1.1.1", 0, 0xFF010101, 3},
      {"1.2", 1, 0x05010208, 2},  // part of one is typed from the focused field on
      {"42", 3, 0x0506072A, 3},
      {"a.b.c.d", 0, 0x05060708, 0},    // not digits and dots: nothing
      {"1.2.3.4.5", 0, 0x0102032D, 3},  // typed: the last field takes what is left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clipboard);
    SendMessage(ip, IPM_SETADDRESS, 0, MAKEIPADDRESS(5, 6, 7, 8));
    SendMessage(ip, IPM_SETFOCUS, static_cast<WPARAM>(c.field), 0);
    parent->notices.clear();
    zelmor::set_clipboard_text(c.clipboard);
    session->key('V', zelmor::kCtrl).pump();
    EXPECT_EQ(address(), c.address);
    EXPECT_EQ(focused_field(), c.focused);
    SetFocus(outside);
  }
  // Shift+Insert and WM_PASTE paste the same way; the parent hears of each changed field.
  SendMessage(ip, IPM_SETADDRESS, 0, MAKEIPADDRESS(5, 6, 7, 8));
  SendMessage(ip, IPM_SETFOCUS, 0, 0);
  parent->notices.clear();
  zelmor::set_clipboard_text("5.60.70.80");
  session->key(VK_INSERT, zelmor::kShift).pump();
  EXPECT_EQ(address(), 0x053C4650u);
  session->click(outside, {5, 5}).pump();
  std::vector<std::pair<int, int>> changed;
  for (const Notice& n : parent->of(WM_NOTIFY, IPN_FIELDCHANGED)) changed.emplace_back(n.first, n.second);
  EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{1, 60}, {2, 70}, {3, 80}}));
  zelmor::set_clipboard_text("9.9.9.9");
  SendMessage(fields[1], WM_PASTE, 0, 0);
  EXPECT_EQ(address(), 0x09090909u);
}

TEST_F(IpAddressTest, SetAddressAndClear) {
  SendMessage(ip, IPM_SETADDRESS, 0, 0);
  for (HWND f : fields) EXPECT_EQ(text_of(f), "0");
  int filled = 0;
  EXPECT_EQ(address(&filled), 0u);
  EXPECT_EQ(filled, 4);
  EXPECT_FALSE(SendMessage(ip, IPM_ISBLANK, 0, 0));
  SendMessage(ip, IPM_SETADDRESS, 0, MAKEIPADDRESS(1, 22, 255, 0));
  EXPECT_EQ(text_of(fields[1]), "22");
  EXPECT_EQ(address(), 0x0116FF00u);
  SendMessage(ip, IPM_CLEARADDRESS, 0, 0);
  for (HWND f : fields) EXPECT_EQ(text_of(f), "");
  EXPECT_EQ(address(&filled), 0u);
  EXPECT_EQ(filled, 0);
  EXPECT_TRUE(SendMessage(ip, IPM_ISBLANK, 0, 0));
  EXPECT_TRUE(parent->of(WM_COMMAND, EN_CHANGE).empty());
  EXPECT_TRUE(parent->of(WM_NOTIFY).empty());
}

TEST_F(IpAddressTest, TheControlLosesTheFocusOnlyWhenAllFieldsDo) {
  SetFocus(ip);
  EXPECT_EQ(focused_field(), 0);
  // Handing the focus on to the first field is a loss to the control's own child.
  ASSERT_EQ(g_spy.of(WM_KILLFOCUS).size(), 1u);
  EXPECT_EQ(reinterpret_cast<HWND>(g_spy.of(WM_KILLFOCUS)[0]), fields[0]);
  g_spy.got.clear();

  session->type("1.2").key(VK_LEFT).key(VK_LEFT).pump();
  EXPECT_EQ(focused_field(), 0);
  session->click(fields[2], {5, 5}).pump();
  EXPECT_EQ(focused_field(), 2);
  EXPECT_TRUE(g_spy.of(WM_KILLFOCUS).empty());

  session->click(outside, {5, 5}).pump();
  ASSERT_EQ(g_spy.of(WM_KILLFOCUS).size(), 1u);
  EXPECT_EQ(reinterpret_cast<HWND>(g_spy.of(WM_KILLFOCUS)[0]), outside);

  SendMessage(ip, IPM_SETFOCUS, 3, 0);
  EXPECT_EQ(focused_field(), 3);
  g_spy.got.clear();
  SetFocus(nullptr);
  ASSERT_EQ(g_spy.of(WM_KILLFOCUS).size(), 1u);
  EXPECT_EQ(g_spy.of(WM_KILLFOCUS)[0], 0u);
}

TEST_F(IpAddressTest, TabAndDialogCodesAreTheControlsToAnswer) {
  EXPECT_EQ(SendMessage(fields[1], WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_WANTTAB);
  EXPECT_EQ(g_spy.of(WM_GETDLGCODE).size(), 1u);
  SendMessage(ip, IPM_SETFOCUS, 1, 0);
  session->key(VK_TAB).key(VK_TAB, zelmor::kShift).pump();
  EXPECT_EQ(g_spy.of(WM_CHAR), (std::vector<WPARAM>{'\t', '\t'}));
  EXPECT_EQ(g_spy.of(WM_KEYDOWN), (std::vector<WPARAM>{VK_TAB, VK_TAB}));
  EXPECT_EQ(focused_field(), 1);
  EXPECT_EQ(text_of(fields[1]), "");
}

TEST_F(IpAddressTest, KeysMoveBetweenFields) {
  SetFocus(ip);
  session->type("12.34").pump();
  EXPECT_EQ(focused_field(), 1);
  session->key(VK_LEFT).key(VK_LEFT).pump();
  EXPECT_EQ(focused_field(), 1);
  session->key(VK_LEFT).pump();
  EXPECT_EQ(focused_field(), 0);
  EXPECT_EQ(selection(fields[0]), std::make_pair(DWORD{2}, DWORD{2}));
  session->key(VK_RIGHT).pump();
  EXPECT_EQ(focused_field(), 1);
  EXPECT_EQ(selection(fields[1]), std::make_pair(DWORD{0}, DWORD{0}));
  session->key(VK_BACK).pump();
  EXPECT_EQ(focused_field(), 0);
  session->key(VK_BACK).pump();
  EXPECT_EQ(text_of(fields[0]), "1");
  EXPECT_EQ(text_of(fields[1]), "34");
}

TEST_F(IpAddressTest, Notifications) {
  SetFocus(ip);
  session->type("300").pump();
  auto changed = parent->of(WM_NOTIFY, IPN_FIELDCHANGED);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].from, ip);
  EXPECT_EQ(changed[0].first, 0);
  EXPECT_EQ(changed[0].second, 255);
  auto edits = parent->of(WM_COMMAND, EN_CHANGE);
  ASSERT_GE(edits.size(), 3u);
  EXPECT_EQ(edits[0].wparam, MAKEWPARAM(kIpId, EN_CHANGE));
  EXPECT_EQ(edits[0].from, ip);

  // The parent may put another value in the field that changed.
  parent->on_notice = [](const Notice& n) -> LRESULT {
    if (n.code == IPN_FIELDCHANGED && n.first == 1) reinterpret_cast<NMIPADDRESS*>(n.lparam)->iValue = 7;
    return 0;
  };
  session->type("9").click(outside, {5, 5}).pump();
  EXPECT_EQ(text_of(fields[1]), "7");

  // Passing through fields without changing them tells nothing.
  parent->notices.clear();
  SetFocus(ip);
  session->key(VK_RIGHT).key(VK_RIGHT).key(VK_RIGHT).click(outside, {5, 5}).pump();
  EXPECT_TRUE(parent->of(WM_NOTIFY).empty());
}

TEST_F(IpAddressTest, MayBeDestroyedWhenTheFocusLeaves) {
  struct Case {
    const char* name;
    bool by_tab;
  };
  for (const Case& c : {Case{"clicking outside", false}, Case{"Tab", true}}) {
    SCOPED_TRACE(c.name);
    if (!IsWindow(ip)) {
      ip = parent->child(WC_IPADDRESS, "", 0, {10, 10, 160, 32}, kIpId);
      g_spy.next = reinterpret_cast<WNDPROC>(SetWindowLongPtr(ip, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(spy_proc)));
    }
    g_spy.destroy_on_leave = true;
    g_spy.tab_goes_to = outside;
    SetFocus(ip);
    session->type("1.2.300");
    if (c.by_tab) session->key(VK_TAB);
    else session->click(outside, {5, 5});
    session->pump();
    EXPECT_FALSE(IsWindow(ip));
    EXPECT_EQ(GetFocus(), outside);
  }
}

}  // namespace

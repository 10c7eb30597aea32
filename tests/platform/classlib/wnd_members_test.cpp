// CWnd's members and the message map entries a program writes, against real windows: one table
// of members, one of window messages (each handler decodes its message, logs it and calls the
// CWnd handler for default processing), one of control notifications.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classlib/dc.h"
#include "platform/classlib/wnd.h"
#include "platform/controls/button.h"
#include "platform/host/headless/headless_host.h"

namespace {

// Drives a popup and its child with sent messages, simulated input and direct member calls, and
// compares the outcome with tables. Handlers of both window classes append lines to this one
// vector, so an expected list fixes the order of handling as well as the decoded arguments. The
// two message loops clear it before each case, while the member table leaves that to the case that
// reads it. Cases within a test share the same windows, so a moved, renumbered or destroyed window
// carries over to the cases after it and the table order matters.
std::vector<std::string> g_log;

void log(const std::string& line) { g_log.push_back(line); }
std::string xy(CPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// Can be called repeatedly: a second registration of the same name fails, the result is ignored
// and the name stays usable. CS_DBLCLKS is needed for WM_LBUTTONDBLCLK; without it the second
// press of a double click would arrive as another plain button down.
const char* plain_class() {
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &DefWindowProc;
  wc.lpszClassName = "WndMembersPlain";
  // Win32 takes a system colour index plus one in place of a brush handle; the offset keeps index
  // 0 apart from a null brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  RegisterClass(&wc);
  return "WndMembersPlain";
}

// Logs each message it gets through its map, then lets CWnd do the default processing.
class Logged : public CWnd {
 public:
  // The line is logged before the base call, because default processing of the close destroys the
  // window.
  afx_msg void OnClose() {
    log("close");
    CWnd::OnClose();
  }
  afx_msg void OnPaint() {
    log("paint");
    CWnd::OnPaint();
  }
  afx_msg void OnNcPaint() {
    log("ncpaint");
    CWnd::OnNcPaint();
  }
  afx_msg BOOL OnEraseBkgnd(CDC* dc) {
    log(std::string("erase ") + (dc ? "dc" : "none"));
    return CWnd::OnEraseBkgnd(dc);
  }
  afx_msg void OnMove(int x, int y) {
    log("move " + xy({x, y}));
    CWnd::OnMove(x, y);
  }
  afx_msg void OnSize(UINT type, int cx, int cy) {
    log("size " + std::to_string(type) + " " + xy({cx, cy}));
    CWnd::OnSize(type, cx, cy);
  }
  // status is 0 when the change comes from a ShowWindow call, which is what the hide and show case
  // expects.
  afx_msg void OnShowWindow(BOOL show, UINT status) {
    log("show " + std::to_string(show) + " " + std::to_string(status));
    CWnd::OnShowWindow(show, status);
  }
  afx_msg void OnEnable(BOOL enable) {
    log("enable " + std::to_string(enable));
    CWnd::OnEnable(enable);
  }
  // flags are passed on but not logged, so a case checks the key and the repeat count only.
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags) {
    log("keydown " + std::to_string(key) + " " + std::to_string(repeat));
    CWnd::OnKeyDown(key, repeat, flags);
  }
  afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags) {
    log("keyup " + std::to_string(key) + " " + std::to_string(repeat));
    CWnd::OnKeyUp(key, repeat, flags);
  }
  afx_msg void OnSysKeyDown(UINT key, UINT repeat, UINT flags) {
    log("syskeydown " + std::to_string(key));
    CWnd::OnSysKeyDown(key, repeat, flags);
  }
  afx_msg void OnSysChar(UINT key, UINT repeat, UINT flags) {
    log("syschar " + std::to_string(key));
    CWnd::OnSysChar(key, repeat, flags);
  }
  // The other window is logged as present or absent, which keeps the expected text free of handles
  // and addresses.
  afx_msg void OnSetFocus(CWnd* old) {
    log(std::string("setfocus ") + (old ? "from" : "none"));
    CWnd::OnSetFocus(old);
  }
  afx_msg void OnLButtonDown(UINT flags, CPoint p) {
    log("ldown " + xy(p));
    CWnd::OnLButtonDown(flags, p);
  }
  afx_msg void OnLButtonUp(UINT flags, CPoint p) {
    log("lup " + xy(p));
    CWnd::OnLButtonUp(flags, p);
  }
  afx_msg void OnLButtonDblClk(UINT flags, CPoint p) {
    log("ldbl " + xy(p));
    CWnd::OnLButtonDblClk(flags, p);
  }
  afx_msg void OnRButtonDown(UINT flags, CPoint p) {
    log("rdown " + xy(p));
    CWnd::OnRButtonDown(flags, p);
  }
  afx_msg void OnRButtonUp(UINT flags, CPoint p) {
    log("rup " + xy(p));
    CWnd::OnRButtonUp(flags, p);
  }
  afx_msg void OnMouseMove(UINT flags, CPoint p) {
    log("move-mouse " + xy(p));
    CWnd::OnMouseMove(flags, p);
  }
  // delta is signed, so a turn of one notch towards the user logs -120 and not 65416, the same 16
  // bits read as unsigned.
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint p) {
    log("wheel " + std::to_string(delta));
    return CWnd::OnMouseWheel(flags, delta, p);
  }
  afx_msg void OnTimer(UINT_PTR id) {
    log("timer " + std::to_string(id));
    CWnd::OnTimer(id);
  }
  afx_msg HCURSOR OnQueryDragIcon() {
    log("dragicon");
    return CWnd::OnQueryDragIcon();
  }
  afx_msg void OnSysCommand(UINT id, LPARAM lparam) {
    log("syscommand " + std::to_string(id));
    CWnd::OnSysCommand(id, lparam);
  }
  afx_msg void OnCaptureChanged(CWnd* wnd) {
    log(std::string("capturechanged ") + (wnd ? "to" : "none"));
    CWnd::OnCaptureChanged(wnd);
  }
  afx_msg void OnCancelMode() {
    log("cancelmode");
    CWnd::OnCancelMode();
  }
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized) {
    log("activate " + std::to_string(state) + " " + std::to_string(minimized));
    CWnd::OnActivate(state, other, minimized);
  }
  // "self" requires the handle in the message to be mapped back to this very object, not merely to
  // an object for the same window.
  afx_msg void OnContextMenu(CWnd* wnd, CPoint p) {
    log(std::string("contextmenu ") + (wnd == this ? "self " : "other ") + xy(p));
    CWnd::OnContextMenu(wnd, p);
  }
  // Offers the message being dispatched to the window whose handle travels in lParam. It reads
  // that message through GetCurrentMessage instead of its own parameters, so the log also proves
  // what the current message is. The answer tells the outcomes apart: the child's value if the
  // message was taken, -1 if it was taken without an answer being written, and -2 if it was not
  // taken.
  afx_msg LRESULT OnForward(WPARAM, LPARAM) {
    const MSG* now = GetCurrentMessage();
    log("forward current " + std::to_string(now->message - WM_USER) + " " + std::to_string(now->wParam));
    LRESULT answer = -1;
    BOOL taken = ReflectLastMsg(reinterpret_cast<HWND>(now->lParam), &answer);
    return taken ? answer : -2;
  }
  // Control notifications, by id.
  afx_msg void OnButtonDouble() { log("bn-double"); }
  afx_msg void OnEditKill() { log("en-kill"); }
  afx_msg void OnEditSet() { log("en-set"); }
  afx_msg void OnComboSet() { log("cbn-set"); }
  afx_msg void OnComboEdit() { log("cbn-edit"); }
  afx_msg void OnComboDrop() { log("cbn-drop"); }
  afx_msg void OnComboClose() { log("cbn-close"); }
  // Serves both map entries for id 14. It writes 5 before deciding, so a declined code also shows
  // that the value left behind by a handler answering FALSE is not used.
  afx_msg BOOL OnNotifyEx(UINT id, NMHDR* header, LRESULT* result) {
    log("notify-ex " + std::to_string(id) + " " + std::to_string(header->code));
    *result = 5;
    return header->code == 7;  // 7 is taken; any other code goes on to the next entry
  }
  DECLARE_MESSAGE_MAP()
};

// Ids 11 to 14 have no controls behind them; the cases send WM_COMMAND and WM_NOTIFY with these
// numbers straight to the window. Code 8 stands before code 7 for id 14, so a declined 8 still has
// an entry after it to be compared with.
BEGIN_MESSAGE_MAP(Logged, CWnd)
  ON_WM_CLOSE()
  ON_WM_PAINT()
  ON_WM_NCPAINT()
  ON_WM_ERASEBKGND()
  ON_WM_MOVE()
  ON_WM_SIZE()
  ON_WM_SHOWWINDOW()
  ON_WM_ENABLE()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_SYSKEYDOWN()
  ON_WM_SYSCHAR()
  ON_WM_SETFOCUS()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSEWHEEL()
  ON_WM_TIMER()
  ON_WM_QUERYDRAGICON()
  ON_WM_SYSCOMMAND()
  ON_WM_CAPTURECHANGED()
  ON_WM_CANCELMODE()
  ON_WM_ACTIVATE()
  ON_WM_CONTEXTMENU()
  ON_MESSAGE(WM_USER + 9, OnForward)
  ON_BN_DOUBLECLICKED(11, OnButtonDouble)
  ON_EN_KILLFOCUS(12, OnEditKill)
  ON_EN_SETFOCUS(12, OnEditSet)
  ON_CBN_SETFOCUS(13, OnComboSet)
  ON_CBN_EDITCHANGE(13, OnComboEdit)
  ON_CBN_DROPDOWN(13, OnComboDrop)
  ON_CBN_CLOSEUP(13, OnComboClose)
  ON_NOTIFY_EX(8, 14, OnNotifyEx)
  ON_NOTIFY_EX(7, 14, OnNotifyEx)
END_MESSAGE_MAP()

// A child that takes its own notifications back, and any message offered to it by its parent.
class Reflecting : public CWnd {
 public:
  // Runs when a WM_NOTIFY sent to the parent is handed back to the child that the header names;
  // the 9 then becomes the answer to the parent's message.
  afx_msg void OnReflected(NMHDR* header, LRESULT* result) {
    log("reflected " + std::to_string(header->code));
    *result = 9;
  }
  // Takes WM_USER + 9 and ends the matter with TRUE. Everything else has to go on to the base
  // class, so that reflected notifications still get their chance at the map entry.
  BOOL OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override {
    if (message == WM_USER + 9) {
      log("offered " + std::to_string(wparam));
      *result = 42;
      return TRUE;
    }
    return CWnd::OnChildNotify(message, wparam, lparam, result);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Reflecting, CWnd)
  ON_NOTIFY_REFLECT(21, OnReflected)
END_MESSAGE_MAP()

class WndMembers : public ::testing::Test {
 protected:
  // The log is global and outlives a test, and creating the windows fills it again, so it is
  // cleared both at the start and after the pump.
  void SetUp() override {
    g_log.clear();
    // A popup with neither border nor caption has its client origin at its window corner, here
    // 100,50 on the screen, and a client area of 400 by 300. The child at 20,30 therefore starts
    // at screen 120,80. The coordinates expected further down are derived from these numbers.
    ASSERT_TRUE(top.CreateEx(0, plain_class(), "top", WS_POPUP | WS_VISIBLE, CRect(100, 50, 500, 350), nullptr, 0));
    ASSERT_TRUE(child.Create(plain_class(), "child", WS_CHILD | WS_VISIBLE, CRect(20, 30, 120, 90), &top, 5));
    session->pump();
    g_log.clear();
  }
  // A case may already have destroyed the windows, as the close case does, so each handle is
  // tested first.
  void TearDown() override {
    if (child.m_hWnd) child.DestroyWindow();
    if (top.m_hWnd) top.DestroyWindow();
  }
  // from is the window that a notification is reflected to; with nullptr only the receiver's own
  // map is left to answer. Callers keep the returned header in a local, because its address
  // travels in lParam.
  NMHDR notify(UINT code, UINT_PTR id, HWND from) {
    NMHDR header{from, id, code};
    return header;
  }
  // Declared before the windows, so it is constructed before them and destroyed after them.
  zelmor::HeadlessSession session;
  Logged top;
  Reflecting child;
};

// act returns nothing: the log it leaves is compared as a whole, so an extra line fails a case
// just as a missing one does.
struct MessageCase {
  const char* what;
  std::function<void()> act;
  std::vector<std::string> expected;
};

// The move case leaves the popup at 110,60, and the close case destroys it, so that one has to
// stay last.
TEST_F(WndMembers, WindowMessagesReachTheirHandlersDecoded) {
  // A copy of the handle, so that the close case can still ask about the window after it is gone.
  HWND w = top.m_hWnd;
  const MessageCase cases[] = {
      {"ncpaint", [&] { ::SendMessage(w, WM_NCPAINT, 1, 0); }, {"ncpaint"}},
      {"erase",
       [&] {
         // The handler gets the handle in wParam as a CDC object, so a live one is fetched and is
         // released after the send has returned.
         HDC dc = ::GetDC(w);
         ::SendMessage(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
         ::ReleaseDC(w, dc);
       },
       {"erase dc"}},
      {"move", [&] { top.SetWindowPos(nullptr, 110, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }, {"move 110,60"}},
      {"hide and show",
       [&] {
         // The popup is visible beforehand, so both calls change its state and each brings one
         // message.
         top.ShowWindow(SW_HIDE);
         top.ShowWindow(SW_SHOW);
       },
       {"show 0 0", "show 1 0"}},
      {"enable",
       [&] {
         // Ends enabled, so that the input cases further down still reach the window.
         top.EnableWindow(FALSE);
         top.EnableWindow(TRUE);
       },
       {"enable 0", "enable 1"}},
      {"keys",
       [&] {
         // Key input goes to the window with the focus. The clear that follows drops the line
         // logged for gaining it.
         top.SetFocus();
         g_log.clear();
         session->key(VK_F5).pump();
       },
       {"keydown 116 1", "keyup 116 1"}},
      {"alt key",
       [&] {
         // 88 and 120 in the expected list are the character codes of 'X' and 'x'.
         top.SetFocus();
         g_log.clear();
         ::SendMessage(w, WM_SYSKEYDOWN, 'X', 1);
         ::SendMessage(w, WM_SYSCHAR, 'x', 1);
       },
       {"syskeydown 88", "syschar 120"}},
      {"focus from another window",
       [&] {
         // The child takes the focus first so that the popup has a window to gain it from. The
         // child logs nothing for this, which leaves one line.
         child.SetFocus();
         top.SetFocus();
       },
       {"setfocus from"}},
      {"double click",
       [&] {
         // The host moves the mouse to the point before pressing. The second press arrives as the
         // double click message, and each press has its own release.
         session->double_click(w, {3, 4}).pump();
       },
       {"move-mouse 3,4", "ldown 3,4", "lup 3,4", "ldbl 3,4", "lup 3,4"}},
      {"right click",
       [&] {
         session->right_click(w, {7, 8}).pump();
       },
       {"move-mouse 7,8", "rdown 7,8", "rup 7,8"}},
      {"context menu",
       [&] { ::SendMessage(w, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(w), MAKELPARAM(110, 62)); },
       {"contextmenu self 110,62"}},
      {"wheel", [&] { session->wheel(w, -120).pump(); }, {"move-mouse 200,150", "wheel -120"}},
      {"timer",
       [&] {
         // Advancing by exactly the period of 10 makes the timer due once, and killing it keeps it
         // out of the later cases.
         top.SetTimer(3, 10, nullptr);
         session->advance(10).pump();
         top.KillTimer(3);
       },
       {"timer 3"}},
      {"drag icon", [&] { ::SendMessage(w, WM_QUERYDRAGICON, 0, 0); }, {"dragicon"}},
      {"capture taken away",
       [&] {
         // The popup loses the capture to the child, hence "to". The final release concerns the
         // child, which has no handler that logs it.
         top.SetCapture();
         child.SetCapture();
         ReleaseCapture();
       },
       {"capturechanged to"}},
      {"cancel mode", [&] { ::SendMessage(w, WM_CANCELMODE, 0, 0); }, {"cancelmode"}},
      {"activation", [&] { ::SendMessage(w, WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 1), 0); }, {"activate 2 1"}},
      {"paint, then nothing left to paint",
       [&] {
         // FALSE asks for no erasing, so no erase line comes before the paint. UpdateWindow sends
         // the paint message at once, without a pump.
         top.Invalidate(FALSE);
         top.UpdateWindow();
         RECT r;
         // If default painting left the update region in place, this extra line would fail the
         // case.
         if (::GetUpdateRect(w, &r, FALSE)) log("still invalid");
       },
       {"paint"}},
      {"close box: the default destroys the window",
       [&] {
         // 61536 is SC_CLOSE, 0xF060. The default for that command sends WM_CLOSE, and the default
         // for WM_CLOSE destroys the window, which gives the three lines in this order.
         session->close(w).pump();
         if (!::IsWindow(w)) log("gone");
       },
       {"syscommand 61536", "close", "gone"}},
  };
  for (const MessageCase& c : cases) {
    // Pumped before the clear, so that paint or other messages still queued by the previous case
    // end up in the log that is thrown away.
    session->pump();
    g_log.clear();
    c.act();
    EXPECT_EQ(g_log, c.expected) << c.what;
  }
}

TEST_F(WndMembers, NotificationsReachTheirEntriesByIdAndCode) {
  HWND w = top.m_hWnd;
  // The id goes in the low word and the code in the high word. lParam is 0, so no control is named
  // that the command could be reflected to, and the popup's map alone decides.
  auto command = [&](int id, int code) { ::SendMessage(w, WM_COMMAND, MAKEWPARAM(id, code), 0); };
  const MessageCase cases[] = {
      {"BN_DOUBLECLICKED", [&] { command(11, BN_DOUBLECLICKED); }, {"bn-double"}},
      {"BN_DOUBLECLICKED of another id", [&] { command(12, BN_DOUBLECLICKED); }, {}},
      {"EN_SETFOCUS and EN_KILLFOCUS",
       [&] {
         command(12, EN_SETFOCUS);
         command(12, EN_KILLFOCUS);
       },
       {"en-set", "en-kill"}},
      {"CBN_ codes",
       [&] {
         command(13, CBN_SETFOCUS);
         command(13, CBN_EDITCHANGE);
         command(13, CBN_DROPDOWN);
         command(13, CBN_CLOSEUP);
       },
       {"cbn-set", "cbn-edit", "cbn-drop", "cbn-close"}},
      {"ON_NOTIFY_EX that takes it",
       [&] {
         NMHDR h = notify(7, 14, nullptr);
         log("answer " + std::to_string(::SendMessage(w, WM_NOTIFY, 14, reinterpret_cast<LPARAM>(&h))));
       },
       {"notify-ex 14 7", "answer 5"}},
      {"ON_NOTIFY_EX that declines it: default processing answers",
       [&] {
         // The entry for code 8 calls the handler, which writes 5 and answers FALSE. The next
         // entry wants code 7 and does not match, so default processing answers 0.
         NMHDR h = notify(8, 14, nullptr);
         log("answer " + std::to_string(::SendMessage(w, WM_NOTIFY, 14, reinterpret_cast<LPARAM>(&h))));
       },
       {"notify-ex 14 8", "answer 0"}},
      {"ON_NOTIFY_REFLECT: the child answers its own",
       [&] {
         // The header must carry the child's handle for the reflection to find it. The popup's map
         // has no entry for id 5, so the 9 can only come from the child.
         NMHDR h = notify(21, 5, child.m_hWnd);
         log("answer " + std::to_string(::SendMessage(w, WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&h))));
       },
       {"reflected 21", "answer 9"}},
      {"WM_NOTIFY with no header",
       [&] { log("answer " + std::to_string(::SendMessage(w, WM_NOTIFY, 5, 0))); },
       {"answer 0"}},
      {"ReflectLastMsg offers the message being handled to a child",
       [&] {
         // The popup logs message offset 9 and wParam 3, the child logs the same 3 when offered
         // the message, and its 42 travels back through OnForward to this send.
         log("answer " + std::to_string(::SendMessage(w, WM_USER + 9, 3, reinterpret_cast<LPARAM>(child.m_hWnd))));
       },
       {"forward current 9 3", "offered 3", "answer 42"}},
      {"ReflectLastMsg to a window with no object",
       [&] {
         // This window has no CWnd object attached, so nobody takes the message and OnForward
         // answers -2. It is a child of the popup and is destroyed along with it.
         HWND bare = ::CreateWindowEx(0, plain_class(), "", WS_CHILD, 0, 0, 5, 5, w, nullptr, nullptr, nullptr);
         log("answer " + std::to_string(::SendMessage(w, WM_USER + 9, 4, reinterpret_cast<LPARAM>(bare))));
       },
       {"forward current 9 4", "answer -2"}},
  };
  for (const MessageCase& c : cases) {
    g_log.clear();
    c.act();
    EXPECT_EQ(g_log, c.expected) << c.what;
  }
}

// The checks in holds are joined by &&, so a later step runs only if those before it held; several
// cases rely on that order.
struct MemberCase {
  const char* what;
  std::function<bool()> holds;
};

// Changes stay for the cases that follow: the child keeps id 77 after the first one, and the
// ClientToScreen case has to run before MoveWindow takes the child from its first position.
TEST_F(WndMembers, MembersAnswerForTheirWindow) {
  CFont font;
  // The size is in tenths of a point, so 90 is a 9 point font.
  font.CreatePointFont(90, "Sans");
  const MemberCase cases[] = {
      {"SetDlgCtrlID answers the old id and the parent finds the new one",
       [&] { return child.SetDlgCtrlID(77) == 5 && child.GetDlgCtrlID() == 77 && top.GetDlgItem(77) == &child; }},
      {"IsChild", [&] { return top.IsChild(&child) && !child.IsChild(&top) && !top.IsChild(nullptr); }},
      {"ModifyStyleEx answers whether anything changed",
       [&] {
         // The style is added, added again and removed. The second call changes nothing and must
         // answer FALSE, and the removal restores the style the window began with.
         return top.ModifyStyleEx(0, WS_EX_TOOLWINDOW) && (top.GetExStyle() & WS_EX_TOOLWINDOW) &&
                !top.ModifyStyleEx(0, WS_EX_TOOLWINDOW) && top.ModifyStyleEx(WS_EX_TOOLWINDOW, 0) &&
                !(top.GetExStyle() & WS_EX_TOOLWINDOW);
       }},
      {"ClientToScreen of a point and of a rectangle",
       [&] {
         // The child's client origin is 100 + 20, 50 + 30 = 120,80 on the screen. The point 1,2
         // becomes 121,82, and both corners of the rectangle move by the same offset.
         CPoint p(1, 2);
         child.ClientToScreen(&p);
         CRect r(0, 0, 10, 10);
         child.ClientToScreen(&r);
         return p == CPoint(121, 82) && r == CRect(120, 80, 130, 90);
       }},
      {"MoveWindow to a rectangle",
       [&] {
         // MoveWindow takes the parent's client coordinates, but GetWindowRect answers in screen
         // ones, here 105,56 to 155,76, so the result is converted back before it is compared.
         child.MoveWindow(CRect(5, 6, 55, 26));
         CRect r;
         child.GetWindowRect(&r);
         top.ScreenToClient(&r);
         return r == CRect(5, 6, 55, 26);
       }},
      {"ValidateRect empties what waits to be painted",
       [&] {
         // Nothing is pumped between the two calls, so the region can only have been emptied by
         // ValidateRect and not by a paint.
         top.Invalidate();
         top.ValidateRect(nullptr);
         RECT r;
         return !::GetUpdateRect(top.m_hWnd, &r, FALSE);
       }},
      {"EnableWindow answers whether it was disabled",
       [&] {
         // The answer describes the state before the call: FALSE for the first, since the child
         // was enabled, and TRUE for the second.
         BOOL was_disabled = child.EnableWindow(FALSE);
         bool off = !child.IsWindowEnabled();
         BOOL again = child.EnableWindow(TRUE);
         return !was_disabled && off && again && child.IsWindowEnabled();
       }},
      {"GetWindowText into a buffer, and its length",
       [&] {
         // Four bytes hold three characters and the terminator, so "child" is cut to "chi". The
         // count of 3 leaves the terminator out, while the length call reports the full 5.
         char text[4];
         int n = child.GetWindowText(text, sizeof text);
         return child.GetWindowTextLength() == 5 && n == 3 && std::string(text) == "chi";
       }},
      {"GetFont: a plain window keeps none, a control the one it is given",
       [&] {
         top.SetFont(&font);
         // The class has to be registered before Create can name it.
         zelmor::register_button_class();
         CWnd button;
         button.Create("Button", "b", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &top, 40);
         button.SetFont(&font);
         CFont* now = button.GetFont();
         // Handles are compared, since the CFont that comes back need not be the object that was
         // passed in.
         bool kept = now && now->m_hObject == font.m_hObject;
         button.DestroyWindow();
         return top.GetFont() == nullptr && kept;
       }},
      {"SetIcon answers the icon it replaces, GetIcon the one of that size",
       [&] {
         // Copies are made because the icon from LoadIcon is shared and must not be destroyed,
         // whereas a copy belongs to the test.
         HICON big = ::CopyIcon(::LoadIcon(nullptr, IDI_APPLICATION));
         HICON small_icon = ::CopyIcon(big);
         bool first = top.SetIcon(big, TRUE) == nullptr && top.SetIcon(small_icon, FALSE) == nullptr;
         bool read = top.GetIcon(TRUE) == big && top.GetIcon(FALSE) == small_icon;
         // Setting nullptr empties the large slot and hands back the icon that was in it.
         bool replaced = top.SetIcon(nullptr, TRUE) == big;
         ::DestroyIcon(big);
         ::DestroyIcon(small_icon);
         return first && read && replaced;
       }},
      {"SetTimer succeeds, KillTimer ends it once",
       [&] { return top.SetTimer(8, 50, nullptr) != 0 && top.KillTimer(8) && !top.KillTimer(8); }},
      {"GetCapture answers the capturing window's object",
       [&] {
         // The child has a permanent object, so the captured handle maps back to the same address.
         // The capture is released before the result is returned, so it does not reach later
         // cases.
         child.SetCapture();
         bool held = CWnd::GetCapture() == &child;
         ReleaseCapture();
         return held && CWnd::GetCapture() == nullptr;
       }},
      {"GetWindowDC draws on the window",
       [&] {
         CDC* dc = top.GetWindowDC();
         // 390,290 lies just inside the 400 by 300 window. SetPixel answers CLR_INVALID for a
         // point outside the clipping region.
         bool ok = dc && dc->GetSafeHdc() && dc->SetPixel(CPoint(390, 290), RGB(1, 2, 3)) != CLR_INVALID;
         return ok && top.ReleaseDC(dc);
       }},
      {"CenterWindow over the owner",
       [&] {
         Logged popup;
         popup.CreateEx(0, plain_class(), "", WS_POPUP, CRect(0, 0, 100, 50), &top, 0);
         // The owner's centre is 300,200. Half of 100 by 50 on each side of it gives 250,175 to
         // 350,225.
         popup.CenterWindow();
         CRect r;
         popup.GetWindowRect(&r);
         popup.DestroyWindow();
         return r == CRect(250, 175, 350, 225);
       }},
      {"CenterWindow of a child over its parent",
       [&] {
         child.CenterWindow();
         CRect r;
         child.GetWindowRect(&r);
         // Only the centres are compared, so the size that the MoveWindow case gave the child does
         // not matter.
         return r.CenterPoint() == CRect(100, 50, 500, 350).CenterPoint();
       }},
      {"SubclassDlgItem attaches an object to a child by id",
       [&] {
         // For a child window the menu parameter carries the control id, hence the cast of 31.
         HWND bare = ::CreateWindowEx(0, plain_class(), "", WS_CHILD, 0, 0, 5, 5, top.m_hWnd,
                                      reinterpret_cast<HMENU>(static_cast<intptr_t>(31)), nullptr, nullptr);
         Reflecting taken;
         bool ok = taken.SubclassDlgItem(31, &top) && CWnd::FromHandlePermanent(bare) == &taken;
         // Code 21 is the one that Reflecting's map reflects, so an answer of 9 proves that the
         // attached object now handles the window's notifications.
         NMHDR h{bare, 31, 21};
         // The loop over this table does not clear the log, so lines from earlier cases are
         // dropped here.
         g_log.clear();
         LRESULT answer = ::SendMessage(top.m_hWnd, WM_NOTIFY, 31, reinterpret_cast<LPARAM>(&h));
         // The object lets go while the window still exists, and the bare handle is destroyed
         // separately afterwards.
         taken.UnsubclassWindow();
         ::DestroyWindow(bare);
         // The last two attempts must be refused: the first names an id that no child has, the
         // second gives no parent to search.
         return ok && answer == 9 && g_log == std::vector<std::string>{"reflected 21"} &&
                !taken.SubclassDlgItem(99, &top) && !taken.SubclassDlgItem(31, nullptr);
       }},
  };
  for (const MemberCase& c : cases) EXPECT_TRUE(c.holds()) << c.what;
}

}  // namespace

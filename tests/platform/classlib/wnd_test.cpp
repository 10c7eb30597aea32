#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classlib/wnd.h"
#include "platform/window/testing.h"

namespace {

std::vector<std::string> g_log;

// A plain window class for the objects to subclass or create.
LRESULT plain_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_USER + 50) {
    g_log.push_back("window-procedure");
    return 50;
  }
  // The class library's current message, as the procedure that an object replaced sees it.
  if (message == WM_USER + 51) return static_cast<LRESULT>(CWnd::GetCurrentMessage()->wParam);
  return DefWindowProc(hwnd, message, wparam, lparam);
}

void register_plain_class() {
  WNDCLASS wc{};
  wc.lpfnWndProc = &plain_procedure;
  wc.lpszClassName = "Plain";
  RegisterClass(&wc);
}

HWND plain_window(HWND parent = nullptr, int id = 0) {
  register_plain_class();
  return CreateWindowEx(0, "Plain", "", (parent ? WS_CHILD : WS_POPUP) | WS_VISIBLE, 0, 0, 100, 100, parent,
                        reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
}

class Base : public CWnd {
 public:
  afx_msg void OnSize(UINT, int cx, int) { g_log.push_back("base-size " + std::to_string(cx)); }
  afx_msg LRESULT OnOne(WPARAM, LPARAM) {
    g_log.push_back("base-one");
    return 1;
  }
  afx_msg LRESULT OnTwo(WPARAM, LPARAM) {
    g_log.push_back("base-two");
    return 2;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Base, CWnd)
  ON_WM_SIZE()
  ON_MESSAGE(WM_USER + 1, OnOne)
  ON_MESSAGE(WM_USER + 2, OnTwo)
END_MESSAGE_MAP()

class Derived : public Base {
 public:
  afx_msg LRESULT OnTwo(WPARAM w, LPARAM l) {
    g_log.push_back("derived-two");
    return 20 + Base::OnTwo(w, l);
  }
  afx_msg LRESULT OnForward(WPARAM, LPARAM) {
    g_log.push_back("derived-default");
    return Default();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Derived, Base)
  ON_MESSAGE(WM_USER + 2, OnTwo)
  ON_MESSAGE(WM_USER + 50, OnForward)
END_MESSAGE_MAP()

class ClassLibTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zelmor::test::reset();
    g_log.clear();
  }
  void TearDown() override {
    zelmor::test::reset();
    AfxFreeTemporaryObjects();
  }
};

TEST_F(ClassLibTest, DerivedMapOverridesAndChainsToBase) {
  Derived d;
  ASSERT_TRUE(d.SubclassWindow(plain_window()));
  EXPECT_EQ(d.SendMessage(WM_USER + 1), 1);    // only in the base map
  EXPECT_EQ(d.SendMessage(WM_USER + 2), 22);   // the derived entry wins
  EXPECT_EQ(d.SendMessage(WM_USER + 50), 50);  // Default reaches the subclassed procedure
  d.MoveWindow(0, 0, 64, 10);
  std::vector<std::string> expected{"base-one",        "derived-two",      "base-two",
                                    "derived-default", "window-procedure", "base-size 64"};
  EXPECT_EQ(g_log, expected);
  d.DestroyWindow();
  EXPECT_EQ(d.m_hWnd, nullptr);
}

// Classes that take part in dispatch themselves: each override logs the application messages
// it sees and passes every message on. Without a map of their own or with one, and a class below one of them, they
// see every message and the answers stay those of the maps and the window's procedure.
class OwnWindowProc : public Base {
 public:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message >= WM_USER) g_log.push_back("windowproc " + std::to_string(message - WM_USER));
    return Base::WindowProc(message, wparam, lparam);
  }
};

class OwnWindowProcMapped : public OwnWindowProc {
 public:
  afx_msg LRESULT OnOne(WPARAM, LPARAM) {
    g_log.push_back("mapped-one");
    return 1;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OwnWindowProcMapped, OwnWindowProc)
  ON_MESSAGE(WM_USER + 1, OnOne)
END_MESSAGE_MAP()

class OwnOnWndMsg : public Base {
 public:
  BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override {
    if (message >= WM_USER) g_log.push_back("onwndmsg " + std::to_string(message - WM_USER));
    return Base::OnWndMsg(message, wparam, lparam, result);
  }
};

class OwnDefWindowProc : public Derived {
 public:
  LRESULT DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message >= WM_USER) g_log.push_back("defwindowproc " + std::to_string(message - WM_USER));
    return Derived::DefWindowProc(message, wparam, lparam);
  }
};

template <typename T>
std::vector<std::string> dispatch_log(std::vector<LRESULT>* answers) {
  g_log.clear();
  T w;
  EXPECT_TRUE(w.SubclassWindow(plain_window()));
  for (UINT message : {WM_USER + 1, WM_USER + 1, WM_USER + 51, WM_USER + 77}) {
    answers->push_back(w.SendMessage(message, 7));
  }
  w.DestroyWindow();
  return g_log;
}

TEST_F(ClassLibTest, OverridesOfTheDispatchSeeEveryMessage) {
  struct Case {
    const char* name;
    std::vector<std::string> (*run)(std::vector<LRESULT>*);
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"WindowProc",
       &dispatch_log<OwnWindowProc>,
       {"windowproc 1", "base-one", "windowproc 1", "base-one", "windowproc 51", "windowproc 77"}},
      {"WindowProc, own map",
       &dispatch_log<OwnWindowProcMapped>,
       {"windowproc 1", "mapped-one", "windowproc 1", "mapped-one", "windowproc 51", "windowproc 77"}},
      {"OnWndMsg",
       &dispatch_log<OwnOnWndMsg>,
       {"onwndmsg 1", "base-one", "onwndmsg 1", "base-one", "onwndmsg 51", "onwndmsg 77"}},
      {"DefWindowProc",
       &dispatch_log<OwnDefWindowProc>,
       {"base-one", "base-one", "defwindowproc 51", "defwindowproc 77"}},
  };
  for (const Case& c : cases) {
    std::vector<LRESULT> answers;
    EXPECT_EQ(c.run(&answers), c.log) << c.name;
    // The handler's answer, the current message's wParam seen by the replaced procedure, and
    // default processing's 0.
    EXPECT_EQ(answers, (std::vector<LRESULT>{1, 1, 7, 0})) << c.name;
  }
}

// A base class that subclasses in its constructor hears its first message as itself; once the
// derived class is made, its own map answers.
class EarlyBase : public CWnd {
 public:
  explicit EarlyBase(HWND hwnd) {
    SubclassWindow(hwnd);
    SendMessage(WM_USER + 1);
  }
  afx_msg LRESULT OnOne(WPARAM, LPARAM) {
    g_log.push_back("early-base");
    return 1;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(EarlyBase, CWnd)
  ON_MESSAGE(WM_USER + 1, OnOne)
END_MESSAGE_MAP()

class EarlyDerived : public EarlyBase {
 public:
  explicit EarlyDerived(HWND hwnd) : EarlyBase(hwnd) { SendMessage(WM_USER + 1); }
  afx_msg LRESULT OnOne(WPARAM, LPARAM) {
    g_log.push_back("early-derived");
    return 2;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(EarlyDerived, EarlyBase)
  ON_MESSAGE(WM_USER + 1, OnOne)
END_MESSAGE_MAP()

TEST_F(ClassLibTest, AnObjectIsDispatchedAsTheClassItIsAtTheTime) {
  EarlyDerived w(plain_window());
  EXPECT_EQ(w.SendMessage(WM_USER + 1), 2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"early-base", "early-derived", "early-derived"}));
  w.DestroyWindow();
}

// Entries spread over the message numbers, each answering the message it handled, so that a
// lookup that lands on the wrong entry or misses one shows.
class Spread : public CWnd {
 public:
  afx_msg LRESULT OnAny(WPARAM, LPARAM) { return static_cast<LRESULT>(GetCurrentMessage()->message); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Spread, CWnd)
  ON_MESSAGE(WM_USER + 0, OnAny)
  ON_MESSAGE(WM_USER + 1, OnAny)
  ON_MESSAGE(WM_USER + 2, OnAny)
  ON_MESSAGE(WM_USER + 64, OnAny)
  ON_MESSAGE(WM_USER + 128, OnAny)
  ON_MESSAGE(WM_USER + 256, OnAny)
  ON_MESSAGE(WM_APP, OnAny)
  ON_MESSAGE(WM_APP + 1, OnAny)
  ON_MESSAGE(0xC000, OnAny)
  ON_MESSAGE(0xFFFF, OnAny)
  ON_MESSAGE(0x10000, OnAny)
  ON_MESSAGE(0x7FFFFFFF, OnAny)
END_MESSAGE_MAP()

TEST_F(ClassLibTest, EveryEntryOfAMapAnswersItsOwnMessageAndNoOther) {
  Spread w;
  ASSERT_TRUE(w.SubclassWindow(plain_window()));
  const UINT handled[] = {WM_USER + 0, WM_USER + 1, WM_USER + 2, WM_USER + 64, WM_USER + 128, WM_USER + 256,
                          WM_APP,      WM_APP + 1,  0xC000,      0xFFFF,       0x10000,       0x7FFFFFFF};
  for (int round = 0; round < 2; ++round) {  // the first round makes the map's index, the second reads it
    for (UINT message : handled) EXPECT_EQ(w.SendMessage(message), static_cast<LRESULT>(message)) << message;
    for (UINT message : {WM_USER + 3u, WM_USER + 65u, WM_APP + 2u, 0xC001u, 0x7FFFFFFEu, 0xFFFFFFFFu}) {
      EXPECT_EQ(w.SendMessage(message), 0) << message;
    }
    EXPECT_EQ(w.SendMessage(WM_USER + 50), 50);  // not in the map: the window's own procedure
  }
  w.DestroyWindow();
}

// A child control object that takes notifications reflected back to it.
class Reflecting : public CWnd {
 public:
  BOOL answer = TRUE;
  afx_msg BOOL OnReflectedNotify(NMHDR* header, LRESULT* result) {
    g_log.push_back("child-notify " + std::to_string(header->code));
    *result = 7;
    return answer;
  }
  afx_msg void OnReflectedCommand() { g_log.push_back("child-command"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Reflecting, CWnd)
  ON_NOTIFY_REFLECT_EX(100u, OnReflectedNotify)
  ON_CONTROL_REFLECT(BN_CLICKED, OnReflectedCommand)
END_MESSAGE_MAP()

class Parent : public CWnd {
 public:
  afx_msg void OnChildNotify100(NMHDR*, LRESULT* result) {
    g_log.push_back("parent-notify");
    *result = 9;
  }
  afx_msg void OnChildClicked() { g_log.push_back("parent-command"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Parent, CWnd)
  ON_NOTIFY(100u, 42, OnChildNotify100)
  ON_BN_CLICKED(42, OnChildClicked)
END_MESSAGE_MAP()

TEST_F(ClassLibTest, ReflectionAnsweredTrueEndsItFalseLetsTheParentHandleIt) {
  struct Case {
    BOOL answer;
    std::vector<std::string> log;
    LRESULT result;
  };
  for (const Case& c : {Case{TRUE, {"child-notify 100"}, 7}, Case{FALSE, {"child-notify 100", "parent-notify"}, 9}}) {
    Parent parent;
    Reflecting child;
    child.answer = c.answer;
    ASSERT_TRUE(parent.SubclassWindow(plain_window()));
    ASSERT_TRUE(child.SubclassWindow(plain_window(parent.m_hWnd, 42)));
    // The first round learns both objects' classes on the way; the second answers from them.
    for (int round = 0; round < 2; ++round) {
      g_log.clear();
      NMHDR header{child.m_hWnd, 42, 100u};
      LRESULT result = ::SendMessage(parent.m_hWnd, WM_NOTIFY, 42, reinterpret_cast<LPARAM>(&header));
      EXPECT_EQ(g_log, c.log) << round;
      EXPECT_EQ(result, c.result) << round;
      // A code that no entry names reaches neither; a sender whose id the parent's entry does
      // not name reaches only the child, whose answer counts only when it took the message.
      g_log.clear();
      NMHDR unnamed_code{child.m_hWnd, 42, 101u};
      EXPECT_EQ(::SendMessage(parent.m_hWnd, WM_NOTIFY, 42, reinterpret_cast<LPARAM>(&unnamed_code)), 0) << round;
      NMHDR other_id{child.m_hWnd, 43, 100u};
      EXPECT_EQ(::SendMessage(parent.m_hWnd, WM_NOTIFY, 43, reinterpret_cast<LPARAM>(&other_id)), c.answer ? 7 : 0)
          << round;
      EXPECT_EQ(g_log, std::vector<std::string>{"child-notify 100"}) << round;
    }
    parent.DestroyWindow();
  }
}

TEST_F(ClassLibTest, CommandsAreReflectedBeforeTheParentsMap) {
  Parent parent;
  ASSERT_TRUE(parent.SubclassWindow(plain_window()));
  HWND plain_child = plain_window(parent.m_hWnd, 42);
  ::SendMessage(parent.m_hWnd, WM_COMMAND, MAKEWPARAM(42, BN_CLICKED), reinterpret_cast<LPARAM>(plain_child));
  Reflecting child;
  ASSERT_TRUE(child.SubclassWindow(plain_window(parent.m_hWnd, 42)));
  ::SendMessage(parent.m_hWnd, WM_COMMAND, MAKEWPARAM(42, BN_CLICKED), reinterpret_cast<LPARAM>(child.m_hWnd));
  std::vector<std::string> expected{"parent-command", "child-command"};
  EXPECT_EQ(g_log, expected);
  parent.DestroyWindow();
}

// Objects that delete themselves at awkward moments.
class SelfDeleting : public CWnd {
 public:
  static int alive;
  SelfDeleting() { ++alive; }
  ~SelfDeleting() override { --alive; }
  afx_msg LRESULT OnDeleteMe(WPARAM, LPARAM) {
    delete this;
    return 5;
  }
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()
};
int SelfDeleting::alive = 0;

BEGIN_MESSAGE_MAP(SelfDeleting, CWnd)
  ON_MESSAGE(WM_USER + 3, OnDeleteMe)
END_MESSAGE_MAP()

TEST_F(ClassLibTest, ObjectDeletedInsideItsOwnHandler) {
  auto* w = new SelfDeleting;
  HWND hwnd = plain_window();
  ASSERT_TRUE(w->SubclassWindow(hwnd));
  EXPECT_EQ(::SendMessage(hwnd, WM_USER + 3, 0, 0), 5);
  EXPECT_EQ(SelfDeleting::alive, 0);
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
  EXPECT_FALSE(IsWindow(hwnd));  // the object took its window with it
}

TEST_F(ClassLibTest, ObjectDeletedInsideItsOwnDestroyWindow) {
  auto* w = new SelfDeleting;
  HWND hwnd = plain_window();
  ASSERT_TRUE(w->SubclassWindow(hwnd));
  EXPECT_TRUE(w->DestroyWindow());  // PostNcDestroy deletes the object on the way
  EXPECT_EQ(SelfDeleting::alive, 0);
  EXPECT_FALSE(IsWindow(hwnd));
}

class Created : public CWnd {
 public:
  int creates = 0;
  int presubclass = 0;
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    ++creates;
    EXPECT_EQ(cs->cx, 30);
    return CWnd::OnCreate(cs);
  }
  void PreSubclassWindow() override { ++presubclass; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Created, CWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(ClassLibTest, CreationThroughTheObjectReachesItsMap) {
  register_plain_class();
  Created c;
  ASSERT_TRUE(c.CreateEx(0, "Plain", "title", WS_POPUP, CRect(0, 0, 30, 40), nullptr, 0));
  EXPECT_EQ(c.creates, 1);
  EXPECT_EQ(c.presubclass, 1);
  EXPECT_EQ(CWnd::FromHandlePermanent(c.m_hWnd), &c);
  CString title;
  c.GetWindowText(title);
  EXPECT_EQ(title, "title");
  EXPECT_EQ(c.SendMessage(WM_USER + 50), 50);
  Created again;
  EXPECT_FALSE(again.CreateEx(0, "NoSuchClass", "", WS_POPUP, CRect(0, 0, 30, 40), nullptr, 0));
  EXPECT_EQ(again.m_hWnd, nullptr);
}

TEST_F(ClassLibTest, TemporaryObjectsLiveUntilTheLoopGoesIdle) {
  HWND hwnd = plain_window();
  CWnd* temp = CWnd::FromHandle(hwnd);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(CWnd::FromHandle(hwnd), temp);
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
  EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
  zelmor::test::pump_until_idle();
  // A fresh object after idle; the window itself is untouched by the freeing.
  EXPECT_TRUE(IsWindow(hwnd));
  CWnd permanent;
  ASSERT_TRUE(permanent.Attach(hwnd));
  EXPECT_EQ(CWnd::FromHandle(hwnd), &permanent);
  EXPECT_FALSE(CWnd().Attach(hwnd));  // one permanent object per window
  EXPECT_EQ(permanent.Detach(), hwnd);
  DestroyWindow(hwnd);
  EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
}

TEST_F(ClassLibTest, DetachGivesTheWindowItsProcedureBack) {
  HWND hwnd = plain_window();
  {
    Derived d;
    ASSERT_TRUE(d.SubclassWindow(hwnd));
    EXPECT_EQ(::SendMessage(hwnd, WM_USER + 2, 0, 0), 22);
    d.UnsubclassWindow();
  }
  EXPECT_EQ(::SendMessage(hwnd, WM_USER + 2, 0, 0), 0);
  EXPECT_EQ(::SendMessage(hwnd, WM_USER + 50, 0, 0), 50);
}

TEST_F(ClassLibTest, SetOwnerRecordsWithoutTyingLifetimes) {
  HWND top = plain_window();
  HWND owner = plain_window(top, 1);
  CWnd child;
  ASSERT_TRUE(child.Attach(plain_window(top, 2)));
  EXPECT_EQ(child.GetOwner()->m_hWnd, top);  // no owner recorded: the parent
  CWnd* owner_object = CWnd::FromHandle(owner);
  child.SetOwner(owner_object);
  EXPECT_EQ(child.GetOwner()->m_hWnd, owner);
  DestroyWindow(owner);
  EXPECT_TRUE(IsWindow(child.m_hWnd));
  EXPECT_EQ(child.GetOwner()->m_hWnd, top);
  child.Detach();
}

}  // namespace

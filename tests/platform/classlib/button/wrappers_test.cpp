/*
 * Exercises the class library's spin button, IP address, button and static wrappers on windows of
 * a headless session. The fixture opens the session, then a popup parent and an edit named
 * outside, before each test creates its own controls as children of that parent. Some checks call
 * the wrappers directly, while others queue keys or clicks in the session and pump them before
 * looking at the result. Two small subclasses record what reaches their message handlers, so a
 * test can compare the recorded events with the input it sent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/button.h"
#include "platform/classlib/ipaddressctrl.h"
#include "platform/classlib/spinbutton.h"
#include "platform/classlib/static.h"
#include "platform/controls/edit.h"
#include "platform/host/headless/headless_host.h"

namespace {

void register_parent_class() {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "WrapperTestParent";
  RegisterClass(&wc);  // already there after the first test
}

class WrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_parent_class();
    zelmor::register_edit_class();
    parent.CreateEx(0, "WrapperTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
    // A second place for the focus to go: the address test moves it here to make the editor lose
    // it.
    outside.CreateEx(WS_EX_CLIENTEDGE, "Edit", "", WS_CHILD | WS_VISIBLE, CRect(10, 200, 110, 220), &parent, 5);
  }
  // Destroying the parent destroys its child windows too, so outside needs no call of its own.
  void TearDown() override { parent.DestroyWindow(); }

  // Declared first so that it is constructed before the windows and destroyed after them.
  zelmor::HeadlessSession session;
  CWnd parent;
  CWnd outside;
};

TEST_F(WrapperTest, SpinButtonRangesAndPositions) {
  CWnd edit;
  edit.CreateEx(WS_EX_CLIENTEDGE, "Edit", "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &parent, 101);
  CSpinButtonCtrl spin;
  ASSERT_TRUE(
      spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, CRect(110, 10, 110, 30), &parent, 102));
  EXPECT_EQ(spin.SetBuddy(&edit), nullptr);
  EXPECT_EQ(spin.GetBuddy(), &edit);
  CRect narrowed;
  edit.GetWindowRect(&narrowed);
  // UDS_ALIGNRIGHT puts the spin button inside the buddy's right edge, so the edit gives up part
  // of its 100 pixels.
  EXPECT_LT(narrowed.Width(), 100);

  spin.SetRange(-5, 7);
  int lower = 0, upper = 0;
  spin.GetRange(lower, upper);
  EXPECT_EQ(lower, -5);
  EXPECT_EQ(upper, 7);
  // These limits do not fit the 16 bits that SetRange has for each end.
  spin.SetRange32(-70000, 70000);
  spin.GetRange32(lower, upper);
  EXPECT_EQ(lower, -70000);
  EXPECT_EQ(upper, 70000);

  // SetPos answers the position before the change. GetPos packs the position in the low word and
  // an error flag in the high word.
  EXPECT_EQ(spin.SetPos(3), 0);
  EXPECT_EQ(LOWORD(spin.GetPos()), 3);
  EXPECT_EQ(HIWORD(spin.GetPos()), 0);
  EXPECT_EQ(spin.SetPos32(-65000), 3);
  CString text;
  edit.GetWindowText(text);
  // UDS_SETBUDDYINT writes the position into the edit, with a thousands separator since
  // UDS_NOTHOUSANDS is not set.
  EXPECT_STREQ(text, "-65,000");
  // Starts TRUE so that the check below proves the call cleared it.
  BOOL error = TRUE;
  EXPECT_EQ(spin.GetPos32(&error), -65000);
  EXPECT_FALSE(error);
  EXPECT_EQ(spin.SetBase(16), 10);
  EXPECT_EQ(spin.GetBase(), 16u);
  // Bases other than 10 and 16 are refused with 0; an accepted one answers the base before it.
  EXPECT_EQ(spin.SetBase(7), 0);
}

// A subclass of the IP address control as an in-place editor is one: it wants Tab, and it
// learns from its own WM_KILLFOCUS where the focus went.
class AddressEditor : public CIPAddressCtrl {
 public:
  std::vector<HWND> lost_to;
  std::vector<UINT> chars;

 protected:
  afx_msg UINT OnGetDlgCode() { return CIPAddressCtrl::OnGetDlgCode() | DLGC_WANTTAB; }
  afx_msg void OnChar(UINT ch, UINT repeat, UINT flags) {
    chars.push_back(ch);
    // Tab is recorded but kept from the base class.
    if (ch != '\t') CIPAddressCtrl::OnChar(ch, repeat, flags);
  }
  afx_msg void OnKillFocus(CWnd* new_focus) {
    lost_to.push_back(new_focus ? new_focus->m_hWnd : nullptr);
    CIPAddressCtrl::OnKillFocus(new_focus);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(AddressEditor, CIPAddressCtrl)
  ON_WM_GETDLGCODE()
  ON_WM_CHAR()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

TEST_F(WrapperTest, IpAddressEditorSeesWhatItsFieldsGet) {
  AddressEditor editor;
  ASSERT_TRUE(editor.Create(WS_CHILD | WS_VISIBLE, CRect(10, 40, 160, 60), &parent, 106));
  editor.SetAddress(10, 0, 255, 7);
  DWORD address = 0;
  EXPECT_EQ(editor.GetAddress(address), 4);
  // The first field is the highest byte: 10, 0, 255, 7 become 0A, 00, FF, 07.
  EXPECT_EQ(address, 0x0A00FF07u);
  BYTE b0 = 0, b1 = 0, b2 = 0, b3 = 0;
  EXPECT_EQ(editor.GetAddress(b0, b1, b2, b3), 4);
  EXPECT_EQ(std::vector<int>({b0, b1, b2, b3}), std::vector<int>({10, 0, 255, 7}));
  editor.ClearAddress();
  EXPECT_TRUE(editor.IsBlank());

  // Fields count from zero, so this is the third one. The focus lands on a child of the editor,
  // which must still answer with the editor's dialog code.
  editor.SetFieldFocus(2);
  CWnd* field = CWnd::GetFocus();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetParent(), &editor);
  EXPECT_EQ(field->SendMessage(WM_GETDLGCODE) & DLGC_WANTTAB, static_cast<UINT>(DLGC_WANTTAB));
  session->type("7").key(VK_TAB).pump();
  EXPECT_EQ(editor.chars, std::vector<UINT>({'\t'}));
  EXPECT_TRUE(editor.lost_to.empty());
  outside.SetFocus();
  EXPECT_EQ(editor.lost_to, std::vector<HWND>({outside.m_hWnd}));
  // One field is filled, and 7 in the third field is 7 shifted left by 8 bits, 0x700.
  EXPECT_EQ(editor.GetAddress(address), 1);
  EXPECT_EQ(address, 0x00000700u);
}

// A button that handles its own click, as a browse button does, through reflection.
class SelfClickingButton : public CButton {
 public:
  int clicks = 0;
  bool captured_during_click = false;

 protected:
  afx_msg void OnClicked() {
    ++clicks;
    // The button must have released the mouse before it reports the click, or a dialog opened from
    // the handler would start with the capture held elsewhere.
    captured_during_click = ::GetCapture() != nullptr;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SelfClickingButton, CButton)
  ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

TEST_F(WrapperTest, ButtonsAndStatics) {
  SelfClickingButton browse;
  ASSERT_TRUE(browse.Create("...", WS_CHILD | WS_VISIBLE, CRect(200, 10, 224, 30), &parent, 103));
  session->click(browse, {5, 5}).pump();
  EXPECT_EQ(browse.clicks, 1);
  EXPECT_FALSE(browse.captured_during_click);

  browse.SetButtonStyle(BS_DEFPUSHBUTTON);
  EXPECT_EQ(browse.GetButtonStyle() & BS_TYPEMASK, static_cast<UINT>(BS_DEFPUSHBUTTON));
  browse.SetState(TRUE);
  EXPECT_EQ(browse.GetState() & BST_PUSHED, static_cast<UINT>(BST_PUSHED));
  browse.SetState(FALSE);
  EXPECT_EQ(browse.GetState() & BST_PUSHED, 0u);

  CButton check;
  ASSERT_TRUE(check.Create("Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(200, 40, 300, 56), &parent, 104));
  check.SetCheck(BST_CHECKED);
  EXPECT_EQ(check.GetCheck(), BST_CHECKED);

  CStatic label;
  ASSERT_TRUE(label.Create("Label", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(200, 70, 300, 86), &parent));
  // Create was given no id, so the label has the default one for statics, -1 seen as 16 bits.
  EXPECT_EQ(label.GetDlgCtrlID(), 0xFFFF);
  CString text;
  label.GetWindowText(text);
  EXPECT_STREQ(text, "Label");
}

}  // namespace

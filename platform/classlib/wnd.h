// CCmdTarget and CWnd: window objects attached to the window manager's windows, message dispatch
// through message maps, reflection of notifications, and the handle maps.
//
// Dispatch. Every message for a window that has a permanent object goes to the object's
// WindowProc, which looks it up in the message map (OnWndMsg) and otherwise gives it to Default,
// the window's own procedure from before the object subclassed it. WM_COMMAND and WM_NOTIFY from
// a child are first offered back to the child's object (reflection); a reflected handler that
// answers FALSE lets the parent handle the notification as well.
//
// Lifetime. An object may be deleted inside one of its handlers or inside its own DestroyWindow;
// the class library never reads an object after a call that may have deleted it, and asks the
// handle map whether an object is still attached.
#pragma once

#include <functional>

#include "platform/base/cstring.h"
#include "platform/classlib/msgmap.h"
#include "platform/window/window.h"

class CDC;
class CFont;
class CDataExchange;
// Scroll-bar notifications name their sender as a window object.
using CScrollBar = CWnd;
struct CCreateContext;

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget() = default;

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
  // The first entry of the map chain for a message, code and control id, or null. A search
  // for control id 0 (a window message, a reflected notification) is looked up in the map's
  // index, made on its first search.
  // Any other search is turned away when no entry of the chain names its message and code.
  static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
    if (!map || message == zelmor::MessageIndex::kEmpty) return FindMessageEntryThroughCache(map, message, code, id);
    const zelmor::MessageIndex* index = map->index;
    if (!index) index = BuildMessageIndex(map);
    if (id == 0) return index->find(message, code);
    if (!index->may_name(message, code)) return nullptr;
    return FindMessageEntryThroughCache(map, message, code, id);
  }
  friend class CWnd;

 private:
  static const zelmor::MessageIndex* BuildMessageIndex(const AFX_MSGMAP* map);
  static const AFX_MSGMAP_ENTRY* FindMessageEntryThroughCache(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);
};

class CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)
 public:
  CWnd();
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  HWND m_hWndOwner = nullptr;  // the owner that SetOwner recorded, or null
  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const { return m_hWnd; }

  // The permanent object of a window if it has one, else a temporary object (the same one for the
  // same handle) that lives until the message loop next goes idle. Null for no window.
  static CWnd* FromHandle(HWND hwnd);
  // The permanent object of a window, or null.
  static CWnd* FromHandlePermanent(HWND hwnd);

  // Attach makes this the window's permanent object without taking over its procedure; Detach
  // undoes both Attach and SubclassWindow.
  BOOL Attach(HWND hwnd);
  HWND Detach();
  // Attaches and puts this object's dispatch in front of the window's procedure. Runs
  // PreSubclassWindow first.
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();
  virtual void PreSubclassWindow();

  // Creation through the object: the object is attached before the window's first message, so
  // WM_CREATE reaches its message map. PreSubclassWindow runs once creation has succeeded.
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual BOOL Create(LPCTSTR class_name, LPCTSTR window_name, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                      CCreateContext* context = nullptr);
  virtual BOOL CreateEx(DWORD ex_style, LPCTSTR class_name, LPCTSTR window_name, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id, LPVOID param = nullptr);
  BOOL CreateEx(DWORD ex_style, LPCTSTR class_name, LPCTSTR window_name, DWORD style, int x, int y, int width,
                int height, HWND parent, HMENU id, LPVOID param = nullptr);
  // Destroys the window. The object may be deleted by the time this returns (PostNcDestroy).
  virtual BOOL DestroyWindow();

  virtual LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
  virtual BOOL OnCommand(WPARAM wparam, LPARAM lparam);
  virtual BOOL OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result);
  // A notification this object's window sent to its parent, offered back to it. TRUE ends it.
  virtual BOOL OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
  BOOL ReflectChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
  // Offers the message being handled to the permanent object of child. TRUE when it took it.
  static BOOL ReflectLastMsg(HWND child, LRESULT* result = nullptr);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam);
  // Default processing of the message being handled.
  LRESULT Default();
  virtual void PostNcDestroy();
  virtual BOOL PreTranslateMessage(MSG* msg);
  // Calls PreTranslateMessage of each permanent object from msg's window up to stop.
  static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);
  static const MSG* GetCurrentMessage();
  // Where the application keeps its main window, which is cleared when that window goes.
  static void SetMainWindowSlot(CWnd** slot);
  virtual void DoDataExchange(CDataExchange* dx);
  BOOL UpdateData(BOOL save_and_validate = TRUE);

  LRESULT SendMessage(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const {
    return ::SendMessage(m_hWnd, message, wparam, lparam);
  }
  BOOL PostMessage(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const;
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* GetParent() const;
  // The owner that SetOwner recorded while it exists, else the parent.
  CWnd* GetOwner() const;
  // Records the owner that notifications go to; it does not tie the two windows' lifetimes.
  void SetOwner(CWnd* owner);
  CWnd* GetTopLevelParent() const;
  CWnd* GetWindow(UINT relation) const;
  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int id);
  BOOL IsChild(const CWnd* wnd) const;
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
  void GetWindowRect(LPRECT rect) const;
  void GetClientRect(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const;
  void ScreenToClient(LPRECT rect) const;
  void ClientToScreen(LPPOINT point) const;
  void ClientToScreen(LPRECT rect) const;
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insert_after, int x, int y, int cx, int cy, UINT flags);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  void Invalidate(BOOL erase = TRUE);
  void ValidateRect(LPCRECT rect);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT rect = nullptr, UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  BOOL IsWindowEnabled() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsIconic() const;
  void SetWindowText(LPCTSTR text);
  int GetWindowText(LPTSTR buffer, int size) const;
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;
  HICON SetIcon(HICON icon, BOOL big);
  HICON GetIcon(BOOL big) const;
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void (*proc)(HWND, UINT, UINT_PTR, DWORD));
  BOOL KillTimer(UINT_PTR id);
  CWnd* SetCapture();
  static CWnd* GetCapture();
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* dc);
  void CenterWindow(CWnd* alternate = nullptr);
  void SendMessageToDescendants(UINT message, WPARAM wparam = 0, LPARAM lparam = 0, BOOL deep = TRUE);

 protected:
  // Handlers for the message map entries; each does default processing of the message.
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnNcDestroy();
  afx_msg void OnClose();
  afx_msg void OnPaint();
  afx_msg void OnNcPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnEnable(BOOL enable);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* scroll_bar);
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* scroll_bar);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
  afx_msg void OnChar(UINT key, UINT repeat, UINT flags);
  afx_msg void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnSysChar(UINT key, UINT repeat, UINT flags);
  afx_msg void OnKillFocus(CWnd* new_focus);
  afx_msg void OnSetFocus(CWnd* old_focus);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg UINT OnGetDlgCode();
  afx_msg HCURSOR OnQueryDragIcon();
  afx_msg void OnSysCommand(UINT id, LPARAM lparam);
  afx_msg void OnCaptureChanged(CWnd* wnd);
  afx_msg void OnCancelMode();
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
  afx_msg void OnContextMenu(CWnd* wnd, CPoint point);

  WNDPROC m_pfnSuper = nullptr;  // the window's procedure before this object subclassed it

  // Runs create, which makes one window, with this object attached to that window before its
  // first message. Answers the window when this object is attached to it afterwards, else null.
  HWND CreateThroughObject(const std::function<HWND()>& create);

 private:
  // Attaches the object whose CreateEx is making hwnd, before the window's first message.
  static void AttachDuringCreation(HWND hwnd);
  // A message for the window of an object that is known: the message becomes the current one
  // and reaches the object's WindowProc. guarded says that the window manager is calling for
  // the window and holds its record.
  static LRESULT Dispatch(CWnd* wnd, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, bool guarded);
  // An entry's handler for a message, then default processing if it let the message go on.
  static LRESULT CallEntry(CWnd* wnd, const AFX_MSGMAP_ENTRY* entry, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT DispatchThroughWindowProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                           bool guarded);
  // A notification for an object whose class keeps the library's handling of it, handled as
  // WindowProc, OnWndMsg and OnNotify would: offered to the sender's object first, then the
  // entry of its map, else default processing.
  static LRESULT DispatchNotify(CWnd* wnd, WPARAM wparam, LPARAM lparam);
  // The window manager's call for a window whose record holds its object.
  static LRESULT DispatchFromRecord(void* object, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  friend LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  // The class this object was last dispatched as, when that class keeps the library's dispatch
  // (see AFX_MSGMAP::plain_dispatch), and its map, whose index is made.
  const std::type_info* m_plainType = nullptr;
  const AFX_MSGMAP* m_plainMap = nullptr;

  DECLARE_MESSAGE_MAP()
};

// The procedure of every window whose object subclassed it.
LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// Frees the temporary objects that FromHandle made; the message loop calls it when it goes idle.
void AfxFreeTemporaryObjects();

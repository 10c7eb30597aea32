// The window manager's programming interface: window classes, windows, messages, the queue,
// timers, focus, capture and the painting schedule.
//
// Every function checks its handles: a stale or invented HWND makes the call fail with FALSE,
// 0 or null and changes nothing.
#pragma once

#include "platform/base/geometry.h"
#include "platform/base/messages.h"
#include "platform/base/types.h"

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
typedef WORD ATOM;

// Class styles.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_PARENTDC 0x0080
#define CS_GLOBALCLASS 0x4000

struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  // A system colour index plus one (COLOR_WINDOW + 1), or null for no erasing.
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

// Registers a class by name; answers 0 when the name is taken or missing.
ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(LPCSTR name, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, LPCSTR name, WNDCLASS* out);
int GetClassName(HWND hwnd, LPSTR buffer, int size);

// Creates a window of a registered class. hMenu is the control id of a child window. Sends
// WM_NCCREATE and WM_CREATE; a window whose WM_CREATE answers -1 is destroyed again and null
// is answered. A top-level window's pixels are kept in memory, so one whose surface would be
// wider or taller than 16384 device pixels (its size times the desktop's scale), or hold more
// than 256 MB of pixels, is not made (null); nor is a window whose
// right or bottom edge would lie beyond the range of int. SetWindowPos and MoveWindow refuse
// such sizes and places (FALSE) and leave the window as it was.
HWND CreateWindowEx(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
inline HWND CreateWindow(LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y, int width, int height,
                         HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  return CreateWindowEx(0, class_name, window_name, style, x, y, width, height, parent, menu, instance, param);
}
// Destroys a window, its owned popups and its children: WM_DESTROY to the window, then each
// child in the same way, WM_NCDESTROY to the window last. Safe from inside the window's own
// handlers; a window already being destroyed is left alone (FALSE).
BOOL DestroyWindow(HWND hwnd);
// TRUE for a window that exists and whose WM_NCDESTROY has not yet been sent.
BOOL IsWindow(HWND hwnd);

// Relations. GetParent answers the parent of a child window and the owner of a popup.
HWND GetParent(HWND hwnd);
HWND SetParent(HWND child, HWND new_parent);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetAncestor(HWND hwnd, UINT kind);
HWND GetTopWindow(HWND parent);
HWND GetNextWindow(HWND hwnd, UINT relation);
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);

LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);

BOOL SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, LPSTR buffer, int size);
int GetWindowTextLength(HWND hwnd);

BOOL ShowWindow(HWND hwnd, int command);
// TRUE when the window and all its ancestors are visible.
BOOL IsWindowVisible(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsIconic(HWND hwnd);

// Geometry. A child's position is in its parent's client coordinates, a top-level window's in
// screen coordinates.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags);
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
// The deepest visible, enabled window under a screen point, popups first; null over nothing.
// Children, and popups with WS_EX_TRANSPARENT, that answer WM_NCHITTEST with HTTRANSPARENT
// are passed over for what lies below them.
HWND WindowFromPoint(POINT screen);
// The visible child of parent under a point in parent's client coordinates, parent itself
// when no child is there, null when the point is outside parent.
HWND ChildWindowFromPoint(HWND parent, POINT client);
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD ex_style);

// Messages.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
void PostQuitMessage(int exit_code);
// Waits for a message; FALSE when it is WM_QUIT, -1 on a bad argument.
BOOL GetMessage(LPMSG msg, HWND filter, UINT first, UINT last);
BOOL PeekMessage(LPMSG msg, HWND filter, UINT first, UINT last, UINT remove);
BOOL WaitMessage();
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// The cursor position in screen coordinates when the message being processed was made,
// x in the low word and y in the high word.
DWORD GetMessagePos();
LONG GetMessageTime();
DWORD GetTickCount();
BOOL InSendMessage();

// Timers. A timer posts nothing: WM_TIMER is made when the queue has nothing else.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Mouse capture.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
BOOL GetCursorPos(LPPOINT point);
// The pointer's shape. Each mouse move or press that no capture takes sends WM_SETCURSOR
// (wParam the window under the pointer, lParam HTCLIENT and the mouse message) to that window;
// by default a child asks its parent first, and the window then shows its class's cursor, or
// the arrow when its class has none. SetCursor answers the cursor shown before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// Mouse-leave tracking. With TME_LEAVE, WM_MOUSELEAVE is posted to hwndTrack once, when the
// pointer is next over another window, over no window of the program, or taken by another
// window's capture; at once when it is not over hwndTrack now. One window is tracked at a time:
// asking for another ends the earlier one without a message. TME_CANCEL | TME_LEAVE ends the
// tracking of hwndTrack; TME_QUERY fills the structure with what is tracked. FALSE for a bad
// structure or a stale window.
#define TME_LEAVE 0x00000002
#define TME_QUERY 0x40000000
#define TME_CANCEL 0x80000000
struct TRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;  // accepted, unused: there is no hover message
};
typedef TRACKMOUSEEVENT* LPTRACKMOUSEEVENT;
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track);

// Keyboard focus and activation. SetFocus records the new focus, sends WM_KILLFOCUS to the
// old window (GetFocus already answers the new one) and then WM_SETFOCUS to the new one if it
// still holds the focus. SetFocus(null) takes the focus from every window.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND hwnd);
// Bit 15 set while the key is down, bit 0 toggled by each press.
SHORT GetKeyState(int vk);
SHORT GetAsyncKeyState(int vk);

// Painting schedule. A null rect invalidates the whole client area.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
// Sends WM_PAINT now when the window, or one of its children, has something invalid.
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);

int GetSystemMetrics(int index);
BOOL MessageBeep(UINT type);

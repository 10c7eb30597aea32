// CDateTimeCtrl and CMonthCalCtrl: the class library's objects for a date-time picker
// ("SysDateTimePick32") and a month calendar ("SysMonthCal32").
#pragma once

#include "platform/classlib/wnd.h"
#include "platform/controls/datetime.h"

class CMonthCalCtrl : public CWnd {
  DECLARE_DYNAMIC(CMonthCalCtrl)
 public:
  CMonthCalCtrl() = default;
  ~CMonthCalCtrl() override;

  // Creates a calendar as a child of parent with the WS_ and MCS_ styles, rectangle (parent's
  // client coordinates) and control id given. FALSE when no window was made.
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // The permanent object of a calendar window when it is a CMonthCalCtrl, else a temporary
  // one (the same for the same handle) that lives until the message loop next goes idle.
  // Null for no window.
  static CMonthCalCtrl* FromHandle(HWND hwnd);

  // The selected day, without notifying; FALSE for an invalid date.
  BOOL SetCurSel(const SYSTEMTIME& date);
  // Copies the selected day (time fields zero).
  BOOL GetCurSel(SYSTEMTIME& date) const;
  // The day framed as today; null means the current date.
  void SetToday(const SYSTEMTIME* date);
  // The smallest client rectangle that shows a whole month.
  BOOL GetMinReqRect(RECT* rect) const;
  // A colour of the calendar by MCSC_ index; answers the previous one.
  COLORREF SetColor(int index, COLORREF color);

  DECLARE_MESSAGE_MAP()
};

class CDateTimeCtrl : public CWnd {
  DECLARE_DYNAMIC(CDateTimeCtrl)
 public:
  CDateTimeCtrl() = default;
  ~CDateTimeCtrl() override;

  // Creates a picker as a child of parent with the WS_ and DTS_ styles, rectangle (parent's
  // client coordinates) and control id given. FALSE when no window was made.
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // Sets the value; null unchecks a DTS_SHOWNONE picker. FALSE for an invalid time.
  BOOL SetTime(const SYSTEMTIME* time = nullptr);
  // Copies the value and answers GDT_VALID, or GDT_NONE when the picker holds none.
  DWORD GetTime(SYSTEMTIME* time) const;
  // Shows the value with a picture (see platform/nls/nls.h); null goes back to the style's.
  BOOL SetFormat(LPCTSTR format);
  // The dropped-down calendar, or null when it is closed.
  CMonthCalCtrl* GetMonthCalCtrl() const;
  // The calendar's font, in place of the picker's.
  void SetMonthCalFont(HFONT font, BOOL redraw = TRUE);
  // A colour of the calendar by MCSC_ index; answers the previous one, or -1 for none set.
  COLORREF SetMonthCalColor(int index, COLORREF color);

  DECLARE_MESSAGE_MAP()
};

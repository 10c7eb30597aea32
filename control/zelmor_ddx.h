/// \file
/// Dialog data exchange for the rows of an options list: one function per value kind, called
/// from a dialog's DoDataExchange with the list's control id, a row index and the variable.
/// Loading (m_bSaveAndValidate FALSE) writes the variable into the row, value text and record,
/// through the control's typed setters; saving reads the row back into the variable. When the
/// row's editor is still open, saving commits it first (UpdateItemFromEditor), so the variable
/// gets what the editor shows and the editor stays open; loading leaves an open editor alone.
///
/// None of them ever fails the exchange: a value is taken as the row holds it. When the id
/// names no window, or a window that is not attached to a CZelmorCtrl, the call does nothing
/// and the variable keeps its value. A row index that is not a row gets the accessors' own
/// answers: the text forms read an empty text, the colour and address forms 0, the boolean
/// form FALSE, and the font and date forms leave the variable alone.
#pragma once

#include "control/zelmor_ctrl.h"
#include "platform/classlib/dialog.h"

/// Text rows of every kind (GetEditText / SetEditText).
void DDX_ZelmorEdit(CDataExchange* dx, int id, int item, CString& value);
/// A number kept as text: written with "%d", read back by the rules of atoi (leading blanks, a
/// sign, digits up to the first other character; no number gives 0, a number beyond the range
/// of int gives the nearest end of the range).
void DDX_ZelmorEdit(CDataExchange* dx, int id, int item, int& value);
void DDX_ZelmorCombo(CDataExchange* dx, int id, int item, CString& value);
void DDX_ZelmorFileEdit(CDataExchange* dx, int id, int item, CString& value);
void DDX_ZelmorFolderEdit(CDataExchange* dx, int id, int item, CString& value);
void DDX_ZelmorColor(CDataExchange* dx, int id, int item, COLORREF& value);
/// The whole LOGFONT travels, not only the face name.
void DDX_ZelmorFont(CDataExchange* dx, int id, int item, LOGFONT& value);
/// "True" (string 2) reads as TRUE, every other text as FALSE; any non-zero value writes "True".
void DDX_ZelmorBoolean(CDataExchange* dx, int id, int item, BOOL& value);
/// The whole SYSTEMTIME travels; the value text is the row's date or time display form.
void DDX_ZelmorDateTime(CDataExchange* dx, int id, int item, SYSTEMTIME& value);
void DDX_ZelmorIPAddress(CDataExchange* dx, int id, int item, DWORD& value);

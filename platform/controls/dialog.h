// The dialog manager: dialog windows made from templates, dialog units, keyboard navigation
// (Tab, arrows, Enter, Escape) and modal loops.
//
// Keys. IsDialogMessage moves the focus with Tab and Shift+Tab over WS_TABSTOP controls, from
// the dialog-level ancestor of the focused window, unless the focused window answers
// WM_GETDLGCODE with DLGC_WANTTAB; when the focus enters a group of radio buttons that way
// (or when the dialog opens on one), it lands on the group's checked button. The arrow keys
// move through the focused control's group (from one WS_GROUP control up to the next), unless
// the control answers DLGC_WANTARROWS; an automatic radio button they reach is checked, with
// BN_CLICKED, as if clicked. Enter presses the focused push button or the default button, and
// Escape sends IDCANCEL. A focused control that answers DLGC_WANTALLKEYS keeps every key.
//
// Mnemonics. Labels (static text without SS_NOPREFIX, group boxes) and buttons answer to the
// letter or digit after a single '&' in their text ("&&" shows an '&'), when shown and
// enabled: Alt with the letter, or the letter alone while the focused control does not answer
// DLGC_WANTCHARS. A label hands the focus to the next control after it that is not a label; a
// push button is pressed without taking the focus; a check box or radio button takes the focus
// and is clicked. The search starts after the focused control and wraps around; while several
// controls answer to one letter, each press moves the focus to the next of them and presses
// nothing.
#pragma once

#include <functional>

#include "platform/controls/dialog_template.h"
#include "platform/window/window.h"

typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);

#define WC_DIALOG "#32770"
#define DWLP_DLGPROC static_cast<int>(sizeof(LRESULT))
#define DWLP_USER static_cast<int>(2 * sizeof(LRESULT))
#define DLGWINDOWEXTRA static_cast<int>(3 * sizeof(LRESULT))
#define DC_HASDEFID 0x534B

// Creates a dialog from a template: the window, then each control in template order with the
// template's font (WM_SETFONT before WM_INITDIALOG), then WM_INITDIALOG. When WM_INITDIALOG
// answers TRUE the focus goes to the first tab stop. Shown at the end when the template has
// WS_VISIBLE. Null when the window or a control cannot be made.
HWND CreateDialogIndirectParam(HINSTANCE instance, const zelmor::DialogTemplate* dialog, HWND owner, DLGPROC proc,
                               LPARAM init);
HWND CreateDialogParam(HINSTANCE instance, LPCSTR template_id, HWND owner, DLGPROC proc, LPARAM init);
// A modal dialog: creates it, disables its owner, runs a loop until EndDialog and answers the
// result; -1 when the dialog cannot be made.
INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const zelmor::DialogTemplate* dialog, HWND owner, DLGPROC proc,
                               LPARAM init);
INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR template_id, HWND owner, DLGPROC proc, LPARAM init);
// Marks a dialog as ended; its window is destroyed when its own modal loop returns.
BOOL EndDialog(HWND dialog, INT_PTR result);
BOOL IsDialogMessage(HWND dialog, LPMSG msg);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Converts a rectangle from the dialog's units to pixels.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed);

namespace zelmor {

// The dialog base units of a font: the average character width of its letters and its height.
SIZE dialog_base_units(HFONT font);
// The owner a modal dialog gets: the top-level ancestor of the window it was given, or else
// fallback's top-level ancestor, never the dialog itself (dialog may be null).
HWND resolve_modal_owner(HWND given, HWND fallback);
// Runs a modal loop for a dialog until it is ended or destroyed, or the program quits (the quit
// is posted again for the outer loop). pretranslate may take a message before the dialog
// manager does. Answers the result given to EndDialog, or -1.
INT_PTR run_modal_loop(HWND dialog, const std::function<BOOL(MSG*)>& pretranslate);
// True once EndDialog has been called for the dialog.
bool dialog_ended(HWND dialog);
// Registers the dialog window class, once.
void register_dialog_class();

}  // namespace zelmor

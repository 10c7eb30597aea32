// The demonstration's extended page (--extended): the same sixteen rows, grouped under
// category rows, with undo and redo, a search field over the list and a description line
// under it.
#pragma once

#include "demo/app_dlg.h"

// Whether --extended is one of the words of a command line (CWinApp::m_lpCmdLine).
bool extended_requested(const char* command_line);

// The heading of the category that begins at a sample row (by its place among the sixteen),
// or null where none begins.
const char* category_before_row(int sample_row);
// The help text of a sample row.
const char* description_of_row(int sample_row);

// Turns the features on once the dialog's rows are loaded.
void turn_extensions_on(CZelmorCtrl& list);
// Shows every row again, so that the rows' indices are those they were loaded at.
void show_every_row(CZelmorCtrl& list);

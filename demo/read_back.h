// What OK read back into the main dialog: the program prints it, so that a person or a script
// can see which values the dialog's variables ended with.
#pragma once

#include <cstdio>
#include <string>

#include "demo/app_dlg.h"

// The ten exchanged members, one "member: value" line each, in the order of their rows. Texts
// stand as they are; the colour is #RRGGBB; the font its face, height, weight and effects; the
// date is YYYY-MM-DD and the time HH:MM:SS; the address is dotted, first field first.
std::string exchanged_values(const CAppDlg& dlg);

// Runs the dialog modally and, when it ends with OK, writes exchanged_values to out. Cancel,
// Escape and the close box write nothing. Answers what DoModal answered.
INT_PTR run_and_report(CAppDlg& dlg, std::FILE* out);

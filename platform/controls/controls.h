// The common controls' window classes. Each control unit registers its own classes; the
// program calls InitCommonControls once before it creates windows.
#pragma once

#include "platform/window/window.h"

void InitCommonControls();

namespace zelmor {
// Registers a control's window class once; later calls for the same name change nothing.
void register_control_class(const char* name, WNDPROC procedure, UINT style);
}  // namespace zelmor

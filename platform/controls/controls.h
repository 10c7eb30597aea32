// The common controls' window classes. Each control unit registers its own classes; the
// program calls InitCommonControls once before it creates windows.
#pragma once

#include "platform/window/window.h"

void InitCommonControls();

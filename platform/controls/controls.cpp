#include "platform/controls/controls.h"

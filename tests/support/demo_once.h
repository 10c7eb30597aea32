// The demonstration's resources and the common controls, registered once for the process, as
// the fuzz targets need them before their first input.
#pragma once

#include "demo/res/resources.h"
#include "platform/controls/controls.h"

namespace support {

inline void register_demo_once() {
  static const bool once = [] {
    register_demo_resources();
    InitCommonControls();
    return true;
  }();
  (void)once;
}

}  // namespace support

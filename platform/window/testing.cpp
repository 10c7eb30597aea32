/*
 * Passes the two test helpers straight to the window manager.
 */
#include "platform/window/testing.h"

#include "platform/window/manager.h"

namespace zelmor::test {

void reset() { zelmor::reset(); }

void pump_until_idle() { zelmor::pump_until_idle(); }

}  // namespace zelmor::test

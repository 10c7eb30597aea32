// The accessibility bridge: our accessible tree exported as ATK objects through atk-bridge to
// the session's accessibility bus. No ATK or GLib type is seen outside platform/a11y/.
//
// Objects are made when an assistive technology asks for them (or when the focus reaches a
// window while the bridge runs), and events are sent only for objects that exist, so a
// program whose tree nobody reads pays for nothing but the hooks' pointer test.
#pragma once

namespace zelmor::a11y {

// Starts the bridge when the session has an accessibility bus (AT_SPI_BUS_ADDRESS, or an
// org.a11y.Bus on the session bus) and NO_AT_BRIDGE is not 1. Answers whether it runs; says
// nothing when there is no bus.
bool start_bridge();
void stop_bridge();
bool bridge_running();

// Runs GLib's ready work without blocking; true when there was some. The work may have queued
// messages or input (an action of an assistive technology), so the caller's loop looks again.
bool dispatch_pending();
// Waits at most timeout_ms (-1: without a limit) for fd (ignored when negative) to become
// readable or for GLib's sources to be ready, and runs GLib's ready work; true when it ran some.
bool wait_for(int fd, int timeout_ms);

}  // namespace zelmor::a11y

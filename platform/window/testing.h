// What tests and benchmarks need from the window manager between their cases: a fresh start
// and running the queue until it is idle. They include this header instead of manager.h when
// that is all they need.
#pragma once

namespace zelmor::test {

// Destroys every window and forgets the timers, the queue, the focus and the capture.
void reset();
// Runs the queue until nothing is left to do: posted messages, input, painting, due timers.
void pump_until_idle();

}  // namespace zelmor::test

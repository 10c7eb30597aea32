// Fuzzing: the demonstration's dialog under input decoded from the fuzzer's bytes, with the
// soak's invariants checked after every event. A broken invariant aborts, so the fuzzer keeps
// the input.
#include <cstddef>
#include <cstdint>

#include "tests/soak/soak_driver.h"
#include "tests/support/demo_once.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  support::register_demo_once();
  zelmor_soak::SoakOptions options;
  options.events = 400;
  options.max_dialogs = 2;
  options.max_text = 300;
  options.quiet = true;
  zelmor::HeadlessSession session;
  zelmor_soak::ByteChoices choices(data, size);
  zelmor_soak::Soak soak(session.host(), choices, options);
  soak.run();
  return 0;
}

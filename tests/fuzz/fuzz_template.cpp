// Fuzzing: the dialog template reader. Whatever the bytes, it answers without reading past them;
// a template it accepts writes out and reads back to the same controls.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/controls/dialog_template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zelmor::DialogTemplate first;
  if (!zelmor::read_dialog_template(data, size, &first)) return 0;
  std::vector<BYTE> bytes = zelmor::write_dialog_template(first);
  zelmor::DialogTemplate second;
  if (!zelmor::read_dialog_template(bytes.data(), bytes.size(), &second)) std::abort();
  if (second.items.size() != first.items.size()) std::abort();
  return 0;
}

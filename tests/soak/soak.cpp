// The soak program: the demonstration's dialog under a seeded stream of random user input.
//
//   zelmor_soak [--seed N] [--events N] [--max-text BYTES] [--trace] [--extended]
//
// --extended runs the demonstration's extended page and mixes the features' input in.
//
// A broken invariant or a sanitizer report ends it with a non-zero status; the seed and event
// number it prints replay the same run exactly.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/soak/soak_driver.h"

namespace {

zelmor_soak::SoakOptions parse(int argc, char** argv) {
  zelmor_soak::SoakOptions o;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      o.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--events") == 0 && i + 1 < argc) {
      o.events = std::strtol(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--max-text") == 0 && i + 1 < argc) {
      o.max_text = std::strtoul(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--trace") == 0) {
      o.trace = true;
    } else if (std::strcmp(argv[i], "--extended") == 0) {
      o.extended = true;
    } else {
      std::fprintf(stderr, "usage: zelmor_soak [--seed N] [--events N] [--max-text BYTES] [--trace] [--extended]\n");
      std::exit(2);
    }
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  zelmor_soak::SoakOptions options = parse(argc, argv);
  register_demo_resources();
  InitCommonControls();
  int status;
  {
    zelmor::HeadlessSession session;
    zelmor_soak::SeededChoices choices(options.seed);
    zelmor_soak::Soak soak(session.host(), choices, options);
    status = soak.run();
  }
  return status;
}

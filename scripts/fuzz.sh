#!/bin/sh
# Builds the libFuzzer targets with clang (in build-fuzz) and runs each for SECONDS seconds,
# starting from the seeds in tests/fuzz/corpus/<name>/; what it finds goes to
# build-fuzz/corpus/<name>/ (copy the inputs worth keeping into the seeds by hand). A crash, a sanitizer
# report or a broken invariant ends the run with a non-zero status and leaves the input in
# build-fuzz/crashes/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-30}
[ $# -gt 0 ] && shift
targets=${*:-"events template images exchange"}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELMOR_FUZZ=ON >/dev/null
for t in $targets; do cmake --build build-fuzz -j "$(nproc)" --target "fuzz_$t"; done

mkdir -p build-fuzz/crashes
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
export LC_ALL=C
for t in $targets; do
  corpus=build-fuzz/corpus/$t
  mkdir -p "$corpus"
  echo "fuzzing $t for ${seconds}s"
  "build-fuzz/tests/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    -artifact_prefix=build-fuzz/crashes/"$t"- -print_final_stats=1 "$corpus" "tests/fuzz/corpus/$t" 2>build-fuzz/fuzz_$t.log \
    || { tail -60 build-fuzz/fuzz_$t.log; echo "fuzz_$t failed"; exit 1; }
  grep -E "stat::number_of_executed_units|stat::new_units_added" build-fuzz/fuzz_$t.log | tr '\n' ' '; echo
done

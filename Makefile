# The two commands of the README. Both run the setup first, which installs what is missing.
SANITIZE ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

ifeq ($(SANITIZE),1)
BUILD_DIR := build-sanitize
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=Debug -DZELMOR_SANITIZE=ON
TEST_ENV := ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1 \
            UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
            LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp
else
BUILD_DIR := build
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo
TEST_ENV :=
endif

.PHONY: setup build demo test bench bench-compare soak clean

setup:
	@./scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

demo: build
	@./scripts/demo.sh $(BUILD_DIR)

test: build
	@cd $(BUILD_DIR) && $(TEST_ENV) ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# The long random-input soak: make soak EVENTS=1000000 SEED=7 (add SANITIZE=1 for the sanitizers).
EVENTS ?= 1000000
SEED ?= 1
soak: build
	@$(TEST_ENV) $(BUILD_DIR)/tests/zelmor_soak --seed $(SEED) --events $(EVENTS)

# Ours side by side with the peers' harnesses in $(ZELMOR_PEERS), interleaved in one run; see
# bench/compare.sh for REPS, N and GROWTH_NS.
bench-compare: build
	@ZELMOR_PEERS=$(ZELMOR_PEERS) ./bench/compare.sh $(BUILD_DIR)

clean:
	rm -rf build build-sanitize

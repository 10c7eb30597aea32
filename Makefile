# The two commands of the README. Both run the setup first, which installs what is missing.
SANITIZE ?=
WERROR ?=
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# The build's own makes run under this one: keep them from announcing every directory.
MAKEFLAGS += --no-print-directory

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
# WERROR=1 makes warnings errors (CI), WERROR=0 turns that off again; the build folder keeps
# the last choice, so that switching does not rebuild everything each time.
ifneq ($(WERROR),)
CMAKE_FLAGS += -DZELMOR_WERROR=$(if $(filter 1,$(WERROR)),ON,OFF)
endif

.PHONY: setup build demo test bench bench-compare startup-order soak install check-install package docs format clean

setup:
	@./scripts/setup.sh

build: setup
	@[ -f $(BUILD_DIR)/CMakeCache.txt ] || echo "Configuring $(BUILD_DIR)/; the first build compiles everything and takes a few minutes"
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

demo: build
	@./scripts/demo.sh $(BUILD_DIR)

test: build
	@cd $(BUILD_DIR) && $(TEST_ENV) ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# The long random-input soak: make soak EVENTS=1000000 SEED=7 (add SANITIZE=1 for the sanitizers,
# EXTENDED=1 for the extended page: undo, search, categories and the description pane).
EVENTS ?= 1000000
SEED ?= 1
soak: build
	@$(TEST_ENV) $(BUILD_DIR)/tests/zelmor_soak --seed $(SEED) --events $(EVENTS) $(if $(filter 1,$(EXTENDED)),--extended)

# Ours side by side with the peers' harnesses in $(ZELMOR_PEERS), interleaved in one run; see
# bench/compare.sh for REPS, N and GROWTH_NS.
bench-compare: build
	@ZELMOR_PEERS=$(ZELMOR_PEERS) ./bench/compare.sh $(BUILD_DIR)

# Profiles the demonstration's start-up (valgrind's callgrind, under Xvfb) and rewrites
# demo/startup.order, the code its link packs together; then links it with the new order.
startup-order: build
	@./scripts/startup_order.py $(BUILD_DIR) demo/startup.order
	@cmake -S . -B $(BUILD_DIR) >/dev/null && cmake --build $(BUILD_DIR) --target zelmor_demo

# The libraries, headers and packages for programs that build against Zelmor, into PREFIX
# (DESTDIR is honoured for staging).
install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# Installs into a temporary prefix and builds and runs the examples against it.
check-install: build
	@JOBS=$(JOBS) ./scripts/check_install.sh $(BUILD_DIR)

# The Debian packages (one per shared library and libzelmor-dev), written to
# $(BUILD_DIR)/packages.
package: build
	@cd $(BUILD_DIR) && rm -rf packages && cpack -B packages >/dev/null && ls packages/*.deb

# The API reference from the headers, written to $(BUILD_DIR)/docs/html.
docs: build
	@cmake --build $(BUILD_DIR) --target docs
	@echo "The API reference: $(BUILD_DIR)/docs/html/index.html"

# Lays the C++ sources out as .clang-format says (clang-format from Debian's clang-format package).
format:
	@git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format -i

clean:
	rm -rf build build-sanitize

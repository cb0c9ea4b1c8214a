# Two entry points: `make run` builds the command and the engine library and runs the
# bundled example, ending with the path of its results page (`<stem>.html`), `make test` builds and runs every test: the shipped artefacts and
# benchmarks in a release build (warnings are errors at full optimisation), every test
# under AddressSanitizer and UndefinedBehaviorSanitizer, the concurrency tests under
# ThreadSanitizer (`make tsan`), and both fuzz targets for FUZZ_TEST_SECONDS each
# (`make fuzz` runs them for FUZZ_SECONDS).
# `make check` runs the tests of the release build through CTest, for day-to-day work.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300
FUZZ_TEST_SECONDS ?= 30
JOBS ?= $(shell nproc)
EXAMPLE ?= examples/group3d/group3d.in

.PHONY: run test check tsan fuzz fuzz-build build configure deps clean bench

deps:
	@scripts/ensure-deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only what the run needs: the tests and benchmarks are built by `make test` and `make check`.
# pilecap's last line is "Results page: PATH", the page to open in a browser.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target pilecap_cli pilecap
	$(BUILD)/pilecap run $(EXAMPLE) -o $(BUILD)/example

# The test programs run whole (one process each, two shards at once): under the sanitizers
# a process per test would cost more than the tests. Line tables only (-g1): the sanitizers'
# reports keep their file and line, and the build is shorter.
test: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS) --target pilecap_cli pilecap_bench
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
	  -DPILECAP_SANITIZE=ON -DPILECAP_BENCH=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	scripts/run-sharded $(SANITIZE_BUILD)/tests/pilecap_tests
	scripts/run-sharded $(SANITIZE_BUILD)/tests/pilecap_cli_tests
	$(MAKE) tsan
	$(MAKE) fuzz-build
	scripts/fuzz $(FUZZ_BUILD) $(FUZZ_TEST_SECONDS) fresh

check: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The concurrency tests under ThreadSanitizer.
tsan: deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DPILECAP_TSAN=ON -DPILECAP_BENCH=OFF
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target pilecap_concurrency_tests
	$(TSAN_BUILD)/tests/pilecap_concurrency_tests

# The libFuzzer targets, built by clang with the engine instrumented: the input phase from
# the input data file's text, and the reader of Names.dat (fuzz/README.md).
fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DPILECAP_FUZZ=ON -DPILECAP_TESTS=OFF -DPILECAP_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target pilecap_fuzz_input_phase pilecap_fuzz_names_file

fuzz: fuzz-build
	scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	$(BUILD)/bench/pilecap_bench

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)

# Two entry points: `make run` builds and runs the bundled example, `make test` builds and
# runs every test: the shipped artefacts and benchmarks in a release build (warnings are
# errors at full optimisation), every test under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the concurrency tests under ThreadSanitizer (`make tsan`).
# `make check` runs the tests of the release build through CTest, for day-to-day work.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
TSAN_BUILD ?= build-tsan
JOBS ?= $(shell nproc)
EXAMPLE ?= examples/group3d/group3d.in

.PHONY: run test check tsan build deps clean bench

deps:
	@scripts/ensure-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/pilecap run $(EXAMPLE) -o $(BUILD)/example

# The test programs run whole (one process each, two shards at once): under the sanitizers
# a process per test would cost more than the tests.
test: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS) --target pilecap_cli pilecap_bench
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPILECAP_SANITIZE=ON -DPILECAP_BENCH=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	scripts/run-sharded $(SANITIZE_BUILD)/tests/pilecap_tests
	scripts/run-sharded $(SANITIZE_BUILD)/tests/pilecap_cli_tests
	$(MAKE) tsan

check: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The concurrency tests under ThreadSanitizer.
tsan: deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPILECAP_TSAN=ON -DPILECAP_BENCH=OFF
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target pilecap_concurrency_tests
	$(TSAN_BUILD)/tests/pilecap_concurrency_tests

bench: build
	$(BUILD)/bench/pilecap_bench

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(TSAN_BUILD)

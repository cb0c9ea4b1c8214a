# Two entry points: `make run` builds and runs the bundled example, `make test` builds and
# runs every test (a release build, then the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer); `make tsan` runs the concurrency tests under ThreadSanitizer.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
TSAN_BUILD ?= build-tsan
JOBS ?= $(shell nproc)
EXAMPLE ?= examples/group3d/group3d.in

.PHONY: run test tsan build deps clean bench

deps:
	@scripts/ensure-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/pilecap run $(EXAMPLE) -o $(BUILD)/example

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPILECAP_SANITIZE=ON -DPILECAP_BENCH=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

# The concurrency tests under ThreadSanitizer (kept out of `make test` for CI time).
tsan: deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPILECAP_TSAN=ON -DPILECAP_BENCH=OFF
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target pilecap_concurrency_tests
	$(TSAN_BUILD)/tests/pilecap_concurrency_tests

bench: build
	$(BUILD)/bench/pilecap_bench

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(TSAN_BUILD)

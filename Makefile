PRESET ?= default
BUILD_DIR = build/$(PRESET)
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build run test test-one fuzz package bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	$(BUILD_DIR)/app/kamasutra-chiffre

# The whole suite, in the normal build and again under the sanitizers, then a short run of each
# fuzz target.
test: deps
	@$(MAKE) --no-print-directory test-one PRESET=default
	@$(MAKE) --no-print-directory test-one PRESET=asan
	@$(MAKE) --no-print-directory test-one PRESET=fuzz

test-one: build
	ctest --preset $(PRESET) -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS seconds, side by side.
fuzz:
	@$(MAKE) --no-print-directory build PRESET=fuzz
	FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --preset fuzz -j $(JOBS)

# The Debian package of the normal build, in build/default.
package:
	@$(MAKE) --no-print-directory build PRESET=default
	cd build/default && cpack -G DEB

# Benchmarks build apart from the tests, optimised, and print their figures beside the limits;
# the run is kept in bench/runs/DATE/ and its table put into bench/README.md. The whole build
# comes first, for the Debian package whose size the run gives.
bench:
	@scripts/install-deps libbenchmark-dev
	@cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKC_BUILD_BENCHMARKS=ON >/dev/null
	@cmake --build build/bench -j $(JOBS)
	@cmake --build build/bench --target bench -j $(JOBS)

clean:
	rm -rf build

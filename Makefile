# Front door: `make play` and `make test` work on a fresh Debian 12 machine.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=

.PHONY: all deps configure build play test bench bench-intro fuzz soak fuzz-long format install clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/kviwin $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The micro-benchmarks, then the game's speed and memory against their
# yardsticks and the intro's decoder against ffmpeg's, each with its ratio.
bench: build
	./$(BUILD)/bench/kv_bench
	BUILD=$(BUILD) scripts/bench-speed
	BUILD=$(BUILD) scripts/bench-intro

# The intro's decoder beside ffmpeg's on the free intro.
bench-intro: build
	BUILD=$(BUILD) scripts/bench-intro

# Whole games played by the autopilot under the sanitizers: make soak
# (1000 missions), or make soak N=50.
N ?= 1000
soak:
	scripts/soak $(N)

# libFuzzer harnesses (clang): make fuzz, then run e.g.
#   build-fuzz/tests/fuzz/pack_fuzz tests/fuzz/corpus/pack
fuzz:
	@KV_WITH_FUZZ=1 bash scripts/install-deps.sh
	cmake -S . -B build-fuzz -DKV_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
	      -DKV_BUILD_TESTS=OFF -DKV_BUILD_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS)

# Every fuzzer for SECONDS each (default 600), keeping what it finds in
# build-fuzz/long: make fuzz-long FUZZ_SECONDS=1800
FUZZ_SECONDS ?= 600
fuzz-long:
	scripts/fuzz-long $(FUZZ_SECONDS)

# Formats every C++ file with the repository's .clang-format (clang-format 14,
# as Debian 12 has it); CI fails on a file that is not formatted.
format:
	@KV_WITH_FORMAT=1 bash scripts/install-deps.sh
	git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' | \
	  while read -r f; do [ -f "$$f" ] && echo "$$f"; done | xargs -r clang-format-14 -i

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) build-asan build-fuzz build-soak

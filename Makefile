# SPDX-License-Identifier: GPL-3.0-or-later
# Two commands for a fresh machine: `make run` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
WERROR ?= OFF
SANITIZE ?= OFF
TESTING ?= ON
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local

.PHONY: all build run test asan-test lint clean install uninstall package

all: build

build:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DPOEM_WERROR=$(WERROR) -DPOEM_SANITIZE=$(SANITIZE) \
	  -DBUILD_TESTING=$(TESTING)
	cmake --build $(BUILD_DIR) -j $(JOBS)

# What each use of the tree needs from Debian's archive, installed when missing (tools/packages/).
DEPS = tools/install-deps

run:
	$(DEPS) build
	$(MAKE) build TESTING=OFF
	$(BUILD_DIR)/bin/MENU

test:
	$(DEPS) build package test
	$(MAKE) build TESTING=ON
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# Installs the programs, the menu and the manual pages under PREFIX (and DESTDIR, if given);
# uninstall removes exactly what the last install from this build put there.
install:
	$(DEPS) build
	$(MAKE) build TESTING=OFF
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

uninstall:
	DESTDIR="$(DESTDIR)" cmake --build $(BUILD_DIR) --target uninstall

# A Debian package of the suite under /usr, in $(BUILD_DIR).
package:
	$(DEPS) build package
	$(MAKE) build TESTING=OFF
	cd $(BUILD_DIR) && cpack -G DEB

# The whole test suite once more, under AddressSanitizer and UndefinedBehaviorSanitizer.
asan-test:
	$(MAKE) test BUILD_DIR=build-asan BUILD_TYPE=Debug SANITIZE=ON

# Static analysis: clang-tidy with the checks of .clang-tidy over every C++ source file of the
# tree, each finding an error. The compile commands come from a tree of its own, build-lint,
# configured for clang++ and libFuzzer so that they cover the fuzz targets too; a file built on
# other systems only (STEM_posix.cpp) is checked with the commands of its neighbours.
LINT_DIR ?= build-lint
LINT_SOURCES = $(shell git ls-files '*.cpp' 2>/dev/null || find . -name '*.cpp' -not -path './build*')

lint:
	$(DEPS) build test lint
	cmake -S . -B $(LINT_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DPOEM_FUZZ=ON \
	  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
	printf '%s\n' $(LINT_SOURCES) | xargs -P $(JOBS) -n 4 clang-tidy -p $(LINT_DIR) --quiet

clean:
	rm -rf build build-asan build-lint

# Fuzz targets: a clang++ build with libFuzzer, ASan and UBSan in build-fuzz. `make fuzz` runs
# each target (every program's dialogue, the checker's verdicts, the dictionary's text and table)
# for FUZZ_SECONDS on a corpus seeded from fuzz/seeds; `make -j3 fuzz` runs three at once. New corpus entries stay in
# build-fuzz/corpus, findings go to build-fuzz/artifacts. The programs are CMakeLists.txt's
# POEM_PROGRAMS.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_FLAGS ?=
POEM_PROGRAMS := $(shell sed -n 's/^set(POEM_PROGRAMS \(.*\))$$/\1/p' CMakeLists.txt)
FUZZ_TARGETS := $(POEM_PROGRAMS) checker dictionary

.PHONY: fuzz fuzz-build $(FUZZ_TARGETS:%=fuzz-%)

fuzz: $(FUZZ_TARGETS:%=fuzz-%)

fuzz-build:
	$(DEPS) build test
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOEM_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(FUZZ_TARGETS:%=%_fuzz)

$(FUZZ_TARGETS:%=fuzz-%): fuzz-%: fuzz-build
	mkdir -p $(FUZZ_DIR)/corpus/$* $(FUZZ_DIR)/artifacts
	$(FUZZ_DIR)/bin/$*_fuzz $(FUZZ_DIR)/corpus/$* fuzz/seeds/$* -dict=fuzz/$*.dict \
	  -max_total_time=$(FUZZ_SECONDS) -max_len=8192 -timeout=10 -print_final_stats=1 \
	  -artifact_prefix=$(FUZZ_DIR)/artifacts/$*- $(FUZZ_FLAGS)

# The benchmark: time and peak memory of scripted runs of the built programs beside a baseline
# that writes the same transcripts, printed as a table (BENCH_FLAGS: see bench/main.cpp).
BENCH_FLAGS ?=

.PHONY: bench

bench: build
	$(BUILD_DIR)/bin/poem_bench $(BENCH_FLAGS)

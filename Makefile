# Front door: `make run` and `make test` set up a fresh Debian 12 machine, build and run.
# `make run` installs and builds only what the programs need; `make test` adds
# the test tools and builds everything.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# What `make run` builds: the saver and the installer (with its archive).
PROGRAMS = tarvelin setup

.PHONY: all deps test-deps configure build programs run test test-normal test-asan test-fuzz bench install \
        install-dev uninstall deb clean windows test-windows

all: build

deps:
	@bash tools/install-deps.sh build

test-deps:
	@bash tools/install-deps.sh test

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWIN16_SANITIZE=ON

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

programs: configure
	cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS)

run: programs
	@bash tools/run-demo.sh $(BUILD)

test-normal: test-deps build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: test-deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE no-asan

# The fuzz targets, built by clang over a tree built the same way: each runs
# its corpus (seeds and old reproducers), then fuzzes for a few seconds.
$(FUZZ_BUILD)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWIN16_FUZZ=ON

test-fuzz: test-deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	cd $(FUZZ_BUILD) && ctest --output-on-failure -j $(JOBS) -L fuzz

# The native Windows programs, cross-built with mingw-w64 and tested under Wine
# (docs/windows.md).
WINDOWS_BUILD ?= build-windows
windows:
	@bash tools/install-deps.sh windows
	cmake -S native/windows -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

test-windows: windows
	cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS) -L wine

test: test-normal test-asan test-fuzz test-windows

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks

# The saver, and apart from it the files to build programs on the layer; both
# need only what `make run` builds. What was installed is kept apart from the
# manifests that the tests' staged installs rewrite.
PREFIX ?= /usr/local
install: programs
	cmake --install $(BUILD) --prefix "$(PREFIX)" --component saver
	cp $(BUILD)/install_manifest_saver.txt $(BUILD)/installed_saver.txt

install-dev: programs
	cmake --install $(BUILD) --prefix "$(PREFIX)" --component dev
	cp $(BUILD)/install_manifest_dev.txt $(BUILD)/installed_dev.txt

uninstall:
	@bash packaging/uninstall.sh $(wildcard $(BUILD)/installed_saver.txt $(BUILD)/installed_dev.txt)
	rm -f $(BUILD)/installed_saver.txt $(BUILD)/installed_dev.txt

deb: programs
	@bash packaging/deb/build-deb.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WINDOWS_BUILD)

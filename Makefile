# Front door: `make run` and `make test` set up a fresh Debian 12 machine, build and run.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan

.PHONY: all deps configure build run test test-normal test-asan bench install install-dev uninstall deb clean

all: build

deps:
	@bash tools/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWIN16_SANITIZE=ON

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash tools/run-demo.sh $(BUILD)

test-normal: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE no-asan

test: test-normal test-asan

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks

# The saver, and apart from it the files to build programs on the layer. What
# was installed is kept apart from the manifests the tests' staged installs rewrite.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)" --component saver
	cp $(BUILD)/install_manifest_saver.txt $(BUILD)/installed_saver.txt

install-dev: build
	cmake --install $(BUILD) --prefix "$(PREFIX)" --component dev
	cp $(BUILD)/install_manifest_dev.txt $(BUILD)/installed_dev.txt

uninstall:
	@bash packaging/uninstall.sh $(wildcard $(BUILD)/installed_saver.txt $(BUILD)/installed_dev.txt)
	rm -f $(BUILD)/installed_saver.txt $(BUILD)/installed_dev.txt

deb: build
	@bash packaging/deb/build-deb.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

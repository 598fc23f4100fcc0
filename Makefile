# Wraps CMake: `make test` builds everything and runs every test,
# `make octave` builds build/octave/qel_core.mex.
BUILD      ?= build
ASAN_BUILD ?= $(BUILD)/asan
JOBS       ?= 2
CMAKE      ?= cmake

.PHONY: all deps configure build octave asan test test-unit test-asan test-octave clean
all: build

# Extra Debian packages and extra test steps come from the mk/ fragments.
EXTRA_PACKAGES :=
TEST_STEPS :=
-include mk/*.mk

deps:
	@QEL_EXTRA_PACKAGES="$(EXTRA_PACKAGES)" sh tools/deps.sh

configure:
	$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null

build: configure
	$(CMAKE) --build $(BUILD) -j $(JOBS)

octave: deps configure
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target octave_module
	@echo "built $(BUILD)/octave/qel_core.mex: addpath('$(BUILD)/octave') in Octave"

asan:
	$(CMAKE) -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQEL_SANITIZE=ON -DQEL_TEST_SUFFIX=.asan > /dev/null
	$(CMAKE) --build $(ASAN_BUILD) -j $(JOBS) --target unit_tests

# Every step runs; the exit status says whether any failed.
test: deps
	@status=0; \
	for step in test-unit test-asan test-octave $(TEST_STEPS); do \
	  $(MAKE) --no-print-directory $$step || status=1; \
	done; \
	if [ $$status = 0 ]; then echo "make test: all steps passed"; else echo "make test: FAILED"; fi; \
	exit $$status

test-unit: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -R '^unit\.'

test-asan: asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

test-octave: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -R '^octave\.'

clean:
	rm -rf $(BUILD)

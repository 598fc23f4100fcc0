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

# Every step runs; the exit status says whether any failed.  Each step
# records its outcome in $(STEP_DIR) (tools/test_step.sh), and the last lines
# name every skipped and failed step (with its failed tests), then the
# verdict.  With CI=true a skipped step fails the run: CI installs all that
# every step needs.
STEPS    = test-unit test-asan test-octave $(TEST_STEPS)
STEP_DIR = $(abspath $(BUILD))/steps
test: deps
	@rm -rf "$(STEP_DIR)"; mkdir -p "$(STEP_DIR)"; \
	for step in $(STEPS); do \
	  start=$$(date +%s); \
	  QEL_STEP_DIR="$(STEP_DIR)" $(MAKE) --no-print-directory $$step || touch "$(STEP_DIR)/$$step.failed"; \
	  echo $$(( $$(date +%s) - start )) > "$(STEP_DIR)/$$step.seconds"; \
	done; \
	sh tools/test_step.sh summary "$(STEP_DIR)" $(STEPS)

test-unit: build
	@sh tools/test_step.sh ctest $@ $(BUILD) --output-on-failure -j $(JOBS) -R '^unit\.'

test-asan: asan
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  sh tools/test_step.sh ctest $@ $(ASAN_BUILD) --output-on-failure -j $(JOBS)

test-octave: build
	@sh tools/test_step.sh ctest $@ $(BUILD) --output-on-failure -j $(JOBS) -R '^octave\.'

clean:
	rm -rf $(BUILD)

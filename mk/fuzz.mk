# Fuzzing with libFuzzer (clang): the module and the built-in host in one
# binary under ASan and UBSan.  Every input runs on each kernel target the CPU
# has and against the harness's own reference decoder.
#   make fuzz [FUZZ_SECONDS=600] [FUZZ_JOBS=1]
#                         build, make seeds, fuzz with FUZZ_JOBS workers on one
#                         corpus ($(FUZZ_DIR)/corpus); findings land in
#                         $(FUZZ_DIR)/artifacts
#   make test-fuzz        replay fuzz/regressions, then a fixed run from the
#                         committed corpus: seed FUZZ_TEST_SEED, FUZZ_TEST_RUNS
#                         inputs, one worker (part of make test)
EXTRA_PACKAGES += clang libclang-rt-14-dev
TEST_STEPS     += test-fuzz

FUZZ_CXX       ?= clang++
FUZZ_DIR       ?= $(BUILD)/fuzz
FUZZ_BIN       := $(FUZZ_DIR)/fuzz_qel_core
FUZZ_SECONDS   ?= 600
FUZZ_JOBS      ?= 1
FUZZ_TEST_SEED ?= 1
FUZZ_TEST_RUNS ?= 300000
# -O2: a third more inputs a second than -O1, and the sanitizers see the same
# faults.
FUZZ_FLAGS     := -std=c++17 -O2 -g -fno-omit-frame-pointer \
                  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
                  -Wall -Wextra -Werror $(shell cat src/exact_flags.txt) -Isrc -Isrc/host \
                  -DQEL_FORCE_KERNELS
FUZZ_SOURCES   := fuzz/fuzz_qel_core.cpp $(addprefix src/,$(shell cat src/sources.txt)) src/host/host.cpp
FUZZ_HEADERS   := $(wildcard src/*/*.h)
# Inputs stay small and every call is quick; a slow call or a big allocation
# is a finding too.  libFuzzer mutates up to the longest input it has, so
# -max_len decides the speed: 64 KiB keeps every seed whole but the 10001-tag
# one (its tag-list-full path has unit and Octave tests) and runs a third
# more inputs a second than 256 KiB.
FUZZ_LIMITS    := -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024
FUZZ_OPTS      := $(FUZZ_LIMITS) -max_len=65536 -print_final_stats=1 \
                  -artifact_prefix=$(FUZZ_DIR)/artifacts/
# More than one worker: libFuzzer's fork mode, all of them on one corpus.
FUZZ_PARALLEL  := $(if $(filter-out 0 1,$(FUZZ_JOBS)),-fork=$(FUZZ_JOBS))
FUZZ_ENV       := ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 \
                  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: fuzz fuzz-build fuzz-seeds fuzz-replay test-fuzz

fuzz-build: $(FUZZ_BIN)

$(FUZZ_BIN): $(FUZZ_SOURCES) $(FUZZ_HEADERS) src/sources.txt src/exact_flags.txt mk/fuzz.mk
	@mkdir -p $(FUZZ_DIR)/artifacts $(FUZZ_DIR)/corpus
	$(FUZZ_CXX) $(FUZZ_FLAGS) $(FUZZ_SOURCES) -o $@

# Seeds from the built-in FIFF file, the example recording and the MNE
# fixtures, when python3-mne is there to write them.  Optional: the committed
# fuzz/corpus seeds the fuzzer on its own.
fuzz-seeds:
	@mkdir -p $(FUZZ_DIR)/seeds
	-@if [ -f tests/mne/make_fixtures.py ] && [ ! -f $(FUZZ_DIR)/mne/manifest.txt ]; then \
	  /usr/bin/python3 tests/mne/make_fixtures.py $(FUZZ_DIR)/mne > /dev/null; fi
	-@files=""; [ -f examples/data/sample_raw.fif ] && files="examples/data/sample_raw.fif"; \
	  [ -f $(FUZZ_DIR)/mne/manifest.txt ] && files="$$files $$(ls $(FUZZ_DIR)/mne/*.fif)"; \
	  /usr/bin/python3 fuzz/make_seeds.py $(FUZZ_DIR)/seeds $$files

# Every committed crash input, run once each.
FUZZ_REGRESSIONS := $(filter-out %.md,$(wildcard fuzz/regressions/*))
fuzz-replay: $(FUZZ_BIN)
ifneq ($(FUZZ_REGRESSIONS),)
	$(FUZZ_ENV) $(FUZZ_BIN) $(FUZZ_LIMITS) $(FUZZ_REGRESSIONS)
else
	@echo "fuzz: no regression inputs"
endif

fuzz: $(FUZZ_BIN) fuzz-seeds fuzz-replay
	$(FUZZ_ENV) $(FUZZ_BIN) $(FUZZ_OPTS) $(FUZZ_PARALLEL) -max_total_time=$(FUZZ_SECONDS) \
	  $(FUZZ_DIR)/corpus fuzz/corpus $(FUZZ_DIR)/seeds

# The same inputs on every run: new units go to a fresh directory, never to
# the corpus that make fuzz grows; no reload and no time limit.  Compared
# pointer values reach libFuzzer's tables of operands (the host keeps its
# arrays in a std::set), so the run repeats exactly only without address
# randomisation: setarch turns it off where the system lets it.
FUZZ_NO_ASLR := $(shell setarch $$(uname -m) -R true 2>/dev/null && echo setarch $$(uname -m) -R)
test-fuzz: $(FUZZ_BIN) fuzz-replay
	@rm -rf $(FUZZ_DIR)/test-corpus && mkdir -p $(FUZZ_DIR)/test-corpus
	$(FUZZ_ENV) $(FUZZ_NO_ASLR) $(FUZZ_BIN) $(FUZZ_OPTS) -reload=0 -seed=$(FUZZ_TEST_SEED) \
	  -runs=$(FUZZ_TEST_RUNS) $(FUZZ_DIR)/test-corpus fuzz/corpus

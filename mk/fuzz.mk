# Fuzzing with libFuzzer (clang): the module and the built-in host in one
# binary under ASan and UBSan.
#   make fuzz [FUZZ_SECONDS=600]   build, make seeds, fuzz; findings land in
#                                  $(FUZZ_DIR)/artifacts
#   make test-fuzz                 replay fuzz/regressions, then fuzz for 60 s
#                                  (part of make test)
EXTRA_PACKAGES += clang libclang-rt-14-dev
TEST_STEPS     += test-fuzz

FUZZ_CXX      ?= clang++
FUZZ_DIR      ?= $(BUILD)/fuzz
FUZZ_BIN      := $(FUZZ_DIR)/fuzz_qel_core
FUZZ_SECONDS  ?= 600
FUZZ_FLAGS    := -std=c++17 -O1 -g -fno-omit-frame-pointer \
                 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
                 -Wall -Wextra -Werror -ffp-contract=off -Isrc -Isrc/host
FUZZ_SOURCES  := fuzz/fuzz_qel_core.cpp $(wildcard src/gateway/*.cpp src/codec/*.cpp \
                 src/fiff/*.cpp src/image/*.cpp) src/host/host.cpp
FUZZ_HEADERS  := $(wildcard src/*/*.h)
# Inputs stay small and every call is quick; a slow call or a big allocation
# is a finding too.
FUZZ_OPTS     := -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 -max_len=262144 \
                 -print_final_stats=1 -artifact_prefix=$(FUZZ_DIR)/artifacts/
FUZZ_ENV      := ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 \
                 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: fuzz fuzz-build fuzz-seeds fuzz-replay test-fuzz

fuzz-build: $(FUZZ_BIN)

$(FUZZ_BIN): $(FUZZ_SOURCES) $(FUZZ_HEADERS) mk/fuzz.mk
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
	$(FUZZ_ENV) $(FUZZ_BIN) -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 $(FUZZ_REGRESSIONS)
else
	@echo "fuzz: no regression inputs"
endif

fuzz: $(FUZZ_BIN) fuzz-seeds fuzz-replay
	$(FUZZ_ENV) $(FUZZ_BIN) $(FUZZ_OPTS) -max_total_time=$(FUZZ_SECONDS) \
	  $(FUZZ_DIR)/corpus fuzz/corpus $(FUZZ_DIR)/seeds

test-fuzz: $(FUZZ_BIN) fuzz-replay
	$(FUZZ_ENV) $(FUZZ_BIN) $(FUZZ_OPTS) -max_total_time=60 $(FUZZ_DIR)/corpus fuzz/corpus

# make bench-batch: 64 recordings of 306 channels x 10 s (written once by
# MNE-Python into $(BENCH_BUILD)/bench_files/batch) read by qel_read_raw and
# written by qel_write_raw with 1, 2, 4, 8 and all workers (parcellfun of
# Octave's parallel package), each result equal to the serial run's; then
# MNE-Python's reads and writes of the same files by a pool of processes
# (bench/batch_mne_bench.py).  Not part of make test.
EXTRA_PACKAGES += octave-parallel
BATCH_FILES ?= 64
BATCH_RUNS  ?= 5
BATCH_WORKERS ?= 1 2 4 8 $(shell nproc)

.PHONY: bench-batch
bench-batch: configure
	$(CMAKE) --build $(BENCH_BUILD) -j $(JOBS) --target octave_module
	/usr/bin/python3 bench/batch_make_files.py $(BENCH_BUILD)/bench_files/batch $(BATCH_FILES)
	octave-cli --no-gui --norc --no-history --quiet --no-window-system --path $(abspath $(BENCH_BUILD))/octave \
	  --path $(abspath matlab) --path $(abspath bench) \
	  --eval "batch_bench ('$(abspath $(BENCH_BUILD))/bench_files/batch', $(BATCH_RUNS), [$(BATCH_WORKERS)])"
	/usr/bin/python3 bench/batch_mne_bench.py $(BENCH_BUILD)/bench_files/batch $(BATCH_RUNS) $(BATCH_WORKERS)

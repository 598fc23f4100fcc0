# make bench: the native benchmark (ratios to memcpy), the Octave one
# (ratios to the host floor, swapbytes and fread) and the reader one (ratios
# to MNE-Python).  Not part of make test.
BENCH_BUILD ?= $(BUILD)
BENCH_ARGS  ?= --benchmark_repetitions=5 --benchmark_min_time=0.3

BENCH_RUNS  ?= 5
READER_RUNS ?= 7

.PHONY: bench bench-native bench-octave bench-reader
bench: bench-native bench-octave bench-reader

bench-native: configure
	$(CMAKE) --build $(BENCH_BUILD) -j $(JOBS) --target bench_native
	$(BENCH_BUILD)/bench_native $(BENCH_ARGS) --benchmark_format=console \
	  --benchmark_out=$(BENCH_BUILD)/bench_native.json --benchmark_out_format=json > /dev/null
	/usr/bin/python3 bench/report.py $(BENCH_BUILD)/bench_native.json

bench-octave: configure
	$(CMAKE) --build $(BENCH_BUILD) -j $(JOBS) --target octave_module bench_floor_mex
	octave-cli --no-gui --norc --no-history --quiet --no-window-system --path $(BENCH_BUILD)/octave \
	  --path bench --eval "octave_bench"

# The reader functions against MNE-Python on files it writes (cached in
# $(BENCH_BUILD)/bench_files, 2.4 GB), by default and with huge pages, and
# against the plain road (fread per buffer) in turns in one Octave.
bench-reader: configure
	$(CMAKE) --build $(BENCH_BUILD) -j $(JOBS) --target octave_module
	/usr/bin/python3 bench/make_reader_files.py $(BENCH_BUILD)/bench_files
	/usr/bin/python3 bench/reader_report.py run $(BENCH_BUILD)/bench_reader $(BENCH_BUILD)/bench_files \
	  $(BENCH_BUILD)/octave matlab bench --runs $(READER_RUNS)

# A split raw write's time per part, for 160 to 1,250 parts (linear: the
# same per part).  Not a prerequisite of bench.
.PHONY: bench-write-parts
bench-write-parts: configure
	$(CMAKE) --build $(BENCH_BUILD) -j $(JOBS) --target octave_module
	octave-cli --no-gui --norc --no-history --quiet --no-window-system --path $(BENCH_BUILD)/octave \
	  --path matlab --path bench --eval "write_parts_bench"

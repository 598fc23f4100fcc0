# make bench: the native benchmark (ratios to memcpy) and the Octave one
# (ratios to the host floor, swapbytes and fread).  Not part of make test.
BENCH_BUILD ?= $(BUILD)
BENCH_ARGS  ?= --benchmark_repetitions=5 --benchmark_min_time=0.3

.PHONY: bench bench-native bench-octave
bench: bench-native bench-octave

bench-native: configure
	$(CMAKE) --build $(BENCH_BUILD) -j $(JOBS) --target bench_native
	$(BENCH_BUILD)/bench_native $(BENCH_ARGS) --benchmark_format=console \
	  --benchmark_out=$(BENCH_BUILD)/bench_native.json --benchmark_out_format=json > /dev/null
	/usr/bin/python3 bench/report.py $(BENCH_BUILD)/bench_native.json

bench-octave: configure
	$(CMAKE) --build $(BENCH_BUILD) -j $(JOBS) --target octave_module bench_floor_mex
	octave-cli --no-gui --norc --quiet --no-window-system --path $(BENCH_BUILD)/octave \
	  --path bench --eval "octave_bench"

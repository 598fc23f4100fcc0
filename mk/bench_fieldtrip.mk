# make bench-fieldtrip: qel_fieldtrip against FieldTrip's own FIFF path
# ('neuromag_fif', ../shared/fieldtrip) in one Octave, on the reader
# benchmark's 306 x 60 s and one-sample-per-tag files (cached in
# $(BENCH_BUILD)/bench_files) and 5 links to each.  Not part of make test.
FIELDTRIP_RUNS ?= 7

.PHONY: bench-fieldtrip
bench-fieldtrip: configure
	$(CMAKE) --build $(BENCH_BUILD) -j $(JOBS) --target octave_module
	/usr/bin/python3 bench/make_reader_files.py $(BENCH_BUILD)/bench_files r60_short_raw.fif one10_raw.fif
	for k in 1 2 3 4 5; do \
	  ln -f $(BENCH_BUILD)/bench_files/r60_short_raw.fif $(BENCH_BUILD)/bench_files/r60_short_$$k.fif; \
	  ln -f $(BENCH_BUILD)/bench_files/one10_raw.fif $(BENCH_BUILD)/bench_files/one10_$$k.fif; \
	done
	octave-cli --no-gui --norc --no-history --quiet --no-window-system --path $(abspath $(BENCH_BUILD))/octave \
	  --path $(abspath matlab) --path $(abspath bench) --path $(abspath tests/octave) \
	  --eval "fieldtrip_bench ('$(abspath $(BENCH_BUILD))/bench_files', $(FIELDTRIP_RUNS))"

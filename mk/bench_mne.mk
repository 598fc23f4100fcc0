# $(call bench_mne,NAME,MAKER): the recipe of a benchmark against
# MNE-Python: the module, the files bench/MAKER writes (cached in
# $(BENCH_BUILD)/bench_files), then bench/NAME_report.py run, which times
# both tools and prints the table.
define bench_mne
	$(CMAKE) --build $(BENCH_BUILD) -j $(JOBS) --target octave_module
	/usr/bin/python3 bench/$(2) $(BENCH_BUILD)/bench_files
	/usr/bin/python3 bench/$(1)_report.py run $(BENCH_BUILD)/bench_$(1) $(BENCH_BUILD)/bench_files \
	  $(BENCH_BUILD)/octave matlab bench --runs $(BENCH_RUNS)
endef

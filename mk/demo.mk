# `make demo`: installs what is missing, builds the Octave module and runs
# examples/demo.m, which decodes examples/data/sample_raw.fif and draws
# $(BUILD)/demo/sample_raw.png.  The figure is drawn by gnuplot, with no
# display needed.
OCTAVE_CLI ?= octave-cli
EXTRA_PACKAGES += gnuplot-qt

.PHONY: demo sample-data
demo: deps
	$(MAKE) --no-print-directory octave
	QEL_BUILD_DIR="$(abspath $(BUILD))" $(OCTAVE_CLI) --no-gui --norc --no-history --quiet --no-window-system \
	  --path "$(abspath $(BUILD))/octave" --path "$(CURDIR)/matlab" "$(CURDIR)/examples/demo.m"

# Rewrites the sample file with MNE-Python (python3-mne).
sample-data:
	/usr/bin/python3 examples/make_sample.py examples/data/sample_raw.fif

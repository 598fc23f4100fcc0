#!/usr/bin/python3
"""Write the recording that the analysis benchmark filters and resamples.

    bench/analysis_make_files.py OUTDIR

OUTDIR/ev600_short_raw.fif: 306 MEG + STI 014, 600 s at 1 kHz, 16-bit,
as events_make_files.py writes it with MNE-Python (shared with the events
and epochs benchmarks; kept when it exists with the size it should have).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import events_make_files as emf  # noqa: E402
import make_reader_files as mrf  # noqa: E402


def main():
    if len(sys.argv) != 2:
        raise SystemExit('usage: analysis_make_files.py OUTDIR')
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    emf.make(out, 'ev600_short_raw.fif', mrf.vectorview_info(), 600, 1000, True, 4.0)


if __name__ == '__main__':
    main()

"""Reads with MNE-Python the files our writers wrote from odd infos.

Usage: check_written_odd.py DIR

DIR/manifest.json lists [{"file", "kind" (raw, epochs or evoked), "label"}];
each file must open in read_raw_fif, read_epochs or read_evokeds.  Prints
each that does not, with the info change it came from; exits 1 if any.
"""
import json
import os
import sys
import warnings

import mne


def main(d):
    with open(os.path.join(d, 'manifest.json')) as fh:
        cases = json.load(fh)
    if isinstance(cases, dict):
        cases = [cases]
    readers = {
        'raw': lambda f: mne.io.read_raw_fif(f, preload=True, verbose='error'),
        'epochs': lambda f: mne.read_epochs(f, proj=False, verbose='error'),
        'evoked': lambda f: mne.read_evokeds(f, proj=False, verbose='error'),
    }
    failed = 0
    for c in cases:
        try:
            with warnings.catch_warnings():
                warnings.simplefilter('ignore')
                readers[c['kind']](os.path.join(d, c['file']))
        except Exception as e:  # noqa: BLE001 - every refusal is a fault here
            failed += 1
            print(f"{c['label']}: {type(e).__name__}: {e}")
    print(f'check_written_odd: {len(cases) - failed} of {len(cases)} files read')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))

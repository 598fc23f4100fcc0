"""Prints what MNE-Python's print shows of a FIFF file and of its info.

Usage: print_summary.py FILE

A raw recording, an epochs file or an evoked file, read as MNE-Python
reads it (evoked sets one by one); the object, then its info.
"""
import sys

import mne


def main(f):
    mne.set_log_level('ERROR')
    if f.endswith('-epo.fif'):
        objs = [mne.read_epochs(f, proj=False)]
    elif f.endswith('-ave.fif'):
        objs = mne.read_evokeds(f, baseline=None, proj=False)
    else:
        objs = [mne.io.read_raw_fif(f, allow_maxshield=True)]
    for o in objs:
        print(o)
    print(objs[0].info)


if __name__ == '__main__':
    main(sys.argv[1])

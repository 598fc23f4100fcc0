"""Checks the text of a raw file that qel_write_raw wrote, as MNE-Python reads it.

Usage: check_written_text.py MANIFEST

MANIFEST (JSON) gives file (the first part), and as lists of code points
(so that neither side decodes them) descriptions (the annotations'),
experimenter and proj_desc (the first projector's description); n_times
the samples of every part together.  mne.io.read_raw_fif must
open the set and give each as said.  Exits 1 at the first difference.
"""
import json
import sys

import mne


def text(cps):
    return ''.join(chr(int(c)) for c in cps)


def main(manifest):
    with open(manifest, encoding='utf-8') as fh:
        want = json.load(fh)
    raw = mne.io.read_raw_fif(want['file'], verbose='error')
    got = {
        'proj_desc': raw.info['projs'][0]['desc'],
        'descriptions': list(raw.annotations.description),
        'experimenter': raw.info['experimenter'],
        'n_times': raw.n_times,
    }
    for key, value in got.items():
        w = want[key]
        if key == 'n_times':
            expect = int(w)
        elif key in ('experimenter', 'proj_desc'):
            expect = text(w)
        else:
            expect = [text(x) for x in w]
        if value != expect:
            print(f'{key}: MNE-Python reads {value!r}, not {expect!r}')
            return 1
    print(f'check_written_text: {len(raw.filenames)} part(s) read with their text')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))

#!/usr/bin/python3
"""The table of bench/write_turns.sh: per case, before, after, MNE-Python and
the plain road (median of the rounds' medians, min-max of the rounds), and
after / before, after / MNE (per round) and after / plain (per turn),
median (min-max).

    bench/write_turns_report.py TURNS.txt
"""
import json, statistics, sys, collections
recs = collections.defaultdict(dict)
loads = []
for ln in open(sys.argv[1]):
    if ln.startswith('LOAD'):
        loads.append(ln.strip())
    if not ln.startswith('BENCH '):
        continue
    r = json.loads(ln[6:])
    recs[(r['case'], r['tool'])][r['round']] = r['times']
print('; '.join(loads))
cases = []
for (c, t) in recs:
    if c not in cases:
        cases.append(c)
def med(x): return statistics.median(x)
print('| case | before s | after s | MNE s | plain road s | after / before | after / MNE | after / plain (turns) |')
print('|---|---|---|---|---|---|---|---|')
for c in cases:
    row = [c]
    cells = {}
    for t in ('before', 'qel', 'mne', 'plain_road'):
        rr = recs.get((c, t))
        if not rr:
            row.append('-'); continue
        meds = [med(v) for v in rr.values()]
        cells[t] = rr
        row.append('%.4f (%.4f-%.4f)' % (med(meds), min(meds), max(meds)))
    def ratio(a, b):
        if a not in cells or b not in cells: return '-'
        rs = [med(cells[a][k]) / med(cells[b][k]) for k in cells[a] if k in cells[b]]
        return '%.2f (%.2f-%.2f)' % (med(rs), min(rs), max(rs))
    row += [ratio('qel', 'before'), ratio('qel', 'mne')]
    if 'plain_road' in cells and 'qel' in cells:
        rs = [a / b for k in cells['qel'] if k in cells['plain_road'] for a, b in zip(cells['qel'][k], cells['plain_road'][k])]
        row.append('%.2f (%.2f-%.2f)' % (med(rs), min(rs), max(rs)))
    else:
        row.append('-')
    print('| ' + ' | '.join(row) + ' |')

#!/usr/bin/python3
"""Run the write benchmark in both environments and print its tables.

    bench/write_report.py run OUTDIR FILESDIR OCTAVE_PATH... [--runs N]
    bench/write_report.py report OUTDIR [--markdown]

`run` times MNE-Python's writers (write_mne_bench.py) and ours with the
plain road (write_bench.m, the two in turns in one Octave) on the data of
FILESDIR, writing into OUTDIR/files, in the default environment and with
GLIBC_TUNABLES=glibc.malloc.hugetlb=1 (both tools), alternating the two
tools three times per environment; then it reads the files of both tools
back in MNE-Python and compares their data, and measures peak memory with
/usr/bin/time -f %M.  Every output line is kept in OUTDIR/results.txt;
`report` prints the tables again from there.

x MNE is the qel median over the MNE median of the same round (median
over rounds, min-max); x plain is, for qel, each turn's time over the
plain road's in the same turn (median of all turns, min-max), and for MNE
its round's median over the plain road's median of that round (another
process, so a looser figure).
"""
import functools
import json
import os
import statistics
import sys

from bench_common import ENVS, env_of, load, peak_kb, table, tagged_lines
import bench_common

CASES = ['raw_single', 'raw_short', 'raw_int', 'raw_double', 'epochs', 'evoked',
         'r10_single', 'r10_short', 'c4_single', 'c4_short']
ROUNDS = 3
MIB = 1 << 20
# The data each case holds in memory (double), for the peak memory bound.
DATA_BYTES = {'raw_single': 306 * 60000 * 8, 'raw_short': 306 * 60000 * 8, 'epochs': 150 * 307 * 701 * 8}
READ_OF = {'raw_single': 'read_raw', 'raw_short': 'read_raw', 'epochs': 'read_epochs'}
MEM_CASES = ['none', 'read_raw', 'raw_single', 'raw_short', 'read_epochs', 'epochs']
# Fresh large arrays (over 1 MB) that each plain road makes per call: the
# floor that the writers are measured against pays for no more than these.
PLAIN_FRESH = {'raw_single': 'none (fwrite converts in chunks of its own)',
               'raw_short': 'one: data ./ cal (the whole data, 140 MB)',
               'raw_int': 'one: data ./ cal (140 MB)',
               'raw_double': 'none',
               'epochs': 'none (fwrite converts in chunks of its own)',
               'evoked': 'none', 'r10_single': 'none', 'r10_short': 'one: data ./ cal (23 MB)',
               'c4_single': 'none', 'c4_short': 'one: data ./ cal (2.4 MB)'}


octave_cmd = functools.partial(bench_common.octave_cmd, 'write_bench')
mne_cmd = functools.partial(bench_common.mne_cmd, 'write_mne_bench.py')


def compare(files):
    """One SAME line per case: whether MNE-Python reads the same data from
    the file that qel wrote as from its own."""
    import numpy as np
    import mne
    mne.set_log_level('ERROR')
    out = []
    for case in CASES:
        if case == 'epochs':
            a, b = os.path.join(files, 'mne-epo.fif'), os.path.join(files, 'qel-epo.fif')
            read = lambda p: mne.read_epochs(p, proj=False).get_data()
        elif case == 'evoked':
            a, b = os.path.join(files, 'mne-ave.fif'), os.path.join(files, 'qel-ave.fif')
            read = lambda p: mne.read_evokeds(p, proj=False)[0].data
        else:
            a, b = [os.path.join(files, '%s_%s_raw.fif' % (t, case)) for t in ('mne', 'qel')]
            read = lambda p: mne.io.read_raw_fif(p, preload=True).get_data()
        if not os.path.exists(b):
            continue
        try:
            x, y = read(a), read(b)
            same = bool(x.shape == y.shape and np.array_equal(x, y))
            why = '' if same else 'shapes %s and %s' % (x.shape, y.shape)
        except Exception as e:  # a file MNE cannot read is what this reports
            same, why = False, str(e)
        out.append('SAME ' + json.dumps({'case': case, 'same': same, 'why': why}))
    return out


def run(out, files_dir, paths, runs):
    files = os.path.join(out, 'files')
    os.makedirs(files, exist_ok=True)
    lines = []
    for env_name, tun in ENVS:
        env = env_of(tun)
        lines.append('LOAD %s start %s' % (env_name, load()))
        for rnd in range(ROUNDS):
            for cmd in (mne_cmd(['--runs', runs, files_dir, files]),
                        octave_cmd(paths, ['--runs', runs, files_dir, files])):
                lines += tagged_lines(cmd, ('BENCH', 'SKIP'), env, env=env_name, round=rnd)
        skipped = any(ln.startswith('SKIP ') for ln in lines)
        for tool in ('mne', 'qel'):
            for case in MEM_CASES:
                if tool == 'qel' and case == 'epochs' and skipped:
                    continue
                a = ['--once', case] + ([files_dir, files] if case != 'none' else [])
                cmd = mne_cmd(a) if tool == 'mne' else octave_cmd(paths, a)
                kb = peak_kb(cmd, env)
                lines.append('MEM ' + json.dumps({'tool': tool, 'case': case, 'env': env_name, 'kb': kb}))
        lines.append('LOAD %s end %s' % (env_name, load()))
    lines += compare(files)
    with open(os.path.join(out, 'results.txt'), 'w') as g:
        g.write('\n'.join(lines) + '\n')


def spread(xs, f='%.2f'):
    return (f + ' (' + f + '-' + f + ')') % (statistics.median(xs), min(xs), max(xs))


def report(out, md=False):
    bench, mem, loads, skips, same = {}, {}, [], {}, {}
    with open(os.path.join(out, 'results.txt')) as f:
        for ln in f:
            tag, _, rest = ln.partition(' ')
            if tag == 'BENCH':
                r = json.loads(rest)
                bench.setdefault((r['tool'], r['case'], r['env']), []).append(r)
            elif tag == 'SKIP':
                r = json.loads(rest)
                skips[r['case']] = r['why']
            elif tag == 'MEM':
                r = json.loads(rest)
                mem[(r['tool'], r['case'], r['env'])] = r['kb']
            elif tag == 'SAME':
                r = json.loads(rest)
                same[r['case']] = r
            elif tag == 'LOAD':
                loads.append(rest.strip())
    nrun = len(next(iter(bench.values()))[0]['times'])
    print('Write benchmark: seconds per write, median of %d warm turns per round (min-max of the %d '
          'rounds\' medians)' % (nrun, ROUNDS))
    print('x MNE: qel / MNE-Python, medians of the same round (median over rounds, min-max); goal: no slower')
    print('x plain: qel / plain road of the same turn in one Octave (median of all turns, min-max);')
    print('  MNE: its median / the plain road\'s median of the same round (another process)')
    print('load average (1, 5, 15 min): ' + '; '.join(loads))
    print()
    rows, notes = [], []
    for case in CASES:
        for tool in ('mne', 'qel', 'plain_road'):
            cells = []
            for env, _ in ENVS:
                recs = bench.get((tool, case, env), [])
                mrecs = {r['round']: r for r in bench.get(('mne', case, env), [])}
                precs = {r['round']: r for r in bench.get(('plain_road', case, env), [])}
                if not recs:
                    cells += ['-', '-', '-']
                    continue
                med = lambda r: statistics.median(r['times'])
                cells.append(spread([med(r) for r in recs], '%.3f'))
                if tool == 'qel' and mrecs:
                    ratio = [med(r) / med(mrecs[r['round']]) for r in recs if r['round'] in mrecs]
                    ok = 'ok' if statistics.median(ratio) <= 1.0 else 'MISSED'
                    cells.append(spread(ratio) + ' ' + ok)
                else:
                    cells.append('')
                if tool == 'qel':
                    turns = [a / b for r in recs for a, b in zip(r['times'], precs[r['round']]['times'])]
                    cells.append(spread(turns))
                elif tool == 'mne' and precs:
                    cells.append(spread([med(r) / med(precs[r['round']]) for r in recs if r['round'] in precs]))
                else:
                    cells.append('')
            rows.append([case, tool] + cells)
    hdr = ['case', 'tool']
    for env, _ in ENVS:
        hdr += ['%s s' % env, 'x MNE', 'x plain']
    table(hdr, rows, md)
    for case, why in skips.items():
        notes.append('%s: qel row skipped: %s' % (case, why))
    for case in CASES:
        r = same.get(case)
        if r is not None:
            notes.append('%s: MNE-Python reads %s data from qel\'s file as from its own%s'
                         % (case, 'the same' if r['same'] else 'OTHER', '' if r['same'] else ': ' + r['why']))
    print()
    for n in notes:
        print('NOTE: ' + n)
    print('Fresh large arrays of the plain road per write: ' +
          '; '.join('%s %s' % (c, PLAIN_FRESH[c]) for c in CASES))
    print()
    print('Peak memory (/usr/bin/time -f %M, MB = 2^20 bytes); over base: less the same host with '
          'nothing read; over read: less the same data read and not written')
    print('bound for qel (over base): the data in memory (raw %.0f MB, epochs %.0f MB) plus 64 MB'
          % (DATA_BYTES['raw_single'] / MIB, DATA_BYTES['epochs'] / MIB))
    print()
    rows = []
    for tool in ('qel', 'mne'):
        for case in MEM_CASES:
            cells, bound = [], []
            for env, _ in ENVS:
                kb = mem.get((tool, case, env))
                base = mem.get((tool, 'none', env))
                if kb is None:
                    cells += ['-', '-', '-']
                    continue
                over = (kb - base) * 1024
                rd = mem.get((tool, READ_OF.get(case), env))
                cells += ['%.0f' % (kb / 1024), '%.0f' % (over / MIB) if case != 'none' else '',
                          '%d' % round((kb - rd) / 1024) if rd is not None else '']
                if tool == 'qel' and case in DATA_BYTES:
                    b = DATA_BYTES[case] + 64 * MIB
                    bound.append('%s %.0f %s' % (env[0], b / MIB, 'ok' if over <= b else 'MISSED'))
            rows.append(['octave' if tool == 'qel' else 'python', case] + cells + [', '.join(bound)])
    hdr = ['host', 'case']
    for env, _ in ENVS:
        hdr += ['%s MB' % env, 'over base', 'over read']
    table(hdr + ['bound (over base)'], rows, md)


if __name__ == '__main__':
    bench_common.report_main(sys.argv[1:], run, report, __doc__)

"""What the benchmarks against MNE-Python share, on the Python side.

The timing loop of the *_mne_bench.py scripts; for the *_report.py
drivers, the commands of both tools, their BENCH lines, peak memory, the
environments (default and huge pages), the load average and the tables.
"""
import json
import os
import statistics
import subprocess
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ENVS = [('default', ''), ('hugetlb', 'glibc.malloc.hugetlb=1')]


def pop_runs(args, runs=5):
    """(N of a '--runs N' in args, else runs; args without it)."""
    args = list(args)
    if '--runs' in args:
        i = args.index('--runs')
        runs = int(args[i + 1])
        args = args[:i] + args[i + 2:]
    return runs, args


def time_runs(fn, runs, check):
    """(seconds of runs timed calls of fn(), check of an untimed first one).

    Each result is dropped before the next call, so that no two are held.
    """
    x = fn()
    chk = check(x)
    del x
    times = []
    for _ in range(runs):
        t0 = time.perf_counter()
        x = fn()
        times.append(time.perf_counter() - t0)
        del x
    return times, chk


def octave_cmd(func, paths, args):
    """octave-cli calling func(args...) with paths on Octave's path."""
    ev = '%s (%s)' % (func, ', '.join("'%s'" % a if isinstance(a, str) else str(a) for a in args))
    cmd = ['octave-cli', '--no-gui', '--norc', '--no-history', '--quiet', '--no-window-system']
    for p in paths:
        cmd += ['--path', p]
    return cmd + ['--eval', ev]


def mne_cmd(script, args):
    """/usr/bin/python3 running bench/script with args."""
    return ['/usr/bin/python3', os.path.join(HERE, script)] + [str(a) for a in args]


def tagged_lines(cmd, tag, environ=None, **extra):
    """The lines of cmd's output that start with tag (BENCH, STEPS; or any
    of a tuple of tags), each a JSON record, with the fields of extra added.
    A failing cmd ends the run."""
    p = subprocess.run(cmd, env=environ, stdout=subprocess.PIPE, universal_newlines=True)
    if p.returncode != 0:
        raise SystemExit('%s failed (%d):\n%s' % (' '.join(cmd), p.returncode, p.stdout))
    tags = (tag,) if isinstance(tag, str) else tuple(tag)
    out = []
    for ln in p.stdout.splitlines():
        t = next((t for t in tags if ln.startswith(t + ' ')), None)
        if t is not None:
            if extra:
                rec = json.loads(ln[len(t) + 1:])
                rec.update(extra)
                ln = t + ' ' + json.dumps(rec)
            out.append(ln)
    return out


def peak_kb(cmd, env=None):
    """The peak resident memory of cmd in kB, by /usr/bin/time -f %M."""
    p = subprocess.run(['/usr/bin/time', '-f', 'MAXRSS %M'] + cmd, env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, universal_newlines=True)
    if p.returncode != 0:
        raise SystemExit('%s failed (%d):\n%s' % (' '.join(cmd), p.returncode, p.stderr))
    return [int(x.split()[1]) for x in p.stderr.splitlines() if x.startswith('MAXRSS ')][-1]


def env_of(tun):
    """This process's environment with GLIBC_TUNABLES set to tun (none if empty)."""
    env = dict(os.environ)
    env.pop('GLIBC_TUNABLES', None)
    if tun:
        env['GLIBC_TUNABLES'] = tun
    return env


def load():
    with open('/proc/loadavg') as f:
        return ' '.join(f.read().split()[:3])


def fmt_t(ts):
    """median (min-max) of seconds."""
    return '%.3f (%.3f-%.3f)' % (statistics.median(ts), min(ts), max(ts))


def table(hdr, rows, md):
    """Prints rows under hdr: aligned text, or a markdown table."""
    if md:
        print('| ' + ' | '.join(hdr) + ' |')
        print('|' + '|'.join('---' for _ in hdr) + '|')
        for r in rows:
            print('| ' + ' | '.join(r) + ' |')
        return
    w = [max(len(x) for x in col) for col in zip(hdr, *rows)]
    line = lambda r: '  '.join(x.ljust(n) for x, n in zip(r, w)).rstrip()
    print(line(hdr))
    print('-' * len(line(hdr)))
    for r in rows:
        print(line(r))


def report_main(argv, run, report, usage):
    """The command line of a *_report.py driver that prints markdown too:
    run OUTDIR FILESDIR OCTAVE_PATH... [--runs N], or report OUTDIR [--markdown]."""
    a = list(argv)
    if len(a) >= 2 and a[0] == 'report':
        report(a[1], '--markdown' in a)
    elif len(a) >= 4 and a[0] == 'run':
        runs, a = pop_runs(a)
        run(a[1], a[2], a[3:], runs)
        report(a[1], False)
    else:
        raise SystemExit(usage)

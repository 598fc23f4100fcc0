#!/usr/bin/python3
"""Ratios of each command's throughput to the memcpy baselines, from the JSON
that bench_native writes (--benchmark_out=FILE --benchmark_out_format=json).

For every command: the median time over the repetitions, the spread
(min..max as a percentage around the median), and
  vs copy   = median time of memcpy/<cmd> / median time of cmd/<cmd>
              (copying the command's result bytes into a fresh result array)
  vs 64MiB  = median time of memcpy/64MiB scaled to the command's input bytes
              / median time of cmd/<cmd>
Goals apply to "vs copy"."""
import json
import statistics
import sys

GOALS = {2: 0.8, 3: 0.8, 4: 0.8, 5: 0.8, 11: 0.8, 12: 0.8, 13: 0.8,
         16: 0.8, 17: 0.8, 18: 0.8, 19: 0.8, 10: 0.5}


def main(path):
    with open(path) as f:
        data = json.load(f)
    runs = {}
    rate = {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        name = b.get("run_name", b["name"]).replace("/real_time", "")
        runs.setdefault(name, []).append(b["real_time"])
        rate.setdefault(name, []).append(b["bytes_per_second"])
    print("machine: %d CPUs, %s MHz" % (data["context"].get("num_cpus", 0),
                                        data["context"].get("mhz_per_cpu", "?")))

    def med(name):
        return statistics.median(runs[name])

    base64 = med("memcpy/64MiB") if "memcpy/64MiB" in runs else None
    base64_rate = statistics.median(rate["memcpy/64MiB"]) if base64 else None
    print("memcpy/64MiB: %.2f ms, %.0f MB/s" % (base64, base64_rate / 1e6) if base64 else "")
    hdr = "%-24s %9s %9s %13s %8s %8s %6s  %s" % (
        "command", "ms", "MB/s", "spread", "vs copy", "vs 64MiB", "goal", "")
    print(hdr)
    print("-" * len(hdr))
    failed = 0
    for name in runs:
        if not name.startswith("cmd/"):
            continue
        tag = name[4:]
        code = int(tag.split("_")[0])
        t = med(name)
        lo, hi = min(runs[name]), max(runs[name])
        spread = "-%.1f..+%.1f%%" % (100 * (t - lo) / t, 100 * (hi - t) / t)
        r = statistics.median(rate[name])
        copy = "memcpy/" + tag
        vs_copy = med(copy) / t if copy in runs else float("nan")
        vs_64 = r / base64_rate if base64 else float("nan")
        goal = GOALS.get(code)
        verdict = ""
        if goal is not None:
            ok = vs_copy >= goal
            verdict = "ok" if ok else "BELOW"
            failed += 0 if ok else 1
        print("%-24s %9.2f %9.0f %13s %8.2f %8.2f %6s  %s" % (
            tag, t, r / 1e6, spread, vs_copy, vs_64,
            "%.2f" % goal if goal else "-", verdict))
    extra = [n for n in runs if n.startswith("kernel/")]
    if extra:
        print()
        print("%-32s %9s %13s" % ("kernel", "ms", "spread"))
        for name in extra:
            t = med(name)
            lo, hi = min(runs[name]), max(runs[name])
            print("%-32s %9.2f   -%.1f..+%.1f%%" % (name[7:], t, 100 * (t - lo) / t,
                                                   100 * (hi - t) / t))
        div = "kernel/blend_divide_loop"
        for name in extra:
            if name != div and name.startswith("kernel/blend_") and div in runs:
                print("  %s is %.2fx faster than the division loop" % (name[7:], med(div) / med(name)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "bench_native.json"))

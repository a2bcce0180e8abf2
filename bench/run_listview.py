#!/usr/bin/env python3
"""Runs bench_listview and prints its figures as a table.

Usage: bench/run_listview.py [path/to/bench_listview] [extra benchmark arguments...]

For each operation: the time at 10^4, 10^5 and 10^6 rows, the cost per row at each size, and how much the cost
per row grew from 10^4 to 10^6 (the target is at most 3x). Then the sorts of 10^5 rows against std::stable_sort
of the same item pointers with the same compare function, measured in the same run (the target is at most 2x).
"""

import json
import os
import subprocess
import sys
import tempfile

SIZES = (10000, 100000, 1000000)
OPERATIONS = ("build", "expand_all", "collapse_all", "sort_outline", "remove_all", "flat_append", "flat_sort",
              "stable_sort")
MIDDLE_INSERTIONS = 1000


def find_binary(argv):
    if len(argv) > 1 and not argv[1].startswith("--"):
        return argv[1], argv[2:]
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    for build in sorted(os.listdir(root)):
        candidate = os.path.join(root, build, "bench", "bench_listview")
        if build.startswith("build") and os.access(candidate, os.X_OK):
            return candidate, argv[1:]
    sys.exit("bench_listview not found; pass its path")


def run(binary, extra):
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
        path = out.name
    try:
        subprocess.run([binary, "--benchmark_out=" + path, "--benchmark_out_format=json"] + extra, check=True,
                       stdout=subprocess.DEVNULL)
        with open(path) as f:
            return json.load(f)["benchmarks"]
    finally:
        os.unlink(path)


def main():
    binary, extra = find_binary(sys.argv)
    seconds = {}
    for entry in run(binary, extra):
        if entry.get("run_type", "iteration") != "iteration" or "error_occurred" in entry:
            continue
        name = entry["name"].split("/")[0]
        rows = int(entry["name"].split("/")[1])
        factor = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[entry.get("time_unit", "ns")]
        seconds[(name, rows)] = entry["real_time"] * factor

    exponents = ["1e%d" % (len(str(n)) - 1) for n in SIZES]
    header = "%-13s" % "operation" + "".join("%13s" % (e + " ms") for e in exponents)
    header += "".join("%14s" % ("ns/row " + e) for e in exponents) + "%10s" % "growth"
    print(header)
    for name in OPERATIONS:
        line = "%-13s" % name
        per_row = []
        for n in SIZES:
            t = seconds.get((name, n))
            line += "%13s" % ("%.2f" % (t * 1e3) if t is not None else "-")
            per_row.append(t / n * 1e9 if t is not None else None)
        for value in per_row:
            line += "%14s" % ("%.1f" % value if value is not None else "-")
        if per_row[0] and per_row[-1]:
            growth = per_row[-1] / per_row[0]
            line += "%9.2fx%s" % (growth, "" if growth <= 3.0 or name == "stable_sort" else "  over 3x")
        print(line)

    print()
    line = "%-13s" % "insert_middle"
    for n in SIZES:
        t = seconds.get(("insert_middle", n))
        line += "%13s" % ("%.1f us" % (t / MIDDLE_INSERTIONS * 1e6) if t is not None else "-")
    print(line + "   per insertion in the middle of the full list (moves O(n) pointers; not a per-row figure)")

    print()
    baseline = seconds.get(("stable_sort", 100000))
    for name in ("flat_sort", "sort_outline"):
        t = seconds.get((name, 100000))
        if baseline and t:
            ratio = t / baseline
            print("%-13s 10^5 rows: %.2f ms, std::stable_sort %.2f ms: %.2fx%s" % (
                name, t * 1e3, baseline * 1e3, ratio, "" if ratio <= 2.0 else "  over 2x"))


if __name__ == "__main__":
    main()

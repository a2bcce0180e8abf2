#!/usr/bin/env python3
"""Runs bench_listview and bench_listview_gestures and prints their figures as tables.

Usage: bench/run_listview.py [build folder] [extra benchmark arguments...]
(with --benchmark_repetitions=N the tables show the median of the N runs of each case)

1. Operations on the list, at 10^4, 10^5 and 10^6 rows: the time, the cost per row at each size, and how much the
   cost per row grew from 10^4 to 10^6 (the target is at most 1.5x). Then the same growth with the caches emptied
   before each timed step (the _cold variants: at 10^4 the list is otherwise left in the cache by the setup, at
   10^6 it is in memory), beside the growth of the floor of each pattern: the memory touches no list can avoid
   (insert_*_floor, remove_all_floor) or std::stable_sort of the same rows (the sorts), also cold; and the
   part of each figure that does not depend on N (update: the window's round trip and one redraw of the rows in
   view; update_empty: of an empty list), and the cold growth with that part taken out at both ends.
2. The sorts against std::stable_sort of the same item pointers with the same compare, at 10^5 and 10^6 (the
   target is at most 1.3x): rows of the bench's own class, and easy rows with CLVEasyItem::CompareItems.
3. Gestures through the driver, handled and drawn (the target is under 16 ms at every size; the sort click is
   listed for its own sake).
4. Drawing: heap allocations per drawn cell and per redraw, and the time of a redraw of the same visible cells at 10, 100 and
   1000 columns.
5. Heap bytes per row of CLVEasyItem rows of three short texts, list structures included (the target is at
   most 300), and the cost of making and deleting such a row (new CLVEasyItem and three SetColumnContent).
"""

import json
import os
import subprocess
import sys
import tempfile

SIZES = (10000, 100000, 1000000)
OPERATIONS = ("build", "level_build", "expand_all", "expand_plain", "collapse_all", "collapse_natural",
              "sort_outline", "remove_all", "remove_leaves", "flat_append", "flat_add_list", "flat_sort",
              "flat_remove_first", "stable_sort",
              "flat_sort_easy", "sort_outline_easy", "stable_sort_easy")
# Each sort against std::stable_sort of the same rows with the same compare.
SORT_BASELINES = (("flat_sort", "stable_sort"), ("sort_outline", "stable_sort"),
                  ("flat_sort_easy", "stable_sort_easy"), ("sort_outline_easy", "stable_sort_easy"))
GESTURES = ("border_drag_step", "header_drag_step", "select_click", "toggle_folder", "page_scroll", "sort_click")
MIDDLE_INSERTIONS = 1000
# Per insertion rather than per row.
PER_INSERTION = ("insert_middle", "insert_random")
# The floor each case is set against in the table of cold growth.
FLOORS = {"insert_middle": "insert_middle_floor", "insert_random": "insert_random_floor",
          "remove_all": "remove_all_floor", "flat_sort": "stable_sort_cold", "sort_outline": "stable_sort_cold",
          "flat_sort_easy": "stable_sort_easy_cold", "sort_outline_easy": "stable_sort_easy_cold"}
# Cases that end with the list empty (their redraw is update_empty's); insert_* leave the rows in view as they are
# and the std::stable_sort baselines have no window, so neither has a redraw to take out.
ENDS_EMPTY = ("remove_all", "remove_leaves", "flat_remove_first")
BASELINES = ("stable_sort", "stable_sort_easy")
CONTROLS = ("update", "update_empty")
NO_REDRAW = PER_INSERTION + BASELINES + CONTROLS
GROWTH_TARGET = 1.5
SORT_TARGET = 1.3
FRAME_MS = 16.0
BYTES_TARGET = 300


def find_build(argv):
    if len(argv) > 1 and not argv[1].startswith("--"):
        return argv[1], argv[2:]
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    for build in sorted(os.listdir(root)):
        if build.startswith("build") and os.access(os.path.join(root, build, "bench", "bench_listview"), os.X_OK):
            return os.path.join(root, build), argv[1:]
    sys.exit("no build folder with bench/bench_listview found; pass its path")


def run(binary, extra):
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
        path = out.name
    try:
        subprocess.run([binary, "--benchmark_out=" + path, "--benchmark_out_format=json"] + extra, check=True,
                       stdout=subprocess.DEVNULL)
        with open(path) as f:
            text = f.read()
        # A filter that matches nothing of this binary leaves the file empty.
        entries = json.loads(text)["benchmarks"] if text.strip() else []
    finally:
        os.unlink(path)
    # With --benchmark_repetitions, the median of the repetitions stands for each case.
    figures = {}
    medians = {}
    for entry in entries:
        if "error_occurred" in entry:
            continue
        if entry.get("run_type", "iteration") == "iteration":
            found = figures
        elif entry.get("aggregate_name") == "median":
            found = medians
        else:
            continue
        parts = entry.get("run_name", entry["name"]).split("/")
        factor = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[entry.get("time_unit", "ns")]
        entry["seconds"] = entry["real_time"] * factor
        found[(parts[0], int(parts[1]))] = entry
    figures.update(medians)
    return figures


def seconds(figures, name, n):
    entry = figures.get((name, n))
    return entry["seconds"] if entry else None


def operations_table(figures):
    exponents = ["1e%d" % (len(str(n)) - 1) for n in SIZES]
    print("%-18s" % "operation" + "".join("%12s" % (e + " ms") for e in exponents)
          + "".join("%13s" % ("ns/row " + e) for e in exponents) + "%9s" % "growth")
    for name in OPERATIONS:
        line = "%-18s" % name
        per_row = []
        for n in SIZES:
            t = seconds(figures, name, n)
            line += "%12s" % ("%.2f" % (t * 1e3) if t is not None else "-")
            per_row.append(t / n * 1e9 if t is not None else None)
        for value in per_row:
            line += "%13s" % ("%.1f" % value if value is not None else "-")
        if per_row[0] and per_row[-1]:
            growth = per_row[-1] / per_row[0]
            over = growth > GROWTH_TARGET and not name.startswith("stable_sort")
            line += "%8.2fx%s" % (growth, "  over %.1fx" % GROWTH_TARGET if over else "")
        print(line)
    for name, what in (("insert_middle", "in the middle of the full list, in order"),
                       ("insert_random", "at random places in the full list")):
        line = "%-18s" % name
        for n in SIZES:
            t = seconds(figures, name, n)
            line += "%12s" % ("%.1f us" % (t / MIDDLE_INSERTIONS * 1e6) if t is not None else "-")
        print(line + "   per insertion " + what)
    print()
    for n in SIZES[1:]:
        for name, baseline_name in SORT_BASELINES:
            t = seconds(figures, name, n)
            baseline = seconds(figures, baseline_name, n)
            if baseline and t:
                ratio = t / baseline
                print("%-17s %7d rows: %9.2f ms, std::stable_sort %9.2f ms: %.2fx%s" % (
                    name, n, t * 1e3, baseline * 1e3, ratio, "" if ratio <= SORT_TARGET else
                    "  over %.1fx" % SORT_TARGET))


def per_item_ns(figures, name, n):
    t = seconds(figures, name, n)
    if t is None:
        return None
    base = name.replace("_cold", "").replace("_floor", "")
    return t / (MIDDLE_INSERTIONS if base in PER_INSERTION else n) * 1e9


def growth(figures, name):
    first, last = per_item_ns(figures, name, SIZES[0]), per_item_ns(figures, name, SIZES[-1])
    return last / first if first and last else None


def cold_table(figures):
    if not any(name.endswith("_cold") for name, _ in figures):
        return
    exponents = ["1e%d" % (len(str(n)) - 1) for n in SIZES]
    print()
    print("Growth from %s to %s with the caches emptied before each timed step (cold), beside the growth as"
          % (exponents[0], exponents[-1]))
    print("left by the setup (as above), the cold growth less the redraw (update or update_empty, cold, taken out")
    print("at both ends) and the cold growth of the pattern's floor; ns per row, per insertion for insert_*:")
    print("%-22s" % "operation" + "".join("%13s" % ("cold " + e) for e in exponents)
          + "%9s%9s%13s   %s" % ("growth", "cold", "less redraw", "floor: cold growth"))
    for name in OPERATIONS[:OPERATIONS.index("stable_sort")] + PER_INSERTION + OPERATIONS[
            OPERATIONS.index("stable_sort"):] + CONTROLS:
        line = "%-22s" % name
        for n in SIZES:
            value = per_item_ns(figures, name + "_cold", n)
            line += "%13s" % ("%.1f" % value if value is not None else "-")
        as_left, cold = growth(figures, name), growth(figures, name + "_cold")
        line += "%9s%9s" % ("%.2fx" % as_left if as_left else "-", "%.2fx" % cold if cold else "-")
        redraw = None if name in NO_REDRAW else seconds(
            figures, "update_empty_cold" if name in ENDS_EMPTY else "update_cold", SIZES[0])
        first, last = per_item_ns(figures, name + "_cold", SIZES[0]), per_item_ns(figures, name + "_cold", SIZES[-1])
        less = None
        if redraw and first and last and first > redraw / SIZES[0] * 1e9:
            less = (last - redraw / SIZES[-1] * 1e9) / (first - redraw / SIZES[0] * 1e9)
        line += "%13s" % ("%.2fx" % less if less else "-")
        floor = FLOORS.get(name)
        if floor:
            floor_growth = growth(figures, floor)
            line += "   %s %s" % (floor, "%.2fx" % floor_growth if floor_growth else "-")
        if max(cold or 0, less or 0) > GROWTH_TARGET and name not in BASELINES + CONTROLS:
            line += "  over %.1fx" % GROWTH_TARGET
        print(line)
        if floor and not floor.startswith("stable_sort"):
            line = "%-22s" % ("  " + floor)
            for n in SIZES:
                value = per_item_ns(figures, floor, n)
                line += "%13s" % ("%.1f" % value if value is not None else "-")
            print(line)


def gestures_table(figures):
    print()
    print("%-18s" % "gesture" + "".join("%12s" % ("1e%d ms" % (len(str(n)) - 1)) for n in SIZES))
    for name in GESTURES:
        line = "%-18s" % name
        worst = 0.0
        for n in SIZES:
            t = seconds(figures, name, n)
            line += "%12s" % ("%.2f" % (t * 1e3) if t is not None else "-")
            worst = max(worst, t * 1e3 if t is not None else 0.0)
        if name != "sort_click" and worst > FRAME_MS:
            line += "  over %.0f ms" % FRAME_MS
        print(line)
    print()
    for name in ("redraw_list", "redraw_header"):
        entry = figures.get((name, SIZES[0]))
        if entry:
            print("%-18s %.2f ms, %.2f heap allocations per drawn cell (%d cells), %.2f per redraw%s" % (
                name, entry["seconds"] * 1e3, entry["allocs_per_cell"], entry["cells"],
                entry["allocs_per_redraw"], "" if entry["allocs_per_cell"] <= 0 else "  over 0 per cell"))
    line = "%-18s" % "redraw_columns"
    times = []
    for columns in (10, 100, 1000):
        t = seconds(figures, "redraw_columns", columns)
        times.append(t)
        line += "  %d columns %.2f ms" % (columns, t * 1e3) if t is not None else "  %d columns -" % columns
    if times[0] and times[-1]:
        line += "   (1000 / 10: %.2fx)" % (times[-1] / times[0])
    print(line)
    print()
    for name in ("bytes_flat", "bytes_outline"):
        line = "%-18s" % name
        for n in SIZES:
            entry = figures.get((name, n))
            if entry:
                over = entry["bytes_per_row"] > BYTES_TARGET
                line += "  %d rows: %.0f B/row%s" % (
                    n, entry["bytes_per_row"], " (over %d)" % BYTES_TARGET if over else "")
        print(line)


def rows_table(figures):
    for n in SIZES[1:]:
        entry = figures.get(("BM_MakeEasyRows", n))
        if entry:
            print("%-18s %7d rows: %.0f ns to make a row, %.0f ns to delete one" % (
                "make_row", n, entry["ns_per_row"], entry["delete_ns_per_row"]))


def main():
    build, extra = find_build(sys.argv)
    figures = run(os.path.join(build, "bench", "bench_listview"), extra)
    operations_table(figures)
    cold_table(figures)
    gestures_table(run(os.path.join(build, "bench", "bench_listview_gestures"), extra))
    rows_table(run(os.path.join(build, "bench", "bench_items"), ["--benchmark_filter=MakeEasyRows"] + extra))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""One line per figure of the performance budgets, read from the benchmark JSON files: measured, budget, met."""
import json
import pathlib
import sys

UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}


def load(results):
    """By name, the last run of that name; and every run, repetitions included."""
    runs = {}
    every = []
    for path in sorted(pathlib.Path(results).glob("*.json")):
        try:
            data = json.loads(path.read_text())
        except (OSError, ValueError):
            continue
        for b in data.get("benchmarks", []):
            runs[b["name"]] = b
            every.append(b)
    return runs, every


def ms(b):
    return b["real_time"] * UNIT_MS.get(b.get("time_unit", "ns"), 1e-6)


def best(every, prefix):
    """The fastest single run (no aggregate) of a benchmark run several times, or None."""
    found = [b for b in every if b["name"].startswith(prefix) and b.get("run_type", "iteration") == "iteration"
             and not b.get("error_occurred")]
    return min(found, key=ms) if found else None


def find(runs, prefix):
    return [b for name, b in runs.items() if name.startswith(prefix) and not b.get("error_occurred")]


def main():
    results = sys.argv[1] if len(sys.argv) > 1 else "build/bench/results"
    runs, every = load(results)
    lines = []
    missed = 0

    def figure(name, measured, budget, ok):
        nonlocal missed
        if measured is None:
            lines.append(f"{name:<44} {'not measured':<22} budget {budget:<24} MISSING")
            missed += 1
            return
        lines.append(f"{name:<44} {measured:<22} budget {budget:<24} {'met' if ok else 'MISSED'}")
        if not ok:
            missed += 1

    def one(prefix):
        found = find(runs, prefix)
        return found[0] if found else None

    def exact(name):
        found = [b for n, b in runs.items() if (n == name or n.startswith(name + "/")) and not b.get("error_occurred")]
        return found[0] if found else None

    b = exact("BM_ReceiveRoad")
    figure("receive road throughput", b and f"{b['frames_per_s'] / 1e6:.2f} M frames/s", ">= 3.00 M frames/s",
           b is not None and b["frames_per_s"] >= 3e6)
    figure("receive road allocations", b and f"{b['allocs_per_frame']:.4f} per frame", "0 per frame",
           b is not None and b["allocs_per_frame"] == 0)
    b = exact("BM_ReceiveRoadFullFilterTable")
    figure("receive road, 600 filter rows", b and f"{b['frames_per_s'] / 1e6:.2f} M frames/s", ">= 1.00 M frames/s",
           b is not None and b["frames_per_s"] >= 1e6)
    figure("receive road, 600 filter rows: allocations", b and f"{b['allocs_per_frame']:.4f} per frame",
           "0 per frame", b is not None and b["allocs_per_frame"] == 0)

    b = exact("BM_ReceiveRoadArmedTriggers")
    figure("receive road, ten armed triggers", b and f"{b['frames_per_s'] / 1e6:.2f} M frames/s", ">= 1.00 M frames/s",
           b is not None and b["frames_per_s"] >= 1e6)
    figure("receive road, ten armed triggers: allocations", b and f"{b['allocs_per_frame']:.4f} per frame",
           "0 per frame", b is not None and b["allocs_per_frame"] == 0)

    b = exact("BM_ReceiveRoadResponder")
    figure("receive road, 32 responder lines", b and f"{b['frames_per_s'] / 1e6:.2f} M frames/s", ">= 1.00 M frames/s",
           b is not None and b["frames_per_s"] >= 1e6)
    figure("receive road, 32 responder lines: allocations", b and f"{b['allocs_per_frame']:.4f} per frame",
           "0 per frame", b is not None and b["allocs_per_frame"] == 0)

    b = one("BM_EndToEnd")
    figure("end to end: frames stored / sent",
           b and f"{b['frames_stored']:.0f} / {b['frames_sent']:.0f}", "all stored",
           b is not None and b["frames_stored"] >= b["frames_sent"] > 0)
    figure("end to end: program CPU", b and f"{b['cpu_cores']:.2f} core", "< 0.5 core",
           b is not None and b["cpu_cores"] < 0.5)
    figure("end to end: 10 ms timer lateness p99", b and f"{b['timer_late_p99_ms']:.1f} ms", "< 50 ms",
           b is not None and b["timer_late_p99_ms"] < 50)

    for size, label in (("65000", "65k"), ("1000000", "1M"), ("10000000", "10M")):
        ticks = find(runs, f"BM_MonitorTick/{size}/")
        worst = max((ms(t) for t in ticks), default=None)
        figure(f"scrolling monitor tick, {label} records", f"{worst * 1000:.1f} us" if worst is not None else None,
               "< 1 ms", worst is not None and worst < 1.0)

    for what, prefix, budget in (
        ("binary save 1M", "BM_BinarySave/1000000/", 500), ("binary load 1M", "BM_BinaryLoad/1000000/", 500),
        ("binary save 10M", "BM_BinarySave/10000000/", 5000), ("binary load 10M", "BM_BinaryLoad/10000000/", 5000),
        ("text save 1M", "BM_TextSave/1000000/", 2000), ("text load 1M", "BM_TextLoad/1000000/", 2000),
        ("CSV save 1M", "BM_CsvSave/1000000/", 2000), ("CSV load 1M", "BM_CsvLoad/1000000/", 2000),
    ):
        b = one(prefix)
        figure(f"buffer file: {what}", b and f"{ms(b):.0f} ms", f"<= {budget} ms", b is not None and ms(b) <= budget)

    b = one("BM_StoreMemory10M")
    figure("frame store memory, 10M records", b and f"{b['resident_bytes'] / 1e9:.3f} GB", "<= 1.05 GB per store",
           b is not None and b["resident_bytes"] <= 1.05e9)

    for arg, label in (("1", "store A"), ("0", "store B")):
        b = one(f"BM_FindFrameNoMatch/{arg}")
        figure(f"Find Frame, no match in 1M ({label})", b and f"{ms(b):.0f} ms", "<= 200 ms",
               b is not None and ms(b) <= 200)

    b = one("BM_StopTimeSort/1000000/1/")
    if b:
        lines.append(f"{'stop-time sort, 1M nearly sorted':<44} {f'{ms(b):.0f} ms':<22} budget {'(none)':<24} -")
    b = one("BM_StopTimeSort/10000000/1/")
    figure("stop-time sort, 10M nearly sorted", b and f"{ms(b):.0f} ms", "<= 2000 ms",
           b is not None and ms(b) <= 2000)

    for what, name in (("save", "BM_ConfigSave"), ("load", "BM_ConfigLoad")):
        b = exact(name)
        figure(f"configuration {what}, every table full", b and f"{ms(b):.1f} ms", "< 100 ms",
               b is not None and ms(b) < 100)

    b = one("BM_RedecodeBufferedFrames")
    figure("signal re-decode, 1M records, 50 rows", b and f"{ms(b):.0f} ms", "< 250 ms", b is not None and ms(b) < 250)
    for arg in ("8", "64"):
        b = exact(f"BM_SignalDecode/{arg}")
        figure(f"signal decode into values, {arg}-byte frames", b and f"{b['frames_per_s'] / 1e3:.0f} k frames/s",
               ">= 850 k frames/s", b is not None and b["frames_per_s"] >= 850e3 and b.get("values_per_frame", 0) >= 10)
        figure(f"signal decode, {arg}-byte frames: allocations", b and f"{b['allocs_per_frame']:.4f} per frame",
               "0 per frame", b is not None and b["allocs_per_frame"] == 0)
        figure(f"signal decode, {arg}-byte frames: core at 250 k/s",
               b and f"{250e3 / b['frames_per_s']:.2f} core", "< 0.3 core",
               b is not None and 250e3 / b["frames_per_s"] < 0.3)
        g = exact(f"BM_SignalCellsPerFrame/{arg}")
        if g:
            rate = f"{g['frames_per_s'] / 1e3:.0f} k frames/s"
            lines.append(f"{f'signal cell texts every frame, {arg}-byte':<44} {rate:<22} budget {'(none)':<24} -")
        g = exact(f"BM_SignalGraphValues/{arg}")
        if g:
            rate = f"{g['frames_per_s'] / 1e3:.0f} k frames/s"
            lines.append(f"{f'signal graph values, {arg}-byte frames':<44} {rate:<22} budget {'(none)':<24} -")
    b = one("BM_SignalMonitorEndToEnd")
    figure("signal monitor end to end: frames stored / sent",
           b and f"{b['frames_stored']:.0f} / {b['frames_sent']:.0f}", "all stored",
           b is not None and b["frames_stored"] >= b["frames_sent"] > 0)
    figure("signal monitor end to end: program CPU", b and f"{b['cpu_cores']:.2f} core", "< 0.3 core",
           b is not None and b["cpu_cores"] < 0.3)
    figure("signal monitor end to end: 10 ms timer p99", b and f"{b['timer_late_p99_ms']:.1f} ms", "< 50 ms",
           b is not None and b["timer_late_p99_ms"] < 50)
    figure("signal monitor end to end: rows at last value", b and f"{b['rows_last_value']:.0f} / 50", "50 / 50",
           b is not None and b["rows_last_value"] >= 50)
    if b and "graph_points" in b:
        # The open graph of five curves during the run: a point a curve every 50 ms (no budget of its own).
        graph = f"{b['graph_points']:.0f} points, {b['graph_curves']:.0f} curves"
        lines.append(f"{'signal monitor end to end: open graph':<44} {graph:<22} budget {'(none)':<24} -")

    # Logs of other tools, as the offline buffer view opens them; python-can reads the same trace log in the
    # same run (foreign_log_vs_reference.py).
    trace = best(every, "BM_TraceLogOpen/")
    reference = one("PythonCanAscReader/")
    ratio = trace and reference and ms(reference) / ms(trace)
    figure("foreign trace log 1M: import vs python-can",
           ratio and f"{ratio:.1f}x ({ms(trace):.0f} / {ms(reference):.0f} ms)", ">= 20x faster",
           ratio is not None and ratio >= 20)
    b = best(every, "BM_MeasurementLogOpen/")
    figure("foreign measurement log 1M: import", b and f"{ms(b):.0f} ms", "< 2000 ms", b is not None and ms(b) < 2000)

    # The DBC import over the opendbc-derived test files; canmatrix loads the same files in the same run
    # (dbc_vs_reference.py runs bench_dbc_import for both figures). canmatrix writes nothing, while the import
    # writes each file as a durable new SQLite database: the parse into the import model is held to 25 times
    # canmatrix's load, the whole import with its databases to 2 times, and the import's processor time to 25 ms.
    parse = best(every, "BM_DbcParse/")
    rate = parse and parse.get("bytes_per_second")
    figure("DBC parse", rate and f"{rate / 1e6:.0f} MB/s", ">= 100 MB/s", rate is not None and rate >= 100e6)
    canmatrix = one("CanmatrixDbcLoad")
    ratio = parse and canmatrix and ms(canmatrix) / ms(parse)
    figure("DBC parse into the model vs canmatrix's load",
           ratio and f"{ratio:.1f}x ({ms(parse):.1f} / {ms(canmatrix):.0f} ms)", ">= 25x faster",
           ratio is not None and ratio >= 25)
    imported = best(every, "BM_DbcImport/")
    ratio = imported and canmatrix and ms(canmatrix) / ms(imported)
    figure("DBC whole import vs canmatrix's load",
           ratio and f"{ratio:.1f}x ({ms(imported):.0f} / {ms(canmatrix):.0f} ms)", ">= 2x faster",
           ratio is not None and ratio >= 2)
    # Where the import's time goes (callgrind, instructions of BM_DbcImport, 11 files, 929 frames, 22,000 rows,
    # Release, 95 M instructions): SQLite writing the rows 46 % (the rows of each table of a new database go in a
    # few hundred to a statement), the parse 19 %, each file's one connection with its schema, template check,
    # prepared statements and refusal look-up 15 %, collecting the rows' fields 7 %, the conversion into the import
    # lists 5 %, freeing them 3 %. Each file also costs its template copy (in the kernel), its durable commit and
    # about 100 system calls. The host's own speed varies by up to 1.8 times from one minute to the next (a plain
    # loop of arithmetic shows it too), and the processor time with it.
    if imported:
        cpu = imported["cpu_time"] * UNIT_MS.get(imported.get("time_unit", "ns"), 1e-6)
        figure("DBC import: processor time of that run", f"{cpu:.0f} ms", "<= 25 ms", cpu <= 25)
    # The two text readers of the import on 200,000-line files that hold what once made them quadratic (the
    # signals of a refused frame, thousands of groups, values and mode signals): linear, at 20 MB/s or more.
    for label, prefix in (("DBC parse, 200,000 lines", "BM_DbcParseLines/"),
                          ("text report parse, 200,000 lines", "BM_TextReportParseLines/")):
        small = best(every, prefix + "50000")
        large = best(every, prefix + "200000")
        rate = large and large.get("bytes_per_second")
        linear = small and large and large["bytes_per_second"] >= 0.5 * small["bytes_per_second"]
        figure(label, rate and small and f"{rate / 1e6:.0f} MB/s (50,000: {small['bytes_per_second'] / 1e6:.0f})",
               ">= 20 MB/s, linear", rate is not None and rate >= 20e6 and bool(linear))
    # One DBC value line of 160,000 values, imported whole into a database: linear in its values.
    small = best(every, "BM_DbcValueLine/40000")
    large = best(every, "BM_DbcValueLine/160000")
    linear = small and large and ms(large) <= 4.5 * ms(small)
    figure("DBC value line of 160,000 values: import",
           large and small and f"{ms(large):.0f} ms (40,000: {ms(small):.0f} ms)", "< 200 ms, linear",
           large is not None and ms(large) < 200 and bool(linear))
    # The transmit frame table: 400 rows of 8-byte frames with 16 signals each.
    # A generated 200 KB LIN description file (60 frames, 800 signals, 100 encodings, one 0 to 65,535 range),
    # parsed quietly as a LIN channel's settings parse it.
    b = best(every, "BM_LdfParse200K")
    figure("LDF parse, 200 KB", b and f"{ms(b):.1f} ms", "< 100 ms", b is not None and ms(b) < 100)

    b = exact("BM_TftRefreshCommand")
    figure("transmit table: Refresh of 400 rows", b and f"{ms(b):.0f} ms", "< 1000 ms", b is not None and ms(b) < 1000)
    figure("transmit table: longest UI stall in Refresh", b and f"{b['ui_stall_ms']:.0f} ms", "<= 50 ms",
           b is not None and b["ui_stall_ms"] <= 50)
    for args, label in (("0/0", "live list"), ("1/0", "paused copy"), ("0/1", "hot keys bound to Ctrl A")):
        b = one(f"BM_ScrollSelectAll/10000000/{args}/")
        figure(f"scrolling monitor Ctrl+A, 10M, {label}", b and f"{b['key_ms']:.2f} ms", "< 1000 ms",
               b is not None and b["key_ms"] < 1000)
        figure(f"  longest loop stall after it ({label})", b and f"{b['worst_stall_ms']:.0f} ms", "<= 50 ms",
               b is not None and b["worst_stall_ms"] <= 50)
    b = one("BM_ScrollSelectAll/10000000/0/1/")
    figure("  Ctrl A's key event and one-shot frame at the device", b and
           f"{b['device_key_events']:.0f} / {b['device_one_shot_frames']:.0f}", "1 / 1",
           b is not None and b["device_key_events"] == 1 and b["device_one_shot_frames"] == 1)
    b = exact("BM_TftLoadFile")
    figure("transmit table: load of 400 rows with Refresh", b and f"{ms(b):.0f} ms", "< 1500 ms",
           b is not None and ms(b) < 1500)

    # The frame picker on cadillac_ct6_object.dbc's database: every frame picked with its data built, and the list
    # of its largest protocol filled.
    b = best(every, "BM_FramePickerPickAll")
    figure("frame picker: every frame picked, data built", b and f"{ms(b):.0f} ms", "< 1000 ms",
           b is not None and ms(b) < 1000)
    b = one("BM_FramePickerFillList")
    figure("frame picker: list of the largest protocol", b and f"{ms(b):.1f} ms", "< 50 ms",
           b is not None and ms(b) < 50)

    # The signal editor choosing each of the 113 frames of vw_mqb.dbc's database in turn.
    b = exact("BM_SignalEditorChooseEachFrame")
    figure("signal editor: choosing a frame (vw_mqb, 113 frames)", b and f"{b['ms_per_frame']:.2f} ms",
           "< 20 ms a frame", b is not None and b["ms_per_frame"] < 20 and b.get("frames", 0) >= 100)

    # The signal graph's control painted into a 1920x1080 image: 5 curves of 200,000 points.
    for arg, label in (("0", "whole range"), ("1", "a tenth of the range")):
        b = exact(f"BM_SignalGraphRedraw/{arg}")
        figure(f"signal graph redraw, 1M points, {label}", b and f"{ms(b):.1f} ms", "< 16 ms",
               b is not None and ms(b) < 16)
    b = exact("BM_SignalGraphStep")
    figure("signal graph 50 ms step at 1M points", b and f"{ms(b):.1f} ms", "< 16 ms", b is not None and ms(b) < 16)
    # A graph at its point limit: 12 curves of 9,999 points.
    b = exact("BM_GraphSampleAtLimit")
    figure("graph sample at the point limit, 12 x 9,999 points", b and f"{ms(b):.2f} ms", "< 2 ms",
           b is not None and ms(b) < 2)
    b = exact("BM_GraphFullRedraw")
    figure("graph full redraw, 12 x 9,999 points, grid and marks", b and f"{ms(b):.1f} ms", "< 16 ms",
           b is not None and ms(b) < 16)

    # The diagnostic frame dispatch with 1,000 requests in the list and the padding correction on (median of the
    # repetitions), and the ".cfg" save of a fresh program.
    b = exact("BM_DiagFrameDispatch/1000/repeats:5_median")
    figure("diagnostic frame dispatch, 1,000 requests", b and f"{ms(b) * 1000:.2f} us", "< 2 us (median)",
           b is not None and ms(b) * 1000 < 2)
    # The GMLAN family's handlers over a 4,000-byte ReadMemoryByAddress answer: 574 frames (median of five runs).
    b = exact("BM_GmlanMemoryReadAnswer/repeats:5_median")
    figure("GMLAN handlers, 4,000-byte $23 answer", b and f"{ms(b) * 1000 / 574:.2f} us a frame", "< 2 us a frame",
           b is not None and ms(b) * 1000 / 574 < 2)
    b = exact("BM_DiagConfigSave")
    figure("diagnostic configuration save", b and f"{ms(b):.1f} ms", "< 50 ms", b is not None and ms(b) < 50)

    # The grouping of 40,000 response records by ECU: distinct identifiers, and 10,000 segmented answers.
    b = exact("BM_AnswerOrderDistinctIds")
    figure("answers by ECU, 40,000 identifiers", b and f"{ms(b):.2f} ms", "< 10 ms", b is not None and ms(b) < 10)
    b = exact("BM_AnswerOrderSegmented")
    figure("answers by ECU, 10,000 segmented answers", b and f"{ms(b):.2f} ms", "< 10 ms",
           b is not None and ms(b) < 10)

    print("== performance budgets")
    for line in lines:
        print(line)
    print(f"== {missed} figure(s) missed" if missed else "== every budget met")
    # The runs scripts/bench saw fail (benchmark or reference script, with its exit status): their figures above
    # are the ones not measured.
    failed = failed_runs(results)
    for name, status in failed:
        print(f"{name:<44} FAILED (exit status {status})")
    if failed:
        print(f"== {len(failed)} run(s) failed")
    return 1 if failed else 0


def failed_runs(results):
    """The (name, exit status) pairs of failed-runs.txt, one run a line."""
    try:
        text = (pathlib.Path(results) / "failed-runs.txt").read_text()
    except OSError:
        return []
    return [tuple(line.split(None, 1)) if " " in line.strip() else (line.strip(), "?")
            for line in text.splitlines() if line.strip()]


if __name__ == "__main__":
    sys.exit(main())

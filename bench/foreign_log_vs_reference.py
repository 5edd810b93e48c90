#!/usr/bin/python3
"""The foreign trace log import against python-can reading the same file, in the same run.

    foreign_log_vs_reference.py TRACE_LOG RESULTS_DIR

Times python-can's ASCReader (Debian's python3-can) iterating every message of TRACE_LOG, best of 3 (the
interpreter's start and the import of can are not counted), reads the program's best time for the same file from
RESULTS_DIR/bench_foreign_log.json (written by bench_foreign_log just before), prints both and their ratio, and
writes RESULTS_DIR/foreign_log_reference.json for summary.py. Both sides are given in elapsed time (the budget's
measure) and in processor time of the process, which a loaded machine disturbs less.
"""
import json
import pathlib
import sys
import time

RUNS = 3
PROGRAM_BENCHMARK = "BM_TraceLogOpen/"


def python_can_seconds(path):
    """(best elapsed s, best processor s, frames) of RUNS readings of the whole file."""
    import can

    best = best_cpu = None
    frames = 0
    for _ in range(RUNS):
        start, start_cpu = time.perf_counter(), time.process_time()
        n = 0
        for _msg in can.ASCReader(path):
            n += 1
        elapsed, cpu = time.perf_counter() - start, time.process_time() - start_cpu
        best = elapsed if best is None else min(best, elapsed)
        best_cpu = cpu if best_cpu is None else min(best_cpu, cpu)
        frames = n
    return best, best_cpu, frames


def program_seconds(results):
    """(best elapsed s, best processor s, frames) of the program's runs, or (None, None, 0)."""
    path = pathlib.Path(results) / "bench_foreign_log.json"
    try:
        data = json.loads(path.read_text())
    except (OSError, ValueError):
        return None, None, 0
    runs = [b for b in data.get("benchmarks", [])
            if b["name"].startswith(PROGRAM_BENCHMARK) and b.get("run_type", "iteration") == "iteration"
            and not b.get("error_occurred")]
    if not runs:
        return None, None, 0
    unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    scale = unit[runs[0].get("time_unit", "ns")]
    best = min(b["real_time"] for b in runs) * scale
    best_cpu = min(b["cpu_time"] for b in runs) * scale
    return best, best_cpu, int(runs[0].get("frames_loaded", 0))


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    log, results = sys.argv[1], sys.argv[2]
    if not pathlib.Path(log).is_file():
        print(f"foreign_log_vs_reference: {log} is missing (bench_foreign_log writes it)", file=sys.stderr)
        return 1
    try:
        reference, reference_cpu, reference_frames = python_can_seconds(log)
    except ImportError:
        print("foreign_log_vs_reference: python-can is not installed (apt-get install python3-can)", file=sys.stderr)
        return 1
    program, program_cpu, program_frames = program_seconds(results)
    version = getattr(sys.modules.get("can"), "__version__", "?")
    print(f"python-can {version} ASCReader: {reference_frames} frames in {reference:.3f} s elapsed, "
          f"{reference_cpu:.3f} s processor (best of {RUNS}), {reference_frames / reference:,.0f} frames/s")
    if program is None:
        print("Tavorlin trace log import: not measured (bench_foreign_log.json holds no run)")
    else:
        print(f"Tavorlin trace log import (as the offline buffer view opens it): {program_frames} frames in "
              f"{program:.3f} s elapsed, {program_cpu:.3f} s processor (best of 3), "
              f"{program_frames / program:,.0f} frames/s")
        print(f"ratio: Tavorlin is {reference / program:.1f} times faster than python-can "
              f"({reference_cpu / program_cpu:.1f} times in processor time)")
    out = {"benchmarks": [{
        "name": "PythonCanAscReader/1000000",
        "run_type": "iteration",
        "real_time": reference * 1000.0,
        "cpu_time": reference_cpu * 1000.0,
        "time_unit": "ms",
        "frames": reference_frames,
    }]}
    (pathlib.Path(results) / "foreign_log_reference.json").write_text(json.dumps(out, indent=1) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())

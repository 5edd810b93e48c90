#!/usr/bin/python3
"""The DBC import against canmatrix loading the same DBC files, in the same run.

    dbc_vs_reference.py BENCH_PROGRAM RESULTS_DIR [FILE.dbc ...]

Without files, the opendbc-derived files of tests/data/dbc/opendbc. Times canmatrix (Debian's python3-canmatrix,
hence /usr/bin/python3) loading every file in this process, best of 5 after a warm-up (the interpreter's start and
the import of canmatrix are not counted); runs BENCH_PROGRAM (bench_dbc_import) over the same files for
BM_DbcParse and BM_DbcImport; prints both times, their ratios to canmatrix's load and the parse rate in MB/s, and writes
RESULTS_DIR/dbc_reference.json (canmatrix's time) and RESULTS_DIR/bench_dbc_import.json (the program's) for
summary.py. File names go as argument lists, never through a shell (one of the files holds a blank).
"""
import contextlib
import io
import json
import logging
import pathlib
import subprocess
import sys
import time

RUNS = 5
ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_FILES = ROOT / "tests" / "data" / "dbc" / "opendbc"


def canmatrix_seconds(files):
    """Best elapsed seconds of RUNS loadings of every file (after one warm-up loading), and the frames read."""
    import canmatrix.formats

    logging.disable(logging.CRITICAL)

    def load_all():
        frames = 0
        for f in files:
            with contextlib.redirect_stdout(io.StringIO()):
                db = canmatrix.formats.loadp_flat(str(f), import_type="dbc")
            frames += len(db.frames) if db is not None else 0
        return frames

    frames = load_all()
    best = None
    for _ in range(RUNS):
        start = time.perf_counter()
        load_all()
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best, frames


def program_runs(bench, files, results):
    """Runs the benchmark program over the files; the JSON of its runs."""
    out = pathlib.Path(results) / "bench_dbc_import.json"
    cmd = [str(bench), f"--benchmark_out={out}", "--benchmark_out_format=json"] + [str(f) for f in files]
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
    return json.loads(out.read_text())


def best_ms(data, prefix):
    unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}
    runs = [b for b in data.get("benchmarks", []) if (b["name"] == prefix or b["name"].startswith(prefix + "/"))
            and b.get("run_type", "iteration") == "iteration" and not b.get("error_occurred")]
    if not runs:
        return None, None
    b = min(runs, key=lambda r: r["real_time"] * unit[r.get("time_unit", "ns")])
    return b["real_time"] * unit[b.get("time_unit", "ns")], b


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    bench, results = sys.argv[1], sys.argv[2]
    files = [pathlib.Path(f) for f in sys.argv[3:]] or sorted(DEFAULT_FILES.glob("*.dbc"))
    if not files:
        print("dbc_vs_reference: no DBC files", file=sys.stderr)
        return 1
    total = sum(f.stat().st_size for f in files)
    pathlib.Path(results).mkdir(parents=True, exist_ok=True)
    try:
        reference, frames = canmatrix_seconds(files)
    except ImportError:
        print("dbc_vs_reference: canmatrix is not installed (apt-get install python3-canmatrix)", file=sys.stderr)
        return 1
    data = program_runs(bench, files, results)
    parse_ms, _ = best_ms(data, "BM_DbcParse")
    import_ms, import_run = best_ms(data, "BM_DbcImport")
    print(f"{len(files)} files, {total / 1000:.0f} KB")
    print(f"canmatrix: {frames} frames in {reference * 1000:.1f} ms (best of {RUNS})")
    if parse_ms is not None:
        print(f"Tavorlin parse: {parse_ms:.2f} ms, {total / 1e6 / (parse_ms / 1000):.0f} MB/s")
        print(f"ratio: the parse into the import model is {reference * 1000 / parse_ms:.1f} times faster than "
              "canmatrix's load")
    if import_ms is not None:
        print(f"Tavorlin import (parse, conversion, one durable database per file): {import_ms:.1f} ms")
        print(f"ratio: the whole import is {reference * 1000 / import_ms:.1f} times faster than canmatrix's load")
        unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}[import_run.get("time_unit", "ns")]
        print(f"Tavorlin import on the processor: {import_run['cpu_time'] * unit:.1f} ms")
    out = {"benchmarks": [{
        "name": "CanmatrixDbcLoad",
        "run_type": "iteration",
        "real_time": reference * 1000.0,
        "cpu_time": reference * 1000.0,
        "time_unit": "ms",
        "files": len(files),
        "file_bytes": total,
    }]}
    (pathlib.Path(results) / "dbc_reference.json").write_text(json.dumps(out, indent=1) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())

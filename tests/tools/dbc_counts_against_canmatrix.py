#!/usr/bin/python3
"""Checks the grammar counter against canmatrix, a reader nobody here wrote: for every DBC file under the folders
given, the frames, signals and value texts grammar-count finds must be those canmatrix loads. Where canmatrix
reads a file by rules of its own, the difference is named below with its reason and must be exactly that.

usage: dbc_counts_against_canmatrix.py GRAMMAR_COUNT FOLDER...
Exit status 0 when every file agrees, 1 when one does not (each printed), 2 when no file was found."""
import logging
import pathlib
import subprocess
import sys

import canmatrix.formats

logging.disable(logging.CRITICAL)

# Where canmatrix reads by rules of its own: the file's name, what each side counts (frames, signals, value texts)
# and why they differ. Each must differ exactly so.
KNOWN = {
    # VAL_ 568 UI_mapSpeedLimit gives 32 value texts to a signal frame 568 does not hold; canmatrix drops them
    # unsaid (the import names them).
    "tesla_can.dbc": ((44, 572, 705), (44, 572, 673)),
    # Identifiers above 0x7FF written without the extended mark (bit 31): canmatrix refuses every frame line of
    # such a file and loads nothing.
    "gm_global_a_lowspeed.dbc": ((13, 27, 24), (0, 0, 0)),
    "honda_civic_hatchback_ex_2017_body_can.dbc": ((2, 4, 0), (0, 0, 0)),
    "opendbc-history__honda_civic_hatchback_ex_2017_body_can.dbc": ((2, 4, 0), (0, 0, 0)),
    "issue_199.dbc": ((11, 25, 20), (0, 0, 0)),
}


def canmatrix_counts(path):
    db = canmatrix.formats.loadp_flat(str(path))
    frames = [f for f in db.frames]
    signals = [s for f in frames for s in f.signals]
    # canmatrix keeps a signal's value texts in a dict: a value written twice is one entry there.
    values = sum(len(s.values) for s in signals)
    return len(frames), len(signals), values


def counter_counts(tool, path):
    out = subprocess.run([tool, str(path)], check=True, capture_output=True, text=True).stdout.split()
    fields = dict(zip(out[0::2], (int(n) for n in out[1::2])))
    return fields["frames"], fields["signals"], fields["values"]


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    tool = sys.argv[1]
    files = sorted(p for folder in sys.argv[2:] for p in pathlib.Path(folder).rglob("*") if p.suffix.lower() == ".dbc")
    if not files:
        print("no DBC file found", file=sys.stderr)
        return 2
    bad = 0
    for path in files:
        try:
            theirs = canmatrix_counts(path)
        except Exception as e:  # canmatrix refuses the file: nothing to compare
            print(f"skipped (canmatrix refuses it: {type(e).__name__}): {path}")
            continue
        ours = counter_counts(tool, path)
        known = KNOWN.get(path.name)
        if known is not None:
            if (ours, theirs) != known:
                bad += 1
                print(f"differs otherwise than named: {path}: counter {ours}, canmatrix {theirs}, named {known}")
            continue
        if ours != theirs:
            bad += 1
            print(f"differs: {path}: counter {ours}, canmatrix {theirs} (frames, signals, value texts)")
    print(f"{len(files)} files, {bad} differ")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())

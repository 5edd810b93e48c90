#!/usr/bin/env python3
"""Every row of the databases the DBC import benchmark writes, as text that two builds can be compared by.

    dbc_import_dump.py DATABASE.mdb ... > dump.txt
    dbc_import_dump.py --folder build/bench/bench-data > dump.txt

For each database: its schema rows (sqlite_master in row id order), then every table, sqlite_sequence included, in
name order, each row with its row id, in row id order; every value with its storage class, reals in hexadecimal so
that any change of a bit shows. Run it over the databases of two builds (bench_dbc_import --benchmark_filter=
BM_DbcImport leaves them in build/bench/bench-data) and compare the two dumps with diff.
"""
import pathlib
import sqlite3
import sys


def value(v):
    if v is None:
        return "NULL"
    if isinstance(v, int):
        return f"i:{v}"
    if isinstance(v, float):
        return f"r:{v.hex()}"
    if isinstance(v, bytes):
        return f"b:{v.hex()}"
    return "t:" + repr(v)


def dump(path, out):
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        out.write(f"== {pathlib.Path(path).name}\n")
        for row in db.execute("SELECT rowid, type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"):
            out.write("schema " + " | ".join(value(v) for v in row) + "\n")
        tables = [r[0] for r in db.execute("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")]
        for table in tables:
            out.write(f"-- {table}\n")
            for row in db.execute(f'SELECT rowid, * FROM "{table}" ORDER BY rowid'):
                out.write(" | ".join(value(v) for v in row) + "\n")
    finally:
        db.close()


def main(argv):
    if len(argv) >= 2 and argv[0] == "--folder":
        paths = sorted(pathlib.Path(argv[1]).glob("*.mdb"), key=lambda p: p.name)
    else:
        paths = [pathlib.Path(a) for a in argv]
    if not paths:
        print(__doc__, file=sys.stderr)
        return 2
    for p in paths:
        dump(p, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

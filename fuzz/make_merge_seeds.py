#!/usr/bin/env python3
"""Writes the seeds of fuzz_db_merge: small signal databases made from the build's templates (the folder given, else
build/dev/data) as its corpus, and one crafted regression input per damaged-source fault a merge once let through.
Each input is one byte that picks the sources (0 the file alone, 1 the file then a good source, 2 a good source then
the file, 3 two files split at the second byte's share of the rest), that second byte, then the file. Run it from
anywhere; it replaces fuzz/corpus/db_merge and fuzz/regressions/db_merge."""
import pathlib
import shutil
import sqlite3
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
TEMPLATES = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build" / "dev" / "data"


def write(folder, name, mode, data, split=0):
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(bytes([mode, split]) + data)


def database(template, sql, drop=()):
    """The template with small pages (a small seed) and the rows of sql, without the tables of drop."""
    with tempfile.TemporaryDirectory() as work:
        path = pathlib.Path(work) / "db.mdb"
        shutil.copyfile(TEMPLATES / template, path)
        path.chmod(0o600)
        db = sqlite3.connect(path)
        db.execute("PRAGMA page_size = 512")
        db.execute("VACUUM")
        db.executescript(sql)
        for table in drop:
            db.execute(f"DROP TABLE {table}")
        db.commit()
        db.execute("VACUUM")
        db.close()
        return path.read_bytes()


FRAMES = """
INSERT INTO CommandId (MsgId, ProtocolId, MsgName, Acronym, EmbeddedIDFlag, PrmMapID, DataCount)
  VALUES (256, 1, 'Engine', 'ENG', 0, 1, 8), (4660, 2, 'Body', 'BDY', 0, 2, 8), (16, 1, 'Good', 'GD', 0, 1, 8);
INSERT INTO ParameterMaps (PrmMapId, PrmMapDescription) VALUES (1, 'GenPrmID'), (2, 'GenPrmID');
INSERT INTO Parameters (ParamId, ParameterName, LengthInBits, DataTypeId) VALUES (1, 'Speed', 16, 2), (2, 'Gear', 4, 7);
INSERT INTO ParameterMapDetails (PrmMapId, StartByte, StartBit, ParamId) VALUES (1, 0, 0, 1), (2, 1, 0, 2);
"""
EMBEDDED = """
INSERT INTO CommandId (MsgId, ProtocolId, MsgName, Acronym, EmbeddedIDFlag, PrmMapID, DataCount)
  VALUES (512, 1, 'Muxed', 'MUX', 1, 0, 8);
INSERT INTO EmbeddedId (MsgId, ProtocolId, EmbeddedId, PrmMapId) VALUES (512, 1, 1, 3), (512, 1, 2, 4);
INSERT INTO ParameterMaps (PrmMapId, PrmMapDescription) VALUES (3, 'GenPrmID'), (4, 'GenPrmID');
"""


def corpus():
    out = ROOT / "fuzz" / "corpus" / "db_merge"
    shutil.rmtree(out, ignore_errors=True)
    intel = database("VXembid_Int.mdb", FRAMES)
    write(out, "intel-alone.mdb", 0, intel)
    write(out, "intel-then-good.mdb", 1, intel)
    write(out, "motorola-after-good.mdb", 2, database("VXembid_Mot.mdb", FRAMES))
    write(out, "embedded-after-good.mdb", 2, database("VXembid_Int.mdb", EMBEDDED))
    empty = database("VXembid_Int.mdb", "")
    write(out, "two-files.mdb", 3, intel + empty, split=len(intel) * 256 // (len(intel) + len(empty)))


def regressions():
    out = ROOT / "fuzz" / "regressions" / "db_merge"
    shutil.rmtree(out, ignore_errors=True)
    # Sources that do not open replaced the target by an empty database.
    write(out, "junk-alone.mdb", 0, b"no database")
    write(out, "empty-alone.mdb", 0, b"")
    write(out, "no-embedded-table.mdb", 0, database("VXembid_Int.mdb", FRAMES, drop=("EmbeddedId",)))
    # A first source that does not open made every later good one "of a different Data Interpretation Format".
    write(out, "junk-then-good.mdb", 1, b"no database")


corpus()
regressions()

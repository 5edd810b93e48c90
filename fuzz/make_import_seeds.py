#!/usr/bin/env python3
"""Writes the seeds of fuzz_db_import: the real files of tests/data (at most 64 KiB each) as its corpus, and one
crafted regression input per hostile-file fault the whole import once let through. Each input is one byte that
picks the reader (0 DBC, 1 text report, 2 UEF, 3 LIN description; plus 4 to import onto an existing database, plus 8
to write from templates without their Units table)
followed by the file. Run it from anywhere; it
replaces fuzz/corpus/db_import and fuzz/regressions/db_import."""
import pathlib
import shutil

ROOT = pathlib.Path(__file__).resolve().parent.parent
KINDS = {".dbc": 0, ".txt": 1, ".uef": 2, ".ldf": 3}
LIMIT = 64 * 1024


def write(folder, name, kind, data):
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(bytes([kind]) + data)


def corpus():
    out = ROOT / "fuzz" / "corpus" / "db_import"
    shutil.rmtree(out, ignore_errors=True)
    sources = [p for p in sorted((ROOT / "tests" / "data").rglob("*")) if p.suffix in (".dbc", ".ldf")]
    # The text report and UEF seeds of the parser targets are the files of those formats the project has.
    sources += sorted((ROOT / "fuzz" / "corpus" / "vector_text_report").glob("*.txt"))
    sources += sorted((ROOT / "fuzz" / "corpus" / "uef").glob("*.uef"))
    for p in sources:
        data = p.read_bytes()
        if len(data) <= LIMIT:
            write(out, p.name.replace(" ", "_"), KINDS[p.suffix], data)


def signal(name, start, extra=""):
    return f' SG_ {name}{extra} : {start}|8@1+ (1,0) [0|255] "" Y\n'


def regressions():
    out = ROOT / "fuzz" / "regressions" / "db_import"
    shutil.rmtree(out, ignore_errors=True)
    # 1: every plain signal copied into every group, and the frame copied once per transmitter.
    mux = "BO_ 100 Mux: 8 X\n" + signal("Mode", 0, " M")
    mux += "".join(signal(f"G{g}", 8, f" m{g}") for g in range(400))
    mux += "".join(signal(f"P{p}", 16) for p in range(400))
    write(out, "dbc-multiplexed-expansion.dbc", 0, mux.encode())
    tx = "BO_ 2147483904 Wide: 8 X\n" + "".join(signal(f"S{s}", 0) for s in range(300))
    tx += 'BA_ "Prio" BO_ 2147483904 3;\n'
    tx += "".join(f'BA_ "SourceId" BU_ N{n} {n};\n' for n in range(1, 256))
    tx += "BO_TX_BU_ 2147483904 : " + ",".join(f"N{n}" for n in range(1, 256)) + ";\n"
    write(out, "dbc-transmitter-copies.dbc", 0, tx.encode())
    # 2: a container of length 2^32-1 in an embedded-id message.
    uef = "GeneratedOn = 1\nSignalID = 1\nSignalShortName = C\nSignalLength = 4294967295\nSignalDataType = PKT\n"
    for s in range(2, 300):
        uef += f"SignalID = {s}\nSignalShortName = S{s}\nSignalLength = 1\nSignalDataType = UNM\n"
    uef += "MessageID = 1\nMessageSubnet = HS\nMessageCANID = $100\nMessageName = M\nMessageEmbeddedID = $12\n"
    uef += "".join(f"MessageStartBitPos({p})(1) = 1\n" for p in range(64))
    write(out, "uef-container-beyond-frame.uef", 2, uef.encode())
    # 4: schedule delays that are no number or beyond int.
    ldf = (ROOT / "tests" / "data" / "ldf" / "ldfparser__lin_schedules.ldf").read_bytes()
    ldf = ldf.replace(b"delay 10 ms", b"delay nan ms", 1).replace(b"delay 10 ms", b"delay 3e9 ms", 1)
    write(out, "ldf-delay-nan-and-3e9.ldf", 3, ldf)
    # 5: a start bit far beyond the frame (start byte 2^28).
    write(out, "dbc-start-byte-2-28.dbc", 0,
          b'BO_ 100 F: 8 X\n SG_ Far : 2147483640|8@1+ (1,0) [0|255] "" Y\n')
    # 6: two subnets that make the same file name.
    two = "GeneratedOn = 1\nSignalID = 1\nSignalShortName = A\nSignalLength = 8\nSignalDataType = UNM\n"
    for i, subnet in enumerate(["A/B", "A\\B"], 1):
        two += f"MessageID = {i}\nMessageSubnet = {subnet}\nMessageCANID = ${0x200 + i:X}\nMessageName = M{i}\n"
        two += "MessageStartBitPos(0) = 1\n"
    write(out, "uef-subnets-one-file-name.uef", 2, two.encode())
    # 9: binary given as DBC, and a UEF without subnet.
    write(out, "dbc-binary.dbc", 0, bytes((i * 151 + 7) & 0xFF for i in range(1024)).replace(b"BO_ ", b"BO__"))
    write(out, "uef-no-subnet.uef", 2, b"GeneratedOn = 1\nSignalID = 1\nSignalLength = 8\n")
    # 10: many refused-frame signals, groups and values (the appends that walked their lists).
    many = "BO_ 4000 Refused: 8 X\n" + "".join(signal(f"R{i}", 0) for i in range(500))
    many += "BO_ 100 F: 8 X\n" + "".join(signal("S", 8, f" m{g}") for g in range(500))
    many += "".join(f'VAL_ 100 S {v} "v{v}" ;\n' for v in range(500))
    write(out, "dbc-many-appends.dbc", 0, many.encode())
    report = ["Messages\n"]
    write(out, "txt-no-frames.txt", 1, "".join(report).encode())
    # 12: a CAN identifier $FFFFFFFF, a source address above $FF, a priority above 7.
    ids = "GeneratedOn = 1\nSignalID = 1\nSignalShortName = A\nSignalLength = 8\nSignalDataType = UNM\n"
    ids += "MessageID = 1\nMessageSubnet = HS\nMessageCANID = $FFFFFFFF\nMessageName = Wide\n"
    ids += "MessageStartBitPos(0) = 1\n"
    ids += "MessageID = 2\nMessageSubnet = HS\nMessageCANID = $18FF0000\nMessageName = Ext\n"
    ids += "MessageStartBitPos(8) = 1\nDeviceName = D\nDeviceSourceID = $1FF\nTxSignalID = 1\nTxSignalMessage = 2\n"
    write(out, "uef-id-ffffffff-source-1ff.uef", 2, ids.encode())
    write(out, "dbc-priority-above-7.dbc", 0,
          b'BO_ 2147483748 E: 8 X\n SG_ A : 0|8@1+ (1,0) [0|255] "" Y\nBA_ "Prio" BO_ 2147483748 255;\n')


def onto_existing():
    """A few seeds of each reader again, imported onto an existing database (the kind byte with bit 2)."""
    folder = ROOT / "fuzz" / "corpus" / "db_import"
    for p in sorted(folder.iterdir()):
        if p.name.startswith("existing-"):
            p.unlink()
    picked = {}
    for p in sorted(folder.iterdir()):
        kind = p.read_bytes()[0]
        picked.setdefault(kind, [])
        if len(picked[kind]) < 2:
            picked[kind].append(p)
    for kind, paths in picked.items():
        for p in paths:
            write(folder, "existing-" + p.name, kind | 4, p.read_bytes()[1:])
    regressions_folder = ROOT / "fuzz" / "regressions" / "db_import"
    for name in ("dbc-binary.dbc", "txt-no-frames.txt", "uef-no-subnet.uef"):
        data = (regressions_folder / name).read_bytes()
        write(regressions_folder, "existing-" + name, data[0] | 4, data[1:])
    # A run that fails once it writes (templates without their Units table; kind bit 3) removed the database that
    # was there.
    for p in sorted(folder.iterdir()):
        if p.name in ("aa.dbc", "ecubus__2.1.ldf"):
            data = p.read_bytes()
            write(regressions_folder, "existing-failing-run-" + p.name, data[0] | 4 | 8, data[1:])


if __name__ == "__main__":
    corpus()
    regressions()
    onto_existing()

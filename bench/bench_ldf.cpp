// The LIN description file reader on a generated file of about 200 KB: 60 frames carrying 800 signals, 100
// signal encodings (one of them the whole 0 to 65,535 range) and their representations, parsed quietly as a LIN
// channel's settings parse it.
//   BM_LdfParse200K   one parse of the file, problem lists and all.
// Budget (bench/summary.py): under 100 ms.
#include "BenchSupport.h"

#include "app/AppSettings.h"
#include "lin/LdfParser.h"

#include <QDir>
#include <QFile>

namespace {

// Builds the file text in memory, section by section, writes it once and returns its path. The
// names repeat across sections, so a count changed in one loop must still match the loops that
// refer to it.
QString GeneratedFile()
{
    // The static is initialised on the first call only. The benchmark library may call the
    // benchmark function several times while it settles the iteration count, and those later calls
    // just get the path back.
    static const QString path = [] {
        QDir().mkpath(QStringLiteral(TAVORLIN_BENCH_DATA_DIR));
        const QString p = QStringLiteral(TAVORLIN_BENCH_DATA_DIR "/ldf-200k.ldf");
        QByteArray t = "LIN_description_file;\nLIN_protocol_version = \"2.1\";\nLIN_language_version = \"2.1\";\n"
                       "LIN_speed = 19.2 kbps;\n\nNodes {\n  Master: Master, 5 ms, 0.1 ms;\n  Slaves: ";
        for (int n = 0; n < 16; ++n)
            t += QByteArray(n ? ", " : "") + "Slave_Node_" + QByteArray::number(n);
        t += ";\n}\n\n// Signals of every frame, one line each.\nSignals {\n";
        const int kFrames = 60, kSignals = 800;
        for (int s = 0; s < kSignals; ++s)
            t += "  Generated_Signal_Name_" + QByteArray::number(s) + ": 4, 0x" + QByteArray::number(s % 16, 16) +
                 ", " + (s % 2 ? "Master" : "Slave_Node_" + QByteArray::number(s % 16)) +
                 ", Slave_Node_1, Slave_Node_2, Slave_Node_3;\n";
        t += "}\n\nFrames {\n";
        for (int f = 0; f < kFrames; ++f) {
            // The frame identifiers run from 0 to 59, the range LIN leaves for signal-carrying
            // frames. With more than 60 frames the modulo would repeat identifiers.
            t += "  Generated_Frame_" + QByteArray::number(f) + ": " + QByteArray::number(f % 60) + ", Master, 8 {\n";
            // Fourteen signals of 4 bits fill 56 of the frame's 64 bits, the last one at bit 52.
            for (int i = 0; i < 14; ++i) {
                const int s = f * 14 + i;
                // 60 x 14 gives 840 places for 800 signals. Frame 57 starts at signal 798 and
                // takes two, and frames 58 and 59 stay empty.
                if (s < kSignals)
                    t +=
                        "    Generated_Signal_Name_" + QByteArray::number(s) + ", " + QByteArray::number(i * 4) + ";\n";
            }
            t += "  }\n";
        }
        t += "}\n\nNode_attributes {\n";
        // Node addresses start at 1 because LIN reserves 0 for the go-to-sleep command.
        for (int n = 0; n < 16; ++n)
            t += "  Slave_Node_" + QByteArray::number(n) +
                 " {\n    LIN_protocol = \"2.1\";\n    configured_NAD = " + QByteArray::number(n + 1) +
                 ";\n    product_id = 0x1E, 0x1, 0;\n    P2_min = 50 ms;\n    ST_min = 0 ms;\n  }\n";
        t += "}\n\nSchedule_tables {\n  Normal {\n";
        for (int f = 0; f < kFrames; ++f)
            t += "    Generated_Frame_" + QByteArray::number(f) + " delay 10 ms;\n";
        t += "  }\n}\n\nSignal_encoding_types {\n";
        for (int e = 0; e < 100; ++e) {
            t += "  Encoding_" + QByteArray::number(e) + " {\n";
            if (e == 0)
                t += "    physical_value, 0, 65535, 0.01, 0, \"V\";\n";
            for (int v = 0; v < 16; ++v)
                t +=
                    "    logical_value, " + QByteArray::number(v) + ", \"value text " + QByteArray::number(v) + "\";\n";
            // The range starts at 16, just after the logical values 0 to 15. Raw 200 stands for
            // 200 x 0.5 - 10 = 90.
            t += "    physical_value, 16, 200, 0.5, -10, \"unit\";\n  }\n";
        }
        t += "}\n\nSignal_representation {\n";
        // 100 encodings of 8 signals cover all 800 exactly once: encoding 99 takes 792 to 799. A
        // new signal count needs new numbers here.
        for (int e = 0; e < 100; ++e) {
            t += "  Encoding_" + QByteArray::number(e) + ":";
            for (int s = e * 8; s < e * 8 + 8; ++s)
                t += QByteArray(s == e * 8 ? " " : ", ") + "Generated_Signal_Name_" + QByteArray::number(s);
            t += ";\n";
        }
        t += "}\n";
        // Comment lines bring the file to its size, as long descriptions do in real files.
        while (t.size() < 200 * 1024)
            t += "// ------------------------------------------------------------------------------------------\n";
        // The file object closes when the lambda returns, so the text is flushed before a caller
        // can parse it.
        QFile f(p);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(t);
        return p;
    }();
    return path;
}

void BM_LdfParse200K(benchmark::State &state)
{
    // Fetched ahead of the loop, so generating the file is not timed.
    const QString path = GeneratedFile();
    // The header definition file goes beside a settings file of the bench data, not the user's.
    SetAppIniFilePath(QStringLiteral(TAVORLIN_BENCH_DATA_DIR "/VXTavorlin.ini"));
    g_bLdfQuiet = 1;
    // One parser serves all iterations, and the counters below read what the last parse left in
    // it.
    LDFParser parser;
    for (auto _ : state) {
        // SkipWithError does not leave the loop by itself, hence the return.
        if (!parser.Parse(path)) {
            state.SkipWithError(g_LdfErrorDescriptions.join(QStringLiteral(" | ")).toLocal8Bit().constData());
            return;
        }
        // A parse can succeed and still list problems, and its time would then not be that of a
        // well-formed file.
        if (!g_LdfErrorDescriptions.isEmpty()) {
            state.SkipWithError("the generated file gave problems");
            return;
        }
        benchmark::DoNotOptimize(parser.frames.data());
    }
    state.counters["file_bytes"] = double(QFile(path).size());
    state.counters["frames"] = double(parser.frames.size());
    state.counters["signals"] = double(parser.signalTable.size());
    state.counters["encodings"] = double(parser.encodingTypes.size());
}

BENCHMARK(BM_LdfParse200K)->Unit(benchmark::kMillisecond)->MinTime(0.5);

} // namespace

int main(int argc, char **argv)
{
    return bench_support::RunBenchmarks<QCoreApplication>(argc, argv);
}

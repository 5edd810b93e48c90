// The two text readers of the import on files of 50,000 and 200,000 lines that hold what once made them quadratic:
// the signals of a refused DBC frame, a multiplexed frame of thousands of groups, many value lines for one signal;
// and a text report of thousands of frames with mode signals, a frame of thousands of signals and a signal of
// thousands of values.
//   BM_DbcParseLines/N          the DBC parse of an N-line file (in memory, as the import reads it)
//   BM_TextReportParseLines/N   the text report parse of an N-line file
//   BM_DbcValueLine/N           the whole import (parse, data types, conversion, the database written) of a DBC
//                               file whose one VAL_ line holds N values of one signal
// Budget (bench/summary.py): 200,000 lines at 20 MB/s or more, and linear: the 200,000-line rate at least half the
// 50,000-line rate; the value line of 160,000 values in less than 0.2 s, and linear (160,000 values at most 4.5
// times the time of 40,000).
#include "BenchSupport.h"

#include "app/TavorlinApp.h"
#include "database/import/DbcImporter.h"
#include "database/import/VectorHeadlessImport.h"
#include "database/import/VectorTxtImporter.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace {

QByteArray SignalLine(const QByteArray &name, const QByteArray &indicator, int start)
{
    return " SG_ " + name + indicator + " : " + QByteArray::number(start % 64) +
           "|8@1+ (0.5,-10) [0|117.5] \"km/h\" Y\n";
}

// A DBC file of about `lines` lines: a fifth in ordinary frames of 8 signals, a fifth the signals of one refused
// frame, a fifth one multiplexed frame's groups, a fifth value lines of one signal, a fifth comments.
QByteArray DbcFile(int lines)
{
    QByteArray out = "VERSION \"1.0\"\n\nBU_: ECU BCM\n\n";
    out.reserve(qsizetype(lines) * 60);
    const int part = lines / 5;
    for (int f = 0; f < part / 9; ++f) {
        out += "BO_ " + QByteArray::number(0x100 + f % 0x600) + " Frame" + QByteArray::number(f) + ": 8 ECU\n";
        for (int s = 0; s < 8; ++s)
            out += SignalLine("S" + QByteArray::number(s), QByteArray(), s * 8);
    }
    out += "BO_ 4000 Refused: 8 ECU\n";
    for (int s = 0; s < part; ++s)
        out += SignalLine("R" + QByteArray::number(s), QByteArray(), s);
    out += "BO_ 2000 Mux: 8 ECU\n" + SignalLine("Mode", " M", 0);
    for (int g = 0; g < part; ++g)
        out += SignalLine("G" + QByteArray::number(g), " m" + QByteArray::number(g), 8);
    for (int v = 0; v < part; ++v)
        out += "VAL_ 2000 G0 " + QByteArray::number(v) + " \"value " + QByteArray::number(v) + "\" ;\n";
    for (int c = 0; c < part; ++c)
        out += "CM_ SG_ 256 S" + QByteArray::number(c % 8) + " \"comment " + QByteArray::number(c) + "\";\n";
    return out;
}

QByteArray ReportSignal(const QByteArray &name, const char *kind, int values)
{
    QByteArray out = "   " + name + " (" + kind +
                     ")\n   \"comment\"\n"
                     "   Start bit: 0 Bit count: 8 Format: INTEL unsigned\n"
                     "   Factor: 1 Offset: 0 Units: km/h Minimum: 0 Maximum: 255\n   Values::\n";
    for (int v = 0; v < values; ++v)
        out += "   " + QByteArray::number(v) + " = v" + QByteArray::number(v) + "\n";
    return out;
}

// A text report of about `lines` lines: half in frames of one mode signal and three standard signals of two values,
// a quarter one frame's signals, a quarter one signal's values.
QByteArray TextReport(int lines)
{
    const int frameLines = 4 + 4 * 7;
    const int frames = (lines / 2) / frameLines;
    const int wideSignals = (lines / 4) / 5;
    const int values = lines / 4;
    QByteArray out = "Database report of bench.dbc\n\n   " + QByteArray::number(frames + 2) + " Messages\n\n";
    out.reserve(qsizetype(lines) * 40);
    for (int f = 0; f < frames; ++f) {
        out += "Frame" + QByteArray::number(f) + "\n  \"comment\"\nStandard Id: " + QByteArray::number(f % 2048) +
               "\nByte count: 8\n4 Signals\n";
        out += ReportSignal("Mode" + QByteArray::number(f), "Mode signal", 2);
        for (int s = 0; s < 3; ++s)
            out += ReportSignal("S" + QByteArray::number(s), "Standard signal", 2);
    }
    out += "Wide\nStandard Id: 1000\nByte count: 8\n" + QByteArray::number(wideSignals) + " Signals\n";
    for (int s = 0; s < wideSignals; ++s)
        out += ReportSignal("W" + QByteArray::number(s), "Standard signal", 0);
    out += "Long\nStandard Id: 1001\nByte count: 8\n1 Signals\n" + ReportSignal("Values", "Standard signal", values);
    out += "Environment variables\n";
    return out;
}

qint64 Lines(const QByteArray &text)
{
    return text.count('\n');
}

void BM_DbcParseLines(benchmark::State &state)
{
    const QByteArray file = DbcFile(int(state.range(0)));
    for (auto _ : state) {
        CDbcImporter dbc;
        if (dbc.ParseBytes(file, QStringLiteral("bench.dbc")) != 1) {
            state.SkipWithError("the file was not parsed");
            return;
        }
        benchmark::DoNotOptimize(dbc.pFrameHead);
        state.PauseTiming();
        dbc.FreeFrames();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file.size());
    state.counters["lines"] = double(Lines(file));
    state.counters["file_bytes"] = double(file.size());
}

void BM_TextReportParseLines(benchmark::State &state)
{
    const QByteArray file = TextReport(int(state.range(0)));
    for (auto _ : state) {
        CVectorTxtImporter txt;
        if (txt.ParseBytes(file, QStringLiteral("bench.txt")) != 1) {
            state.SkipWithError("the report was not parsed");
            return;
        }
        benchmark::DoNotOptimize(txt.pFrameHead);
        state.PauseTiming();
        txt.FreeLists();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file.size());
    state.counters["lines"] = double(Lines(file));
    state.counters["file_bytes"] = double(file.size());
}

// One frame, one 32-bit signal and one value line of `values` distinct values.
QByteArray ValueLineFile(int values)
{
    QByteArray out = "VERSION \"1.0\"\n\nBU_: ECU\n\nBO_ 300 Gauges: 8 ECU\n"
                     " SG_ Needle : 0|32@1+ (1,0) [0|4294967295] \"\" ECU\n\nVAL_ 300 Needle";
    out.reserve(qsizetype(values) * 20 + 200);
    for (int v = 0; v < values; ++v)
        out += " " + QByteArray::number(v) + " \"pos " + QByteArray::number(v) + "\"";
    out += " ;\n";
    return out;
}

void BM_DbcValueLine(benchmark::State &state)
{
    TheApp().m_strTemplateFolder = QStringLiteral(TAVORLIN_BUILD_TEMPLATES);
    QDir().mkpath(QStringLiteral(TAVORLIN_BENCH_DATA_DIR));
    const QString source = QStringLiteral(TAVORLIN_BENCH_DATA_DIR "/value-line-%1.dbc").arg(state.range(0));
    const QString target = QStringLiteral(TAVORLIN_BENCH_DATA_DIR "/value-line-%1.mdb").arg(state.range(0));
    {
        QFile f(source);
        if (!f.open(QIODevice::WriteOnly) || f.write(ValueLineFile(int(state.range(0)))) < 0) {
            state.SkipWithError("the source could not be written");
            return;
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
        QString error;
        ImportLeftOutSignals leftOut;
        if (!RunHeadlessImport(source, target, &error, &leftOut) || leftOut.Any()) {
            state.SkipWithError("the value line was not imported whole");
            return;
        }
    }
    state.counters["values"] = double(state.range(0));
}

BENCHMARK(BM_DbcParseLines)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_TextReportParseLines)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_DbcValueLine)->Arg(40000)->Arg(80000)->Arg(160000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    return bench_support::RunBenchmarks<QCoreApplication>(argc, argv);
}

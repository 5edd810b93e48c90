// The merge of signal databases, headless. Budgets: four generated sources (1,000 frames of 8 signals each, a
// quarter repeating earlier identifiers or names, value lists, an embedded-identifier frame in 20, 30 virtual
// devices) loaded, the duplicate report built and the target written in under 1.5 s; the databases made from the
// DBC files of tests/data/dbc/opendbc merged in under 0.5 s.
#include "BenchSupport.h"

#include "app/TavorlinApp.h"
#include "database/convert/DbMergeEngine.h"
#include "database/convert/DuplicateReport.h"
#include "database/convert/MergeWorker.h"
#include "database/import/VectorHeadlessImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/SQLiteCpp.h>

#include <random>

namespace {

// Creates the folder on each call. mkpath also succeeds when the folder is already there, so
// callers can use the returned path without preparing anything.
QString DataPath(const QString &name)
{
    QDir().mkpath(QStringLiteral(TAVORLIN_BENCH_DATA_DIR "/merge"));
    return QStringLiteral(TAVORLIN_BENCH_DATA_DIR "/merge/") + name;
}

// Answers every question with No and every report with Continue Merge.
class NoResponder : public platform::MessageResponder {
public:
    // The flags are first masked down to the button set. Only an exact Yes/No set is answered No;
    // whatever else is asked gets Ok, so the merge runs without a user.
    int Answer(const platform::MessageRequest &r) override
    {
        return (r.flags & platform::MsgButtonMask) == platform::MsgYesNo ? platform::AnswerNo : platform::AnswerOk;
    }
};

// One generated source: the template's schema with frames, signals, value lists, embedded ids, devices.
QString Generated(int index)
{
    const QString path = DataPath(QStringLiteral("source%1.mdb").arg(index));
    // A source is generated once and then reused from disk by the benchmarks that ask for the same
    // index. A change to the code below therefore has no effect until the old file is deleted.
    if (QFileInfo::exists(path))
        return path;
    QFile::remove(path);
    QFile::copy(QStringLiteral(TAVORLIN_BUILD_TEMPLATES "/VXembid_GM.mdb"), path);
    // QFile::copy passes the template's permissions on to the copy, so a read-only template would
    // give a file that cannot be opened for writing below.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
    // One transaction holds the more than 30,000 inserts. Without it SQLite would commit each
    // statement on its own, which is far slower. If an insert throws, the destructor rolls
    // everything back.
    SQLite::Transaction t(db);
    // The seed depends only on the index, and the engine's sequence is fixed by the C++ standard,
    // so a regenerated source gets the same protocol values.
    std::mt19937 random(1234u + unsigned(index));
    SQLite::Statement frame(db, "INSERT INTO CommandId (MsgId, ProtocolId, MsgName, Acronym, EmbeddedIDFlag, "
                                "DiagFlag, RTR_bit, RepetationRate, Comment, PrmMapID, DataCount) VALUES (?, ?, ?, "
                                "?, ?, 0, 0, 100, '', ?, 8)");
    SQLite::Statement map(db, "INSERT INTO ParameterMapDetails VALUES (?, ?, ?, ?)");
    SQLite::Statement param(db, "INSERT INTO Parameters (ParamId, ParameterName, ParameterAcronym, LengthInBits, "
                                "DataTypeId, ParameterComment) VALUES (?, ?, ?, 8, ?, '')");
    SQLite::Statement scaled(db, "INSERT INTO TypeScaled VALUES (?, 0.5, 1, 0, 100, 0, 100, 0, 1, 0)");
    SQLite::Statement state(db, "INSERT INTO TypeStateEncoded VALUES (?, ?)");
    SQLite::Statement value(db, "INSERT INTO Interpretations VALUES (?, ?, ?)");
    SQLite::Statement embedded(db, "INSERT INTO EmbeddedId VALUES (?, 1, ?, ?, '')");
    SQLite::Statement devSig(db, "INSERT INTO VirtualDevSig VALUES (?, ?)");
    db.exec("INSERT INTO Units (UnitID, UnitDescript) VALUES (1, 'km/h')");
    for (int d = 1; d <= 30; ++d)
        db.exec(QStringLiteral("INSERT INTO VirtualDevMap VALUES (%1, 'Device%2')").arg(d).arg(d).toStdString());
    int paramId = 1;
    int mapId = 1;
    for (int f = 0; f < 1000; ++f) {
        // A quarter repeats an identifier or a name of an earlier source.
        const bool repeat = index > 0 && f % 4 == 0;
        // Source 2 as an example: f = 5 gives id 2005 and name F2_5, both new; f = 4 gives id 4
        // and name F2_4, so only the identifier repeats; f = 8 gives id 8 and name F0_8, so both
        // repeat. Source 0 has no earlier source and uses f itself.
        const int id = repeat ? f : index * 1000 + f;
        const QString name = repeat && f % 8 == 0 ? QStringLiteral("F0_%1").arg(f) : QStringLiteral("F%1_%2").arg(index).arg(f);
        // Multiples of 20 are also multiples of 4, so in sources 1 to 3 each embedded-identifier
        // frame also repeats an identifier of source 0.
        const bool embeddedFrame = f % 20 == 0;
        // Map ids are handed out in sequence and shared by frames and groups. Frame 0 is embedded:
        // it takes map 1 for itself and maps 2 and 3 for its groups, and frame 1 then takes 4. The
        // frame's own map gets no detail rows when it is embedded.
        const int frameMap = mapId++;
        frame.bind(1, id);
        frame.bind(2, 1 + int(random() % 2));
        frame.bind(3, name.toStdString());
        frame.bind(4, QStringLiteral("A%1").arg(f % 50).toStdString());
        frame.bind(5, embeddedFrame ? 1 : 0);
        frame.bind(6, frameMap);
        frame.exec();
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so each
        // exec in these loops is followed by a reset.
        frame.reset();
        int groups = embeddedFrame ? 2 : 1;
        for (int g = 0; g < groups; ++g) {
            const int m = embeddedFrame ? mapId++ : frameMap;
            if (embeddedFrame) {
                embedded.bind(1, id);
                embedded.bind(2, g + 1);
                embedded.bind(3, m);
                embedded.exec();
                embedded.reset();
            }
            // An embedded frame has two groups of four signals and a plain one has one group of
            // eight, so a frame carries 8 signals either way.
            for (int s = 0; s < 8 / groups; ++s) {
                // Picks signals 3 and 7 of a plain frame, or signal 3 of each embedded group: two
                // with a value list per frame, 2,000 per source. The type id bound below must
                // agree with the table filled afterwards: 6 goes with TypeStateEncoded, 3 with
                // TypeScaled.
                const bool enm = s % 4 == 3;
                param.bind(1, paramId);
                // The name holds neither the source nor the group, so signal names recur in all
                // sources and also between the two groups of one embedded frame.
                param.bind(2, QStringLiteral("S%1_%2").arg(f).arg(s).toStdString());
                param.bind(3, QStringLiteral("s%1").arg(s).toStdString());
                param.bind(4, enm ? 6 : 3);
                param.exec();
                param.reset();
                map.bind(1, m);
                map.bind(2, s);
                map.bind(3, 0);
                map.bind(4, paramId);
                map.exec();
                map.reset();
                if (enm) {
                    state.bind(1, paramId);
                    // The parameter id doubles as the key of the value list, matching the first
                    // column of the three Interpretations rows below.
                    state.bind(2, paramId);
                    state.exec();
                    state.reset();
                    for (int v = 0; v < 3; ++v) {
                        value.bind(1, paramId);
                        value.bind(2, double(v));
                        value.bind(3, QStringLiteral("V%1").arg(v).toStdString());
                        value.exec();
                        value.reset();
                    }
                } else {
                    scaled.bind(1, paramId);
                    scaled.exec();
                    scaled.reset();
                }
                if (paramId % 7 == 0) {
                    // The remainder plus one stays within 1 to 30, the devices inserted above:
                    // parameter 7 goes to device 8, parameter 210 to device 1.
                    devSig.bind(1, 1 + paramId % 30);
                    devSig.bind(2, paramId);
                    devSig.exec();
                    devSig.reset();
                }
                ++paramId;
            }
        }
    }
    t.commit();
    return path;
}

void BM_MergeGenerated(benchmark::State &state)
{
    TheApp().m_strTemplateFolder = QStringLiteral(TAVORLIN_BUILD_TEMPLATES);
    NoResponder no;
    platform::MessageService::SetResponder(&no);
    // Missing sources are generated here, before the loop, so their cost stays out of the measured
    // time.
    const QStringList sources{Generated(0), Generated(1), Generated(2), Generated(3)};
    const QString target = DataPath(QStringLiteral("merged.mdb"));
    for (auto _ : state) {
        state.PauseTiming();
        // The target of the previous repetition is deleted with the clock stopped, so each merge
        // starts without one.
        QFile::remove(target);
        state.ResumeTiming();
        if (MergeDatabaseThreadProc(sources, target, nullptr) != MergeOutcome::Merged)
            state.SkipWithError("the merge failed");
    }
    // The responder is a local object, so the service has to be pointed back at the shared one
    // before this function returns.
    platform::MessageService::SetResponder(&bench_support::Responder());
}

// The load and the report alone (the report is built before the writes).
void BM_MergeLoadAndReport(benchmark::State &state)
{
    NoResponder no;
    platform::MessageService::SetResponder(&no);
    const QStringList sources{Generated(0), Generated(1), Generated(2), Generated(3)};
    for (auto _ : state) {
        // A fresh engine per iteration keeps earlier loads from adding to the report. Its
        // destruction at the end of the loop body is timed too.
        CDbMergeEngine engine;
        for (int i = 0; i < sources.size(); ++i)
            engine.LoadDatabase(sources[i], i == 0);
        const DuplicateReport report = BuildDuplicateReport(engine, 0);
        benchmark::DoNotOptimize(report.strText.size());
    }
    platform::MessageService::SetResponder(&bench_support::Responder());
}

void BM_MergeOpendbc(benchmark::State &state)
{
    TheApp().m_strTemplateFolder = QStringLiteral(TAVORLIN_BUILD_TEMPLATES);
    NoResponder no;
    platform::MessageService::SetResponder(&no);
    QStringList sources;
    const QDir dbc(QStringLiteral(TAVORLIN_TESTDATA_DIR "/dbc/opendbc"));
    // Sorting by name fixes the order of the sources, and with it which database is merged first.
    for (const QString &name : dbc.entryList({QStringLiteral("*.dbc")}, QDir::Files, QDir::Name)) {
        const QString db = DataPath(QFileInfo(name).completeBaseName() + QStringLiteral(".mdb"));
        // Conversion happens once per build folder and outside the timed loop. A file whose import
        // does not return 1 is left out instead of ending the run.
        if (!QFileInfo::exists(db)) {
            QString error;
            if (RunHeadlessImport(dbc.filePath(name), db, &error) != 1)
                continue;
        }
        sources << db;
    }
    const QString target = DataPath(QStringLiteral("opendbc-merged.mdb"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
        if (MergeDatabaseThreadProc(sources, target, nullptr) != MergeOutcome::Merged)
            state.SkipWithError("the merge failed");
    }
    // Shows how many databases were really merged, since skipped imports make this smaller than
    // the number of DBC files.
    state.counters["sources"] = double(sources.size());
    platform::MessageService::SetResponder(&bench_support::Responder());
}

// Each repetition calls the function again for a single timed merge, while the generated sources
// are taken from disk.
BENCHMARK(BM_MergeGenerated)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_MergeLoadAndReport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_MergeOpendbc)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    return bench_support::RunBenchmarks<QCoreApplication>(argc, argv);
}

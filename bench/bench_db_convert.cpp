// The conversion of an older all-channel database, headless. Budget: a generated older database (12 channels of
// 250 frames of 8 signals, shared units, value lists, embedded-identifier frames) read and written into twelve
// channel databases in under 1 s.
#include "BenchSupport.h"

#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/convert/DbChannelConverter.h"
#include "framework/OzmGlobalsMgr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/SQLiteCpp.h>

#include <random>

namespace {

// Creates the convert folder if needed, so a returned path can be written to at once.
QString DataPath(const QString &name)
{
    QDir().mkpath(QStringLiteral(TAVORLIN_BENCH_DATA_DIR "/convert"));
    return QStringLiteral(TAVORLIN_BENCH_DATA_DIR "/convert/") + name;
}

// Answers No to a Yes/No box and OK to any other. The mask leaves only the button bits, so other
// flags in the request do not affect the choice.
class NoResponder : public platform::MessageResponder {
public:
    int Answer(const platform::MessageRequest &r) override
    {
        return (r.flags & platform::MsgButtonMask) == platform::MsgYesNo ? platform::AnswerNo : platform::AnswerOk;
    }
};

// Generates the source database once and returns the existing file on later calls and runs. A
// change to the data below therefore shows only after old.mdb has been deleted. The result is an
// empty string when the schema cannot be opened.
QString OldDatabase()
{
    const QString path = DataPath(QStringLiteral("old.mdb"));
    if (QFileInfo::exists(path))
        return path;
    QFile schemaFile(QStringLiteral(TAVORLIN_TESTDATA_DIR "/../../src/resources/database/all-channel-database.sql"));
    if (!schemaFile.open(QIODevice::ReadOnly))
        return QString();
    // The file is an SQLite database in spite of its mdb ending.
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(schemaFile.readAll().toStdString());
    // One transaction for all the inserts; without it SQLite would commit each of the many
    // thousand rows on its own, which is far slower. Leaving the function before the commit rolls
    // the rows back.
    SQLite::Transaction t(db);
    // With a fixed seed, mt19937 gives the same sequence everywhere, so the extended flags are the
    // same in each generated file.
    std::mt19937 random(4321u);
    db.exec("INSERT INTO DataTypes VALUES (10, 'Intel')");
    for (int u = 1; u <= 20; ++u)
        db.exec(QStringLiteral("INSERT INTO Units VALUES (%1, 'unit%2')").arg(u).arg(u).toStdString());
    // The statements are prepared once and reused for every row. Parameters count from 1, and each
    // statement must be reset after it has run before values can be bound again.
    SQLite::Statement frame(db, "INSERT INTO CommandId (MsgId, ChannelNo, ECANFLAG, MsgName, Acronym, PrmMapId, "
                                "DataCount, EmbeddedIdFlag, DiagFlag, RTR_bit, RepetitionRate, Comment) VALUES (?, ?, "
                                "?, ?, ?, ?, 8, ?, 0, 0, 100, '')");
    SQLite::Statement embedded(db, "INSERT INTO EmbeddedId VALUES (?, ?, ?, ?, ?)");
    SQLite::Statement map(db, "INSERT INTO ParameterMapDetails VALUES (?, ?, ?, ?)");
    SQLite::Statement param(db, "INSERT INTO Parameters (ParamId, ParameterName, ParameterAcronym, LengthInBits, "
                                "DataTypeId, ParameterComment) VALUES (?, ?, ?, 8, ?, '')");
    SQLite::Statement scaled(db, "INSERT INTO TypeScaled VALUES (?, 0.125, 0, 0, 255, 0, 255, 0, ?, 0)");
    SQLite::Statement state(db, "INSERT INTO TypeStateEncoded VALUES (?, ?)");
    SQLite::Statement value(db, "INSERT INTO Interpretations VALUES (?, ?, ?)");
    int paramId = 1;
    int mapId = 1;
    for (int ch = 1; ch <= 12; ++ch)
        for (int f = 0; f < 250; ++f) {
            const bool embeddedFrame = f % 25 == 0;
            const int id = 0x100 + f;
            // Every frame takes a map number, and an embedded-identifier frame takes two more for
            // its groups. In channel 1, frame 0 has map 1 with groups 2 and 3, and frame 1
            // continues with map 4.
            const int frameMap = mapId++;
            frame.bind(1, id);
            frame.bind(2, ch);
            frame.bind(3, int(random() % 2));
            frame.bind(4, QStringLiteral("F%1_%2").arg(ch).arg(f).toStdString());
            frame.bind(5, QStringLiteral("A%1").arg(f).toStdString());
            frame.bind(6, frameMap);
            frame.bind(7, embeddedFrame ? 1 : 0);
            frame.exec();
            frame.reset();
            // Two groups of four signals or one of eight, so each frame has eight and the database
            // 12 * 250 * 8 = 24,000.
            const int groups = embeddedFrame ? 2 : 1;
            for (int g = 0; g < groups; ++g) {
                const int m = embeddedFrame ? mapId++ : frameMap;
                if (embeddedFrame) {
                    embedded.bind(1, id);
                    embedded.bind(2, 0);
                    embedded.bind(3, ch);
                    embedded.bind(4, g + 1);
                    embedded.bind(5, m);
                    embedded.exec();
                    embedded.reset();
                }
                for (int s = 0; s < 8 / groups; ++s) {
                    // The fourth signal of every four is state-encoded. The type number and the
                    // detail table must agree: type 6 gets a row in TypeStateEncoded, type 3 one
                    // in TypeScaled.
                    const bool enm = s % 4 == 3;
                    param.bind(1, paramId);
                    param.bind(2, QStringLiteral("S%1").arg(paramId).toStdString());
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
                        // Stays within the 40 lists written at the end. State-encoded signals have
                        // numbers divisible by 4, so only lists 1, 5, 9 and so on up to 37 are
                        // used; signal 4 gets list 5.
                        state.bind(2, 1 + paramId % 40); // shared value lists
                        state.exec();
                        state.reset();
                    } else {
                        scaled.bind(1, paramId);
                        scaled.bind(2, 1 + paramId % 20); // shared units
                        scaled.exec();
                        scaled.reset();
                    }
                    // Runs on across frames and channels, which keeps signal numbers unique in the
                    // whole database.
                    ++paramId;
                }
            }
        }
    for (int l = 1; l <= 40; ++l)
        for (int v = 0; v < 4; ++v) {
            value.bind(1, l);
            value.bind(2, double(v));
            value.bind(3, QStringLiteral("V%1").arg(v).toStdString());
            value.exec();
            value.reset();
        }
    t.commit();
    return path;
}

// Installs its own responder, registers the old database and names the targets before timing
// starts.
void BM_ConvertTwelveChannels(benchmark::State &state)
{
    TheApp().m_strTemplateFolder = QStringLiteral(TAVORLIN_BUILD_TEMPLATES);
    NoResponder no;
    platform::MessageService::SetResponder(&no);
    const QString old = OldDatabase();
    CDataSourceRegistry::Instance().Register(QStringLiteral("Tavorlin"), old);
    // Matches the generated data, 12 channels * 250 frames; change it together with the loops in
    // OldDatabase.
    TheApp().m_nLegacyFrameCount = 3000;
    QStringList targets;
    for (int ch = 1; ch <= 12; ++ch)
        targets << DataPath(QStringLiteral("channel%1.mdb").arg(ch));
    COzmGlobalsMgr::GetInstance()->m_astrConvertTargets = targets;
    for (auto _ : state) {
        // Removing the files of the previous run is not timed, and each conversion starts with no
        // target present.
        state.PauseTiming();
        for (const QString &t : targets)
            QFile::remove(t);
        state.ResumeTiming();
        CDbChannelConverter converter;
        // The channel databases are written only after the conversion has succeeded.
        if (!converter.Convert() || !converter.WriteChannelDatabases())
            state.SkipWithError("the conversion failed");
    }
    // The local responder ends with this function, so the shared one has to be put back before
    // returning.
    platform::MessageService::SetResponder(&bench_support::Responder());
}

// Three repetitions of one iteration give three separate times and their statistics; the function
// with its setup runs anew for each.
BENCHMARK(BM_ConvertTwelveChannels)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    return bench_support::RunBenchmarks<QCoreApplication>(argc, argv);
}

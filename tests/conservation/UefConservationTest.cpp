// The UEF import keeps or names every message, signal position and value text of its file: over every UEF file
// the project holds (the seeds and regression inputs of its fuzz targets), and over crafted files of each branch
// that leaves something out (a table: each case names its item and why, holds the check and sets the outcome
// that makes db-import exit 3). What is kept is read back from the databases by SQL.
#include "SignalDatabaseBuilder.h"
#include "SourceCountsUef.h"
#include "TestMain.h"

#include "app/TavorlinApp.h"
#include "database/import/VectorHeadlessImport.h"
#include "framework/OzmGlobalsMgr.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using source_counts::UefCounted;

struct UefRun {
    int written = 0;
    ImportLeftOutSignals left;
    QString error;
    UefCounted counted, kept, named, copies;
};

class UefConservation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
        COzmGlobalsMgr::GetInstance()->m_bErrorLogEnabled = 0;
        testing_support::Messages().Clear();
    }

    // The whole import as db-import runs it, into a folder of its own.
    UefRun Import(const QByteArray &bytes)
    {
        const QString folder = m_dir.filePath(QString::number(m_runs++));
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString source = folder + QStringLiteral("/in.uef");
        QFile f(source);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        UefRun r;
        r.copies = source_counts::UefDeviceCopies(source);
        const QString target = folder + QStringLiteral("/car.mdb");
        r.written = RunHeadlessImport(source, target, &r.error, &r.left);
        r.counted = source_counts::CountUef(bytes);
        r.kept = source_counts::UefKept(source_counts::UefDatabases(target));
        r.named = source_counts::UefNamed(r.left);
        return r;
    }

    // stored + named = counted (+ what the parse made for devices), each kind on its own; something named makes
    // the run's outcome say so.
    static void ExpectConserved(const UefRun &r, const QString &what)
    {
        EXPECT_EQ(r.kept.frames + r.named.frames, r.counted.frames + r.copies.frames) << qPrintable(what);
        if (!r.counted.containerPlaced) {
            EXPECT_EQ(r.kept.sigs + r.named.sigs, r.counted.sigs + r.copies.sigs) << qPrintable(what);
            EXPECT_EQ(r.kept.values + r.named.values, r.counted.values + r.copies.values) << qPrintable(what);
        }
        if (r.named.frames + r.named.sigs + r.named.values > 0) {
            EXPECT_TRUE(r.left.Any()) << qPrintable(what);
        }
    }

    QTemporaryDir m_dir;
    int m_runs = 0;
};

// The UEF files of the project: the fuzz targets' seeds and regression inputs (those of the whole import begin
// with the byte that picks the reader, 2 for UEF, and one more that says whether a database is there first).
QList<QByteArray> ProjectFiles(QStringList *names)
{
    QList<QByteArray> files;
    for (const char *folder : {"corpus/uef", "regressions/uef", "corpus/db_import", "regressions/db_import"}) {
        QDirIterator it(QStringLiteral(TAVORLIN_FUZZ_SEEDS_DIR "/") + QLatin1String(folder), QDir::Files);
        QStringList paths;
        while (it.hasNext())
            paths.append(it.next());
        paths.sort();
        const bool picked = QLatin1String(folder).endsWith(QLatin1String("db_import"));
        for (const QString &path : paths) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            QByteArray bytes = f.readAll();
            if (picked) {
                if (bytes.isEmpty() || (bytes[0] & 3) != 2 || (bytes[0] & 8) != 0)
                    continue;
                bytes = bytes.mid(1);
            }
            files.append(bytes);
            names->append(path);
        }
    }
    return files;
}

TEST_F(UefConservation, EveryFileOfTheProjectKeepsOrNamesEachMessageSignalAndValueText)
{
    QStringList names;
    const QList<QByteArray> files = ProjectFiles(&names);
    ASSERT_GE(files.size(), 15);
    int items = 0;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const UefRun r = Import(files[i]);
        ExpectConserved(r, names[i] + QStringLiteral(": ") + r.left.astrNamed.join(QStringLiteral(" | ")));
        items += r.counted.frames + r.counted.sigs;
    }
    EXPECT_GT(items, 40); // the counter sees what the files hold
}

struct UefCase {
    const char *name;
    QByteArray body; // after the "GeneratedOn" line
    QString named;   // the entry that names what was left out
    UefCounted kept;
    UefCounted leftOut; // by kind, what the run counts as left out
    const char *told = "";   // a text the run's messages hold: the message of the frames or the signals left out
    const char *untold = ""; // a text none of them holds: an item named with its own reason only
};

class UefLeftOutTest : public UefConservation, public ::testing::WithParamInterface<UefCase> {};

TEST_P(UefLeftOutTest, NamesWhatItLeavesOutAndKeepsTheRest)
{
    const UefCase &c = GetParam();
    for (int pass = 0; pass < 2; ++pass) { // nothing of the first run carries over
        testing_support::Messages().Clear();
        const UefRun r = Import("GeneratedOn = 1\n" + c.body);
        const QString all = r.left.astrNamed.join(QStringLiteral(" | "));
        EXPECT_NE(r.written, 0) << qPrintable(r.error);
        EXPECT_TRUE(r.left.astrNamed.contains(c.named)) << qPrintable(all);
        EXPECT_TRUE(r.left.Any());
        EXPECT_EQ(r.kept.frames, c.kept.frames) << qPrintable(all);
        EXPECT_EQ(r.kept.sigs, c.kept.sigs) << qPrintable(all);
        EXPECT_EQ(r.kept.values, c.kept.values) << qPrintable(all);
        EXPECT_EQ(r.named.frames, c.leftOut.frames) << qPrintable(all);
        EXPECT_EQ(r.named.sigs, c.leftOut.sigs) << qPrintable(all);
        EXPECT_EQ(r.named.values, c.leftOut.values) << qPrintable(all);
        ExpectConserved(r, QString::fromLatin1(c.name));
        const QString messages = testing_support::Messages().Texts().join(QStringLiteral(" | "));
        EXPECT_TRUE(messages.contains(QString::fromUtf8(c.told))) << qPrintable(messages);
        if (*c.untold != '\0') {
            EXPECT_FALSE(messages.contains(QString::fromUtf8(c.untold))) << qPrintable(messages);
        }
    }
}

// An enumerated signal with three states, an unsigned one, and a second enumerated one.
const QByteArray kSignals = "SignalID = 1\nSignalLongName = Gear\nSignalShortName = Gear\nSignalDataType = ENM\n"
                            "SignalLength = 4\nSignalState($0) = Park\nSignalState($1) = Drive\n"
                            "SignalState($2) = Reverse\n"
                            "SignalID = 2\nSignalLongName = Speed\nSignalShortName = Speed\nSignalDataType = UNM\n"
                            "SignalLength = 8\n"
                            "SignalID = 3\nSignalLongName = Mode\nSignalShortName = Mode\nSignalDataType = ENM\n"
                            "SignalLength = 2\nSignalState($0) = Eco\nSignalState($1) = Sport\n";

QByteArray Message(int id, const char *subnet, const char *canId, const char *name, const QByteArray &more)
{
    QByteArray m = "MessageID = " + QByteArray::number(id) + "\n";
    if (subnet != nullptr)
        m += QByteArray("MessageSubnet = ") + subnet + "\n";
    return m + "MessageCANID = $" + canId + "\nMessageName = " + name + "\n" + more;
}

// A kept frame that places Gear (3 texts) and Speed.
const QByteArray kKept = Message(1, "HS", "100", "Body", "MessageStartBitPos(0) = 1\nMessageStartBitPos(8) = 2\n");

INSTANTIATE_TEST_SUITE_P(
    Branches, UefLeftOutTest,
    ::testing::Values(
        // Two messages of one identifier in a subnet: the first keeps it, the second goes with its signal and
        // the texts of its enumerated signal.
        UefCase{"RepeatedIdentifier",
                kSignals + Message(1, "HS", "18FF0000", "Engine", "MessageStartBitPos(0) = 1\n") +
                    Message(2, "HS", "18FF0000", "Gearbox", "MessageStartBitPos(0) = 3\nMessageStartBitPos(8) = 2\n"),
                QStringLiteral("18FF0000 Gearbox_18FF0000 (an earlier message of its subnet has its identifier)"),
                {1, 1, 3},
                {1, 2, 2},
                "These frames are not imported: 18FF0000 Gearbox_18FF0000 (an earlier message"},
        UefCase{"MessageOfNoSubnet",
                kSignals + kKept + Message(2, nullptr, "200", "Loose", "MessageStartBitPos(0) = 3\n"),
                QStringLiteral("200 Loose_200 (it names no subnet)"),
                {1, 2, 3},
                {1, 1, 2},
                "These frames are not imported: 200 Loose_200 (it names no subnet)"},
        UefCase{"IdentifierBeyond29Bits",
                kSignals + kKept + Message(2, "HS", "FFFFFFFF", "Wide", "MessageStartBitPos(0) = 3\n"),
                QStringLiteral("FFFFFFFF Wide_FFFFFFFF (its identifier is beyond 29 bits)"),
                {1, 2, 3},
                {1, 1, 2},
                "These frames are not imported: FFFFFFFF Wide_FFFFFFFF"},
        UefCase{"PositionOfNoSignal",
                kSignals + Message(1, "HS", "100", "Body", "MessageStartBitPos(0) = 1\nMessageStartBitPos(8) = 9\n"),
                QStringLiteral("0x100 Body_100 signal 9 at bit 8 (no signal of the file has its number)"),
                {1, 1, 3},
                {0, 1, 0},
                "",
                "signal 9 at bit 8"},
        UefCase{"PositionBeforeAnyMessage",
                kSignals + "MessageStartBitPos(4) = 3\n" + kKept,
                QStringLiteral("MessageStartBitPos(4) = 3 (it comes before any message)"),
                {1, 2, 3},
                {0, 1, 2},
                "",
                "MessageStartBitPos(4)"},
        // Positions met before the message's embedded identifier lie under none of its groups.
        UefCase{"PositionBeforeTheEmbeddedIdentifier",
                kSignals + Message(1, "HS", "300", "Paged",
                                   "MessageStartBitPos(8) = 3\nMessageEmbeddedID = $5\nMessageStartBitPos(16) = 1\n"),
                QStringLiteral("0x300 Paged_300 signal 3 at bit 8 (it lies under no embedded identifier of its message)"),
                {1, 1, 3},
                {0, 1, 2},
                "",
                "signal 3 at bit 8"},
        // A diagnostic identifier: the message has embedded identifiers, and a position before its first one
        // (here: it has none) lies under none.
        UefCase{"DiagnosticMessageWithoutEmbeddedIdentifier",
                kSignals + kKept + Message(2, "HS", "7E8", "Answer", "MessageStartBitPos(8) = 1\n"),
                QStringLiteral("0x7E8 Answer_7E8 signal 1 at bit 8 (it lies under no embedded identifier of its message)"),
                {2, 2, 3},
                {0, 1, 3},
                "",
                "signal 1 at bit 8"},
        UefCase{"FunctionalRequestWithASignal",
                kSignals + kKept + Message(2, "HS", "7DF", "Ask", "MessageStartBitPos(0) = 3\n"),
                QStringLiteral("0x7DF Ask_7DF signal 3 at bit 0 (a functional request holds no signals)"),
                {2, 2, 3},
                {0, 1, 2},
                "",
                "signal 3 at bit 0"},
        // A subnet of functional requests only gets no database: they are in none.
        UefCase{"FunctionalRequestAloneInItsSubnet",
                kSignals + kKept + Message(2, "LS", "101", "Wake", ""),
                QStringLiteral("101 Wake_101 (its subnet holds no frame: no database is written for it)"),
                {1, 2, 3},
                {1, 0, 0},
                "These frames are not imported: 101 Wake_101 (its subnet holds no frame"},
        UefCase{"SignalOfNoDataType",
                kSignals + "SignalID = 4\nSignalLongName = Odd\nSignalShortName = Odd\nSignalLength = 8\n" +
                    Message(1, "HS", "100", "Body", "MessageStartBitPos(0) = 1\nMessageStartBitPos(8) = 4\n"),
                QStringLiteral("0x100 Body_100.Odd (its data type is none the database holds)"),
                {1, 1, 3},
                {0, 1, 0},
                "cannot be stored and are not imported: Body_100.Odd"},
        // The second text of a value goes, counted as a text of the file.
        UefCase{"RepeatedStateValue",
                kSignals + "SignalID = 5\nSignalLongName = Door\nSignalShortName = Door\nSignalDataType = ENM\n"
                           "SignalLength = 1\nSignalState($0) = Shut\nSignalState($0) = Closed\n" +
                    Message(1, "HS", "100", "Body", "MessageStartBitPos(0) = 5\n"),
                QStringLiteral("0x100 Body_100.Door 0 \"Closed\" (the value has the text \"Shut\" already)"),
                {1, 1, 1},
                {0, 0, 1}},
        UefCase{"StateValueThatDoesNotRead",
                kSignals + "SignalID = 5\nSignalLongName = Door\nSignalShortName = Door\nSignalDataType = ENM\n"
                           "SignalLength = 1\nSignalState($0) = Shut\nSignalState($zz) = Ajar\n" +
                    Message(1, "HS", "100", "Body", "MessageStartBitPos(0) = 5\n"),
                QStringLiteral("0x100 Body_100.Door $zz (its value is no number the database holds)"),
                {1, 1, 1},
                {0, 0, 1}},
        // Two signals of one start position: the database's writer keeps the first.
        UefCase{"TwoSignalsAtOnePlace",
                kSignals + Message(1, "HS", "100", "Body", "MessageStartBitPos(0) = 2\nMessageStartBitPos(0) = 3\n"),
                QStringLiteral("0x100 Body_100.Mode_100_02 (another signal of its frame starts at its place)"),
                {1, 1, 0},
                {0, 1, 2}},
        UefCase{"RepeatedShortName",
                kSignals + "SignalID = 6\nSignalLongName = Gear2\nSignalShortName = Gear\nSignalDataType = ENM\n"
                           "SignalLength = 4\nSignalState($0) = P\n" +
                    Message(1, "HS", "100", "Body", "MessageStartBitPos(0) = 1\nMessageStartBitPos(8) = 6\n"),
                QStringLiteral("0x100 Body_100.Gear2 (an earlier signal of its frame has its short name)"),
                {1, 1, 3},
                {0, 1, 1}},
        UefCase{"PositionThatDoesNotRead",
                kSignals + Message(1, "HS", "100", "Body", "MessageStartBitPos(0) = 1\nMessageStartBitPos(x) = 3\n"),
                QStringLiteral("0x100 Body_100 MessageStartBitPos(x) = 3 (its start bit is not a whole number from 0 to "
                               "511 or its signal number is no whole number of 32 bits)"),
                {1, 1, 3},
                {0, 1, 2},
                "cannot be stored and are not imported: Body_100 MessageStartBitPos(x) = 3"}),
    [](const ::testing::TestParamInfo<UefCase> &info) { return std::string(info.param.name); });

// The import error log names every message left out, in a section of its cause or in its list of what was left
// out: a UEF log has no section of identifiers, so those beyond 29 bits are in that list too.
TEST_F(UefConservation, TheErrorLogNamesEveryMessageLeftOut)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const QString log = m_dir.filePath(QStringLiteral("import.log"));
    store->m_strErrorLogPath = log;
    store->m_bErrorLogEnabled = 1;
    const UefRun r = Import("GeneratedOn = 1\n" + kSignals + kKept +
                            Message(2, "HS", "20000000", "Far", "MessageStartBitPos(0) = 3\n") +
                            Message(3, nullptr, "210", "Adrift", "MessageStartBitPos(0) = 2\n"));
    store->m_bErrorLogEnabled = 0;
    store->m_strErrorLogPath.clear();
    ASSERT_EQ(r.written, 1) << qPrintable(r.error);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    for (const char *entry : {"20000000 Far_20000000 (its identifier is beyond 29 bits)",
                              "210 Adrift_210 (it names no subnet)"})
        EXPECT_TRUE(text.contains(QStringLiteral("Left Out :") + QLatin1String(entry))) << entry << "\n"
                                                                                        << qPrintable(text);
    ExpectConserved(r, QStringLiteral("log"));
}

// A file whose every item is kept names nothing and counts each item once.
TEST_F(UefConservation, AFileKeptWholeNamesNothing)
{
    const UefRun r = Import("GeneratedOn = 1\n" + kSignals + kKept +
                         Message(2, "LS", "200", "Dash", "MessageStartBitPos(0) = 3\nMessageStartBitPos(4) = 1\n"));
    ASSERT_EQ(r.written, 1) << qPrintable(r.error);
    EXPECT_FALSE(r.left.Any()) << r.left.astrNamed.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(r.counted.frames, 2);
    EXPECT_EQ(r.counted.sigs, 4);
    EXPECT_EQ(r.counted.values, 8);
    ExpectConserved(r, QStringLiteral("whole"));
}

} // namespace

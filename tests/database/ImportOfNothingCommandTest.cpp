// Every import command, run on a source whose every frame is left out: the databases already at the target stay
// byte for byte as they were, no other database appears, and the last message says that no frame could be imported
// and names what was left out. A source of one frame taken (and one left out) still replaces the target, so the
// refusal is the empty import's alone.
#include "app/TavorlinApp.h"
#include "database/import/ImportModel.h"
#include "framework/OzmGlobalsMgr.h"

#include "ImportCommandFixture.h"
#include "ScriptedFileChooser.h"
#include "ScriptedImportDialogs.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

using testing_support::Messages;
using Options = testing_support::ScriptedImportDialogs::Options;

namespace {

// A file that cannot be opened reads as empty. The earlier databases are written with text in
// them, so one that was deleted fails the comparison as surely as one that was changed.
QByteArray Bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Shared start of both DBC sources. The cases wrap it in a QByteArray before adding to it, since
// two character arrays cannot be joined with +.
const char kDbcHead[] = "VERSION \"\"\n\nBU_: Ecu\n\n";
// Declares two nodes and two signals for the frames that each case adds: S8 of 8 bits sent by M1,
// and T4 of 4 bits sent by A.
const char kLdfHead[] = "LIN_description_file;\nLIN_protocol_version = \"2.1\";\nLIN_language_version = \"2.1\";\n"
                        "LIN_speed = 19.2 kbps;\nNodes {\n  Master: M1, 5 ms, 0.1 ms;\n  Slaves: A;\n}\n"
                        "Signals {\n  S8: 8, 0, M1, A;\n  T4: 4, 0xF, A, M1;\n}\n";
// The schedule table names F1, so both LDF sources must define a frame of that name, even where it
// is one to be left out.
const char kLdfTail[] = "Node_attributes {\n  A {\n    LIN_protocol = \"2.1\";\n    configured_NAD = 0x02;\n"
                        "    product_id = 0x1E, 0x1, 0;\n  }\n}\nSchedule_tables {\n  T1 {\n    F1 delay 10 ms;\n  }\n}\n";

// One import command with two sources for it. Both sources are written under the same file name,
// so the command sees only the content change.
struct NothingCase {
    const char *name;
    const char *source;         // the file name: its suffix picks the command
    // The values lie just outside a limit or far beyond it. DBC identifier 4000 is above 0x7FF
    // (2047), UEF identifier $20000000 is one above 0x1FFFFFFF, and the LDF sizes 9 and 0 fall on
    // either side of 1 to 8 bytes.
    QByteArray nothing;         // every frame of it is left out
    QByteArray some;            // one frame taken, another left out
    // Order matters: the last name is the one that the import of "some" must replace. For UEF that
    // is "car_HS.mdb", made from the target "car.mdb" and the subnet "hs".
    QStringList kept;           // the databases already there (the UEF command writes "<target>_<SUBNET>.mdb")
    QString named;              // what the message names (the left-out text)
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*command)();
};

class ImportOfNothingCommandTest : public testing_support::ImportCommandFixture<>,
                                   public ::testing::WithParamInterface<NothingCase> {
protected:
    void SetUp() override
    {
        ImportCommandFixture::SetUp();
        // The target "car.mdb" must not count as the open database, or a command could refuse it
        // for that reason instead of for its missing frames.
        TheApp().m_strLastDatabasePath.clear();
        m_dialogs.m_options = Options::No;
        Messages().Clear();
    }
    void TearDown() override
    {
        ImportCommandFixture::TearDown();
        // The store is shared by the whole program, so the flag is cleared for the tests that
        // follow.
        COzmGlobalsMgr::GetInstance()->m_bErrorLogEnabled = 0;
    }
    void Run(const NothingCase &c, const QByteArray &content)
    {
        m_files.Answer(Write(QLatin1String(c.source), content));
        // The same target is given to each command, whatever database names it goes on to make
        // from it.
        m_files.Answer(Path(QStringLiteral("car.mdb")));
        c.command();
    }
};

TEST_P(ImportOfNothingCommandTest, LeavesTheTargetAsItWasAndSaysWhy)
{
    const NothingCase &c = GetParam();
    QMap<QString, QByteArray> before;
    for (const QString &name : c.kept) {
        // The text includes the file's own name, so the contents differ between files and an
        // exchange of two of them would be noticed.
        before.insert(name, QByteArray("an earlier database: ") + name.toLatin1());
        Write(name, before.value(name));
    }
    // The second run starts from whatever the first left in memory and on disk, and must end the
    // same way.
    for (int run = 0; run < 2; ++run) {
        Messages().Clear();
        Run(c, c.nothing);
        for (auto b = before.cbegin(); b != before.cend(); ++b)
            EXPECT_EQ(Bytes(Path(b.key())), b.value()) << b.key().toStdString();
        // With the contents already checked, an equal count means that no further database was
        // added beside the earlier ones.
        EXPECT_EQ(Databases().size(), c.kept.size()) << Databases().join(QStringLiteral(", ")).toStdString();
        const QString said = Messages().Texts().join(QStringLiteral(" | "));
        EXPECT_TRUE(said.contains(QStringLiteral("No frame of %1 can be imported: every one was left out, and no "
                                                 "database was written.")
                                      .arg(QLatin1String(c.source))))
            << said.toStdString();
        // Only part of the message is compared, because its form differs between commands: UEF
        // gives a count of frames, the others name the frame and the reason.
        EXPECT_TRUE(said.contains(c.named)) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("Database not Generated Successfully"))) << said.toStdString();
    }
    // One frame taken, one left out: the target is replaced as by any import.
    Messages().Clear();
    // The targets still hold the text written at the start, so any database written now differs
    // from it. A refusal that also struck imports with one good frame would leave the bytes equal
    // and fail here.
    Run(c, c.some);
    EXPECT_NE(Bytes(Path(c.kept.back())), before.value(c.kept.back()))
        << Messages().Texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(Messages().Texts().join(QStringLiteral(" | ")).contains(QStringLiteral("No frame of")));
}

// Each row becomes a test of its own, named after its first field, for example
// "EveryCommand/ImportOfNothingCommandTest.LeavesTheTargetAsItWasAndSaysWhy/Dbc". Those names must
// be unique and may hold only letters, digits and underscores, or gtest rejects them. A new import
// command is covered by adding a row with both sources, the databases it writes and the text it
// reports.
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, ImportOfNothingCommandTest,
    ::testing::Values(
        NothingCase{"Dbc", "refused.dbc",
                    QByteArray(kDbcHead) + "BO_ 4000 Wide: 8 Ecu\n SG_ A : 0|8@1+ (1,0) [0|255] \"\" Ecu\n"
                                           "BO_ Lost: 8 Ecu\n SG_ B : 0|8@1+ (1,0) [0|255] \"\" Ecu\n",
                    QByteArray(kDbcHead) + "BO_ 400 Narrow: 8 Ecu\n SG_ A : 0|8@1+ (1,0) [0|255] \"\" Ecu\n"
                                           "BO_ 4000 Wide: 8 Ecu\n",
                    {QStringLiteral("car.mdb")},
                    QStringLiteral("4000 Wide (a standard identifier above 0x7FF)"),
                    [] { TheApp().OnImportDbcFile(); }},
        NothingCase{"TextReport", "refused.txt",
                    "Report\n 1 Messages\nWide\nStandard Id: 999999999999\nByte count: 8\n0 Signals\n",
                    "Report\n 2 Messages\nNarrow\nStandard Id: 400\nByte count: 8\n0 Signals\n"
                    "Wide\nStandard Id: 999999999999\nByte count: 8\n0 Signals\n",
                    {QStringLiteral("car.mdb")},
                    QStringLiteral("999999999999 Wide (its identifier is not a whole number from 0 to 0x1FFFFFFF)"),
                    [] { TheApp().OnImportVectorTxt(); }},
        NothingCase{"Uef", "refused.uef",
                    "GeneratedOn = 12/01/2004\nSignalID = 1\nSignalLongName = Rpm\nSignalShortName = Rpm\n"
                    "SignalDataType = UNM\nSignalLength = 8\nMessageID = 1\nMessageSubnet = hs\n"
                    "MessageCANID = $20000000\nMessageName = Engine\nMessageStartBitPos(0) = 1\n"
                    "MessageID = 2\nMessageSubnet = hs\nMessageCANID = $FFFFFFFF\nMessageName = Gearbox\n"
                    "MessageStartBitPos(8) = 1\n",
                    "GeneratedOn = 12/01/2004\nSignalID = 1\nSignalLongName = Rpm\nSignalShortName = Rpm\n"
                    "SignalDataType = UNM\nSignalLength = 8\nMessageID = 1\nMessageSubnet = hs\n"
                    "MessageCANID = $18FF0000\nMessageName = Engine\nMessageStartBitPos(0) = 1\n"
                    "MessageID = 2\nMessageSubnet = hs\nMessageCANID = $FFFFFFFF\nMessageName = Gearbox\n"
                    "MessageStartBitPos(8) = 1\n",
                    {QStringLiteral("car.mdb"), QStringLiteral("car_HS.mdb")},
                    QStringLiteral("2 frames were not imported"),
                    [] { TheApp().OnImportUefFile(); }},
        NothingCase{"Ldf", "refused.ldf",
                    QByteArray(kLdfHead) + "Frames {\n  F1: 0x10, M1, 9 {\n    S8, 0;\n  }\n"
                                           "  F2: 0x11, A, 0 {\n  }\n}\n" + kLdfTail,
                    QByteArray(kLdfHead) + "Frames {\n  F1: 0x10, M1, 2 {\n    S8, 0;\n  }\n"
                                           "  F2: 0x11, A, 9 {\n    T4, 0;\n  }\n}\n" + kLdfTail,
                    {QStringLiteral("car.mdb")},
                    QStringLiteral("F1 (its size 9 is not 1 to 8 bytes)"),
                    [] { TheApp().OnImportLdfFile(); }}),
    [](const ::testing::TestParamInfo<NothingCase> &info) { return std::string(info.param.name); });

} // namespace

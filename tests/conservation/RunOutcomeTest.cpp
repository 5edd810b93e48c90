// What a run tells when it leaves something out: a merge counts every source refused whole or in part in the one
// figure its exit status comes from, and an import whose every frame is left out writes nothing, leaving the
// database at its target byte for byte, and says why.
#include "../database/import/ImportDbReader.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include "app/TavorlinApp.h"
#include "database/convert/MergeWorker.h"
#include "database/import/VectorHeadlessImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class RunOutcomeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
        testing_support::Messages().Clear();
    }
    QString Path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    void Source(const QString &path, uint32_t id, const char *name)
    {
        testing_support::SignalDatabaseBuilder db(path);
        db.Rows("DataTypes", "DataTypeId Description", {{10, "Intel"}})
            .Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID", {{qlonglong(id), 1, name, 0}});
    }
    QTemporaryDir m_dir;
};

// A source refused whole for not being this program's database (an empty file, a folder, a database of another
// schema) counts as left out beside one that merges, as one refused for its byte order does.
TEST_F(RunOutcomeTest, AMergeCountsASourceRefusedWholeForItsFormat)
{
    const QString good = Path("good.mdb");
    Source(good, 0x120, "Good");
    const QString empty = Path("empty.mdb");
    WriteBytes(empty, QByteArray());
    const QString folder = Path("folder.mdb");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString other = Path("other.mdb");
    {
        testing_support::SignalDatabaseBuilder db(other, {QStringLiteral("CommandId")});
    }
    int n = 0;
    for (const QString &refused : {empty, folder, other}) {
        SCOPED_TRACE(refused.toStdString());
        testing_support::Messages().Clear();
        int leftOut = -1;
        const QString target = m_dir.filePath(QStringLiteral("t%1.mdb").arg(n++));
        ASSERT_EQ(MergeDatabaseThreadProc({good, refused}, target, nullptr, &leftOut), MergeOutcome::Merged)
            << testing_support::Messages().Texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(leftOut, 1);
        EXPECT_FALSE(testing_support::Messages().Texts().isEmpty()); // its refusal was said
    }
    // Both sources read: nothing is counted.
    const QString second = Path("second.mdb");
    Source(second, 0x121, "Second");
    int leftOut = -1;
    ASSERT_EQ(MergeDatabaseThreadProc({good, second}, Path("both.mdb"), nullptr, &leftOut), MergeOutcome::Merged);
    EXPECT_EQ(leftOut, 0);
}

// A stored number beyond its field leaves its row out, named and counted: a signal longer than the largest frame,
// a frame identifier beyond 29 bits.
TEST_F(RunOutcomeTest, AMergeCountsTheRowsItLeavesOutForTheirNumbers)
{
    const QString source = Path("rows.mdb");
    {
        testing_support::SignalDatabaseBuilder db(source);
        db.Rows("DataTypes", "DataTypeId Description", {{10, "Intel"}})
            .Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID", {{0x130, 1, "Kept", 1}, {536870912, 2, "Wide", 0}})
            .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 0, 0, 1}, {1, 1, 0, 2}})
            .Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits", {{1, "Fits", 8, 8}, {2, "Long", 8, 100000}});
    }
    int leftOut = -1;
    ASSERT_EQ(MergeDatabaseThreadProc({source}, Path("merged.mdb"), nullptr, &leftOut), MergeOutcome::Merged)
        << testing_support::Messages().Texts().join(QStringLiteral(" | ")).toStdString();
    // The row of the parameter, the map row of the signal it defined (named on its own), the frame.
    EXPECT_EQ(leftOut, 3);
    const QString said = testing_support::Messages().Texts().join(QStringLiteral(" | "));
    EXPECT_TRUE(said.contains(QStringLiteral("Parameters LengthInBits 100000"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("ParameterMapDetails 1 1 0 \"Long\" (its Parameters row 2 does not read)")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("536870912"))) << said.toStdString();
    EXPECT_EQ(import_test::QueryRows(Path("merged.mdb"), QStringLiteral("SELECT MsgName FROM CommandId")),
              (std::vector<QStringList>{{QStringLiteral("Kept")}}));
}

// Every frame of the DBC file is left out: the database at the target stays byte for byte, the run says why and
// names what it left out; a run that takes a frame replaces it.
TEST_F(RunOutcomeTest, AnImportOfNothingLeavesTheTargetAsItWas)
{
    const QString target = Path("car.mdb");
    QString first;
    ASSERT_EQ(RunHeadlessImport(QStringLiteral(TAVORLIN_TESTDATA_DIR "/dbc/others/motohawk.dbc"), target, &first), 1)
        << first.toStdString();
    const QByteArray before = Bytes(target);
    ASSERT_FALSE(before.isEmpty());
    const QString source = Path("refused.dbc");
    // Two frames, both refused: a standard identifier beyond 11 bits, and one of no identifier.
    WriteBytes(source, "VERSION \"\"\n\nBU_: Ecu\n\nBO_ 4000 Wide: 8 Ecu\n SG_ A : 0|8@1+ (1,0) [0|255] \"\" Ecu\n"
                       "BO_ Lost: 8 Ecu\n SG_ B : 0|8@1+ (1,0) [0|255] \"\" Ecu\n");
    for (int run = 0; run < 2; ++run) {
        QString error;
        ImportLeftOutSignals leftOut;
        EXPECT_EQ(RunHeadlessImport(source, target, &error, &leftOut), kImportedNothing);
        EXPECT_EQ(Bytes(target), before);
        EXPECT_TRUE(error.contains(QStringLiteral("no frame of"))) << error.toStdString();
        EXPECT_EQ(leftOut.nFrames, 2);
        EXPECT_EQ(leftOut.anItems[kItemFrame], 2);
        EXPECT_EQ(leftOut.anItems[kItemSignal], 2);
        EXPECT_TRUE(leftOut.astrNamed.contains(QStringLiteral("4000 Wide (a standard identifier above 0x7FF)")))
            << leftOut.astrNamed.join(QStringLiteral(" | ")).toStdString();
    }
    // A text report and a LIN description file of no frame taken decide the same way.
    const QString report = Path("refused.txt");
    WriteBytes(report, "Report\n 1 Messages\nWide\nStandard Id: 999999999999\nByte count: 8\n0 Signals\n");
    QString error;
    ImportLeftOutSignals leftOut;
    EXPECT_EQ(RunHeadlessImport(report, target, &error, &leftOut), kImportedNothing);
    EXPECT_EQ(Bytes(target), before);
    EXPECT_TRUE(leftOut.Any());
    const QString ldf = Path("refused.ldf");
    WriteBytes(ldf, "LIN_description_file;\nLIN_protocol_version = \"2.1\";\nLIN_language_version = \"2.1\";\n"
                    "LIN_speed = 19.2 kbps;\nNodes {\n  Master: M1, 5 ms, 0.1 ms;\n  Slaves: A;\n}\n"
                    "Signals {\n  S8: 8, 0, M1, A;\n}\nFrames {\n  F1: 0x10, M1, 9 {\n    S8, 0;\n  }\n}\n"
                    "Node_attributes {\n  A {\n    LIN_protocol = \"2.1\";\n    configured_NAD = 0x02;\n"
                    "    product_id = 0x1E, 0x1, 0;\n  }\n}\nSchedule_tables {\n  T1 {\n    F1 delay 10 ms;\n  }\n}\n");
    error.clear();
    leftOut = ImportLeftOutSignals();
    EXPECT_EQ(RunHeadlessImport(ldf, target, &error, &leftOut), kImportedNothing) << error.toStdString();
    EXPECT_EQ(Bytes(target), before);
    EXPECT_TRUE(error.contains(QStringLiteral("no frame of"))) << error.toStdString();
    EXPECT_TRUE(leftOut.astrNamed.contains(QStringLiteral("F1 (its size 9 is not 1 to 8 bytes)")))
        << leftOut.astrNamed.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(leftOut.nFrames, 1);
}

} // namespace

namespace {

// Two messages of one subnet with one CAN identifier: the first keeps it and the second is named, as the DBC
// import names a second frame of an identifier; a message of the identifier in another subnet is its own.
TEST_F(RunOutcomeTest, AUefIdentifierRepeatedInItsSubnetKeepsTheFirstMessage)
{
    const QString source = Path("car.uef");
    WriteBytes(source, "GeneratedOn = 12/01/2004\n"
                       "SignalID = 1\nSignalLongName = Rpm\nSignalShortName = Rpm\nSignalDataType = UNM\nSignalLength = 8\n"
                       "MessageID = 1\nMessageSubnet = hs\nMessageCANID = $18FF0000\nMessageName = Engine\n"
                       "MessageStartBitPos(0) = 1\n"
                       "MessageID = 2\nMessageSubnet = hs\nMessageCANID = $18FF0000\nMessageName = Gearbox\n"
                       "MessageStartBitPos(8) = 1\n"
                       "MessageID = 3\nMessageSubnet = ls\nMessageCANID = $18FF0000\nMessageName = Body\n"
                       "MessageStartBitPos(0) = 1\n");
    for (int run = 0; run < 2; ++run) {
        QString error;
        ImportLeftOutSignals leftOut;
        ASSERT_EQ(RunHeadlessImport(source, Path("car.mdb"), &error, &leftOut), 1) << error.toStdString();
        EXPECT_EQ(leftOut.astrNamed,
                  QStringList{QStringLiteral("18FF0000 Gearbox_18FF0000 (an earlier message of its subnet has its identifier)")});
        EXPECT_EQ(leftOut.nFrames, 1);
        EXPECT_EQ(import_test::QueryRows(Path("car_HS.mdb"), QStringLiteral("SELECT MsgId, MsgName FROM CommandId")),
                  (std::vector<QStringList>{{QStringLiteral("419364864"), QStringLiteral("Engine_18FF0000")}}));
        EXPECT_EQ(import_test::QueryRows(Path("car_LS.mdb"), QStringLiteral("SELECT MsgName FROM CommandId")),
                  (std::vector<QStringList>{{QStringLiteral("Body_18FF0000")}}));
    }
}

} // namespace

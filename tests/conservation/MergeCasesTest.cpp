// What the merge program tells of each source it leaves out whole or in part: the exit status (3 whenever the
// merged database is without something of a source, 0 when it holds all), the entry that names what went, and the
// frames the merged database holds. One case per branch that leaves something out, each with names and values of
// its own; the program runs as a user runs it.
#include "../database/import/ImportDbReader.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::SignalDatabaseBuilder;

// A source of one Intel frame with one signal.
void IntelFrame(SignalDatabaseBuilder &db, qlonglong id, const char *name)
{
    db.Rows("DataTypes", "DataTypeId Description", {{10, "Intel"}})
        .Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID", {{id, 1, name, 1}})
        .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 0, 0, 1}})
        .Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits", {{1, "Level", 8, 8}});
}

void FrameOfId(const QString &path, qlonglong id)
{
    SignalDatabaseBuilder db(path);
    IntelFrame(db, 0x210, "Pump");
    db.Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID", {{id, 2, "Wide", 0}});
}

struct MergeCase {
    const char *name;
    void (*make)(const QString &path); // the crafted source
    bool alone;                        // merged alone (it is the first source), else after the plain source
    int exitStatus;
    const char *said;                  // a text the program's output holds ("" none)
    QStringList frames;                // the merged database's frame names, in identifier order
};

class MergeCasesTest : public ::testing::TestWithParam<MergeCase> {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // db-import --merge TARGET SOURCE...: its exit status and what it wrote to its error output.
    int Merge(const QStringList &sources, const QString &target, QString *said)
    {
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TAVORLIN_TEMPLATE_FOLDER"), testing_support::BuiltTemplateFolder());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        run.setProcessEnvironment(env);
        run.start(QStringLiteral(TAVORLIN_DB_IMPORT), QStringList{QStringLiteral("--merge"), target} + sources);
        EXPECT_TRUE(run.waitForStarted(-1));
        EXPECT_TRUE(run.waitForFinished(-1));
        *said = QString::fromUtf8(run.readAllStandardError());
        return run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
    }

    QTemporaryDir m_dir;
};

TEST_P(MergeCasesTest, TheExitStatusSaysWhetherAnythingWasLeftOutAndTheEntryNamesIt)
{
    const MergeCase &c = GetParam();
    const QString plain = m_dir.filePath(QStringLiteral("plain.mdb"));
    {
        SignalDatabaseBuilder db(plain);
        IntelFrame(db, 0x100, "Brake");
    }
    const QString crafted = m_dir.filePath(QStringLiteral("crafted.mdb"));
    c.make(crafted);
    const QString target = m_dir.filePath(QStringLiteral("merged.mdb"));
    QString said;
    const int status = Merge(c.alone ? QStringList{crafted} : QStringList{plain, crafted}, target, &said);
    EXPECT_EQ(status, c.exitStatus) << said.toStdString();
    if (*c.said != '\0')
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
    else
        for (const char *refusal : {"not in Tavorlin format", "not merged", "not read"})
            EXPECT_FALSE(said.contains(QLatin1String(refusal))) << said.toStdString();
    std::vector<QStringList> expected;
    for (const QString &f : c.frames)
        expected.push_back({f});
    EXPECT_EQ(import_test::QueryRows(target, QStringLiteral("SELECT MsgName FROM CommandId ORDER BY MsgId")),
              expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, MergeCasesTest,
    ::testing::Values(
        MergeCase{"EverythingMerges",
                  [](const QString &path) {
                      SignalDatabaseBuilder db(path);
                      IntelFrame(db, 0x300, "Wiper");
                      db.Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description", {{2016, "7E9", "body"}});
                  },
                  false, 0, "", {QStringLiteral("Brake"), QStringLiteral("Wiper")}},
        MergeCase{"AnEmptyFile",
                  [](const QString &path) {
                      QFile f(path);
                      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                  },
                  false, 3, "is not in Tavorlin format", {QStringLiteral("Brake")}},
        MergeCase{"AFolder", [](const QString &path) { ASSERT_TRUE(QDir().mkpath(path)); }, false, 3,
                  "is not in Tavorlin format", {QStringLiteral("Brake")}},
        MergeCase{"AnotherSchema",
                  [](const QString &path) {
                      SignalDatabaseBuilder db(path, {}, testing_support::DatabaseSchema::AllChannel);
                  },
                  false, 3, "is not in Tavorlin format", {QStringLiteral("Brake")}},
        MergeCase{"AnotherByteOrder",
                  [](const QString &path) {
                      SignalDatabaseBuilder db(path);
                      db.Rows("DataTypes", "DataTypeId Description", {{10, "Motorola"}})
                          .Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID", {{0x310, 1, "Horn", 0}});
                  },
                  false, 3, "crafted.mdb", {QStringLiteral("Brake")}},
        MergeCase{"AFunctionalIdentifierBeyond32Bits",
                  [](const QString &path) {
                      SignalDatabaseBuilder db(path);
                      IntelFrame(db, 0x320, "Seat");
                      db.Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description",
                              {{qlonglong(1099511627776), "7E0", "engine"}});
                  },
                  false, 3, "Fun_extended_data Functional_ID 1099511627776", {QStringLiteral("Brake"), QStringLiteral("Seat")}},
        MergeCase{"AnIdentifierOfAll32Bits", [](const QString &path) { FrameOfId(path, 4294967295LL); }, false, 3,
                  "MsgId 4294967295", {QStringLiteral("Brake"), QStringLiteral("Pump")}},
        MergeCase{"ANegativeIdentifier", [](const QString &path) { FrameOfId(path, -1); }, false, 3, "MsgId -1",
                  {QStringLiteral("Brake"), QStringLiteral("Pump")}},
        MergeCase{"AnIdentifierOf30Bits", [](const QString &path) { FrameOfId(path, 536870912); }, false, 3,
                  "MsgId 536870912", {QStringLiteral("Brake"), QStringLiteral("Pump")}},
        MergeCase{"ASignalLongerThanAnyFrame",
                  [](const QString &path) {
                      SignalDatabaseBuilder db(path);
                      IntelFrame(db, 0x330, "Lamp");
                      db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 1, 0, 2}})
                          .Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits", {{2, "Glow", 8, 100000}});
                  },
                  false, 3, "Parameters LengthInBits 100000", {QStringLiteral("Brake"), QStringLiteral("Lamp")}},
        // Identifiers compare without case: the second row of the pair is named, the first kept.
        MergeCase{"AFunctionalPairTwice",
                  [](const QString &path) {
                      SignalDatabaseBuilder db(path);
                      IntelFrame(db, 0x340, "Mirror");
                      db.Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description",
                              {{2015, "7E8", QVariant()}, {2015, "7e8", "gearbox"}});
                  },
                  false, 3, "Fun_extended_data 2015 7e8 (an earlier row has the pair)",
                  {QStringLiteral("Brake"), QStringLiteral("Mirror")}},
        // The first source is taken whole but for its own repeats: the second frame of an identifier is named.
        MergeCase{"TwoFramesOfOneIdentifierInTheFirstSource",
                  [](const QString &path) {
                      SignalDatabaseBuilder db(path);
                      IntelFrame(db, 0x18FF0000, "Engine");
                      db.Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID", {{0x18FF0000, 1, "Gearbox", 1}});
                  },
                  true, 3, "\"Gearbox\" of protocol", {QStringLiteral("Engine")}}),
    [](const ::testing::TestParamInfo<MergeCase> &info) { return std::string(info.param.name); });

} // namespace

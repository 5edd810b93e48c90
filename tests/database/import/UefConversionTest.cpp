// The UEF conversion, from a parsed file to one database per subnet: file names, frames, start bits per mode,
// names, limits, value lists, duplicates, containers, functional identifiers, rejected byte orders, virtual
// devices and cancel.
#include "app/TavorlinApp.h"
#include "KeptHook.h"
#include "database/import/DbImporter.h"
#include "app/ImportProgress.h"
#include "database/import/UefImport.h"
#include "framework/OzmGlobalsMgr.h"

#include "ImportDbReader.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "platform/ResString.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using import_test::QueryRows;
using testing_support::Messages;

namespace {

using Rows = std::vector<QStringList>;

// A UEF text put together from signal and message blocks.
struct UefText {
    QByteArray text = "GeneratedOn = 12/01/2004\n";

    UefText &Signal(int id, const char *longName, const char *type, int length, const QByteArray &more = {})
    {
        text += "SignalID = " + QByteArray::number(id) + "\nSignalLongName = " + longName +
                "\nSignalShortName = " + longName + "\nSignalDataType = " + type +
                "\nSignalLength = " + QByteArray::number(length) + "\n" + more;
        return *this;
    }
    // A message with "pos:signal" entries.
    UefText &Message(int id, const char *subnet, const char *canId, const char *name,
                     std::initializer_list<std::pair<int, int>> positions, const QByteArray &more = {})
    {
        text += "MessageID = " + QByteArray::number(id) + "\nMessageSubnet = " + subnet + "\nMessageCANID = $" + canId +
                "\nMessageName = " + name + "\n" + more;
        for (const auto &[pos, signal] : positions)
            text += "MessageStartBitPos(" + QByteArray::number(pos) + ") = " + QByteArray::number(signal) + "\n";
        return *this;
    }
    UefText &Line(const QByteArray &line)
    {
        text += line + "\n";
        return *this;
    }
};

class UefConversionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
        g_strDbByteOrder.clear();
        COzmGlobalsMgr::GetInstance()->m_bErrorLogEnabled = 0;
    }
    void TearDown() override { g_strDbByteOrder.clear(); }

    // Parses and converts into <dir>/car.mdb; the result of the conversion.
    int Import(const UefText &uef, const char *byteOrder = "")
    {
        const QString path = m_dir.filePath(QStringLiteral("in.uef"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(uef.text);
        file.close();
        EXPECT_EQ(m_uef.ParseFile(path), 1);
        g_strDbByteOrder = QString::fromLatin1(byteOrder);
        return m_uef.RunImport(m_dir.filePath(QStringLiteral("car.mdb")));
    }

    QString Db(const char *subnet) const { return m_dir.filePath(QStringLiteral("car_%1.mdb").arg(subnet)); }
    Rows Query(const char *subnet, const char *sql) const { return QueryRows(Db(subnet), QString::fromLatin1(sql)); }

    QTemporaryDir m_dir;
    CUefImport m_uef;
};

TEST_F(UefConversionTest, EachSubnetBecomesItsOwnDatabaseInTheOrderOfTheFile)
{
    const QString log = m_dir.filePath(QStringLiteral("log.txt"));
    COzmGlobalsMgr::GetInstance()->m_bErrorLogEnabled = 1;
    COzmGlobalsMgr::GetInstance()->m_strErrorLogPath = log;
    UefText uef;
    uef.Signal(1, "Speed", "UNM", 8)
        .Message(1, "ls", "300", "Body", {{0, 1}})
        .Message(2, "FUNC", "7DF", "Obd request", {{0, 1}})
        .Message(3, "HS", "100", "Engine", {{0, 1}})
        .Message(4, "a/b\\c", "200", "Odd", {{0, 1}});
    ASSERT_EQ(Import(uef), 1);
    EXPECT_TRUE(QFile::exists(Db("LS")));
    EXPECT_FALSE(QFile::exists(Db("FUNC"))) << "functional requests only: no database";
    EXPECT_TRUE(QFile::exists(Db("HS")));
    EXPECT_TRUE(QFile::exists(Db("A_B_C"))) << "beside the target, not in a folder";
    EXPECT_EQ(Query("LS", "SELECT MsgId, MsgName FROM CommandId"), (Rows{{"768", "Body_300"}}));
    EXPECT_EQ(Query("HS", "SELECT MsgId, MsgName FROM CommandId"), (Rows{{"256", "Engine_100"}}));
    // Without byte orders in the file the databases count bits the "DU-Vavezar" way.
    EXPECT_EQ(Query("HS", "SELECT Description FROM DataTypes WHERE DataTypeId = 10"), (Rows{{"DU-Vavezar"}}));
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bDbGenerated, 1u);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    const qsizetype ls = text.indexOf("File Name     " + Db("LS").toUtf8());
    const qsizetype hs = text.indexOf("File Name     " + Db("HS").toUtf8());
    const qsizetype odd = text.indexOf("File Name     " + Db("A_B_C").toUtf8());
    EXPECT_TRUE(ls >= 0 && hs > ls && odd > hs) << text.toStdString();
    EXPECT_TRUE(m_uef.m_aMessages.empty()) << "the records are freed after the conversion";
}

class ShownProgress : public IImportProgress {
public:
    void SetRange(int, int) override {}
    void SetStep(int) override {}
    void SetPos(int) override {}
    int Pos() const override { return 0; }
    void StepIt() override { ++m_nSteps; }
    void SetCaption(const QString &) override {}
    void SetStatus(const QString &) override {}
    bool HasWindow() const override { return true; }
    void End(bool succeeded) override { m_nEnded = succeeded ? 1 : 2; }
    int m_nSteps = 0;
    int m_nEnded = 0;
};

TEST_F(UefConversionTest, TheChosenByteOrderHoldsForEverySubnetAndEndsWithTheLast)
{
    // Only the last generation of the run (nothing more to follow) ends the choice.
    ShownProgress progress;
    m_uef.m_pProgress = &progress;
    UefText uef;
    uef.Signal(1, "Speed", "UNM", 8, "SignalByteOrder = Motorola\n")
        .Message(1, "HS", "100", "Engine", {{0, 1}}, "MessageFormat = CAN Standard\n")
        .Message(2, "LS", "200", "Body", {{0, 1}}, "MessageFormat = CAN Standard\n")
        .Line("DeviceName = Ecu\nRxSignalID = 1\nTxSignalMessage = 2");
    ASSERT_EQ(Import(uef, "Motorola"), 1);
    EXPECT_EQ(Query("HS", "SELECT Description FROM DataTypes WHERE DataTypeId = 10"), (Rows{{"Motorola"}}));
    EXPECT_EQ(Query("LS", "SELECT Description FROM DataTypes WHERE DataTypeId = 10"), (Rows{{"Motorola"}}));
    EXPECT_TRUE(g_strDbByteOrder.isEmpty());
    EXPECT_EQ(progress.m_nEnded, 1) << "ended as succeeded";
    // One step per frame and per device, on top of the parse's own steps.
    EXPECT_GT(progress.m_nSteps, 3);
}

TEST_F(UefConversionTest, FunctionalRequestsAreWrittenIntoTheSubnetsDatabase)
{
    UefText uef;
    uef.Signal(1, "Speed", "UNM", 8)
        .Message(1, "HS", "101", "Func one", {{0, 1}})
        .Message(2, "HS", "100", "Engine", {{0, 1}})
        .Message(3, "HS", "7DF", "Func two", {{0, 1}});
    ASSERT_EQ(Import(uef), 1);
    EXPECT_EQ(Query("HS", "SELECT Functional_ID, Extended_ID, EID_Description FROM Fun_extended_data ORDER BY rowid"),
              (Rows{{"257", "FE", "Func one_101"}, {"2015", "FE", "Func two_7DF"}}));
    EXPECT_EQ(Query("HS", "SELECT MsgId FROM CommandId"), (Rows{{"256"}}));
}

struct StartBitCase {
    const char *name;
    bool byteOrders;
    const char *chosen;
    bool embedded;
    int startByte;
    int startBit;
};

TEST_F(UefConversionTest, StartBitsFollowTheModeOfTheFileAndTheChoice)
{
    const StartBitCase cases[] = {
        {"no byte orders", false, "Motorola", false, 1, 3},
        {"byte orders, Motorola", true, "Motorola", false, 1, 4},
        {"byte orders, Intel", true, "Intel", false, 1, 4},
        {"byte orders, forward", true, "DU-Vavezar", false, 1, 3},
        {"embedded, no byte orders", false, "DU-Vavezar", true, 1, 4},
        {"embedded, byte orders", true, "DU-Vavezar", true, 1, 4},
    };
    for (const StartBitCase &c : cases) {
        SCOPED_TRACE(c.name);
        UefText uef;
        uef.Signal(1, "Speed", "UNM", 8, c.byteOrders ? "SignalByteOrder = Motorola\n" : "");
        uef.Message(1, "HS", "100", "Engine", {{12, 1}},
                    QByteArray(c.embedded ? "MessageEmbeddedID = $5\n" : "") +
                        (c.byteOrders ? "MessageFormat = CAN Standard\n" : ""));
        ASSERT_EQ(Import(uef, c.chosen), 1);
        EXPECT_EQ(Query("HS", "SELECT StartByte, StartBit FROM ParameterMapDetails"),
                  (Rows{{QString::number(c.startByte), QString::number(c.startBit)}}));
        QFile::remove(Db("HS"));
    }
}

TEST_F(UefConversionTest, SignalsTakeNamesLimitsAndValues)
{
    UefText uef;
    uef.Signal(1, "Temp", "SNM", 8, "SignalNumericResolution = 0.5\nSignalNumericOffset = 10\nSignalNumericUnits = C\n")
        .Signal(2, "Rpm", "UNM", 8, "SignalNumericResolution = 1\nSignalNumericOffset = -40\n")
        .Signal(3, "Zero", "UNM", 4, "SignalNumericResolution = 0\nSignalNumericOffset = 3\n")
        .Signal(4, "Door", "BLN", 1)
        .Signal(5, "Gear", "ENM", 2,
                "SignalState($0) = Park\nSignalState($FFFFFFFF) = All\nSignalState($100000000) = Past\n"
                "SignalState($20000000000001) = Over\nSignalState($20000000000000) = Edge\n"
                "SignalState($FFFFFFFFFFFFFFFFFF) = Huge\n")
        .Signal(6, "Lamp", "BLN", 1, "SignalState($1) = On\n")
        .Message(1, "HS", "123", "Engine", {{0, 1}, {8, 2}, {16, 3}, {20, 4}, {24, 5}, {28, 6}});
    testing_support::Messages().Clear();
    ASSERT_EQ(Import(uef), 1);
    EXPECT_EQ(Query("HS", "SELECT ParameterName, ParameterAcronym FROM Parameters ORDER BY ParamId"),
              (Rows{{"Temp_123_01", "Temp"},
                    {"Rpm_123_02", "Rpm"},
                    {"Zero_123_03", "Zero"},
                    {"Door_123_04", "Door"},
                    {"Gear_123_05", "Gear"},
                    {"Lamp_123_06", "Lamp"}}));
    EXPECT_EQ(Query("HS", "SELECT ParamId, Resolution, Offset, LowerLimit, UpperLimit, DefaultValue, SignedFlag "
                          "FROM TypeScaled ORDER BY ParamId"),
              (Rows{{"1", "0.5", "10", "-54", "73.5", "9.75", "1"},
                    {"2", "1", "-40", "-40", "215", "87.5", "0"},
                    {"3", "1", "3", "3", "3", "3", "0"}}));
    // State values as written, not as 32 signed bits; those beyond 2^53 are left out and named.
    EXPECT_EQ(Query("HS", "SELECT l.Description, printf('%.1f', i.Value), i.Interpretation FROM Interpretations i "
                          "JOIN InterpList l USING (InterpListId) ORDER BY i.rowid"),
              (Rows{{"Door_123_04", "0.0", "FALSE"},
                    {"Door_123_04", "1.0", "TRUE"},
                    {"Gear_123_05", "0.0", "Park"},
                    {"Gear_123_05", "4294967295.0", "All"},
                    {"Gear_123_05", "4294967296.0", "Past"},
                    {"Gear_123_05", "9007199254740992.0", "Edge"},
                    {"Lamp_123_06", "1.0", "On"}}));
    EXPECT_TRUE(testing_support::Messages().Texts().contains(platform::ResString(64840).arg(
        QStringLiteral("Engine_123.Gear $20000000000001, Engine_123.Gear $FFFFFFFFFFFFFFFFFF"))))
        << qPrintable(testing_support::Messages().Texts().join(QStringLiteral(" | ")));
    EXPECT_EQ(Query("HS", "SELECT DataCount, RepetationRate, ProtocolId FROM CommandId"), (Rows{{"4", "0", "1"}}));
}

// Each state value alone before a state that reads: a value is taken only when all of it after its '$' is
// hexadecimal digits; any other state is left out and named as written, and the next state is kept.
TEST_F(UefConversionTest, AStateIsTakenOnlyWhenItsWholeValueIsHexadecimal)
{
    struct Case {
        const char *value; // as written inside the key's parentheses
        const char *kept;  // the stored value, or null when left out
    };
    const Case cases[] = {{"$10", "16.0"}, {"$FFFFFFFF", "4294967295.0"}, {"$0", "0.0"}, {"0", nullptr},
                          {"-1", nullptr}, {"0x10", nullptr},             {"1e3", nullptr}, {"12abc", nullptr},
                          {"abc", nullptr}, {"", nullptr},                {"$ZZ", nullptr}, {"$", nullptr},
                          {"$1G", nullptr}};
    UefText uef;
    int id = 1;
    for (const Case &c : cases) {
        const QByteArray name = "S" + QByteArray::number(id);
        uef.Signal(id, name.constData(), "ENM", 4,
                   QByteArray("SignalState(") + c.value + ") = A\nSignalState($5) = Next\n");
        ++id;
    }
    uef.Message(1, "HS", "123", "Engine",
                {{0, 1}, {4, 2}, {8, 3}, {12, 4}, {16, 5}, {20, 6}, {24, 7}, {28, 8}, {32, 9}, {36, 10}, {40, 11},
                 {44, 12}, {48, 13}});
    testing_support::Messages().Clear();
    ASSERT_EQ(Import(uef), 1);
    Rows expected;
    QStringList named;
    id = 1;
    for (const Case &c : cases) {
        const QString list = QStringLiteral("S%1_123_%2").arg(id).arg(id, 2, 10, QLatin1Char('0'));
        if (c.kept != nullptr)
            expected.push_back({list, QString::fromLatin1(c.kept), QStringLiteral("A")});
        else
            named << QStringLiteral("Engine_123.S%1 %2").arg(id).arg(QString::fromLatin1(c.value));
        expected.push_back({list, QStringLiteral("5.0"), QStringLiteral("Next")});
        ++id;
    }
    EXPECT_EQ(Query("HS", "SELECT l.Description, printf('%.1f', i.Value), i.Interpretation FROM Interpretations i "
                          "JOIN InterpList l USING (InterpListId) ORDER BY i.rowid"),
              expected);
    EXPECT_TRUE(testing_support::Messages().Texts().contains(platform::ResString(64840).arg(named.join(", "))))
        << qPrintable(testing_support::Messages().Texts().join(QStringLiteral(" | ")));
}

TEST_F(UefConversionTest, FramesTakeTheirDataCountAndRepetitionRate)
{
    UefText uef;
    uef.Signal(1, "A", "UNM", 8, "TxSignalPeriodicInterval = 20\n")
        .Signal(2, "B", "UNM", 9)
        .Signal(3, "Block", "PKT", 16)
        .Signal(4, "Loose", "UNM", 8)
        .Line("TxSignalID = 1\nTxSignalPeriodicInterval = 20\nTxSignalID = 2\nTxSignalPeriodicInterval = 50")
        .Message(1, "HS", "620", "Rate fixed", {{0, 1}})
        .Message(2, "HS", "700", "Rate of last", {{0, 1}, {8, 2}})
        .Message(3, "HS", "701", "Padded", {{0, 1}}, "MessagePadToEnd = Y\n")
        .Message(4, "HS", "18FF0000", "Extended", {{0, 1}})
        .Message(5, "HS", "5FF", "Below the fixed rates", {{0, 1}})
        .Message(6, "HS", "600", "First fixed rate", {{0, 1}})
        .Message(7, "HS", "63F", "Last fixed rate", {{0, 1}})
        // A container that ends before an earlier signal does not shorten the frame.
        .Message(8, "HS", "702", "Container last", {{40, 1}, {0, 3}});
    ASSERT_EQ(Import(uef), 1);
    EXPECT_EQ(Query("HS", "SELECT MsgId, DataCount, RepetationRate, ProtocolId FROM CommandId ORDER BY rowid"),
              (Rows{{"1568", "1", "3000", "1"},
                    {"1792", "3", "50", "1"},
                    {"1793", "8", "20", "1"},
                    {"419364864", "1", "20", "2"},
                    {"1535", "1", "20", "1"},
                    {"1536", "1", "3000", "1"},
                    {"1599", "1", "3000", "1"},
                    {"1794", "6", "20", "1"}}));
}

TEST_F(UefConversionTest, ASecondSignalOfTheSameShortNameIsADuplicate)
{
    const QString log = m_dir.filePath(QStringLiteral("log.txt"));
    COzmGlobalsMgr::GetInstance()->m_bErrorLogEnabled = 1;
    COzmGlobalsMgr::GetInstance()->m_strErrorLogPath = log;
    UefText uef;
    uef.Signal(1, "Speed", "UNM", 8).Signal(2, "Speed", "UNM", 8).Signal(3, "Other", "UNM", 8);
    uef.Message(1, "HS", "100", "Engine", {{0, 1}, {8, 2}, {16, 3}, {24, 99}});
    ASSERT_EQ(Import(uef), 1);
    // The duplicate uses up no sequence number; the position of no signal is skipped.
    EXPECT_EQ(Query("HS", "SELECT ParameterName FROM Parameters ORDER BY ParamId"),
              (Rows{{"Speed_100_01"}, {"Other_100_02"}}));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Frame ID :256\r\nFrame Name :Engine_100\r\n\r\nSignal Name :Speed\r\n"
                                        "Error :Duplicate signal"));
}

TEST_F(UefConversionTest, ContainerMembersDependOnTheKindOfFrame)
{
    UefText uef;
    uef.Signal(1, "Block", "PKT", 16)
        .Signal(2, "First", "UNM", 10, "SignalEncapsulated = Y\n")
        .Signal(3, "Second", "UNM", 10, "SignalEncapsulated = Y\n")
        .Message(1, "HS", "100", "Plain", {{8, 1}})
        .Message(2, "HS", "105", "Embedded", {{8, 1}}, "MessageEmbeddedID = $7\n");
    ASSERT_EQ(Import(uef), 1);
    EXPECT_EQ(Query("HS", "SELECT c.MsgId, p.ParameterName, d.StartByte, d.StartBit FROM Parameters p "
                          "JOIN ParameterMapDetails d USING (ParamId) JOIN ParameterMaps m USING (PrmMapId) "
                          "LEFT JOIN CommandId c ON c.PrmMapID = m.PrmMapId ORDER BY p.ParamId"),
              (Rows{{"256", "First_100_01", "1", "7"},
                    {"NULL", "First_105_02", "1", "0"},
                    {"NULL", "Second_105_03", "2", "2"}}));
    EXPECT_EQ(Query("HS", "SELECT MsgId, DataCount FROM CommandId ORDER BY 1"), (Rows{{"256", "3"}, {"261", "8"}}));
}

TEST_F(UefConversionTest, APlainContainerTakesTheMembersThatFillItExactly)
{
    UefText uef;
    uef.Signal(1, "Block", "PKT", 16)
        .Signal(2, "Low", "UNM", 6, "SignalEncapsulated = Y\n")
        .Signal(3, "High", "UNM", 10, "SignalEncapsulated = Y\n")
        .Signal(4, "Beyond", "UNM", 1, "SignalEncapsulated = Y\n")
        .Message(1, "HS", "100", "Plain", {{8, 1}});
    ASSERT_EQ(Import(uef), 1);
    // 6 + 10 is the container's 16 bits: both are members; the next bit is beyond it.
    EXPECT_EQ(Query("HS", "SELECT p.ParameterName, d.StartByte, d.StartBit FROM Parameters p "
                          "JOIN ParameterMapDetails d USING (ParamId) ORDER BY p.ParamId"),
              (Rows{{"Low_100_01", "1", "7"}, {"High_100_02", "1", "1"}}));
}

TEST_F(UefConversionTest, ABooleanOfAnEmbeddedIdentifierFrameTakesFalseAndTrueOverItsStates)
{
    UefText uef;
    uef.Signal(1, "Lamp", "BLN", 1, "SignalState($2) = Dim\nSignalState($5) = Bright\n")
        .Message(1, "HS", "100", "Plain", {{0, 1}})
        .Message(2, "HS", "105", "Embedded", {{8, 1}}, "MessageEmbeddedID = $7\n");
    ASSERT_EQ(Import(uef), 1);
    EXPECT_EQ(Query("HS", "SELECT l.Description, printf('%.1f', i.Value), i.Interpretation FROM Interpretations i "
                          "JOIN InterpList l USING (InterpListId) ORDER BY i.rowid"),
              (Rows{{"Lamp_100_01", "2.0", "Dim"},
                    {"Lamp_100_01", "5.0", "Bright"},
                    {"Lamp_105_01", "0.0", "FALSE"},
                    {"Lamp_105_01", "1.0", "TRUE"}}));
}

TEST_F(UefConversionTest, SignalsOfTheOtherByteOrderAreRejectedWhenTheFileMixesThem)
{
    const QString log = m_dir.filePath(QStringLiteral("log.txt"));
    COzmGlobalsMgr::GetInstance()->m_bErrorLogEnabled = 1;
    COzmGlobalsMgr::GetInstance()->m_strErrorLogPath = log;
    UefText uef;
    uef.Signal(1, "Moto", "UNM", 8, "SignalByteOrder = Motorola\n")
        .Signal(2, "Intl", "UNM", 8, "SignalByteOrder = Intel hex\n")
        .Message(1, "HS", "100", "Engine", {{0, 1}, {8, 2}}, "MessageFormat = CAN Standard\n");
    ASSERT_EQ(Import(uef, "Motorola"), 1);
    EXPECT_EQ(Query("HS", "SELECT ParameterName FROM Parameters"), (Rows{{"Moto_100_01"}}));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Selected format for Import =MOTOROLA\r\n---"
                                        "----------------------------------------\r\n\r\nFrame ID    :256\r\n"
                                        "Frame Name   :Engine_100\r\n\r\nSignal Name :Intl\r\n"
                                        "Error :Mixed data format - INTEL\r\n"));
}

TEST_F(UefConversionTest, VirtualDevicesFindTheirSignalsByStartByteAndBit)
{
    UefText uef;
    uef.Signal(1, "A", "UNM", 8, "SignalByteOrder = Motorola\n")
        .Signal(2, "B", "UNM", 8, "SignalByteOrder = Motorola\n")
        .Message(1, "HS", "100", "Engine", {{0, 1}, {12, 2}}, "MessageFormat = CAN Standard\n")
        .Message(2, "LS", "200", "Body", {{4, 1}}, "MessageFormat = CAN Standard\n")
        .Line("DeviceName = Ecu\nDeviceSourceID = $10\nTxSignalID = 2\nTxSignalMessage = 1")
        .Line("DeviceName = Bcm\nRxSignalID = 1\nTxSignalMessage = 2");
    ASSERT_EQ(Import(uef, "Motorola"), 1);
    EXPECT_EQ(Query("HS", "SELECT m.VirtualDevName, p.ParameterName FROM VirtualDevMap m "
                          "JOIN VirtualDevSig s USING (VirtualDevId) JOIN Parameters p USING (ParamId)"),
              (Rows{{"Ecu", "B_100_02"}}));
    EXPECT_EQ(Query("LS", "SELECT m.VirtualDevName, p.ParameterName FROM VirtualDevMap m "
                          "JOIN VirtualDevSig s USING (VirtualDevId) JOIN Parameters p USING (ParamId)"),
              (Rows{{"Bcm", "A_200_01"}}));
    // Each subnet's database holds its own devices only.
    EXPECT_EQ(Query("HS", "SELECT VirtualDevName FROM VirtualDevMap"), (Rows{{"Ecu"}}));
    EXPECT_EQ(Query("LS", "SELECT VirtualDevName FROM VirtualDevMap"), (Rows{{"Bcm"}}));
}

// Chosen the other way round, the bits of each byte are counted from its top, also for the devices' signals.
TEST_F(UefConversionTest, VirtualDevicesOfTheReversedOrderCountTheBitsFromTheTop)
{
    UefText uef;
    uef.Signal(1, "A", "UNM", 4, "SignalByteOrder = DU-Vavezar\n")
        .Signal(2, "B", "UNM", 4, "SignalByteOrder = DU-Vavezar\n")
        .Message(1, "HS", "100", "Engine", {{0, 1}, {12, 2}}, "MessageFormat = CAN Standard\n")
        .Line("DeviceName = Ecu\nDeviceSourceID = $10\nTxSignalID = 2\nTxSignalMessage = 1");
    ASSERT_EQ(Import(uef, "DU-Vavezar"), 1);
    EXPECT_EQ(Query("HS", "SELECT m.VirtualDevName, p.ParameterName FROM VirtualDevMap m "
                          "JOIN VirtualDevSig s USING (VirtualDevId) JOIN Parameters p USING (ParamId)"),
              (Rows{{"Ecu", "B_100_02"}}));
}

// The message naming the signals left out for their scaling shows ten of them, and "..." only when there are more.
TEST_F(UefConversionTest, TheFieldsLeftOutShowTenNamesAndThenAnEllipsis)
{
    for (const int count : {10, 11}) {
        UefText uef;
        QByteArray positions;
        QStringList names;
        for (int i = 0; i < count; ++i) {
            const QByteArray name = "S" + QByteArray::number(i);
            uef.Signal(i + 1, name.constData(), "UNM", 1, "SignalNumericResolution = nan\n");
            positions += "MessageStartBitPos(" + QByteArray::number(i) + ") = " + QByteArray::number(i + 1) + "\n";
            if (i < 10)
                names << QStringLiteral("Engine_100.") + QString::fromLatin1(name);
        }
        uef.Message(1, "HS", "100", "Engine", {}, positions);
        if (count > 10)
            names << QStringLiteral("...");
        Messages().Clear();
        Import(uef);
        EXPECT_TRUE(Messages().Texts().contains(platform::ResString(64830).arg(names.join(QStringLiteral(", ")))))
            << count << ": " << qPrintable(Messages().Texts().join(" | "));
    }
}

TEST_F(UefConversionTest, WholeNumbersAboveTwentyFourBitsKeepSignalsApart)
{
    UefText uef;
    uef.Signal(16777216, "Low", "UNM", 8).Signal(16777217, "High", "UNM", 8);
    uef.Message(1, "HS", "100", "Engine", {{8, 16777217}});
    ASSERT_EQ(Import(uef), 1);
    EXPECT_EQ(Query("HS", "SELECT ParameterName FROM Parameters"), (Rows{{"High_100_01"}}));
}

TEST_F(UefConversionTest, NoConvertibleMessageLeavesTheFailedLog)
{
    const QString log = m_dir.filePath(QStringLiteral("log.txt"));
    COzmGlobalsMgr::GetInstance()->m_bErrorLogEnabled = 1;
    COzmGlobalsMgr::GetInstance()->m_strErrorLogPath = log;
    UefText uef;
    uef.Signal(1, "A", "UNM", 8).Message(1, "HS", "7DF", "Func", {{0, 1}});
    ASSERT_EQ(Import(uef), 1);
    EXPECT_FALSE(QFile::exists(Db("HS")));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().endsWith("Either no Messages Present or UEF File may be Corrupted."));
}

int s_nOpenings = 0;

TEST_F(UefConversionTest, CancelYesInTheSecondSubnetKeepsTheFirstAndWritesNoMore)
{
    UefText uef;
    uef.Signal(1, "A", "UNM", 8)
        .Message(1, "HS", "100", "One", {{0, 1}})
        .Message(2, "LS", "200", "Two", {{0, 1}})
        .Line("DeviceName = Ecu\nRxSignalID = 1\nTxSignalMessage = 2");
    // The request comes while the second subnet's database is being made.
    testing_support::KeptHook<void (*)()> cacheHook(CTavorlinAppDatabase::s_pfnCacheFrameIds);
    s_nOpenings = 0;
    CTavorlinAppDatabase::s_pfnCacheFrameIds = [] {
        if (++s_nOpenings == 2)
            TheApp().m_bCancelRequested = 1;
    };
    Messages().QueueAnswer(platform::AnswerYes);
    EXPECT_EQ(Import(uef), 0);
    cacheHook.Restore();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63778});
    EXPECT_TRUE(QFile::exists(Db("HS")));
    EXPECT_FALSE(QFile::exists(Db("LS")));

    Messages().Clear();
    s_nOpenings = 0;
    CTavorlinAppDatabase::s_pfnCacheFrameIds = [] {
        if (++s_nOpenings == 2)
            TheApp().m_bCancelRequested = 1;
    };
    Messages().QueueAnswer(platform::AnswerNo);
    EXPECT_EQ(Import(uef), 1);
    cacheHook.Restore();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63778});
    EXPECT_EQ(Query("LS", "SELECT VirtualDevName FROM VirtualDevMap"), (Rows{{"Ecu"}}));
    EXPECT_EQ(Query("LS", "SELECT COUNT(*) FROM VirtualDevSig"), (Rows{{"1"}}));
}

} // namespace

namespace {

// A container that names a length far beyond its frame converts only the members that end inside the frame:
// 8 bytes for an embedded-id message, however many positions name it.
TEST_F(UefConversionTest, ContainerMembersEndInsideTheFrame)
{
    UefText uef;
    uef.Signal(1, "Block", "PKT", 0).Line("SignalLength = 4294967295");
    for (int s = 2; s <= 40; ++s)
        uef.Signal(s, QByteArray("M" + QByteArray::number(s)).constData(), "UNM", 4, "SignalEncapsulated = Y\n");
    uef.Message(1, "HS", "105", "Embedded", {{0, 1}, {32, 1}}, "MessageEmbeddedID = $7\n")
        .Message(2, "HS", "100", "Plain", {{8, 1}});
    ASSERT_EQ(Import(uef), 1);
    // From bit 0: the 16 members of 4 bits that fill the 8 bytes (the members of the second position repeat their
    // short names and are not written twice); never the 39 the container's length would take.
    EXPECT_EQ(Query("HS", "SELECT COUNT(*) FROM Parameters p JOIN ParameterMapDetails d USING (ParamId) "
                          "WHERE p.ParameterName LIKE '%_105_%'"),
              (Rows{{"16"}}));
    EXPECT_EQ(Query("HS", "SELECT MAX(d.StartByte * 8 + d.StartBit) < 64 FROM Parameters p "
                          "JOIN ParameterMapDetails d USING (ParamId) WHERE p.ParameterName LIKE '%_105_%'"),
              (Rows{{"1"}}));
    // The plain frame's data count stays that of the largest frame, not of the container's named length.
    EXPECT_EQ(Query("HS", "SELECT DataCount FROM CommandId WHERE MsgId = 256"), (Rows{{"64"}}));
}

// Subnets whose names make the same file name each get their own database; none replaces another.
TEST_F(UefConversionTest, SubnetsOfOneFileNameGetADatabaseEach)
{
    UefText uef;
    uef.Signal(1, "Speed", "UNM", 8)
        .Message(1, "A/B", "300", "One", {{0, 1}})
        .Message(2, "A\\B", "310", "Two", {{0, 1}})
        .Message(3, "A_B", "320", "Three", {{0, 1}});
    ASSERT_EQ(Import(uef), 1);
    EXPECT_EQ(Query("A_B", "SELECT MsgName FROM CommandId"), (Rows{{"One_300"}}));
    EXPECT_EQ(Query("A_B_2", "SELECT MsgName FROM CommandId"), (Rows{{"Two_310"}}));
    EXPECT_EQ(Query("A_B_3", "SELECT MsgName FROM CommandId"), (Rows{{"Three_320"}}));
}

// An identifier beyond 29 bits is no CAN identifier: the message is left out (the database would hold -1).
TEST_F(UefConversionTest, IdentifierBeyondTwentyNineBitsIsLeftOut)
{
    UefText uef;
    uef.Signal(1, "Speed", "UNM", 8)
        .Message(1, "HS", "FFFFFFFF", "Wide", {{0, 1}})
        .Message(2, "HS", "20000000", "JustOver", {{0, 1}})
        .Message(3, "HS", "1FFFFFFF", "Top", {{0, 1}});
    ASSERT_EQ(Import(uef), 1);
    EXPECT_EQ(Query("HS", "SELECT MsgId FROM CommandId"), (Rows{{"536870911"}}));
}

// A device source address above $FF takes the identifier's low byte only.
TEST_F(UefConversionTest, SourceAddressAboveFFTakesTheLowByteOnly)
{
    UefText uef;
    uef.Signal(1, "A", "UNM", 8)
        .Signal(2, "B", "UNM", 8)
        .Message(1, "HS", "18FF0000", "Ext", {{0, 1}})
        .Message(2, "HS", "18FE0011", "Own", {{0, 2}})
        .Line("DeviceName = Ecu\nDeviceSourceID = $1FF\nTxSignalID = 1\nTxSignalMessage = 1")
        .Line("DeviceName = Bcm\nDeviceSourceID = $3A5\nTxSignalID = 2\nTxSignalMessage = 2");
    ASSERT_EQ(Import(uef), 1);
    const Rows ids = Query("HS", "SELECT printf('%X', MsgId) FROM CommandId ORDER BY MsgId");
    EXPECT_EQ(ids, (Rows{{"18FE0011"}, {"18FE00A5"}, {"18FF00FF"}}));
}

} // namespace

namespace {

// A run killed part way leaves its note beside the targets: the next run names the subnet databases of that run
// and those of an import before it, writes its own anew and removes the note. A run that ends leaves none.
TEST_F(UefConversionTest, TheNextRunNamesTheSubnetsOfARunThatEndedPartWay)
{
    UefText uef;
    uef.Signal(1, "Speed", "UNM", 8).Message(1, "HS", "300", "One", {{0, 1}}).Message(2, "LS", "310", "Two", {{0, 1}});
    const QString note = m_dir.filePath(QStringLiteral(".car.subnets-importing"));
    Messages().Clear();
    ASSERT_EQ(Import(uef), 1);
    EXPECT_FALSE(QFile::exists(note));
    for (const QString &m : Messages().Texts())
        EXPECT_FALSE(m.contains(QLatin1String("ended part way"))) << qPrintable(m);
    // The killed run had written HS; MS and LS beside it are of the import before.
    QFile old(Db("MS"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    QFile killed(note);
    ASSERT_TRUE(killed.open(QIODevice::WriteOnly));
    killed.write(Db("HS").toUtf8() + '\n');
    killed.close();
    Messages().Clear();
    ASSERT_EQ(Import(uef), 1);
    EXPECT_TRUE(Messages().Texts().contains(
        QStringLiteral("An earlier import of car ended part way: its subnet databases (car_HS.mdb) are of that import, "
                       "the others beside them (car_LS.mdb, car_MS.mdb) of an import before it. This import writes its "
                       "subnets anew.")))
        << qPrintable(Messages().Texts().join(QLatin1Char('\n')));
    EXPECT_FALSE(QFile::exists(note));
}

// A link where the note would stand, to a file of the user's that lists a subnet database, is no note of this
// program: the user's file is neither read as one (nothing is named), emptied nor removed, and the link stays.
TEST_F(UefConversionTest, ALinkNamedAsTheNoteLeavesTheFileItLeadsToAlone)
{
    UefText uef;
    uef.Signal(1, "Speed", "UNM", 8).Message(1, "HS", "300", "One", {{0, 1}});
    const QString users = m_dir.filePath(QStringLiteral("list.txt"));
    const QByteArray kept = Db("HS").toUtf8() + "\nthe user's own lines\n";
    QFile file(users);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kept);
    file.close();
    const QString note = m_dir.filePath(QStringLiteral(".car.subnets-importing"));
    ASSERT_TRUE(QFile::link(users, note));
    Messages().Clear();
    ASSERT_EQ(Import(uef), 1);
    for (const QString &m : Messages().Texts())
        EXPECT_FALSE(m.contains(QLatin1String("ended part way"))) << qPrintable(m);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kept);
    EXPECT_TRUE(QFileInfo(note).isSymLink());
}

// The run's note is the one file of its marked name for this base: the user's files of look-alike names beside it
// (no leading dot, another ending, another base's note) are neither read, emptied nor removed by the run.
TEST_F(UefConversionTest, FilesNamedLikeTheNoteAreLeftAlone)
{
    UefText uef;
    uef.Signal(1, "Speed", "UNM", 8).Message(1, "HS", "300", "One", {{0, 1}});
    const QStringList lookAlikes = {QStringLiteral("car.subnets-importing"), QStringLiteral(".car.subnets-importing.txt"),
                                    QStringLiteral(".car2.subnets-importing"), QStringLiteral(".Car.subnets-importing")};
    for (const QString &name : lookAlikes) {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Db("HS").toUtf8() + "\n" + name.toUtf8() + "\n");
        f.close();
    }
    Messages().Clear();
    ASSERT_EQ(Import(uef), 1);
    for (const QString &m : Messages().Texts())
        EXPECT_FALSE(m.contains(QLatin1String("ended part way"))) << qPrintable(m);
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral(".car.subnets-importing"))));
    for (const QString &name : lookAlikes) {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(name);
        EXPECT_EQ(f.readAll(), Db("HS").toUtf8() + "\n" + name.toUtf8() + "\n") << qPrintable(name);
    }
}

// A subnet whose file name is too long for the file system stops the run: the database written before stays, and
// the message names it.
TEST_F(UefConversionTest, ARunThatStopsNamesTheDatabasesWrittenBefore)
{
    const QByteArray longName(300, 'N');
    UefText uef;
    uef.Signal(1, "Speed", "UNM", 8)
        .Message(1, "HS", "300", "One", {{0, 1}})
        .Message(2, longName.constData(), "310", "Two", {{0, 1}})
        .Message(3, "LS", "320", "Three", {{0, 1}});
    Messages().Clear();
    EXPECT_EQ(Import(uef), 0);
    EXPECT_TRUE(QFile::exists(Db("HS")));
    EXPECT_FALSE(QFile::exists(Db("LS")));
    ASSERT_FALSE(Messages().Ids().isEmpty());
    EXPECT_EQ(Messages().Ids().last(), 64804u);
    EXPECT_TRUE(Messages().Texts().last().contains(Db("HS"))) << qPrintable(Messages().Texts().last());
}

// A database whose virtual devices cannot be written stops the run as failed: the failure is told and the databases
// written so far are named; no later subnet is written.
TEST_F(UefConversionTest, VirtualDevicesThatCannotBeWrittenStopTheRun)
{
    QTemporaryDir templates;
    ASSERT_TRUE(templates.isValid());
    for (const char *name : {"VXembid_GM.mdb", "VXembid_Int.mdb", "VXembid_Mot.mdb"}) {
        const QString copy = templates.filePath(QLatin1String(name));
        ASSERT_TRUE(QFile::copy(testing_support::BuiltTemplateFolder() + QLatin1Char('/') + QLatin1String(name), copy));
        QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
        SQLite::Database(copy.toStdString(), SQLite::OPEN_READWRITE).exec("DROP TABLE VirtualDevSig");
    }
    TheApp().m_strTemplateFolder = templates.path();
    UefText uef;
    uef.Signal(1, "A", "UNM", 8, "SignalByteOrder = Motorola\n")
        .Message(1, "HS", "100", "Engine", {{0, 1}}, "MessageFormat = CAN Standard\n")
        .Message(2, "LS", "200", "Body", {{4, 1}}, "MessageFormat = CAN Standard\n")
        .Line("DeviceName = Ecu\nTxSignalID = 1\nTxSignalMessage = 1");
    Messages().Clear();
    EXPECT_EQ(Import(uef, "Motorola"), 0);
    EXPECT_TRUE(QFile::exists(Db("HS")));
    EXPECT_FALSE(QFile::exists(Db("LS")));
    ASSERT_GE(Messages().Ids().size(), 2);
    EXPECT_EQ(Messages().Ids().mid(Messages().Ids().size() - 2), (QList<unsigned>{63312u, 64804u}));
    EXPECT_TRUE(Messages().Texts().last().contains(Db("HS"))) << qPrintable(Messages().Texts().last());
}

// A run that stops at its first subnet has written nothing before: no list of databases follows its message.
TEST_F(UefConversionTest, ARunThatStopsAtItsFirstSubnetNamesNoDatabase)
{
    const QByteArray longName(300, 'N');
    UefText uef;
    uef.Signal(1, "Speed", "UNM", 8)
        .Message(1, longName.constData(), "300", "One", {{0, 1}})
        .Message(2, "HS", "310", "Two", {{0, 1}});
    Messages().Clear();
    EXPECT_EQ(Import(uef), 0);
    EXPECT_FALSE(QFile::exists(Db("HS")));
    EXPECT_FALSE(Messages().Ids().contains(64804u)) << qPrintable(Messages().Texts().join(QLatin1Char('\n')));
}

} // namespace

namespace {

// The numbers of a UEF file token by token: a signal length and a CAN identifier are taken only when all of the
// value is a whole number of 32 bits (decimal; hexadecimal after the '$'); any other leaves the signal out, named,
// or the message out as an invalid identifier, and the signal and message beside it are written as before.
TEST_F(UefConversionTest, LengthsAndIdentifiersAreTakenOnlyWhole)
{
    struct Case {
        QByteArray length; // SignalLength of the probe signal
        QByteArray canId;  // MessageCANID of the probe message, after its '$'
        bool lengthTaken;
        int64_t id;        // the probe message's identifier, or -1: left out
    };
    const Case cases[] = {
        {"0", "0", true, 0},
        {"4", "1FFFFFFF", true, 0x1FFFFFFF},
        {"4294967296", "100000064", false, -1}, // never 0 bits, never frame 0x64
        {"4294967300", "100000000", false, -1},
        {"-1", "-1", false, -1},
        {"0x10", "0x10", false, 0x10}, // the hexadecimal mark is the '$' (a "0x" after it is read too)
        {"1e3", "1e3", false, 0x1E3},  // after the '$' these are hexadecimal digits
        {"12abc", "12XYZ", false, -1},
        {"\xEF\xBC\x91\xEF\xBC\x92", "\xEF\xBC\x91\xEF\xBC\x92", false, -1},
        {"", "", false, -1},
        {QByteArray(400, '7'), QByteArray(400, '7'), false, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.length.left(20) + " / " + c.canId.left(20)).toStdString());
        UefText uef;
        uef.Signal(1, "Keep", "UNM", 8)
            .Line("SignalID = 2\nSignalLongName = Probe\nSignalShortName = Probe\nSignalDataType = UNM\n"
                  "SignalLength = " + c.length)
            .Message(1, "HS", "100", "Engine", {{0, 1}, {8, 2}})
            .Message(2, "HS", c.canId.constData(), "Other", {{0, 1}});
        testing_support::Messages().Clear();
        ASSERT_EQ(Import(uef), 1);
        Rows names{{"Keep_100_01"}};
        if (c.lengthTaken)
            names.push_back({"Probe_100_02"});
        EXPECT_EQ(Query("HS", "SELECT ParameterName FROM Parameters WHERE ParameterName LIKE '%\\_100\\_%' "
                              "ESCAPE '\\' ORDER BY ParamId"),
                  names);
        EXPECT_EQ(m_uef.m_leftOut.nFields, c.lengthTaken ? 0 : 1);
        EXPECT_EQ(m_uef.m_leftOut.astrNamed.contains(QStringLiteral(
                      "0x100 Engine_100.Probe (its signal number or length is no whole number of 32 bits)")),
                  !c.lengthTaken)
            << qPrintable(m_uef.m_leftOut.astrNamed.join(" | "));
        Rows ids{{"256"}};
        if (c.id >= 0)
            ids.push_back({QString::number(c.id)});
        std::sort(ids.begin(), ids.end(), [](const QStringList &a, const QStringList &b) {
            return a[0].toLongLong() < b[0].toLongLong();
        });
        EXPECT_EQ(Query("HS", "SELECT MsgId FROM CommandId ORDER BY MsgId"), ids);
        // A message left out for its number is named at the end and counted as every frame left out is.
        EXPECT_EQ(m_uef.m_leftOut.nFrames, c.id < 0 ? 1 : 0);
        EXPECT_EQ(Messages().Ids().contains(64833u), c.id < 0);
        if (c.id < 0) {
            const qsizetype at = Messages().Ids().indexOf(64833u);
            EXPECT_TRUE(Messages().Texts()[at].contains(
                QStringLiteral("0 Other_000 (its number, CAN identifier or embedded identifier is no whole number of 32 "
                               "bits)")))
                << qPrintable(Messages().Texts()[at]);
        }
    }
}

// Embedded identifiers and device source identifiers token by token: an embedded identifier is taken only when
// all of the text after its '$' is hexadecimal digits of 32 bits, else its message is left out, named and counted;
// a device source identifier that is no such number is none (0, as when the file gives none), never its first
// digits or a wrapped value. The message beside them reads as before.
TEST_F(UefConversionTest, EmbeddedAndSourceIdentifiersAreTakenOnlyWhole)
{
    struct Case {
        QByteArray token; // after the '$'
        int64_t embedded;  // the stored embedded identifier, or -1: its message left out
        const char *ownId; // the device's message identifier, its low byte the source address
    };
    const Case cases[] = {
        {"0", -1, "18FE0000"}, // an embedded identifier 0 is none: the message has no embedded entries
        {"FF", 0xFF, "18FE00FF"},
        {"FFFFFFFF", 0xFFFFFFFF, "18FE00FF"},
        {"100000007", -1, "18FE0000"}, // 2^32 + 7: was 7
        {"-1", -1, "18FE0000"},
        {"0x10", 0x10, "18FE0010"},
        {"12XYZ", -1, "18FE0000"}, // was 0x12
        {"", -1, "18FE0000"},
        {QByteArray(400, '7'), -1, "18FE0000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.token.left(20).toStdString());
        UefText uef;
        uef.Signal(1, "A", "UNM", 8)
            .Signal(2, "B", "UNM", 8)
            .Message(1, "HS", "105", "Embedded", {{8, 1}}, "MessageEmbeddedID = $" + c.token + "\n")
            .Message(2, "HS", "18FE0000", "Own", {{0, 2}})
            .Line("DeviceName = Ecu\nDeviceSourceID = $" + c.token + "\nTxSignalID = 2\nTxSignalMessage = 2");
        Messages().Clear();
        ASSERT_EQ(Import(uef), 1);
        const bool leftOut = c.embedded < 0 && c.token != "0";
        Rows ids;
        if (!leftOut)
            ids.push_back({"105"});
        ids.push_back({c.ownId});
        EXPECT_EQ(Query("HS", "SELECT printf('%X', MsgId) FROM CommandId ORDER BY MsgId"), ids);
        EXPECT_EQ(m_uef.m_leftOut.nFrames, leftOut ? 1 : 0);
        EXPECT_EQ(Messages().Ids().contains(64833u), leftOut);
        if (c.embedded > 0) {
            EXPECT_EQ(Query("HS", "SELECT printf('%X', EmbeddedId & 4294967295) FROM EmbeddedId"),
                      (Rows{{QString::asprintf("%X", uint32_t(c.embedded))}}));
        }
    }
}

// Position keys token by token: a start bit or signal number that is no whole number of its field places no
// signal at all (never the first digits, a wrapped value or signal 0): the position is left out, named as the file
// writes it and counted. The signal beside it is placed as before.
TEST_F(UefConversionTest, PositionNumbersAreTakenOnlyWhole)
{
    struct Case {
        QByteArray key;    // after "MessageStartBitPos"
        QByteArray signal; // the key's value
        bool byteOrders;   // the file gives byte orders: the start bit is read the second way
        int startByte;     // -1: the position is left out
        int startBit;
    };
    const Case cases[] = {
        {"(0)", "2", false, 0, 7},
        {"(21)", "2", false, 2, 2},
        {"(511)", "2", false, 63, 0},
        {"(512)", "2", false, -1, 0},
        {"(-1)", "2", false, -1, 0},
        {"(4294967304)", "2", false, -1, 0}, // 2^32 + 8: was bit 8
        {"(0x10)", "2", false, -1, 0},
        {"(1e3)", "2", false, -1, 0},
        {"(12abc)", "2", false, -1, 0}, // was bit 12
        {"(\xEF\xBC\x91\xEF\xBC\x92)", "2", false, -1, 0},
        {"()", "2", false, -1, 0},
        {"", "2", false, -1, 0},
        {"(" + QByteArray(400, '7') + ")", "2", false, -1, 0},
        {"(21)", "4294967298", false, -1, 0}, // 2^32 + 2: was signal 2
        {"(21)", "2abc", false, -1, 0},
        {"(21)", "", false, -1, 0}, // was signal 0
        {"(21)", "-1", false, -1, 0},
        {"(21)", "0x2", false, -1, 0},
        {"(2)(5)", "2", true, 3, 1},    // 25, Intel
        {"(2)(5x)", "2", true, -1, 0},  // was 25 from "25x"
        {"(2)(55)", "2", true, 31, 7},  // read the second way as 255
        {"(40)(50)", "2", false, -1, 0}, // 4050 the second way: beyond the frame, also where it is not used
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.key.left(20) + " = " + c.signal).toStdString());
        const QByteArray order = c.byteOrders ? "SignalByteOrder = Intel\n" : "";
        UefText uef;
        uef.Signal(0, "Zero", "UNM", 3, order)
            .Signal(1, "Keep", "UNM", 8, order)
            .Signal(2, "Probe", "UNM", 4, order)
            .Message(1, "HS", "100", "Engine", {{35, 1}},
                     "MessageStartBitPos" + c.key + " = " + c.signal + "\n");
        Messages().Clear();
        ASSERT_EQ(Import(uef, c.byteOrders ? "Intel" : ""), 1);
        // The probe's key comes first in the message; a position left out takes no sequence number.
        Rows placed;
        if (c.startByte >= 0)
            placed.push_back({"Probe_100_01", QString::number(c.startByte), QString::number(c.startBit)});
        placed.push_back({c.startByte >= 0 ? "Keep_100_02" : "Keep_100_01", "4", c.byteOrders ? "3" : "4"});
        EXPECT_EQ(Query("HS", "SELECT p.ParameterName, d.StartByte, d.StartBit FROM Parameters p "
                              "JOIN ParameterMapDetails d USING (ParamId) ORDER BY p.ParamId"),
                  placed);
        EXPECT_EQ(m_uef.m_leftOut.nFields, c.startByte < 0 ? 1 : 0);
        const QString entry = QStringLiteral("Engine_100 MessageStartBitPos") + QString::fromUtf8(c.key) +
                              QStringLiteral(" = ") + QString::fromUtf8(c.signal);
        EXPECT_EQ(Messages().Ids().contains(64830u), c.startByte < 0);
        if (c.startByte < 0) {
            EXPECT_TRUE(Messages().Texts().contains(platform::ResString(64830).arg(entry)))
                << qPrintable(Messages().Texts().join(" | "));
            EXPECT_TRUE(m_uef.m_leftOut.astrNamed.contains(
                QStringLiteral("0x100 ") + entry +
                QStringLiteral(" (its start bit is not a whole number from 0 to 511 or its signal number is no "
                               "whole number of 32 bits)")))
                << qPrintable(m_uef.m_leftOut.astrNamed.join(" | "));
        }
        QFile::remove(Db("HS"));
    }
}

} // namespace

// Value descriptions of values beyond 32 bits, from a DBC file through the import into a signal database and out
// again through the decoders: the values are stored as written, those the database cannot hold exactly are left
// out with a message that names them, and a field of all ones shows the text of 4294967295.
#include "KeptHook.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/import/VectorHeadlessImport.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/SignalCellFormat.h"
#include "platform/ResString.h"
#include "signals/FrameDetailsDecoder.h"
#include "signals/SignalDatabaseCaches.h"
#include "signals/SignalStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace {

// A 32-bit unsigned field with the values a public file gives and the ones that wrapped in 32 bits before, and
// a 13-bit signed field whose table writes its values with a sign.
const char kDbc[] = "VERSION \"\"\n"
                    "BU_: X\n"
                    "BO_ 950 ODO: 8 X\n"
                    " SG_ DI_odometer : 0|32@1+ (1,0) [0|4294967295] \"km\" X\n"
                    " SG_ Torque : 32|13@1- (1,0) [-4096|4095] \"Nm\" X\n"
                    "VAL_ 950 DI_odometer 4294967295 \"SNA\" 2147483648 \"Half\" 0 \"Zero\" 4294967296 \"Past\" "
                    "18446744073709551615 \"Huge\" 9007199254740993 \"Beyond\" 9007199254740992 \"Edge\" "
                    "-9007199254740992 \"Low\" ;\n"
                    "VAL_ 950 Torque -4096 \"SNA\" 1 \"One\" 4095 \"Top\" ;\n";

// Writes the lowest `length` bits of `raw`, most significant first: Bits(5, 4) gives "0101". Bits
// above the length are dropped, and a length of 0 gives an empty text. The shift is defined for
// lengths up to 64.
QString Bits(uint64_t raw, uint32_t length)
{
    QString t;
    // Counts down to 1 and shifts by k - 1, because an unsigned k tested for >= 0 would wrap and
    // never end the loop.
    for (uint32_t k = length; k > 0; --k)
        t += ((raw >> (k - 1)) & 1u) != 0 ? QLatin1Char('1') : QLatin1Char('0');
    return t;
}

// Each test imports kDbc anew into a database in its own temporary folder. The tests then read
// that database in one of two ways: straight through SQL with Stored, or through the decoders
// after Associate has tied it to the first channel.
class WideValueTextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
        const QString source = m_dir.filePath(QStringLiteral("wide.dbc"));
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Writes up to the terminating zero of kDbc, which itself does not go into the file.
        f.write(kDbc);
        // The import opens the file by its name, so the text has to leave QFile's buffer first.
        f.close();
        m_target = m_dir.filePath(QStringLiteral("wide.mdb"));
        // Has to come before the import: the messages read by the tests are then those of this
        // import and not of an earlier test.
        testing_support::Messages().Clear();
        QString error;
        testing_support::KeptHook<void (*)()> cacheHook(CTavorlinAppDatabase::s_pfnCacheFrameIds);
        // A result of 1 counts as success here. A fatal failure in SetUp makes gtest skip the test
        // body, so the tests can take m_target as an imported database.
        ASSERT_EQ(RunHeadlessImport(source, m_target, &error), 1) << qPrintable(error);
    }
    void TearDown() override
    {
        // The registry, the channel flag and the caches are shared by the whole process, so they
        // are undone here lest a later test finds this database on channel 0. This also runs after
        // tests that never called Associate.
        CDataSourceRegistry::Instance().Remove(QStringLiteral("DatabaseOnChanOne"));
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 0;
        TheApp().FreeDatabaseCaches();
    }

    // Value -> text of the signal's interpretation list, and the list and parameter.
    std::map<double, QString> Stored(const char *signal, int *listId = nullptr, int *paramId = nullptr) const
    {
        // Opened read-only, so looking at the stored values cannot change what a later step of the
        // test reads.
        SQLite::Database db(m_target.toStdString(), SQLite::OPEN_READONLY);
        // One row comes back per stored text of the signal. A signal without an interpretation
        // list gives no row, hence an empty map, and the two output numbers keep what the caller
        // put into them.
        SQLite::Statement q(db, "SELECT p.ParamId, s.InterpListId, i.Value, i.Interpretation FROM Parameters p "
                                "JOIN TypeStateEncoded s ON s.ParamID = p.ParamId JOIN Interpretations i "
                                "ON i.InterpListId = s.InterpListId WHERE p.ParameterAcronym = ?");
        q.bind(1, signal);
        std::map<double, QString> values;
        while (q.executeStep()) {
            // Both pointers are optional. They are written again for each row, and the last row's
            // numbers are the ones that remain.
            if (paramId)
                *paramId = q.getColumn(0).getInt();
            if (listId)
                *listId = q.getColumn(1).getInt();
            // The map is keyed by the value, so of two rows with an equal value only the later
            // text would be seen.
            values[q.getColumn(2).getDouble()] = QString::fromUtf8(q.getColumn(3).getText());
        }
        return values;
    }

    // Ties the imported database to channel index 0. It has to run before DecodeFrameDetails or
    // LoadDatabaseCaches is called, and the channel name set here is the one the frame details
    // test passes in.
    void Associate()
    {
        CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanOne"), m_target);
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
        g_astrChannelNames[0] = QStringLiteral("CH#A");
        TheApp().m_anDbByteOrder[0] = 2;
        TheApp().m_nChannelCount = 12;
    }

    // Removes the folder with the DBC file and the database when the fixture is destroyed, which
    // is after TearDown.
    QTemporaryDir m_dir;
    QString m_target;
};

TEST_F(WideValueTextsTest, ValuesAreStoredAsWrittenAndThoseBeyond2To53AreLeftOutByName)
{
    // Six of the eight values in the VAL_ line remain. 9007199254740993 is 2^53 + 1, which a
    // double rounds to 2^53, so it would fall on "Edge". 4294967296 stays although no raw value of
    // a 32-bit field reaches it.
    const std::map<double, QString> expected = {{0.0, "Zero"},
                                                {2147483648.0, "Half"},
                                                {4294967295.0, "SNA"},
                                                {4294967296.0, "Past"},
                                                {9007199254740992.0, "Edge"},
                                                {-9007199254740992.0, "Low"}};
    EXPECT_EQ(Stored("DI_odometer"), expected);
    const std::map<double, QString> torque = {{-4096.0, "SNA"}, {1.0, "One"}, {4095.0, "Top"}};
    EXPECT_EQ(Stored("Torque"), torque);
    // The message names the values in the order of the VAL_ line, the larger one first, each with
    // its frame and signal.
    const QString told =
        platform::ResString(64840).arg(QStringLiteral("ODO.DI_odometer 18446744073709551615, ODO.DI_odometer "
                                                      "9007199254740993"));
    EXPECT_TRUE(testing_support::Messages().Texts().contains(told))
        << qPrintable(testing_support::Messages().Texts().join(QStringLiteral(" | ")));
}

// The frame details of a frame whose 32-bit field is all ones, and of the other stored values.
TEST_F(WideValueTextsTest, TheFrameDetailsShowTheTextOfAFieldOfAllOnes)
{
    Associate();
    // The fields are little-endian: bytes 0 to 3 hold the odometer, byte 4 and the low five bits
    // of byte 5 hold Torque. So "00 10" at byte 4 is 0x1000, and "FF 0F" is 0x0FFF = 4095.
    struct Case {
        const char *bytes, *odometer, *torque;
    } cases[] = {
        {"FF FF FF FF 00 10 00 00", "SNA", "SNA"},  // raw 0x1000 of 13 signed bits is -4096
        {"00 00 00 80 01 00 00 00", "Half", "One"},
        {"00 00 00 00 FF 0F 00 00", "Zero", "Top"}, // 4095, not the -1 of the same bits read signed
        {"01 00 00 00 FF 1F 00 00", "1", "8191"},   // no text: the value's bits as a number (0x1FFF, -1 signed)
    };
    for (const Case &c : cases) {
        // The identifier is hexadecimal: 3B6 is the 950 of the BO_ line.
        const FrameDetailsResult r = DecodeFrameDetails(
            {QStringLiteral("CAN - STD"), QStringLiteral("CH#A"), QStringLiteral("3B6"), QLatin1String(c.bytes)});
        ASSERT_TRUE(r.strMessage.isEmpty()) << qPrintable(r.strMessage);
        std::map<QString, QString> shown;
        // Drops the last two parts between underscores from the row's name and keeps the others,
        // so the underscore inside DI_odometer survives.
        for (const auto &[name, value] : r.aRows)
            shown[name.section(QLatin1Char('_'), 0, -3)] = value;
        // A signal with no row gives an empty text through operator[], so it fails the comparison
        // instead of ending the test.
        EXPECT_EQ(shown[QStringLiteral("DI_odometer")], QLatin1String(c.odometer)) << c.bytes;
        EXPECT_EQ(shown[QStringLiteral("Torque")], QLatin1String(c.torque)) << c.bytes;
    }
}

// The signal monitor's cells read the caches the start-up builds from the same database.
TEST_F(WideValueTextsTest, TheMonitorCellShowsTheTextOfAFieldOfAllOnes)
{
    Associate();
    int odometerList = 0, odometerParam = 0, torqueList = 0, torqueParam = 0;
    // Called for the list and parameter numbers only; the returned texts are not needed here.
    Stored("DI_odometer", &odometerList, &odometerParam);
    Stored("Torque", &torqueList, &torqueParam);
    // Both signals are appended to channel 0 ahead of LoadDatabaseCaches, with only their
    // parameter number filled in.
    for (int id : {odometerParam, torqueParam}) {
        DbSignalRecord r;
        r.nParamId = uint32_t(id);
        AppendDbSignal(0, r);
    }
    TheApp().LoadDatabaseCaches();
    // Read after the load, as a pointer copied earlier would not follow a head that the load sets.
    const InterpretationNode *head = g_apInterpretationHead[0];
    // A raw value without a text gives a blank and "0" for valid, as 0x7FFFFFFF does, one below
    // "Half". In 13 bits 0x1000 is -4096 and 0x1FFF is -1, for which Torque has no text.
    struct Case {
        uint64_t raw;
        uint32_t length;
        int list;
        const char *data, *valid;
    } cases[] = {
        {0xFFFFFFFFu, 32, odometerList, "SNA", "1"}, {0x80000000u, 32, odometerList, "Half", "1"},
        {0, 32, odometerList, "Zero", "1"},          {0x7FFFFFFFu, 32, odometerList, " ", "0"},
        {0x1000, 13, torqueList, "SNA", "1"},        {0xFFF, 13, torqueList, "Top", "1"},
        {0x1FFF, 13, torqueList, " ", "0"},
    };
    for (const Case &c : cases) {
        // The field's length reaches StateEncoded only as the number of characters in the bit
        // text, so that text must be exactly c.length long.
        const signal_cell::Cells cells = signal_cell::StateEncoded(signal_cell::kInterpretation, 6,
                                                                   Bits(c.raw, c.length), c.raw, uint32_t(c.list), head);
        EXPECT_EQ(cells.strData, QLatin1String(c.data)) << c.raw;
        EXPECT_EQ(cells.strValid, QLatin1String(c.valid)) << c.raw;
    }
}

// The comparison itself, over the lengths a field can have.
TEST(InterpretationNamesRaw, ComparesWithTheUnsignedFieldOrItsTwosComplement)
{
    // A value names a raw when they are equal as unsigned numbers or when the raw is the value's
    // two's complement in the field's length. The raw is not cut to the length: -1 does not match
    // 0xFFFFFFFF in 8 bits. A value that does not fit matches nothing, even if its low bits agree:
    // 4294967296 does not name 0 in 32 bits. In the rows with length 0, -1 matches 64 ones, while
    // -2 does not match its 32-bit form.
    struct Case {
        int64_t value;
        uint64_t raw;
        uint32_t length;
        bool names;
    } cases[] = {
        {4294967295LL, 0xFFFFFFFFu, 32, true},
        {4294967295LL, 0xFFFFFFFFu, 40, true},
        {-1, 0xFFFFFFFFu, 32, true},
        {-1, 0xFF, 8, true},
        {-1, 0xFFFFFFFFu, 8, false},
        {-128, 0x80, 8, true},
        {-129, 0x7F, 8, false}, // beyond the 8-bit field: no raw value
        {255, 0xFF, 8, true},
        {-4096, 0x1000, 13, true},
        {-4096, 0xFFFFF000u, 13, false},
        {1, 1, 1, true},
        {-1, 1, 1, true},
        {-1, ~uint64_t(0), 64, true},
        {-1, ~uint64_t(0), 0, true},
        {-2, 0xFFFFFFFEu, 0, false},
        {4294967296LL, 0, 32, false},
        {9007199254740992LL, uint64_t(1) << 53, 60, true},
        {0, 0, 16, true},
        {2, 3, 16, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(InterpretationNamesRaw(c.value, c.raw, c.length), c.names)
            << c.value << " " << c.raw << " " << c.length;
}

// -2^63 is the lowest int64_t and is taken, while 2^63 is one past the highest and is refused, as
// are fractions, NaN and infinity.
TEST(WholeInterpretationValue, TakesOnlyWholeNumbersThe64BitsHold)
{
    struct Case {
        double value;
        bool whole;
        int64_t expected;
    } cases[] = {
        {4294967295.0, true, 4294967295LL}, {-4096.0, true, -4096}, {0.0, true, 0},
        {2.5, false, 0},                    {-9223372036854775808.0, true, INT64_MIN},
        {9223372036854775808.0, false, 0},  {std::numeric_limits<double>::quiet_NaN(), false, 0},
        {std::numeric_limits<double>::infinity(), false, 0},
    };
    for (const Case &c : cases) {
        // The 12345 must still be there after a refusal, which shows that the output is written
        // only on success.
        int64_t v = 12345;
        EXPECT_EQ(WholeInterpretationValue(c.value, &v), c.whole) << c.value;
        EXPECT_EQ(v, c.whole ? c.expected : 12345) << c.value;
    }
}

} // namespace

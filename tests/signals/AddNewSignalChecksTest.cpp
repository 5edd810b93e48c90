// The checks of a signal added by hand: one row per check in their order, each failing only that check with its
// exact message, the edges of the frame boundary by byte order, the scaled limits, the identifier ranges, the
// duplicate search and the subset run before the interpretations dialog.
#include "signals/AddNewSignalChecks.h"
#include "TestMain.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "app/SignalMonitorRows.h"
#include "signals/SignalStore.h"

#include <gtest/gtest.h>

#include <functional>

// Rows name only the fields that matter to them.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using add_signal::Entry;
using add_signal::Field;

class AddNewSignalChecksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int c = 0; c < 12; ++c)
            g_astrChannelNames[c] = QStringLiteral("CH%1").arg(c + 1);
        TheApp().m_nChannelCount = 12;
    }
};

// A UNM signal on CAN - STD that passes every check.
Entry Good()
{
    Entry e;
    e.strFrameId = QStringLiteral("100");
    e.strFrameAcronym = QStringLiteral("Engine (1)");
    e.strSignalAcronym = QStringLiteral("Speed_1/a-b:c");
    e.strChannel = QStringLiteral("CH1");
    e.strProtocol = QStringLiteral("CAN - STD");
    e.strDataType = QStringLiteral("UNM");
    e.strByteOrder = QStringLiteral("Intel");
    e.strStartByte = QStringLiteral("0");
    e.strStartBit = QStringLiteral("0");
    e.strLength = QStringLiteral("8");
    e.strResolution = QStringLiteral("1.000000");
    e.strOffset = QStringLiteral("0.000000");
    e.strUpperLimit = QStringLiteral("255");
    e.strLowerLimit = QStringLiteral("0.000000");
    e.strUnit = QStringLiteral("km/h");
    return e;
}

ManualSignalRecord Manual(const char *signal, const char *frame, uint32_t protocol)
{
    ManualSignalRecord r;
    r.strSignalAcronym = QLatin1String(signal);
    r.strFrameAcronym = QLatin1String(frame);
    r.nProtocol = protocol;
    return r;
}

const QString kChars =
    QStringLiteral("Only valid characters such as A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/' are allowed.");

struct CheckRow {
    int check;
    std::function<void(Entry &)> change;
    QString message;
    Field focus = Field::None;
    QString reset;
};

TEST_F(AddNewSignalChecksTest, EachCheckInItsOrderWithItsMessage)
{
    AppendManualSignal(0, Manual("Dup", "Frm", 1));
    const CheckRow rows[] = {
        {1, [](Entry &e) { e.strFrameAcronym = QStringLiteral("Eng.1"); },
         QStringLiteral("Invalid character in Frame acronym. ") + kChars, Field::FrameAcronym},
        {2, [](Entry &e) { e.strSignalAcronym = QStringLiteral("Sp.d"); },
         QStringLiteral("Invalid character in Signal acronym. ") + kChars, Field::SignalAcronym},
        {3, [](Entry &e) { e.strFrameId = QStringLiteral(" "); }, QStringLiteral("Enter Frame Id.")},
        {4, [](Entry &e) { e.strFrameAcronym = QStringLiteral("  "); }, QStringLiteral("Enter Message Acronym.")},
        {5, [](Entry &e) { e.strSignalAcronym.clear(); }, QStringLiteral("Enter Signal Acronym.")},
        {6, [](Entry &e) { e.strStartByte.clear(); }, QStringLiteral("Enter Start Byte.")},
        {7, [](Entry &e) { e.strStartBit = QStringLiteral(" "); }, QStringLiteral("Enter Start Bit.")},
        {8, [](Entry &e) { e.strLength.clear(); }, QStringLiteral("Enter Length in bits.")},
        {9,
         [](Entry &e) {
             e.strProtocol = QStringLiteral("J1850 - 1H (VPWM)");
             e.strLength = QStringLiteral("81");
         },
         QStringLiteral("Invalid Length in bit should be between 1 and 80.")},
        {10, [](Entry &e) { e.strLength = QStringLiteral("0"); },
         QStringLiteral("Length in bits cannot be 0 or more than 64.")},
        {10, [](Entry &e) { e.strLength = QStringLiteral("65"); },
         QStringLiteral("Length in bits cannot be 0 or more than 64.")},
        {11,
         [](Entry &e) {
             e.strProtocol = QStringLiteral("LIN_2x");
             e.strFrameId = QStringLiteral("40");
         },
         QStringLiteral("Frame Id out of Range ( 0 - 0x3f )")},
        {12,
         [](Entry &e) {
             e.strSignalAcronym = QStringLiteral(" Dup ");
             e.strFrameAcronym = QStringLiteral("Frm");
         },
         QStringLiteral("Frame Acronym and Signal Acronym already exists in signal monitor.")},
        {13,
         [](Entry &e) {
             e.strDataType = QStringLiteral("ASC");
             e.strLength = QStringLiteral("12");
         },
         QStringLiteral("Length should be a multiple of 8 bits.")},
        {14, [](Entry &e) { e.strResolution = QStringLiteral(" "); }, QStringLiteral("Enter Resolution")},
        {15, [](Entry &e) { e.strResolution = QStringLiteral("-1"); }, QStringLiteral("Invalid Resolution."),
         Field::Resolution, QStringLiteral("1.00000000")},
        {16, [](Entry &e) { e.strResolution = QStringLiteral("0.000"); }, QStringLiteral("Resolution Cannot be 0.")},
        {17, [](Entry &e) { e.strUpperLimit.clear(); }, QStringLiteral("Enter Upper Limit.")},
        {18, [](Entry &e) { e.strUpperLimit = QStringLiteral("1e2"); }, QStringLiteral("Invalid Upper limit."),
         Field::UpperLimit, QStringLiteral("0.00000000")},
        {19, [](Entry &e) { e.strLowerLimit.clear(); }, QStringLiteral("Enter Lower Limit.")},
        {20, [](Entry &e) { e.strLowerLimit = QStringLiteral("0,5"); }, QStringLiteral("Invalid Lower limit."),
         Field::LowerLimit, QStringLiteral("0.00000000")},
        {21, [](Entry &e) { e.strOffset.clear(); }, QStringLiteral("Enter Offset value.")},
        {22, [](Entry &e) { e.strOffset = QStringLiteral("x"); }, QStringLiteral("Invalid Offset."), Field::Offset,
         QStringLiteral("0.00000000")},
        {23, [](Entry &e) { e.strUnit = QStringLiteral("  "); }, QStringLiteral("Enter Unit Description.")},
        {24, [](Entry &e) { e.strUpperLimit = QStringLiteral("256"); },
         QStringLiteral("Upper Limit cannot exceed 255.000000")},
        {25,
         [](Entry &e) {
             e.strDataType = QStringLiteral("SFP");
             e.strLength = QStringLiteral("32");
             e.strUnit.clear();
         },
         QStringLiteral("Enter Unit Description.")},
        {26,
         [](Entry &e) {
             e.strProtocol = QStringLiteral("J1850 - 1H (VPWM)");
             e.strByteOrder = QStringLiteral("Motorola (forward)");
             e.strStartByte = QStringLiteral("9");
             e.strStartBit = QStringLiteral("6");
         },
         QStringLiteral("Signal Length exceeds frame boundry.")},
        {27, [](Entry &e) { e.strStartByte = QStringLiteral("7"), e.strStartBit = QStringLiteral("1"); },
         QStringLiteral("Signal Length exceeds frame boundry.")},
        {28, [](Entry &e) { e.strFrameId = QStringLiteral("800"); },
         QStringLiteral("Frame ID cannot be greater than 7FF for CAN - STD.")},
        {29,
         [](Entry &e) {
             e.strProtocol = QStringLiteral("CAN - EXT");
             e.strFrameId = QStringLiteral("20000000");
         },
         QStringLiteral("Frame ID cannot be greater than 1FFFFFFF for Extended CAN.")},
        {29,
         [](Entry &e) {
             e.strProtocol = QStringLiteral("CAN - EXT");
             e.strFrameId = QStringLiteral("80000000");
         },
         QStringLiteral("Frame ID cannot be greater than 1FFFFFFF for Extended CAN.")},
        {30,
         [](Entry &e) {
             e.strProtocol = QStringLiteral("J1939");
             e.strFrameId = QStringLiteral("20000000");
         },
         QStringLiteral("Frame ID cannot be greater than 1FFFFFFF for J1939")},
    };
    AddNewSignalMembers m;
    ASSERT_FALSE(add_signal::CheckForOk(Good(), m).has_value());
    for (const CheckRow &row : rows) {
        SCOPED_TRACE(row.check);
        Entry e = Good();
        row.change(e);
        const auto f = add_signal::CheckForOk(e, m);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->nCheck, row.check);
        EXPECT_EQ(f->strMessage, row.message);
        EXPECT_EQ(int(f->focus), int(row.focus));
        EXPECT_EQ(f->strResetText, row.reset);
        EXPECT_EQ(f->bSelectAll, row.check <= 2);
    }
}

TEST_F(AddNewSignalChecksTest, APassedCheckLeavesEveryValueInTheMembers)
{
    Entry e = Good();
    e.strChannel = QStringLiteral("CH3");
    e.strProtocol = QStringLiteral("CAN - EXT");
    e.strFrameId = QStringLiteral("1FFFFFFF");
    e.strDataType = QStringLiteral("SNM");
    e.strByteOrder = QStringLiteral("Motorola (backward)");
    e.strStartByte = QStringLiteral("2");
    e.strStartBit = QStringLiteral("3");
    e.strLength = QStringLiteral("12");
    e.strResolution = QStringLiteral("0.5");
    e.strOffset = QStringLiteral("-10");
    e.strUpperLimit = QStringLiteral("+20.25");
    e.strLowerLimit = QStringLiteral("-30");
    e.strUnit = QStringLiteral(" rpm ");
    e.strFrameAcronym = QStringLiteral(" Frame ");
    AddNewSignalMembers m;
    ASSERT_FALSE(add_signal::CheckForOk(e, m).has_value());
    EXPECT_EQ(m.m_nChannel, 3u);
    EXPECT_EQ(m.m_nProtocol, 2u);
    EXPECT_EQ(m.m_dwFrameId, 0x1FFFFFFFu);
    EXPECT_EQ(m.m_nDataType, 3u);
    EXPECT_EQ(m.m_nByteOrder, 3u);
    EXPECT_EQ(m.m_nStartByte, 2u);
    EXPECT_EQ(m.m_nStartBit, 3u);
    EXPECT_EQ(m.m_nLength, 12u);
    EXPECT_DOUBLE_EQ(m.m_dResolution, 0.5);
    EXPECT_DOUBLE_EQ(m.m_dOffset, -10.0);
    EXPECT_DOUBLE_EQ(m.m_dUpperLimit, 20.25);
    EXPECT_DOUBLE_EQ(m.m_dLowerLimit, -30.0);
    EXPECT_EQ(m.m_strUnit, QStringLiteral("rpm"));
    EXPECT_EQ(m.m_strFrameAcronym, QStringLiteral("Frame"));
    EXPECT_EQ(m.m_strSignalAcronym, QStringLiteral("Speed_1/a-b:c"));
}

struct EdgeRow {
    const char *name;
    std::function<void(Entry &)> change;
    int check; // 0: passes
    const char *message;
};

TEST_F(AddNewSignalChecksTest, EdgesOfBoundaryLimitsAndIdentifiers)
{
    auto at = [](const char *order, const char *byte, const char *bit, const char *length) {
        return [=](Entry &e) {
            e.strByteOrder = QLatin1String(order);
            e.strStartByte = QLatin1String(byte);
            e.strStartBit = QLatin1String(bit);
            e.strLength = QLatin1String(length);
            e.strUpperLimit = QStringLiteral("0");
        };
    };
    auto scaled = [](const char *type, const char *upper, const char *lower) {
        return [=](Entry &e) {
            e.strDataType = QLatin1String(type);
            e.strUpperLimit = QLatin1String(upper);
            e.strLowerLimit = QLatin1String(lower);
        };
    };
    auto id = [](const char *protocol, const char *frameId) {
        return [=](Entry &e) {
            e.strProtocol = QLatin1String(protocol);
            e.strFrameId = QLatin1String(frameId);
        };
    };
    const char *boundary = "Signal Length exceeds frame boundry.";
    const EdgeRow rows[] = {
        {"Intel byte 7 bit 0 length 8", at("Intel", "7", "0", "8"), 0, ""},
        {"backward byte 7 bit 0 length 8", at("Motorola (backward)", "7", "0", "8"), 0, ""},
        {"forward byte 7 bit 0 length 8 reaches byte 8", at("Motorola (forward)", "7", "0", "8"), 27, boundary},
        {"forward byte 7 bit 7 length 8", at("Motorola (forward)", "7", "7", "8"), 0, ""},
        {"forward byte 0 bit 7 length 64", at("Motorola (forward)", "0", "7", "64"), 0, ""},
        {"forward byte 0 bit 6 length 64", at("Motorola (forward)", "0", "6", "64"), 27, boundary},
        {"Intel byte 7 bit 1 length 8", at("Intel", "7", "1", "8"), 27, boundary},
        {"UNM 255", scaled("UNM", "255", "0"), 0, ""},
        {"UNM 256", scaled("UNM", "256", "0"), 24, "Upper Limit cannot exceed 255.000000"},
        {"UNM lower below offset", scaled("UNM", "10", "-1"), 24, "Lower Limit cannot be lesser than 0.000000"},
        {"UNM lower above upper", scaled("UNM", "10", "11"), 24, "Lower limit is greater than upper limit."},
        {"SNM 127", scaled("SNM", "127", "0"), 0, ""},
        {"SNM 128", scaled("SNM", "128", "0"), 24, "Upper Limit cannot exceed 127.000000"},
        {"SNM lower -128", scaled("SNM", "127", "-128"), 0, ""},
        {"SNM lower -129", scaled("SNM", "127", "-129"), 24, "Lower Limit cannot be lesser than -128.000000"},
        {"SNM lower above upper", scaled("SNM", "-5", "-4"), 24, "Lower limit is greater than upper limit."},
        {"LIN_2x 40", id("LIN_2x", "40"), 11, "Frame Id out of Range ( 0 - 0x3f )"},
        {"LIN_2x 3F", id("LIN_2x", "3F"), 0, ""},
        {"LIN_1x 3F", id("LIN_1x", "3F"), 0, ""},
        {"J1939 20000000", id("J1939", "20000000"), 30, "Frame ID cannot be greater than 1FFFFFFF for J1939"},
        {"J1939 1FFFFFFF", id("J1939", "1FFFFFFF"), 0, ""},
        {"CAN - STD 7FF", id("CAN - STD", "7FF"), 0, ""},
        {"J1850 3H without range", id("J1850 - 3H (PWM)", "FFFFFF"), 0, ""},
        {"J1850 1H length 80 at 0",
         [](Entry &e) {
             e.strProtocol = QStringLiteral("J1850 - 1H (VPWM)");
             e.strByteOrder = QStringLiteral("Motorola (forward)");
             e.strStartBit = QStringLiteral("7");
             e.strLength = QStringLiteral("80");
             e.strDataType = QStringLiteral("ENM");
         },
         0, ""},
        {"ASC 16",
         [](Entry &e) {
             e.strDataType = QStringLiteral("ASC");
             e.strLength = QStringLiteral("16");
         },
         0, ""},
        {"BLN and BCD have no type checks",
         [](Entry &e) {
             e.strDataType = QStringLiteral("BCD");
             e.strResolution = QStringLiteral("-x");
             e.strUnit.clear();
         },
         0, ""},
    };
    for (const EdgeRow &row : rows) {
        SCOPED_TRACE(row.name);
        Entry e = Good();
        row.change(e);
        AddNewSignalMembers m;
        const auto f = add_signal::CheckForOk(e, m);
        if (row.check == 0) {
            EXPECT_FALSE(f.has_value()) << (f ? f->strMessage.toStdString() : std::string());
            continue;
        }
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->nCheck, row.check);
        EXPECT_EQ(f->strMessage, QLatin1String(row.message));
    }
}

TEST_F(AddNewSignalChecksTest, DuplicatesAreSoughtByProtocolInManualAndDatabaseSignals)
{
    ResetDbSignalListsToSpares();
    DbSignalRecord db;
    db.strFrameSignalAcronym = QStringLiteral("DbSig<>DbFrm");
    db.nProtocol = 2;
    AppendDbSignal(0, db);
    ManualSignalRecord *edited = AppendManualSignal(0, Manual("Man", "Frm", 1));
    AppendManualSignal(0, Manual("Man", "Frm", 2));
    struct Row {
        const char *name;
        const char *signal, *frame, *protocol, *channel;
        bool edit;
        bool duplicate;
    };
    const Row rows[] = {
        {"manual, same protocol", "Man", "Frm", "CAN - STD", "CH1", false, true},
        {"manual, other protocol", "Man", "Frm", "J1939", "CH1", false, false},
        {"manual, other channel", "Man", "Frm", "CAN - STD", "CH2", false, false},
        {"manual, other case", "man", "Frm", "CAN - STD", "CH1", false, false},
        {"edit mode skips the edited record", "Man", "Frm", "CAN - STD", "CH1", true, false},
        {"edit mode, protocol changed to an existing one", "Man", "Frm", "CAN - EXT", "CH1", true, true},
        {"database, same protocol", "DbSig", "DbFrm", "CAN - EXT", "CH1", false, true},
        {"database, other protocol", "DbSig", "DbFrm", "CAN - STD", "CH1", false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Entry e = Good();
        e.strSignalAcronym = QLatin1String(row.signal);
        e.strFrameAcronym = QLatin1String(row.frame);
        e.strProtocol = QLatin1String(row.protocol);
        e.strChannel = QLatin1String(row.channel);
        e.bEditMode = row.edit;
        e.pEditedSignal = row.edit ? edited : nullptr;
        AddNewSignalMembers m;
        const auto f = add_signal::CheckForOk(e, m);
        EXPECT_EQ(f.has_value() && f->nCheck == 12, row.duplicate);
    }
}

TEST_F(AddNewSignalChecksTest, InterpretationsRunOnlyTheMarkedChecks)
{
    AppendManualSignal(0, Manual("Dup", "Frm", 1));
    struct Row {
        const char *name;
        std::function<void(Entry &)> change;
        int check;
    };
    const Row rows[] = {
        {"acronym character", [](Entry &e) { e.strFrameAcronym = QStringLiteral("a.b"); }, 0},
        {"LIN identifier",
         [](Entry &e) { e.strProtocol = QStringLiteral("LIN_1x"), e.strFrameId = QStringLiteral("FF"); }, 0},
        {"ASC length", [](Entry &e) { e.strDataType = QStringLiteral("ASC"), e.strLength = QStringLiteral("3"); }, 0},
        {"scaling", [](Entry &e) { e.strResolution = QStringLiteral("0"); }, 0},
        {"unit", [](Entry &e) { e.strUnit.clear(); }, 0},
        {"identifier range", [](Entry &e) { e.strFrameId = QStringLiteral("FFF"); }, 0},
        {"empty frame id", [](Entry &e) { e.strFrameId.clear(); }, 3},
        {"empty length", [](Entry &e) { e.strLength.clear(); }, 8},
        {"length 65", [](Entry &e) { e.strLength = QStringLiteral("65"); }, 10},
        {"duplicate",
         [](Entry &e) { e.strSignalAcronym = QStringLiteral("Dup"), e.strFrameAcronym = QStringLiteral("Frm"); }, 12},
        {"boundary", [](Entry &e) { e.strStartByte = QStringLiteral("7"), e.strStartBit = QStringLiteral("4"); }, 27},
        // The boundary follows the byte order chosen: a Motorola-forward field from bit 7 of byte 0 holds 64 bits.
        {"forward byte 0 bit 7 length 64",
         [](Entry &e) {
             e.strByteOrder = QStringLiteral("Motorola (forward)");
             e.strStartByte = QStringLiteral("0");
             e.strStartBit = QStringLiteral("7");
             e.strLength = QStringLiteral("64");
         },
         0},
        {"forward byte 0 bit 6 length 64",
         [](Entry &e) {
             e.strByteOrder = QStringLiteral("Motorola (forward)");
             e.strStartByte = QStringLiteral("0");
             e.strStartBit = QStringLiteral("6");
             e.strLength = QStringLiteral("64");
         },
         27},
        {"Intel byte 0 bit 7 length 64",
         [](Entry &e) {
             e.strByteOrder = QStringLiteral("Intel");
             e.strStartByte = QStringLiteral("0");
             e.strStartBit = QStringLiteral("7");
             e.strLength = QStringLiteral("64");
         },
         27},
        {"backward byte 0 bit 0 length 64",
         [](Entry &e) {
             e.strByteOrder = QStringLiteral("Motorola (backward)");
             e.strStartByte = QStringLiteral("0");
             e.strStartBit = QStringLiteral("0");
             e.strLength = QStringLiteral("64");
         },
         0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Entry e = Good();
        row.change(e);
        AddNewSignalMembers m;
        const auto f = add_signal::CheckForInterpretations(e, m);
        EXPECT_EQ(f.has_value() ? f->nCheck : 0, row.check);
        if (row.check == 0) {
            EXPECT_EQ(m.m_nLength, add_signal::DecimalPrefix(e.strLength));
        }
    }
}

TEST(AddNewSignalConversions, PrefixesAndLargestValues)
{
    EXPECT_EQ(add_signal::DecimalPrefix(QStringLiteral("  12x3")), 12u);
    EXPECT_EQ(add_signal::DecimalPrefix(QStringLiteral("x")), 0u);
    EXPECT_EQ(add_signal::HexPrefix(QStringLiteral(" 1fG2")), 0x1Fu);
    EXPECT_EQ(add_signal::HexPrefix(QStringLiteral("FFFFFFFF")), 0xFFFFFFFFu);
    EXPECT_DOUBLE_EQ(add_signal::FloatPrefix(QStringLiteral("-1.5abc")), -1.5);
    EXPECT_EQ(add_signal::LargestRawValue(1), 1u);
    EXPECT_EQ(add_signal::LargestRawValue(6), 0x3Fu);
    EXPECT_EQ(add_signal::LargestRawValue(32), 0xFFFFFFFFull);
    EXPECT_EQ(add_signal::LargestRawValue(33), 0x1FFFFFFFFull);
    EXPECT_EQ(add_signal::LargestRawValue(64), ~0ull);
}

} // namespace

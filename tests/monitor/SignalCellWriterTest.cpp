// Received frames decoded into the signal monitor's cells through the application core's decoder: every row of
// the signal, the sound bounds of a signal's bits, the living sign, and the signal log line.
#include "SignalRowsFake.h"

#include "app/AppCoreGlobals.h"
#include "app/SignalDefinitions.h"
#include "app/TavorlinApp.h"
#include "monitor/SignalCellWriter.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using Rows = mviews_test::SignalRows;

class WriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_bSignalViewOpen = 1;
        SetSignalMonitorRows(&rows);
        TheApp().m_anDbByteOrder[0] = 3;
    }
    void TearDown() override
    {
        SetSignalMonitorRows(nullptr);
        FreeSignalDefinitions(0);
    }
    // One BCD signal of frame 0x100 on channel 1, then the list's spare node.
    void Define(uint32_t startByte, uint32_t startBit, uint32_t length)
    {
        auto *def = new SignalDefNode;
        def->nFrameId = 0x100;
        def->nProtocol = 1;
        def->nDataType = 7;
        def->nStartByte = startByte;
        def->nStartBit = startBit;
        def->nLength = length;
        def->strKey = QStringLiteral("Speed<>Frame1");
        def->pNext = new SignalDefNode;
        g_apSignalDefHead[0] = def;
        g_apSignalDefCursor[0] = def;
        g_apSignalDefSpare[0] = def->pNext;
    }
    void Decode(std::vector<uint8_t> data)
    {
        const uint32_t id = 0x100, length = uint32_t(data.size()), flags = 0, channel = 1, protocol = 1;
        UpdateSignalCells(&id, data.data(), &length, &flags, &channel, &protocol);
    }
    Rows rows;
};

} // namespace

TEST_F(WriterTest, EveryRowOfTheSignalIsWrittenAndTheLivingSignTurns)
{
    Define(0, 0, 12);
    rows.AddRow(QStringLiteral("Speed<>Frame1"), QStringLiteral("CH#A"), QStringLiteral("6:6"));
    rows.AddRow(QStringLiteral("Other<>Frame1"), QStringLiteral("CH#A"), QStringLiteral("6:6"));
    rows.AddRow(QStringLiteral("Speed<>Frame1"), QStringLiteral("CH#A"), QStringLiteral("1:6"));
    rows.AddRow(QStringLiteral("Speed<>Frame1"), QStringLiteral("CH#B"), QStringLiteral("1:6"));
    Decode({0x12, 0x3F});
    EXPECT_EQ(rows.cells[0][ISignalMonitorRows::Data], QStringLiteral("12 3"));
    EXPECT_EQ(rows.cells[2][ISignalMonitorRows::Data], QStringLiteral("12 3"));
    EXPECT_EQ(rows.cells[1][ISignalMonitorRows::Data], QString());
    EXPECT_EQ(rows.cells[3][ISignalMonitorRows::Data], QString());
    EXPECT_EQ(rows.cells[0][ISignalMonitorRows::Valid], QStringLiteral("1"));
    EXPECT_EQ(rows.cells[0][ISignalMonitorRows::LivingSign], QStringLiteral("\\"));
    EXPECT_EQ(rows.refreshed, (QList<int>{0, 2}));
    Decode({0xA4, 0x00});
    EXPECT_EQ(rows.cells[0][ISignalMonitorRows::Data], QStringLiteral("#4 0"));
    EXPECT_EQ(rows.cells[0][ISignalMonitorRows::LivingSign], QStringLiteral("/"));
}

TEST_F(WriterTest, ASignalWhoseLastBitLiesPastTheDataIsNotDecoded)
{
    struct Case {
        uint32_t startByte, startBit, length;
        bool decoded;
    } cases[] = {
        {7, 0, 8, true},  // end 64 in an 8-byte frame
        {7, 1, 8, false}, // end 65: its last bit would lie past the data
        {7, 2, 8, false}, // end 66
        {0, 0, 64, true}, // the whole data
        {8, 0, 8, true},  // in a 12-byte frame: past the tenth byte the bit image still covers the data
    };
    for (const Case &c : cases) {
        rows.cells.clear();
        FreeSignalDefinitions(0);
        Define(c.startByte, c.startBit, c.length);
        rows.AddRow(QStringLiteral("Speed<>Frame1"), QStringLiteral("CH#A"), QStringLiteral("1:6"));
        std::vector<uint8_t> data = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
        if (c.startByte == 8)
            data.insert(data.end(), {0x99, 0xAA, 0xBB, 0xCC});
        Decode(data);
        EXPECT_EQ(!rows.cells[0][ISignalMonitorRows::Data].isEmpty(), c.decoded) << c.startByte << c.startBit;
    }
}

TEST_F(WriterTest, ADisplayFormatWithoutColonWritesNoValue)
{
    Define(0, 0, 8);
    rows.AddRow(QStringLiteral("Speed<>Frame1"), QStringLiteral("CH#A"), QStringLiteral("1"));
    Decode({0x12});
    EXPECT_EQ(rows.cells[0][ISignalMonitorRows::Data], QString());
    EXPECT_EQ(rows.cells[0][ISignalMonitorRows::Valid], QStringLiteral("1")); // BCD sets Valid before the format
}

TEST_F(WriterTest, ClosedSignalMonitorWritesNothing)
{
    Define(0, 0, 8);
    rows.AddRow(QStringLiteral("Speed<>Frame1"), QStringLiteral("CH#A"), QStringLiteral("1:6"));
    g_bSignalViewOpen = 0;
    Decode({0x12});
    EXPECT_EQ(rows.cells[0][ISignalMonitorRows::Data], QString());
}

TEST(SignalLogLine, TextAndCsvLayouts)
{
    Rows rows;
    rows.AddRow(QStringLiteral("A<>F"), QStringLiteral("CH#A"), QStringLiteral("1:6"));
    rows.AddRow(QStringLiteral("B<>F"), QStringLiteral("CH#A"), QStringLiteral("1:6"));
    rows.cells[0][ISignalMonitorRows::Data] = QStringLiteral("12");
    rows.cells[1][ISignalMonitorRows::Data] = QStringLiteral("ON");
    const QString text = SignalLogLine(rows, QStringLiteral("00:00:01"), true);
    EXPECT_EQ(text, QString(10, QLatin1Char(' ')) + QStringLiteral("00:00:01") + QString(28, QLatin1Char(' ')) +
                        QStringLiteral("12") + QString(28, QLatin1Char(' ')) + QStringLiteral("ON\r\n"));
    EXPECT_EQ(SignalLogLine(rows, QStringLiteral("00:00:01"), false), QStringLiteral("00:00:01,12,ON,\r\n"));
}

// A signal told apart by the first data byte of a three-byte-header J1850 frame compares that byte's low six
// bits, on VPWM and PWM alike.
TEST_F(WriterTest, EmbeddedIdsOfBothThreeByteHeaderProtocolsAreMasked)
{
    for (const uint32_t protocol : {4u, 5u}) {
        Define(1, 7, 8);
        g_apSignalDefHead[0]->nProtocol = protocol;
        g_apSignalDefHead[0]->nEmbeddedId = 5;
        rows = Rows();
        rows.AddRow(QStringLiteral("Speed<>Frame1"), QStringLiteral("CH#A"), QStringLiteral("6:6"));
        rows.cells[0][ISignalMonitorRows::Protocol] =
            protocol == 4 ? QStringLiteral("J1850 - 3H (VPWM)") : QStringLiteral("J1850 - 3H (PWM)");
        const uint32_t id = 0x100, length = 2, flags = 0, channel = 1;
        std::vector<uint8_t> other = {0x46, 0x12};
        UpdateSignalCells(&id, other.data(), &length, &flags, &channel, &protocol);
        EXPECT_EQ(rows.cells[0][ISignalMonitorRows::Data], QString()) << protocol;
        std::vector<uint8_t> own = {0x45, 0x12}; // 0x45 & 0x3F = 5
        UpdateSignalCells(&id, own.data(), &length, &flags, &channel, &protocol);
        EXPECT_TRUE(rows.cells[0][ISignalMonitorRows::Data].startsWith(QStringLiteral("12"))) << protocol;
        FreeSignalDefinitions(0);
    }
}

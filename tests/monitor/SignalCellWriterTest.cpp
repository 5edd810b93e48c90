// Received frames decoded into the signal monitor's cells through the application core's decoder: every row of
// the signal, the sound bounds of a signal's bits, the living sign, and the signal log line.
#include "SignalRowsFake.h"

#include "SignalCacheLists.h"
#include "app/AppCoreGlobals.h"
#include "app/SignalMonitorRows.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/SignalCellWriter.h"
#include "signals/SignalDefinitions.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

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
        g_apSignalDefHead[0]->bEmbeddedIdPresent = 1;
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
        // The signal log's test of a frame masks the same way.
        EXPECT_FALSE(FrameCarriesSignal(id, protocol, channel, other.data(), length)) << protocol;
        EXPECT_TRUE(FrameCarriesSignal(id, protocol, channel, own.data(), length)) << protocol;
        FreeSignalDefinitions(0);
    }
}

namespace {

// One signal added by hand on channel 1 (no database), BCD, its row on channel 1 with the given display format.
ManualSignalRecord *AddBcdSignalByHand(uint32_t frameId, uint32_t protocol, uint32_t byteOrder, uint32_t startByte,
                                       uint32_t startBit, uint32_t length, uint32_t embeddedId = 0)
{
    auto *e = new ManualSignalRecord;
    e->strSignalAcronym = QStringLiteral("ADD");
    e->strFrameAcronym = QStringLiteral("F2");
    e->nFrameId = frameId;
    e->nProtocol = protocol;
    e->nDataType = 7;
    e->nByteOrder = byteOrder;
    e->nStartByte = startByte;
    e->nStartBit = startBit;
    e->nLength = length;
    e->nEmbeddedId = embeddedId;
    TheApp().m_apManualSignalHead[0] = e;
    return e;
}

void FreeAddedSignals()
{
    ManualSignalRecord *&head = TheApp().m_apManualSignalHead[0];
    while (head != nullptr) {
        ManualSignalRecord *next = head->pNext;
        delete head;
        head = next;
    }
}

} // namespace

// A signal added by hand to an extended CAN frame is cut by its own byte order, whatever the channel's database
// says; a row of the same name on another channel is not written.
TEST_F(WriterTest, AHandAddedExtendedCanSignalIsCutByItsOwnByteOrder)
{
    struct Case {
        uint32_t nodeOrder, databaseOrder;
        const char *bcd;
    } cases[] = {
        {1, 3, "23 45 "}, // DU-Vavezar: bits 4 to 19 of the most-significant-first image
        {2, 3, "C6 82 "}, // Intel: bits 18 down to 3 of the least-significant-first image
        {3, 2, "91 A2 "}, // Motorola: bits 3 to 18 of the most-significant-first image
    };
    for (const Case &c : cases) {
        TheApp().m_anDbByteOrder[0] = c.databaseOrder;
        AddBcdSignalByHand(0x18DA10F1, 2, c.nodeOrder, 0, 3, 16);
        rows = Rows();
        rows.AddRow(QStringLiteral("ADD<>F2"), QStringLiteral("CH#B"), QStringLiteral("1:6"));
        rows.AddRow(QStringLiteral("ADD<>F2"), QStringLiteral("CH#A"), QStringLiteral("1:6"));
        const uint32_t id = 0x18DA10F1, length = 3, flags = 1, channel = 1, protocol = 2;
        const std::vector<uint8_t> data = {0x12, 0x34, 0x56};
        UpdateSignalCells(&id, data.data(), &length, &flags, &channel, &protocol);
        EXPECT_EQ(rows.cells[1][ISignalMonitorRows::Data], QLatin1String(c.bcd)) << c.nodeOrder;
        EXPECT_EQ(rows.cells[0][ISignalMonitorRows::Data], QString()) << c.nodeOrder;
        FreeAddedSignals();
    }
}

// The signal log takes a line only for a frame that carries a signal of the monitor while logging is on. A
// database signal told apart by the first data byte of a three-byte-header J1850 frame compares that byte's low
// six bits; a signal added by hand compares the whole byte.
TEST_F(WriterTest, TheSignalLogTakesALineOnlyForAFrameThatCarriesASignal)
{
    Define(1, 7, 8);
    g_apSignalDefHead[0]->nProtocol = 5;
    g_apSignalDefHead[0]->nEmbeddedId = 5;
    g_apSignalDefHead[0]->bEmbeddedIdPresent = 1;
    AddBcdSignalByHand(0x200, 5, 0, 1, 7, 8, 5);
    rows.AddRow(QStringLiteral("Speed<>Frame1"), QStringLiteral("CH#A"), QStringLiteral("1:6"));
    rows.AddRow(QStringLiteral("ADD<>F2"), QStringLiteral("CH#A"), QStringLiteral("1:6"));
    rows.cells[0][ISignalMonitorRows::Protocol] = QStringLiteral("J1850 - 3H (PWM)");
    rows.cells[1][ISignalMonitorRows::Protocol] = QStringLiteral("J1850 - 3H (PWM)");

    QTemporaryDir dir;
    SignalLogSettings &log = COzmGlobalsMgr::GetInstance()->m_SignalLog;
    log.strFileName = dir.filePath(QStringLiteral("gate.csv"));
    TheApp().m_nSignalRows = 0;
    const QByteArray header = "Version#3.0\r\nValdmoor Group Inc \r\nDescription :Signal log information with "
                              "timestamp\r\n\r\nChannel,\r\nProtocol,\r\nFrame_Signal,\r\n\r\n";
    struct Case {
        uint32_t frameId;
        uint8_t firstByte;
        uint32_t enabled;
        int lines;
    } cases[] = {
        {0x100, 0x45, 1, 1}, // 0x45 & 0x3F = 5
        {0x100, 0x05, 1, 1}, {0x100, 0x46, 1, 0},
        {0x200, 0x05, 1, 1}, {0x200, 0x45, 1, 0}, // the added signal's byte is compared whole
        {0x300, 0x05, 1, 0},                      // no signal in this frame
        {0x100, 0x05, 0, 0},                      // logging switched off
    };
    for (const Case &c : cases) {
        log.bEnable = 1;
        TheApp().OpenSignalLogFile();
        log.bEnable = c.enabled; // the value lines follow the switch while the file is open
        const uint32_t length = 2, flags = 0x40180, channel = 1, protocol = 5;
        const std::vector<uint8_t> data = {c.firstByte, 0x12};
        UpdateSignalCells(&c.frameId, data.data(), &length, &flags, &channel, &protocol);
        {
            // The line is in the file at once, before the Stop closes it.
            QFile live(log.strFileName);
            ASSERT_TRUE(live.open(QIODevice::ReadOnly)) << c.frameId;
            EXPECT_EQ(live.readAll().mid(header.size()).count("\r\n"), c.lines) << c.frameId;
        }
        TheApp().CloseSignalLogFile();
        QFile f(log.strFileName);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.frameId;
        const QByteArray bytes = f.readAll();
        ASSERT_TRUE(bytes.startsWith(header)) << c.frameId;
        EXPECT_EQ(bytes.mid(header.size()).count("\r\n"), c.lines) << c.frameId << " " << int(c.firstByte);
    }
    log.bEnable = 0;
    log.strFileName.clear();
    FreeAddedSignals();
}

// The log's layout by its file's extension: "txt" in any case gives the fixed-width line, any other extension CSV.
TEST_F(WriterTest, TheSignalLogLayoutFollowsTheExtensionInAnyCase)
{
    Define(0, 7, 8);
    rows.AddRow(QStringLiteral("Speed<>Frame1"), QStringLiteral("CH#A"), QStringLiteral("1:6"));
    QTemporaryDir dir;
    SignalLogSettings &log = COzmGlobalsMgr::GetInstance()->m_SignalLog;
    struct Case {
        const char *name;
        bool text;
    } cases[] = {{"run.txt", true},  {"run.TXT", true},      {"run.Txt", true}, {"run.old.txt", true},
                 {"run.csv", false}, {"run.txt.csv", false}, {"run.log", false}};
    for (const Case &c : cases) {
        log.strFileName = dir.filePath(QLatin1String(c.name));
        log.bEnable = 1;
        TheApp().OpenSignalLogFile();
        Decode({0x47});
        TheApp().CloseSignalLogFile();
        QFile f(log.strFileName);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.name;
        const QList<QByteArray> lines = f.readAll().split('\n');
        ASSERT_GE(lines.size(), 2) << c.name;
        const QByteArray last = lines.at(lines.size() - 2) + '\n';
        const QByteArray data = rows.cells[0][ISignalMonitorRows::Data].toLatin1();
        if (c.text) {
            EXPECT_EQ(last.size(), 18 + 30 + 2) << c.name;
            EXPECT_TRUE(last.endsWith(data.rightJustified(30, ' ') + "\r\n")) << c.name << " " << last.constData();
        } else {
            EXPECT_TRUE(last.endsWith("," + data + ",\r\n")) << c.name << " " << last.constData();
        }
    }
    log.bEnable = 0;
    log.strFileName.clear();
}

// A bit-mapped signal's row turns its living sign at every live update, joins the texts of its parts with ", "
// and a blank, and shows the low 32 bits of a longer value.
TEST_F(WriterTest, BitMappedRowsTurnTheirLivingSignAtEveryLiveUpdate)
{
    Define(0, 0, 40);
    g_apSignalDefHead[0]->nDataType = 5;
    g_apSignalDefHead[0]->nParamId = 77;
    // Bit 3 of parameter 77 is described by parameter 3 (state list 9); the row shows parameter 3.
    using testing_support::SetCacheList;
    SetCacheList(g_apBitParamHead, g_apBitParamCursor, 0, {BitParamNode{QStringLiteral("Door"), 77, 3, 1, 3}});
    SetCacheList(g_apBitMappedStateEncodingHead, g_apBitMappedStateEncodingCursor, 0, {StateEncodedTypeNode{3, 9}});
    SetCacheList(
        g_apBitMappedInterpretationHead, g_apBitMappedInterpretationCursor, 0,
        {InterpretationNode{9, 1, QStringLiteral("Open")}, InterpretationNode{9, 0, QStringLiteral("Closed")}});
    TheApp().m_astrBitMappedParamIds = QStringList{QStringLiteral("3")};
    rows.AddRow(QStringLiteral("Speed<>Frame1"), QStringLiteral("CH#A"), QStringLiteral("5:0"));
    rows.AddRow(QStringLiteral("Speed<>Frame1"), QStringLiteral("CH#A"), QStringLiteral("1:0"));
    rows.AddRow(QStringLiteral("Speed<>Frame1"), QStringLiteral("CH#A"), QStringLiteral("2:0"));

    Decode({0x01, 0xFF, 0xFF, 0xFF, 0xFF}); // Motorola: bit 3 of the image is bit 4 of byte 0
    EXPECT_EQ(rows.cells[0][ISignalMonitorRows::Data], QStringLiteral("Door Closed,  "));
    EXPECT_EQ(rows.cells[1][ISignalMonitorRows::Data], QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(rows.cells[2][ISignalMonitorRows::Data], QStringLiteral("-1"));
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(rows.cells[r][ISignalMonitorRows::LivingSign], QStringLiteral("\\")) << r;
    Decode({0x11, 0xFF, 0xFF, 0xFF, 0xFE});
    EXPECT_EQ(rows.cells[0][ISignalMonitorRows::Data], QStringLiteral("Door Open,  "));
    EXPECT_EQ(rows.cells[2][ISignalMonitorRows::Data], QStringLiteral("-2"));
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(rows.cells[r][ISignalMonitorRows::LivingSign], QStringLiteral("/")) << r;
    Decode({0x11, 0xFF, 0xFF, 0xFF, 0xFE});
    EXPECT_EQ(rows.cells[0][ISignalMonitorRows::LivingSign], QStringLiteral("\\"));
    FreeSignalDatabaseCaches();
    TheApp().m_astrBitMappedParamIds.clear();
}

// A state-encoded database signal whose list has no interpretation (a DBC counter without a value table) shows
// its raw value in its Data cell; one whose list lacks only the value shows a blank.
TEST_F(WriterTest, AStateEncodedSignalWithoutInterpretationsShowsItsRawValue)
{
    TheApp().m_anDbByteOrder[0] = 2; // Intel: the low four bits of byte 0
    Define(0, 0, 4);
    g_apSignalDefHead[0]->nDataType = 6;
    g_apSignalDefHead[0]->nInterpListId = 5;
    using testing_support::SetCacheList;
    SetCacheList(g_apInterpretationHead, g_apInterpretationCursor, 0,
                 {InterpretationNode{6, 9, QStringLiteral("Nine")}});
    rows.AddRow(QStringLiteral("Speed<>Frame1"), QStringLiteral("CH#A"), QStringLiteral("5:6"));
    Decode({0x09});
    EXPECT_EQ(rows.cells[0][ISignalMonitorRows::Data], QStringLiteral("9"));
    EXPECT_EQ(rows.cells[0][ISignalMonitorRows::Valid], QStringLiteral("1"));
    Decode({0x0C});
    EXPECT_EQ(rows.cells[0][ISignalMonitorRows::Data], QStringLiteral("12"));
    // Its own list with another value: the value it does not name is a blank.
    SetCacheList(g_apInterpretationHead, g_apInterpretationCursor, 0,
                 {InterpretationNode{5, 9, QStringLiteral("Nine")}});
    Decode({0x09});
    EXPECT_EQ(rows.cells[0][ISignalMonitorRows::Data], QStringLiteral("Nine"));
    Decode({0x0C});
    EXPECT_EQ(rows.cells[0][ISignalMonitorRows::Data], QStringLiteral(" "));
    EXPECT_EQ(rows.cells[0][ISignalMonitorRows::Valid], QStringLiteral("0"));
    FreeSignalDatabaseCaches();
}

// Transmit from the table: the frame of a row by protocol and card, the channel checks, the associated frame
// and the delayed row.
#include "TransmitTestSupport.h"

#include "RecordingDevice.h"

#include "app/TavorlinApp.h"
#include "app/StringListNode.h"
#include "device/VXKorvane.h"
#include "mainframe/MainFrameState.h"
#include "app/MonitoringFlags.h"
#include "transmit/TftFile.h"
#include "transmit/TftTransmit.h"
#include "transmit/ui/TransmitView.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

using namespace transmit_test;

namespace {

using testing_support::RecordingDevice;

class TftTransmitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUpChannelsAndAssociations();
        m_saved = g_pVXDevice;
        g_pVXDevice = &m_device;
        g_bOffline = 0;
        g_bMonitoringStarted = 1;
        TheApp().m_nChannelMask = 0b1011; // channels 1, 2 and 4
        uint8_t *cards = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType;
        cards[0] = 0x22;
        cards[1] = 0x21;
        cards[2] = 0x21;
        cards[3] = 0xB2;
        cards[4] = 0x31;
        TheApp().m_astrCardTypeName[0] = QStringLiteral("VX-CAN-SJA1000");
    }
    void TearDown() override
    {
        g_pVXDevice = m_saved;
        g_bMonitoringStarted = 0;
        Release();
    }
    void Send(const tft::RowTexts &row) { tft::TransmitRow(row, m_timers); }

    RecordingDevice m_device;
    CVXDevice *m_saved = nullptr;
    platform::TimerHost m_timers;
};

using Sent = RecordingDevice::Sent;

} // namespace

TEST_F(TftTransmitTest, FrameOfARowByProtocolAndCard)
{
    struct Case {
        tft::RowTexts row;
        const char *card; // card type name of the row's channel; null keeps the fixture's
        Sent expected;
    };
    const Case cases[] = {
        {Row({"1", "7FF", "", "CAN - STD", "", "01 02 03", "CH#B", "", "One Shot", "0", "64", "3", "0", "0"}), nullptr,
         {2, 0x7FF, 3, 64, QByteArray("\x01\x02\x03", 3)}},
        {Row({"1", "1ABCDEF0", "", "CAN - EXT", "", "", "CH#A", "", "One Shot", "0", "1", "12", "0", "0"}), nullptr,
         {1, 0x1ABCDEF0, 8, 1, QByteArray(8, '\0')}},
        // The last of the eight-byte cards cuts too; a card not among them sends every byte it is given.
        {Row({"1", "1ABCDEF1", "", "CAN - EXT", "", "", "CH#A", "", "One Shot", "0", "1", "10", "0", "0"}),
         "Fault Tolerant CAN", {1, 0x1ABCDEF1, 8, 1, QByteArray(8, '\0')}},
        {Row({"1", "18FEF100", "", "J1939", "", "01 02 03 04 05 06 07 08 09 0A 0B 0C", "CH#B", "", "One Shot", "0",
              "1", "12", "0", "0"}),
         "VX-CAN-HS", {2, 0x18FEF100, 12, 1, QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C", 12)}},
        {Row({"1", "12", "", "LIN_2x", "", "AA", "CH#D", "", "One Shot", "0", "0", "1", "0", "0"}), nullptr,
         {4, 0x12, 0, 0, QByteArray()}},
        {Row({"1", "3C", "", "LIN_1x", "", "0A 0B", "CH#D", "", "One Shot", "0", "256", "2", "0", "0"}), nullptr,
         {4, 0x3C, 2, 0x10000, QByteArray("\x0A\x0B", 2)}},
        {Row({"1", "12", "", "LIN_2x", "", "AA", "CH#D", "", "One Shot", "0", "512", "1", "0", "0"}), nullptr,
         {4, 0x12, 1, 0x20000, QByteArray("\xAA", 1)}},
        // J1850: the row's flag plays no part; only the PWM form cuts eight bytes to seven.
        {Row({"1", "2A", "", "J1850 - 1H (VPWM)", "", "05 06", "CH#E", "", "One Shot", "0", "1", "2", "0", "0"}),
         nullptr, {5, 0x2A, 2, 0, QByteArray("\x05\x06", 2)}},
        {Row({"1", "112233", "", "J1850 - 3H (VPWM)", "", "C1 C2 C3 C4 C5 C6 C7 C8", "CH#E", "", "One Shot", "0", "0",
              "8", "0", "0"}),
         nullptr, {5, 0x332211, 8, 1, QByteArray("\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8", 8)}},
    };
    TheApp().m_nChannelMask |= 1u << 4;
    for (const Case &c : cases) {
        m_device.sent.clear();
        const int channel = tft::ChannelNumberOfName(c.row[tft::kColChannel]);
        const QString kept = TheApp().m_astrCardTypeName[channel - 1];
        if (c.card != nullptr)
            TheApp().m_astrCardTypeName[channel - 1] = QString::fromLatin1(c.card);
        Send(c.row);
        TheApp().m_astrCardTypeName[channel - 1] = kept;
        ASSERT_EQ(m_device.sent.size(), 1u) << c.row[tft::kColFrameId].toStdString();
        EXPECT_TRUE(m_device.sent[0] == c.expected) << c.row[tft::kColFrameId].toStdString();
    }
}

TEST_F(TftTransmitTest, ThreeByteHeaderGoesInWireOrderAndPwmKeepsSevenBytes)
{
    TheApp().m_nChannelMask |= 1u << 4;
    Send(Row({"1", "A1B2C3", "", "J1850 - 3H (PWM)", "", "01 02 03 04 05 06 07 08", "CH#E", "", "One Shot", "0", "0",
              "8", "0", "0"}));
    ASSERT_EQ(m_device.sent.size(), 1u);
    EXPECT_EQ(m_device.sent[0].id, 0x00C3B2A1u);
    EXPECT_EQ(m_device.sent[0].length, 7u);
    EXPECT_EQ(m_device.sent[0].flags, 1u);
}

TEST_F(TftTransmitTest, AllActiveGoesToEveryEnabledChannelInOrder)
{
    Send(Row({"1", "100", "", "CAN - STD", "", "11", "All Active", "", "One Shot", "0", "0", "1", "0", "0"}));
    std::vector<uint32_t> channels;
    for (const Sent &s : m_device.sent)
        channels.push_back(s.channel);
    EXPECT_EQ(channels, (std::vector<uint32_t>{1, 2, 4}));
}

TEST_F(TftTransmitTest, RefusalsSendNothing)
{
    Send(Row({"1", "100", "", "CAN - STD", "", "11", "CH#C", "", "One Shot", "0", "0", "1", "0", "0"}));
    EXPECT_EQ(testing_support::Messages().LastText(), QStringLiteral("CH#C-channel is not initialized"));
    Send(Row({"1", "100", "", "CAN - STD", "", "11", "CH#D", "", "One Shot", "0", "0", "1", "0", "0"})); // LIN card
    Send(Row({"1", "10G", "", "CAN - STD", "", "11", "CH#B", "", "One Shot", "0", "0", "1", "0", "0"}));
    g_bMonitoringStarted = 0;
    Send(Row({"1", "100", "", "CAN - STD", "", "11", "CH#B", "", "One Shot", "0", "0", "1", "0", "0"}));
    EXPECT_TRUE(m_device.sent.empty());
    TheApp().m_nChannelMask = 0;
    testing_support::Messages().Clear();
    Send(Row({"1", "100", "", "CAN - STD", "", "11", "All Active", "", "One Shot", "0", "0", "1", "0", "0"}));
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{64917});
}

TEST_F(TftTransmitTest, AssociatedFrameFirstThenTheRowAfterItsDelay)
{
    AssocFrameNode *e = AssocEntry(2, QStringLiteral("CAN - STD"));
    e->m_nChannel = 2;
    e->m_strFrameId = QStringLiteral(" 1AB ");
    e->m_strData = QStringLiteral("FF");
    e->m_nDataCount = 1;
    e->m_nDelayMs = 500;
    const tft::RowTexts row =
        Row({"3", "7AB", "", "CAN - STD", "", "01", "CH#B", "", "One Shot", "0", "0", "1", "0", "1"});
    tft::RebuildList({row});
    Send(row);
    ASSERT_EQ(m_device.sent.size(), 1u);
    EXPECT_TRUE((m_device.sent[0] == Sent{2, 0x1AB, 1, 0, QByteArray("\xFF", 1)}));
    EXPECT_TRUE(m_timers.IsTimerActive(9600));
    Send(row);
    EXPECT_TRUE(m_timers.IsTimerActive(9601));

    m_device.sent.clear();
    m_timers.Fire(9600);
    ASSERT_EQ(m_device.sent.size(), 1u);
    EXPECT_TRUE((m_device.sent[0] == Sent{2, 0x7AB, 1, 0, QByteArray("\x01", 1)}));
    EXPECT_FALSE(m_timers.IsTimerActive(9600)); // once only
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead->strFrameId, QStringLiteral("7ab"));

    // A row rebuilt away before its delay passed is not sent.
    tft::RebuildList({row});
    m_device.sent.clear();
    m_timers.Fire(9601);
    EXPECT_TRUE(m_device.sent.empty());
}

TEST_F(TftTransmitTest, AssociateWithoutAConfiguredFrameSendsTheRowAtOnce)
{
    const tft::RowTexts row =
        Row({"1", "7AB", "", "CAN - STD", "", "01", "CH#B", "", "One Shot", "0", "0", "1", "0", "1"});
    tft::RebuildList({row});
    Send(row);
    ASSERT_EQ(m_device.sent.size(), 1u);
    EXPECT_EQ(m_device.sent[0].id, 0x7ABu);
    EXPECT_FALSE(m_timers.IsTimerActive(9600));
}

TEST_F(TftTransmitTest, DelaySlotsWrapAfterFourHundredAndMonitoringStartResetsThem)
{
    AssocFrameNode *e = AssocEntry(2, QStringLiteral("CAN - STD"));
    e->m_nChannel = 2;
    e->m_strFrameId = QStringLiteral("1");
    e->m_nDelayMs = 10;
    const tft::RowTexts row = Row({"1", "2", "", "CAN - STD", "", "", "CH#B", "", "One Shot", "0", "0", "0", "0", "1"});
    tft::RebuildList({row});
    for (int i = 0; i < 400; ++i)
        Send(row);
    EXPECT_EQ(tft::NextDelaySlot(), 400);
    Send(row);
    EXPECT_EQ(tft::NextDelaySlot(), 1);
    NotifyTransmitTableMonitoringStarted();
    EXPECT_EQ(tft::NextDelaySlot(), 0);
    EXPECT_EQ(tft::DelayedRowSerial(0), 0u);
}

TEST_F(TftTransmitTest, XKeyInTheView)
{
    CTransmitView view;
    view.SetViewRows({Row({"1", "7FF", "", "CAN - STD", "", "01", "CH#B", "", "One Shot", "0", "0", "1", "0", "0"})});
    QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(view.List(), &x);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{64918}); // nothing selected
    view.List()->selectionModel()->select(view.Model()->index(0, 1),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCoreApplication::sendEvent(view.List(), &x);
    EXPECT_EQ(m_device.sent.size(), 1u);
    EXPECT_EQ(view.m_bTransmitByKey, 0u);

    g_bOffline = 1;
    testing_support::Messages().Clear();
    QCoreApplication::sendEvent(view.List(), &x);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(view.List(), &del);
    g_bOffline = 0;
    QCoreApplication::sendEvent(view.List(), &del);
    EXPECT_EQ(testing_support::Messages().Ids(), (QList<unsigned>{64919, 63752}));
    EXPECT_EQ(m_device.sent.size(), 1u);
}

namespace {

// The Information lines written so far.
QStringList InfoLines()
{
    QStringList out;
    for (const StringListNode *n = TheApp().m_pInfoLineHead; n; n = n->pNext)
        if (!n->strText.isEmpty())
            out << n->strText;
    return out;
}

// A device that takes every frame and answers with a status.
class RefusingDevice : public RecordingDevice {
public:
    uint32_t TransmitMessage(uint32_t channel, uint32_t id, uint8_t *data, uint32_t length, uint32_t flags) override
    {
        RecordingDevice::TransmitMessage(channel, id, data, length, flags);
        return VX_NOT_CONNECTED;
    }
};

const tft::RowTexts kAssociatedRow =
    Row({"1", "2", "", "CAN - STD", "", "", "CH#B", "", "One Shot", "0", "0", "0", "0", "1"});

} // namespace

TEST_F(TftTransmitTest, AnAllActiveRowMarkedAssociateGoesAtOnceOnEveryEnabledChannel)
{
    for (int c = 1; c <= 12; ++c)
        AssocFrameList::Store(c, "CAN - STD", "FF", 1, "1AB", "Lead", 50);
    const tft::RowTexts row =
        Row({"1", "100", "", "CAN - STD", "", "11", "All Active", "", "One Shot", "0", "0", "1", "0", "1"});
    tft::RebuildList({row});
    Send(row);
    std::vector<uint32_t> channels;
    for (const Sent &s : m_device.sent) {
        channels.push_back(s.channel);
        EXPECT_EQ(s.id, 0x100u);
    }
    EXPECT_EQ(channels, (std::vector<uint32_t>{1, 2, 4}));
    EXPECT_TRUE(m_timers.ActiveTimers().isEmpty());
}

TEST_F(TftTransmitTest, FourHundredAndOnePendingDelaysAreAllSent)
{
    AssocFrameList::Store(2, "CAN - STD", "", 0, "1", "Lead", 10);
    tft::RebuildList({kAssociatedRow});
    for (int i = 0; i < 401; ++i)
        Send(kAssociatedRow);
    EXPECT_EQ(m_device.sent.size(), 401u); // the associated frames
    EXPECT_EQ(tft::NextDelaySlot(), 1);
    const QList<unsigned> pending = m_timers.ActiveTimers();
    ASSERT_EQ(pending.size(), 401);
    m_device.sent.clear();
    for (unsigned id : pending)
        m_timers.Fire(id);
    ASSERT_EQ(m_device.sent.size(), 401u);
    for (const Sent &s : m_device.sent)
        EXPECT_EQ(s.id, 0x2u);
    EXPECT_TRUE(m_timers.ActiveTimers().isEmpty());
}

TEST_F(TftTransmitTest, ADelayPendingAtMonitoringStartSendsNothing)
{
    AssocFrameList::Store(2, "CAN - STD", "", 0, "1", "Lead", 10);
    tft::RebuildList({kAssociatedRow});
    Send(kAssociatedRow);
    NotifyTransmitTableMonitoringStarted();
    m_device.sent.clear();
    m_timers.Fire(9600);
    EXPECT_TRUE(m_device.sent.empty());
}

TEST_F(TftTransmitTest, ARefusedSendWritesAnInformationLine)
{
    RefusingDevice refusing;
    g_pVXDevice = &refusing;
    Send(Row({"1", "7FF", "", "CAN - STD", "", "01", "CH#B", "", "One Shot", "0", "0", "1", "0", "0"}));
    ASSERT_EQ(refusing.sent.size(), 1u);
    ASSERT_FALSE(InfoLines().isEmpty());
    EXPECT_EQ(InfoLines().back(),
              QStringLiteral("Transmit on CH#B failed: the device answered status %1.").arg(VX_NOT_CONNECTED));
    // The associated frame is sent, and its refusal reported, also while monitoring is stopped.
    AssocFrameList::Store(2, "CAN - STD", "", 0, "1", "Lead", 10);
    tft::RebuildList({kAssociatedRow});
    g_bMonitoringStarted = 0;
    const qsizetype lines = InfoLines().size();
    Send(kAssociatedRow);
    EXPECT_EQ(refusing.sent.size(), 2u);
    EXPECT_EQ(InfoLines().size(), lines + 1);
    g_pVXDevice = &m_device;
}

TEST_F(TftTransmitTest, TheSlotIdIsTakenAgainOnceItsDelayHasPassed)
{
    AssocFrameList::Store(2, "CAN - STD", "", 0, "1", "Lead", 10);
    tft::RebuildList({kAssociatedRow});
    for (int i = 0; i < 400; ++i)
        Send(kAssociatedRow);
    m_timers.Fire(9600);
    Send(kAssociatedRow); // the 401st delay: slot 0, whose delay has passed
    EXPECT_TRUE(m_timers.IsTimerActive(9600));
    EXPECT_EQ(m_timers.ActiveTimers().size(), 400);
    for (unsigned id : m_timers.ActiveTimers())
        EXPECT_LT(id, tft::TIMER_TFT_OWN_DELAY_FIRST);
}

// The associated path by protocol, card and Associate value: what goes out at once, the delay it waits, and what
// follows when the delay has passed.
TEST_F(TftTransmitTest, AssociatedPathByProtocolCardAndValue)
{
    struct Case {
        const char *name;
        tft::RowTexts row;
        int entryChannel; // the associated frame stored for the row's protocol on this channel (0: none)
        const char *entryId, *entryData;
        int entryCount, entryDelay;
        std::vector<Sent> atOnce;
        int delayMs; // -1: no delay started
        std::vector<Sent> afterDelay;
        bool cleared = false; // the entry's channel number then 0, as a table file without associations leaves it
    };
    const Case cases[] = {
        {"J1939 entry goes with the extended flag",
         Row({"6", "18FEF1A5", "", "J1939", "", "0A 0B 0C", "CH#A", "", "One Shot", "0", "1", "3", "0", "1"}), 1,
         "18EA00F9", "DD EE", 2, 750,
         {{1, 0x18EA00F9, 2, 1, QByteArray("\xDD\xEE", 2)}},
         750,
         {{1, 0x18FEF1A5, 3, 1, QByteArray("\x0A\x0B\x0C", 3)}}},
        {"an Associate value other than 1 sends the row at once",
         Row({"4", "7AB", "", "CAN - STD", "", "01", "CH#B", "", "One Shot", "0", "0", "1", "0", "2"}), 2, "1AB", "FF",
         1, 500,
         {{2, 0x7AB, 1, 0, QByteArray("\x01", 1)}},
         -1,
         {}},
        {"CAN extended entry goes with the extended flag",
         Row({"2", "1ABCDEF", "", "CAN - EXT", "", "04 05", "CH#A", "", "One Shot", "0", "1", "2", "0", "1"}), 1,
         "10203", "0E", 1, 25,
         {{1, 0x10203, 1, 1, QByteArray("\x0E", 1)}},
         25,
         {{1, 0x1ABCDEF, 2, 1, QByteArray("\x04\x05", 2)}}},
        {"an entry of no data bytes goes out empty",
         Row({"3", "7AD", "", "CAN - STD", "", "03", "CH#B", "", "One Shot", "0", "0", "1", "0", "1"}), 2, "1AC", "",
         0, 15,
         {{2, 0x1AC, 0, 0, QByteArray()}},
         15,
         {{2, 0x7AD, 1, 0, QByteArray("\x03", 1)}}},
        {"a channel whose card does not carry the protocol sends nothing",
         Row({"5", "D1D2D3", "", "J1850 - 3H (PWM)", "", "01", "CH#B", "", "One Shot", "0", "0", "1", "0", "1"}), 2,
         "A1B2C3", "11", 1, 40, {}, -1, {}},
        {"J1850 PWM: both headers in wire order, the delayed row with its own flag and seven bytes",
         Row({"7", "D1D2D3", "", "J1850 - 3H (PWM)", "", "E1 E2 E3 E4 E5 E6 E7 E8", "CH#E", "", "One Shot", "0", "0",
              "8", "0", "1"}),
         5, "A1B2C3", "31 32 33", 3, 20,
         {{5, 0xC3B2A1, 3, 1, QByteArray("\x31\x32\x33", 3)}},
         20,
         {{5, 0xD3D2D1, 7, 0, QByteArray("\xE1\xE2\xE3\xE4\xE5\xE6\xE7", 7)}}},
        {"an entry no longer configured for the channel is no associated frame",
         Row({"9", "7AC", "", "CAN - STD", "", "02", "CH#B", "", "One Shot", "0", "0", "1", "0", "1"}), 2, "1AB", "FF",
         1, 60,
         {{2, 0x7AC, 1, 0, QByteArray("\x02", 1)}},
         -1,
         {},
         true},
        {"LIN slave row: the entry without flags, the delayed row with the slave role",
         Row({"8", "21", "", "LIN_2x", "", "AB CD", "CH#D", "", "One Shot", "0", "512", "2", "0", "1"}), 4, "22", "9A",
         1, 30,
         {{4, 0x22, 1, 0, QByteArray("\x9A", 1)}},
         30,
         {{4, 0x21, 2, 0x20000, QByteArray("\xAB\xCD", 2)}}},
    };
    TheApp().m_nChannelMask |= 1u << 4;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AssocFrameList::BuildAll();
        if (c.entryChannel != 0)
            AssocFrameList::Store(c.entryChannel, c.row[tft::kColProtocol], QString::fromLatin1(c.entryData),
                                  c.entryCount, QString::fromLatin1(c.entryId), QStringLiteral("Lead"), c.entryDelay);
        if (c.cleared)
            tft::ClearAssociationChannels(12);
        tft::ResetDelayTable();
        m_timers.KillAllTimers();
        tft::RebuildList({c.row});
        m_device.sent.clear();
        Send(c.row);
        EXPECT_EQ(m_device.sent, c.atOnce);
        EXPECT_EQ(m_timers.TimerInterval(9600), c.delayMs);
        EXPECT_EQ(m_timers.ActiveTimers().size(), c.delayMs < 0 ? 0 : 1);
        m_device.sent.clear();
        if (c.delayMs >= 0)
            m_timers.Fire(9600);
        EXPECT_EQ(m_device.sent, c.afterDelay);
    }
}

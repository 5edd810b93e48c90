// Hot-key transmission of transmit table rows, the data bytes and identifiers of a row, and the delay slots.
#include "MainFrameTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "database/StringListNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "platform/TimerHost.h"
#include "transmit/AssocFrameList.h"
#include "transmit/TftFrameNode.h"

#include "TestMain.h"

namespace {

class HotKeyTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        g_bMonitoringStarted = 1;
        auto &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
        hw.abCardType[0] = 0x21; // CAN
        hw.abCardType[1] = 0x31; // J1850
        hw.abCardType[2] = 0x21;
        hw.abCardType[3] = 0xB1; // LIN
        TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
        ts.pTftHead = ts.pTftCurrent = new TftFrameNode;
    }
    void TearDown() override
    {
        TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
        FreeTftFrameList(ts.pTftHead);
        ts.pTftHead = ts.pTftCurrent = nullptr;
        for (AssocFrameList *&h : ts.apAssocFrameHead) {
            FreeAssocFrameList(h);
            h = nullptr;
        }
        MainFrameTest::TearDown();
    }
    // Appends a row to the list (before its spare node) and returns it.
    TftFrameNode *Row(const char *id, const char *protocol, const char *data, int channel, int count,
                      const char *type = "One Shot", int interval = 0, int flag = 0)
    {
        TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
        TftFrameNode *row = ts.pTftCurrent;
        row->strFrameId = QString::fromLatin1(id);
        row->strProtocol = QString::fromLatin1(protocol);
        row->strData = QString::fromLatin1(data);
        row->nChannel = channel;
        row->nDataCount = count;
        row->strType = QString::fromLatin1(type);
        row->nInterval = interval;
        row->nFlag = flag;
        row->pNext = new TftFrameNode;
        ts.pTftCurrent = row->pNext;
        return row;
    }
};

QByteArray Bytes(const uint8_t *buf, int n)
{
    return QByteArray(reinterpret_cast<const char *>(buf), n);
}

TEST_F(HotKeyTest, DataBytesOfADataText)
{
    struct Case {
        const char *text;
        QByteArray bytes;
    } cases[] = {
        {"11 22 33", QByteArray::fromHex("112233")},
        {"112233", QByteArray::fromHex("112233")},
        {"1122334", QByteArray::fromHex("112233")},
        {"  AB  ", QByteArray::fromHex("ab")},
    };
    for (const Case &c : cases) {
        uint8_t *buf = CMainFrame::BuildHotKeyFrameData(QString::fromLatin1(c.text));
        EXPECT_EQ(Bytes(buf, int(c.bytes.size())), c.bytes) << c.text;
        EXPECT_EQ(buf[c.bytes.size()], 0) << c.text;
        delete[] buf;
    }
    uint8_t *empty = CMainFrame::BuildHotKeyFrameData(QString());
    EXPECT_EQ(empty[0], 0);
    EXPECT_EQ(empty[99], 0x20);
    delete[] empty;
}

TEST_F(HotKeyTest, DataBufferHoldsAtMostSeventyTwoBytes)
{
    // 200 pairs would be 200 bytes: only 72 are taken and the 100-byte buffer is not overrun (ASan checks).
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("FF ");
    uint8_t *buf = CMainFrame::BuildHotKeyFrameData(text);
    EXPECT_EQ(buf[71], 0xFF);
    EXPECT_EQ(buf[72], 0);
    EXPECT_EQ(buf[99], 0);
    delete[] buf;
}

TEST_F(HotKeyTest, IdentifierTextMustBeHexadecimal)
{
    uint32_t v = 0;
    EXPECT_TRUE(CMainFrame::ParseIdentifierText(QStringLiteral(" 7DF "), &v));
    EXPECT_EQ(v, 0x7DFu);
    EXPECT_TRUE(CMainFrame::ParseIdentifierText(QStringLiteral("18DAF110"), &v));
    EXPECT_EQ(v, 0x18DAF110u);
    for (const char *bad : {"7G0", "12 34", "", "x1", "123456789"})
        EXPECT_FALSE(CMainFrame::ParseIdentifierText(QString::fromLatin1(bad), &v)) << bad;
    // A row with such an identifier is not sent at all.
    frame->SendOneShotHotKeyFrames(Row("7G0", "CAN - STD", "01", 1, 1));
    EXPECT_TRUE(device->sent.empty());
}

TEST_F(HotKeyTest, OneShotOnChannelZeroGoesToEveryEnabledChannel)
{
    TheApp().m_nChannelMask = 0x005;
    TftFrameNode *row = Row("100", "CAN - STD", "01 02", 0, 2);
    frame->SendOneShotHotKeyFrames(row);
    ASSERT_EQ(device->sent.size(), 2u);
    EXPECT_EQ(device->sent[0].channel, 1u);
    EXPECT_EQ(device->sent[1].channel, 3u);
    EXPECT_EQ(device->sent[0].data, QByteArray::fromHex("0102"));
    // Periodic and associated sending never start a row of channel 0.
    frame->SendPeriodicHotKeyFrames(row);
    frame->SendHotKeyFrames(row);
    EXPECT_EQ(device->sent.size(), 2u);
    EXPECT_TRUE(device->created.empty());
    // While monitoring is stopped nothing goes out.
    g_bMonitoringStarted = 0;
    frame->SendOneShotHotKeyFrames(row);
    EXPECT_EQ(device->sent.size(), 2u);
}

TEST_F(HotKeyTest, ProtocolRules)
{
    frame->SendOneShotHotKeyFrames(Row("6af110", "J1850 - 3H (PWM)", "01 02 03 04 05 06 07 08", 2, 8));
    ASSERT_EQ(device->sent.size(), 1u);
    EXPECT_EQ(device->sent[0].id, 0x10F16Au);
    EXPECT_EQ(device->sent[0].length, 7u);
    frame->SendOneShotHotKeyFrames(Row("21", "LIN_2x", "01", 4, 1, "One Shot", 0, 0x200));
    EXPECT_EQ(device->sent.back().flags, 0x20000u);
    // A card that does not fit the protocol sends nothing.
    frame->SendOneShotHotKeyFrames(Row("100", "CAN - STD", "01", 2, 1));
    EXPECT_EQ(device->sent.size(), 2u);
    // Periodic: the LIN flag and the critical bit below 40 ms.
    g_bSchedulerCriticalTft = 1;
    frame->SendPeriodicHotKeyFrames(Row("21", "LIN_2x", "01", 4, 1, "Periodic", 20, 0x200));
    ASSERT_EQ(device->created.size(), 1u);
    EXPECT_EQ(device->created[0].nFlags, 0x20002u);
}

TEST_F(HotKeyTest, PeriodicToggleAndTheSchedulerLimit)
{
    TftFrameNode *row = Row("100", "CAN - STD", "01", 1, 1, "Periodic", 100);
    frame->SendPeriodicHotKeyFrames(row);
    EXPECT_EQ(row->bPeriodicRunning, 1);
    EXPECT_EQ(TheAppFrame().m_nRunningHotKeySchedulers, 1);
    EXPECT_EQ(device->begun.size(), 1u);
    frame->SendPeriodicHotKeyFrames(row);
    EXPECT_EQ(row->bPeriodicRunning, 0);
    EXPECT_EQ(row->nSchedulerId, -1);
    EXPECT_EQ(device->destroyed.size(), 1u);
    EXPECT_EQ(TheAppFrame().m_nRunningHotKeySchedulers, 0);

    frame->m_nMaxSchedulers = 0;
    frame->SendPeriodicHotKeyFrames(row);
    EXPECT_EQ(row->bPeriodicRunning, 0);
    const StringListNode *last = TheApp().m_pInfoLineTail;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->strText, QStringLiteral("Unable to start periodic transmission using hotkey, Currently there "
                                            "are no periodic frames are getting transmitted"));
}

TEST_F(HotKeyTest, AssociatedFrameFirstThenTheRowAfterItsDelay)
{
    TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    ts.apAssocFrameHead[0] = BuildAssocFrameSkeleton(1);
    AssocFrameList *entry = ts.apAssocFrameHead[0]->pNext; // "CAN - STD"
    entry->strFrameId = QStringLiteral("7E0");
    entry->strData = QStringLiteral("AA BB");
    entry->nDataCount = 2;
    entry->nTimeDelay = 25;
    TftFrameNode *row = Row("100", "CAN - STD", "01", 1, 1);
    row->bAssociate = 1;
    frame->SendHotKeyFrames(row);
    ASSERT_EQ(device->sent.size(), 1u);
    EXPECT_EQ(device->sent[0].id, 0x7E0u);
    EXPECT_TRUE(platform::TimerHost::Main().IsTimerActive(6600));
    EXPECT_EQ(g_nHotKeySlot, 1u);
    platform::TimerHost::Main().Fire(6600);
    ASSERT_EQ(device->sent.size(), 2u);
    EXPECT_EQ(device->sent[1].id, 0x100u);
    EXPECT_FALSE(platform::TimerHost::Main().IsTimerActive(6600));
    // A delay timer marks no trigger of the run.
    EXPECT_EQ(g_bTriggerOccurred, 0u);
}

TEST_F(HotKeyTest, DelayTimerOfARowNoLongerInTheListSendsNothing)
{
    g_nHotKeySlot = 399;
    g_anHotKeySlotRow[399] = 123456; // a row that is not in the list
    platform::TimerHost::Main().Fire(6999);
    platform::TimerHost::Main().Fire(7000);
    EXPECT_TRUE(device->sent.empty());
}

TEST_F(HotKeyTest, SixteenRowsPerHotKey)
{
    for (int i = 0; i < 16; ++i)
        Row("100", "CAN - STD", "01", 1, 1)->strHotKey = QStringLiteral("F5");
    EXPECT_TRUE(frame->CanAssignHotKey(QStringLiteral("F5")));
    Row("100", "CAN - STD", "01", 1, 1)->strHotKey = QStringLiteral("F5");
    EXPECT_FALSE(frame->CanAssignHotKey(QStringLiteral("F5")));
}

} // namespace

// An engineering-value trigger made in the dialog from a database signal, against the device simulator: it fires
// on the frame whose signal has the value and on no other.
#include "DispatchTestSupport.h"
#include "TrigEnggValSupport.h"

#include "device/FrameStoreNode.h"
#include "framework/FrameRecord.h"
#include "framework/ui/controls/FloatEdit.h"

#include <QTemporaryDir>

using namespace device_test;

namespace {

// Puts a signal database on channel 1 on top of the link from DispatchTest, so the dialog can make
// the trigger and simulator frames can then run against the stored record.
class TrigEnggValEndToEnd : public DispatchTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetUpLink(); // logical channel 1 on device channel 2
        CTavorlinApp &app = TheApp();
        for (int c = 0; c < 12; ++c) {
            g_astrChannelNames[c] = QStringLiteral("CH%1").arg(c + 1, 2, 10, QLatin1Char('0'));
            app.m_astrCardTypeName[c] = QStringLiteral("VX-CAN-SJA1000");
        }
        app.m_nChannelMask = 0x1;
        const QString path = m_dir.filePath(QStringLiteral("signals.db"));
        engval_test::BuildFixture(path);
        CDbMgr *db = CDbMgr::GetInstance();
        db->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(db->m_astrDsnNames[0], path);
        db->m_astrDbFileNames[0] = path;
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
        app.m_anDbByteOrder[0] = 2;
        ASSERT_EQ(dev->SetChannelFilterMode(2, 1), VX_OK); // the device passes channel 1's frames on
        WaitCommands(0x45, 1);
    }

    // Sends the frames and then a last one; once the last is stored the others were checked.
    void SendAndSettle(std::initializer_list<uint8_t> values)
    {
        for (uint8_t v : values)
            sim->sendFrame(2, 0x1A0, {v});
        // 0x7FF is not the trigger's identifier, so it can mark the end of a batch without firing
        // anything.
        sim->sendFrame(2, 0x7FF, {0});
        ++m_nMarkers;
        ASSERT_TRUE(PumpUntil(
            [&] {
                // Each poll counts again from index 0, and m_nMarkers is not reset between calls,
                // so the second call waits for two markers and the first call's marker alone
                // cannot satisfy it. An empty list gives a null node and a count of 0, and the
                // wait goes on.
                int markers = 0;
                CFrameStoreNode *node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
                for (uint32_t i = 0; node && i < node->m_BufferA.GetWriteIndex(); ++i)
                    markers += node->m_BufferA.RecordAt(i)->nIdentifier == 0x7FF ? 1 : 0;
                return markers == m_nMarkers;
            },
            "the last frame reaching the store"));
    }

    QTemporaryDir m_dir;
    int m_nMarkers = 0;
};

TEST_F(TrigEnggValEndToEnd, TheTriggerMadeFromTheDatabaseFiresOnItsValueOnly)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_aTriggers[0] = TriggerRecord();
    {
        CTrigEnggVal dlg;
        ASSERT_TRUE(dlg.OnInitDialog());
        // The cleared record does not ask for the database, so this click turns it on. The first
        // frame and signal come up selected, and nothing more has to be chosen.
        dlg.UseDatabaseBox()->click();
        ASSERT_EQ(dlg.FrameList()->currentText(), QStringLiteral("1A0 - ENG"));
        ASSERT_EQ(dlg.SignalList()->currentText(), QStringLiteral("SPD"));
        ASSERT_EQ(dlg.OperatorList()->currentText(), QStringLiteral("="));
        ASSERT_EQ(dlg.SingleValueEdit()->text(), QStringLiteral("74.000000")); // 0.5 x 128 + 10
        dlg.OnOK();
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
    }
    // A reference, not a copy: the checks below must see the live record's count change.
    const TriggerRecord &r = g->m_aTriggers[0];
    ASSERT_EQ(r.TriggerType, 1);
    g->m_TriggerSettings.nTriggerSequence = 2; // any trigger
    g->m_TriggerSettings.nConfiguredTriggerCount = 1;
    g->m_TriggerSettings.nTriggerState = 0;
    g->m_TriggerSettings.nPreTriggerVal = 50;
    g->m_TriggerSettings.nPostTriggerVal = 50;
    g->m_bTriggeredCapture = 1;

    // 127 and 129 are the raw neighbours of 128. They scale to 73.5 and 74.5, one step of 0.5 to
    // either side of the trigger's 74.0.
    SendAndSettle({127, 129});
    EXPECT_EQ(r.TriggerOccurred, 0u);
    EXPECT_FALSE(InfoLines().join(QLatin1Char('\n')).contains(QStringLiteral("EngVal Trigger 1")));
    SendAndSettle({128});
    // Exactly 1: the count also shows that the two earlier values added nothing.
    EXPECT_EQ(r.TriggerOccurred, 1u);
    EXPECT_TRUE(InfoLines().join(QLatin1Char('\n')).contains(QStringLiteral("EngVal Trigger 1")))
        << InfoLines().join(QLatin1Char('\n')).toStdString();
}

} // namespace

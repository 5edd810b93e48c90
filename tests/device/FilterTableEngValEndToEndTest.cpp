// An engineering-value filter added through the filter table and the engineering value dialog, against the
// simulator: the value passes, a neighbouring value is blocked, and the stored frames played back with filtering
// on pass the same way.
#include "DispatchTestSupport.h"

#include "../harness/TestMain.h"
#include "PumpUntil.h"
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "filters/ui/TrigEnggVal.h"
#include "device/FrameStoreNode.h"
#include "filters/RxFilterNode.h"
#include "filters/ui/RxFrmFltTable.h"
#include "framework/FrameRecord.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/FloatEdit.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "transmit/ui/EditListCtrl.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTimer>

using namespace device_test;

namespace {

// Setting the index from code does not make QComboBox emit activated, which Qt keeps for a user's
// choice, so the signal is sent by hand for handlers that listen to it. A missing text fails the
// test, but the ASSERT leaves only this helper: the caller carries on with the box unchanged.
void Choose(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
}

class FilterTableEngValEndToEnd : public DispatchTest {
protected:
    void SetUp() override
    {
        SetUpLink(); // logical channel l on device channel l + 2
        CTavorlinApp &app = TheApp();
        for (int c = 0; c < 12; ++c) {
            g_astrChannelNames[c] = QStringLiteral("CH#") + QChar(u'A' + c);
            app.m_astrCardTypeName[c] = QStringLiteral("VX-CAN-SJA1000");
        }
        app.m_nChannelMask = 0x41; // channels 1 and 7
        app.m_nFilterDataSaveStatus = 1;
        app.m_bEnableFiltering = 1;
        // The exchange belongs to the global manager, so values left by an earlier test would
        // otherwise still be there when the dialog opens.
        COzmGlobalsMgr::GetInstance()->m_EngValSignal = EngValFilterExchange();
        ASSERT_EQ(dev->SetChannelFilterMode(2, 1), VX_OK);
        ASSERT_EQ(dev->SetChannelFilterMode(8, 1), VX_OK);
        // Both mode commands should have reached the simulator before a test sends frames. The
        // wait ends after 3 s at the latest and its result is not checked here.
        WaitCommands(0x45, 2);
    }
    void TearDown() override
    {
        FreeRxFilterList();
        // The dialog is a local of the test and is gone by now, so the global pointer must not
        // outlive it.
        g_pFilterTableDlg = nullptr;
        DispatchTest::TearDown();
    }
};

} // namespace

TEST_F(FilterTableEngValEndToEnd, OnlyTheValueOfTheConditionIsStoredAndPlayedBack)
{
    {
        // The inner scope destroys the dialog before any frame is sent: what filters afterwards is
        // only what OnOK left in the program.
        CRxFrmFltTable dlg;
        ASSERT_FALSE(dlg.OnInitDialog());
        bool seen = false;
        QTimer timer;
        timer.setSingleShot(true);
        // The value dialog blocks in its own event loop, so the timer is armed first and fires
        // inside that loop to fill in the fields. If another window or none is active, seen stays
        // false and the test fails after the call.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto *d = qobject_cast<CTrigEnggVal *>(QApplication::activeModalWidget());
            if (d == nullptr)
                return;
            seen = true;
            d->FrameIdEdit()->setText(QStringLiteral("1A5"));
            d->AcronymEdit()->setText(QStringLiteral("SPD"));
            Choose(d->DataTypeList(), QStringLiteral("UNM"));
            Choose(d->DataFormatList(), QStringLiteral("Intel"));
            Choose(d->OperatorList(), QStringLiteral("="));
            d->ResolutionEdit()->setText(QStringLiteral("0.5"));
            d->OffsetEdit()->setText(QStringLiteral("0"));
            d->SigLowEdit()->setText(QStringLiteral("0"));
            d->SigHighEdit()->setText(QStringLiteral("127"));
            // Eight bits from bit 4 of byte 1 run over into byte 2, so the condition is tested on
            // a signal that crosses a byte boundary.
            d->StartByteEdit()->setText(QStringLiteral("1"));
            d->StartBitEdit()->setText(QStringLiteral("4"));
            d->LengthEdit()->setText(QStringLiteral("8"));
            d->SingleValueEdit()->setText(QStringLiteral("50"));
            d->OnOK();
        });
        timer.start(0);
        dlg.OnFilterOnEngValue();
        ASSERT_TRUE(seen);
        ASSERT_EQ(dlg.m_pRows->rowCount(), 1);
        // Without this the unmatched raw 101 would follow a passing default and be stored too.
        dlg.m_pBlock->setChecked(true); // channel 1 blocks what no row passes
        dlg.OnOK();
    }
    ASSERT_EQ(g_bSoftwareFilterOn, 1u);

    // Raw 100 (50 / 0.5) from bit 4 of byte 1 in Intel order; its neighbour raw 101 differs in one bit.
    auto frame = [](uint32_t raw) {
        std::vector<uint8_t> d(8, 0);
        // Raw 100 is 0x64 and gives bytes 0x40, 0x06; raw 101 is 0x65 and gives 0x50, 0x06.
        d[1] = uint8_t((raw & 0x0F) << 4);
        d[2] = uint8_t(raw >> 4);
        return d;
    };
    sim->sendFrame(2, 0x1A5, frame(100));
    sim->sendFrame(2, 0x1A5, frame(101));
    sim->sendFrame(8, 0x123, {3}); // the last one: the others have been decided once it is stored
    auto stored = [] {
        std::vector<const CFrameRecord *> out;
        CFrameStoreNode *node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
        for (uint32_t i = 0; node && i < node->m_BufferA.GetWriteIndex(); ++i)
            out.push_back(node->m_BufferA.RecordAt(i));
        return out;
    };
    ASSERT_TRUE(PumpUntil(
        [&] {
            for (const CFrameRecord *r : stored())
                if (r->nChannel == 7)
                    return true;
            return false;
        },
        "the channel 7 frame reaching the store"));
    std::vector<std::pair<uint32_t, uint8_t>> kept;
    for (const CFrameRecord *r : stored())
        kept.emplace_back(r->nIdentifier, r->abData[2]);
    // Byte 2 is 6 for both raw values, so it is the number of records that shows 101 was blocked.
    // The channel 7 frame carries one byte, and its byte 2 is expected to read 0.
    ASSERT_EQ(kept, (std::vector<std::pair<uint32_t, uint8_t>>{{0x1A5, 6}, {0x123, 0}}));

    // Playback with filtering on: the texts of the row decide alike.
    g_bStoreFilteredOnly = 1;
    // The filter is called directly, with the logical channel counted from 1, where sendFrame
    // takes device channel 2 for the same channel.
    auto plays = [](uint32_t id, const std::vector<uint8_t> &data, uint32_t channel) {
        const uint32_t length = uint32_t(data.size());
        return TheApp().PassesSoftwareFilter(&id, &length, data.data(), &channel);
    };
    EXPECT_EQ(plays(0x1A5, frame(100), 1), 1u);
    EXPECT_EQ(plays(0x1A5, frame(101), 1), 0u);
}

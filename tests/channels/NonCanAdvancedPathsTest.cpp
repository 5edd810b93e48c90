// The advanced configuration paths of the J1850, LIN and IO cards: what each writes before its dialog runs (kept
// after Cancel), what OK copies back, the working copies of the HBCC lists, a stored rate index outside the
// table, and the LIN rates as entered and as kept for the device.
#include "channels/ui/NonCanAdvancedPaths.h"
#include "app/TavorlinApp.h"
#include "channels/ChannelConfigState.h"
#include "channels/ui/IOAdvConfig.h"
#include "channels/ui/J1850AdvCfgDcx.h"
#include "channels/ui/J1850AdvCfgDlc.h"
#include "channels/ui/J1850AdvCfgHbcc.h"
#include "channels/ui/NonCanAdvancedRows.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "lin/ui/LinAdvCfg.h"
#include "lin/ui/LinNormalAdv.h"
#include "platform/MessageService.h"
#include "app/MonitoringFlags.h"

#include "TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the path of one card row at a time on a fixed channel and compares the stored settings
// before, during and after its dialog. A test fills the channel's slot in the global stores,
// installs a runner that works the dialog's controls and ends it with OK or Cancel, calls
// RunNonCanAdvancedPath and then reads the stores again. The stores outlive a test and a loop
// turn, so each test first sets the fields its result depends on, and some later steps build on
// values an earlier OK left.
constexpr uint32_t kCh = 4;

// Returns a reference to the shared store, so a value set through it is what the path reads, and a
// change made by the path shows at once, even inside a runner.
ChannelHwConfig &Hw()
{
    return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
}

// Tests install the runner through Answer when they expect one kind of dialog, or directly when
// several kinds may come or the result needs special handling.
class NonCanAdvancedPathsTest : public ::testing::Test {
protected:
    // The runners hold this or references to test locals, which are gone after the test.
    void TearDown() override { SetNonCanDialogRunner(nullptr); }

    // Answers the next dialog with answer(dialog): true leaves it with OK, false with Cancel.
    template <class Dialog>
    void Answer(std::function<bool(Dialog &)> answer)
    {
        // Restarted here, so m_runs counts the dialogs since the latest Answer and not those of
        // the whole test.
        m_runs = 0;
        // The answer is captured by value because the parameter ends with this call, while the
        // dialog runs later, inside the path.
        SetNonCanDialogRunner([this, answer](QDialog &d) {
            ++m_runs;
            auto *dlg = dynamic_cast<Dialog *>(&d);
            EXPECT_NE(dlg, nullptr) << "another dialog ran: " << d.metaObject()->className();
            // A dialog of another type fails the test and ends as Cancel, so the path still
            // returns and the answer never touches a wrong object.
            if (dlg == nullptr)
                return int(QDialog::Rejected);
            if (answer(*dlg))
                dlg->accept();
            else
                dlg->reject();
            // The dialog's own result is returned, not the answer's wish: if accept refuses to
            // close, the path does not see an OK.
            return dlg->result();
        });
    }
    int m_runs = 0;
};

TEST_F(NonCanAdvancedPathsTest, J1850RateOfTheStoredIndexIsWrittenBeforeTheDialogAndStaysAfterCancel)
{
    struct Case {
        const char *what;
        int row;
        uint32_t index;
        double rate;
    };
    const Case cases[] = {
        {"HBCC index 3", kRowHbcc, 3, 83.2}, {"HBCC index 1", kRowHbcc, 1, 20.8},    {"DLC index 1", kRowDlc, 1, 41.6},
        {"DCX index 1", kRowDcx, 1, 41.6},   {"VN-BDLC index 0", kRowBdlc, 0, 10.4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ChannelHwConfig &hw = Hw();
        // The three cards get the same index, so the row alone decides which rate array is
        // written.
        hw.abHbccBusRateIndex[kCh] = hw.abDlcBusRateIndex[kCh] = hw.abDcxBusRateIndex[kCh] = c.index;
        // The values 1.0 and 2.0 appear in no case, so a rate that was written can be told from
        // one left alone.
        hw.adHbccBusRate[kCh] = hw.adDlcBusRate[kCh] = hw.adDcxBusRate[kCh] = 1.0;
        hw.adBitRate[kCh] = 2.0;
        double seen = 0;
        // Reads the rate the dialog was given before anything is clicked. A dialog of none of the
        // three types leaves seen at 0, which matches no case.
        SetNonCanDialogRunner([&](QDialog &d) {
            if (auto *h = dynamic_cast<CJ1850AdvCfgHbcc *>(&d))
                seen = h->m_dBusRate;
            else if (auto *l = dynamic_cast<CJ1850AdvCfgDlc *>(&d))
                seen = l->m_dBusRate;
            else if (auto *x = dynamic_cast<CJ1850AdvCfgDcx *>(&d))
                seen = x->m_dBusRate;
            d.reject();
            return d.result();
        });
        ASSERT_TRUE(RunNonCanAdvancedPath(c.row, kCh, nullptr));
        EXPECT_DOUBLE_EQ(seen, c.rate) << "the dialog's rate";
        EXPECT_DOUBLE_EQ(hw.adBitRate[kCh], c.rate);
        // Both DLC and VN-BDLC fall to the last branch, as they share the DLC rate array.
        const double *own = c.row == kRowHbcc ? hw.adHbccBusRate : c.row == kRowDcx ? hw.adDcxBusRate : hw.adDlcBusRate;
        EXPECT_DOUBLE_EQ(own[kCh], c.rate);
        // The other cards' rates are not touched.
        for (const double *other : {hw.adHbccBusRate, hw.adDlcBusRate, hw.adDcxBusRate}) {
            // The arrays are told apart by address. For HBCC with index 3, its own slot holds 83.2
            // and the DLC and DCX slots must still hold 1.0.
            if (other != own) {
                EXPECT_DOUBLE_EQ(other[kCh], 1.0);
            }
        }
    }
}

// A stored index outside the table (as the start-up default of the DLC card is): the dialog opens on the rate the
// channel runs at; a rate outside the table too opens with no rate, and OK then refuses and stores nothing.
TEST_F(NonCanAdvancedPathsTest, StoredIndexOutsideTheTableOpensOnTheChannelsRateAndOkRefusesNone)
{
    struct Case {
        const char *what;
        int row;
        double channelRate;
        const char *radio; // the rate radio set on opening, null for none
        uint32_t indexAfterOk;
    };
    const Case cases[] = {
        {"DLC at 10.4", kRowDlc, 10.4, "10.4(Kbps)", 0},      {"DLC at 41.6", kRowDlc, 41.6, "41.6(Kbps)", 1},
        {"VN-BDLC at 10.4", kRowBdlc, 10.4, "10.4(Kbps)", 0}, {"DCX at 41.6", kRowDcx, 41.6, "41.6(Kbps)", 1},
        {"HBCC at 83.2", kRowHbcc, 83.2, "83.2(Kbps)", 3},    {"HBCC at 20.8", kRowHbcc, 20.8, "20.8(Kbps)", 1},
        {"DLC at 33.3", kRowDlc, 33.3, nullptr, 5},           {"DCX at 33.3", kRowDcx, 33.3, nullptr, 5},
        {"HBCC at 33.3", kRowHbcc, 33.3, nullptr, 5},
    };
    platform::ScriptedResponder messages;
    // The responder lives on this stack frame and collects the message texts. The checks below are
    // EXPECT and not ASSERT, so the reset at the end is reached even after a failure.
    platform::MessageService::SetResponder(&messages);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        messages.Clear();
        ChannelHwConfig &hw = Hw();
        // With index 5 stored, the dialog has to find its radio from the rate: DLC at 41.6 opens
        // with that radio set, and OK replaces the 5 by 1. At 33.3 no radio fits and the 5 stays.
        hw.abHbccBusRateIndex[kCh] = hw.abDlcBusRateIndex[kCh] = hw.abDcxBusRateIndex[kCh] = 5;
        hw.adHbccBusRate[kCh] = hw.adDlcBusRate[kCh] = hw.adDcxBusRate[kCh] = c.channelRate;
        hw.adBitRate[kCh] = c.channelRate;
        QStringList checked;
        bool stayedOpen = false;
        SetNonCanDialogRunner([&](QDialog &d) {
            for (QRadioButton *r : d.findChildren<QRadioButton *>())
                if (r->text().contains(QLatin1String("Kbps")) && r->isChecked())
                    checked << r->text().remove(QLatin1Char(' ')); // the cards' captions differ in blanks
            EXPECT_DOUBLE_EQ(hw.adBitRate[kCh], c.channelRate) << "nothing written before the dialog";
            // Neither accept nor reject gives -1 (they give 1 and 0), so a result still at -1
            // after accept means that OK was refused and the dialog stayed open.
            d.setResult(-1);
            d.accept();
            stayedOpen = d.result() == -1;
            if (stayedOpen)
                d.reject();
            return d.result();
        });
        RunNonCanAdvancedPath(c.row, kCh, nullptr);
        const uint32_t *index = c.row == kRowHbcc  ? hw.abHbccBusRateIndex
                                : c.row == kRowDcx ? hw.abDcxBusRateIndex
                                                   : hw.abDlcBusRateIndex;
        EXPECT_EQ(checked, c.radio != nullptr ? QStringList{QString::fromLatin1(c.radio)} : QStringList());
        EXPECT_EQ(stayedOpen, c.radio == nullptr);
        // The message is expected once, and only when no radio was set; with a radio set, OK asks
        // nothing.
        EXPECT_EQ(messages.Texts(),
                  c.radio == nullptr ? QStringList{QStringLiteral("Select a Bus Rate.")} : QStringList());
        EXPECT_EQ(index[kCh], c.indexAfterOk);
        EXPECT_DOUBLE_EQ(hw.adBitRate[kCh], c.channelRate);
    }
    platform::MessageService::SetResponder(nullptr);
}

TEST_F(NonCanAdvancedPathsTest, HbccNodeIdIsStoredInNodeModeOnly)
{
    struct Case {
        const char *what;
        bool leaveInMonitor;
        uint32_t mode, nodeId;
    };
    const Case cases[] = {{"Monitor", true, 0, 0x11}, {"Node", false, 1, 0x22}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ChannelHwConfig &hw = Hw();
        hw.abHbccMode[kCh] = 0;
        hw.abHbccNodeId[kCh] = 0x11;
        hw.abHbccBusRateIndex[kCh] = 2;
        Answer<CJ1850AdvCfgHbcc>([&](CJ1850AdvCfgHbcc &d) {
            // Node mode is chosen first in both cases, so the ID can be typed even when the dialog
            // is later left in Monitor mode.
            d.m_pNode->click();
            // The ID is shown in hexadecimal without a prefix: 0x11 reads 11, and the typed 22
            // comes back as 0x22.
            EXPECT_EQ(d.m_pNodeIdEdit->text(), QStringLiteral("11"));
            d.m_pNodeIdEdit->clear();
            QTest::keyClicks(d.m_pNodeIdEdit, QStringLiteral("22"));
            d.m_apRate[3]->click();
            // Going back to Monitor after typing is the point of the first case: OK then stores
            // mode 0 and the new rate, but the ID stays 0x11 and the typed 22 is dropped.
            if (c.leaveInMonitor)
                d.m_pMonitor->click();
            return true;
        });
        RunNonCanAdvancedPath(kRowHbcc, kCh, nullptr);
        EXPECT_EQ(m_runs, 1);
        EXPECT_EQ(hw.abHbccMode[kCh], c.mode);
        EXPECT_EQ(hw.abHbccNodeId[kCh], c.nodeId);
        EXPECT_EQ(hw.abHbccBusRateIndex[kCh], 3u);
        EXPECT_DOUBLE_EQ(hw.adHbccBusRate[kCh], 83.2);
        EXPECT_DOUBLE_EQ(hw.adBitRate[kCh], 83.2);
    }
}

TEST_F(NonCanAdvancedPathsTest, HbccListsChangeOnlyAfterOk)
{
    // Cancel has to come first: the read data slot is not cleared below, and after an OK turn it
    // would hold 0x7F where the Cancel turn expects 0.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        ChannelHwConfig &hw = Hw();
        hw.abHbccMode[kCh] = 1;
        // The whole lists are zeroed because the checks also look at the entry behind the stored
        // count.
        std::fill(std::begin(hw.aanHbccFunctionalId[kCh]), std::end(hw.aanHbccFunctionalId[kCh]), 0u);
        std::fill(std::begin(hw.aanHbccFunctionalReadId[kCh]), std::end(hw.aanHbccFunctionalReadId[kCh]), 0u);
        hw.aanHbccFunctionalId[kCh][0] = 0x1A;
        hw.abHbccFuncIdCnt[kCh] = 1;
        hw.abHbccFuncReadIdCnt[kCh] = 0;
        Answer<CJ1850AdvCfgHbcc>([&](CJ1850AdvCfgHbcc &d) {
            EXPECT_EQ(d.m_pFuncIdList->count(), 1);
            QTest::keyClicks(d.m_pFuncIdEdit, QStringLiteral("2B"));
            d.m_pAddId->click();
            d.m_pReadIdEdit->setText(QStringLiteral("05"));
            d.m_pReadDataEdit->setText(QStringLiteral("7F"));
            d.m_pAddRead->click();
            // The dialog counts 2 entries in both turns, while after Cancel the store still counts
            // 1. Adding therefore works on the dialog's copy.
            EXPECT_EQ(d.m_nFunctionalIdCount, 2u);
            return ok;
        });
        RunNonCanAdvancedPath(kRowHbcc, kCh, nullptr);
        EXPECT_EQ(hw.abHbccFuncIdCnt[kCh], ok ? 2u : 1u);
        EXPECT_EQ(hw.aanHbccFunctionalId[kCh][0], 0x1Au);
        EXPECT_EQ(hw.aanHbccFunctionalId[kCh][1], ok ? 0x2Bu : 0u);
        EXPECT_EQ(hw.abHbccFuncReadIdCnt[kCh], ok ? 1u : 0u);
        // The read ID and its data byte belong together by position, so both land at index 0 of
        // their own arrays.
        EXPECT_EQ(hw.aanHbccFunctionalReadId[kCh][0], ok ? 0x05u : 0u);
        EXPECT_EQ(hw.aanHbccFunctionalReadData[kCh][0], ok ? 0x7Fu : 0u);
    }
}

TEST_F(NonCanAdvancedPathsTest, DlcAndBdlcUseTheDlcSettings)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    for (int row : {int(kRowDlc), int(kRowBdlc)}) {
        SCOPED_TRACE(row);
        ChannelHwConfig &hw = Hw();
        hw.abDlcBusRateIndex[kCh] = 1;
        store->m_anVpwmHeaderMode[kCh] = 3;
        hw.abDcxBusRateIndex[kCh] = 0;
        hw.adDcxBusRate[kCh] = 10.4;
        // The DCX header mode starts at 3 and the dialog is left with 1H, so a path that wrote to
        // the wrong card's settings would show up as 1.
        store->m_anDcxHeaderMode[kCh] = 3;
        Answer<CJ1850AdvCfgDlc>([&](CJ1850AdvCfgDlc &d) {
            EXPECT_TRUE(d.m_pRate41->isChecked());
            EXPECT_EQ(d.m_pRate41->text(), QStringLiteral("41.6 (Kbps)"));
            EXPECT_TRUE(d.m_pProtocol3H->isChecked());
            EXPECT_EQ(d.m_pProtocol3H->text(), QStringLiteral("J1850 - 3H ( VPWM )"));
            d.m_pRate10->click();
            d.m_pProtocol1H->click();
            return true;
        });
        RunNonCanAdvancedPath(row, kCh, nullptr);
        EXPECT_EQ(hw.abDlcBusRateIndex[kCh], 0u);
        EXPECT_DOUBLE_EQ(hw.adDlcBusRate[kCh], 10.4);
        EXPECT_DOUBLE_EQ(hw.adBitRate[kCh], 10.4);
        EXPECT_EQ(store->m_anVpwmHeaderMode[kCh], 1u);
        EXPECT_EQ(store->m_anDcxHeaderMode[kCh], 3u) << "the DCX settings stay";

        // OK as opened returns the opened rate.
        Answer<CJ1850AdvCfgDlc>([&](CJ1850AdvCfgDlc &) { return true; });
        // Answer only installs the runner, so the index can still be set after it. The header mode
        // is not set again: it is the 1 stored by the first OK, which the second OK must hand
        // back.
        hw.abDlcBusRateIndex[kCh] = 1;
        RunNonCanAdvancedPath(row, kCh, nullptr);
        EXPECT_DOUBLE_EQ(hw.adDlcBusRate[kCh], 41.6);
        EXPECT_EQ(store->m_anVpwmHeaderMode[kCh], 1u);
    }
}

TEST_F(NonCanAdvancedPathsTest, DcxOkCopiesTheIfrSettingsAndCancelKeepsThem)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // Cancel has to come first: filter byte 2 and IFR byte 1 are not set below, and after an OK
    // turn they would hold 0x3C and 0x4D where the Cancel turn expects 0.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        ChannelHwConfig &hw = Hw();
        hw.abDcxBusRateIndex[kCh] = 1;
        store->m_anDcxHeaderMode[kCh] = 1;
        hw.abIfrConfigured[kCh] = 0;
        hw.awIfrFilterDataLength[kCh] = 2;
        hw.awIfrFilterMaskLength[kCh] = 1;
        hw.awIfrDataLength[kCh] = 1;
        hw.awNormalisationBit[kCh] = 1;
        hw.awMessageLength[kCh] = 3;
        hw.aabIfrFilterData[kCh][0] = 0x10;
        hw.aabIfrData[kCh][0] = 0x20;
        Answer<CJ1850AdvCfgDcx>([&](CJ1850AdvCfgDcx &d) {
            EXPECT_EQ(d.m_apFilterData[0]->text(), QStringLiteral("10"));
            EXPECT_EQ(d.m_apIfrData[0]->text(), QStringLiteral("20"));
            EXPECT_FALSE(d.m_pConfigureIfr->isChecked());
            EXPECT_TRUE(d.m_pNormalization->isChecked());
            d.m_pConfigureIfr->click();
            // In these lists the position is the length itself: position 4 is stored as 4, and
            // position 11 of the message length as 11.
            d.m_pFilterLength->setCurrentIndex(4);
            d.m_pMaskLength->setCurrentIndex(2); // a mask shorter than the filter is stored as chosen
            d.m_apFilterData[2]->setText(QStringLiteral("3C"));
            d.m_pIfrDataLength->setCurrentIndex(5);
            d.m_apIfrData[1]->setText(QStringLiteral("4D"));
            d.m_pMessageLength->setCurrentIndex(11);
            d.m_pNormalization->setChecked(false);
            d.m_pRate10->click();
            d.m_pProtocol3H->click();
            return ok;
        });
        RunNonCanAdvancedPath(kRowDcx, kCh, nullptr);
        EXPECT_EQ(hw.abIfrConfigured[kCh], ok ? 1u : 0u);
        EXPECT_EQ(hw.awIfrFilterDataLength[kCh], ok ? 4 : 2);
        EXPECT_EQ(hw.awIfrFilterMaskLength[kCh], ok ? 2 : 1);
        EXPECT_EQ(hw.awIfrDataLength[kCh], ok ? 5 : 1);
        EXPECT_EQ(hw.awMessageLength[kCh], ok ? 11 : 3);
        EXPECT_EQ(hw.awNormalisationBit[kCh], ok ? 0 : 1);
        EXPECT_EQ(hw.aabIfrFilterData[kCh][2], ok ? 0x3C : 0);
        EXPECT_EQ(hw.aabIfrData[kCh][1], ok ? 0x4D : 0);
        EXPECT_EQ(hw.abDcxBusRateIndex[kCh], ok ? 0u : 1u);
        // After Cancel the rate is 41.6 although the test never set it: the path wrote it from
        // index 1 before the dialog ran.
        EXPECT_DOUBLE_EQ(hw.adDcxBusRate[kCh], ok ? 10.4 : 41.6);
        EXPECT_EQ(store->m_anDcxHeaderMode[kCh], ok ? 3u : 1u);
    }
}

TEST_F(NonCanAdvancedPathsTest, Lin2xRateChosenFromTheListIsHandedBackSnappedForTheDevice)
{
    ChannelHwConfig &hw = Hw();
    hw.anLinBaud[kCh] = 10417;
    hw.abBtr0_Lin[kCh] = 0;
    hw.abBtr1_Lin[kCh] = 0;
    hw.abLinMode[kCh] = 0;
    g_bLinSetupChanged = 0;
    LinEmulationEntry &lin = TheApp().m_aLinEmulation[kCh];
    Answer<CLinAdvCfg>([&](CLinAdvCfg &d) {
        // The same rate is kept in three forms before the dialog runs: 10417 bit/s, 10.417 kbit/s
        // and a text with three decimals. The list shows two, hence 10.42.
        EXPECT_FLOAT_EQ(g_fLinBaudRate, 10417.0f);
        EXPECT_DOUBLE_EQ(hw.adLinBitRate[kCh], 10.417);
        EXPECT_EQ(lin.BusRate, QStringLiteral("10.417"));
        EXPECT_EQ(d.m_pBusRate->currentText(), QStringLiteral("10.42"));
        EXPECT_TRUE(d.m_pAuto->isChecked());
        d.m_pBusRate->setCurrentIndex(d.m_pBusRate->findText(QStringLiteral("10.42")));
        d.m_pMaster->click(); // disabled: only Auto can be chosen
        return true;
    });
    RunNonCanAdvancedPath(kRowLin2x, kCh, nullptr);
    // The list's "10.42" stands for 10417 bit/s: the snapped value comes back.
    EXPECT_FLOAT_EQ(g_fLinBaudRate, 10417.0f);
    EXPECT_EQ(hw.anLinBaud[kCh], 10417u);
    EXPECT_DOUBLE_EQ(hw.adLinBitRate[kCh], 10.417);
    EXPECT_DOUBLE_EQ(hw.adBitRate[kCh], 10.417);
    EXPECT_EQ(lin.BusRate, QStringLiteral("10.417"));
    // Both bytes were set to 0 above, so these values come from the path's work after OK.
    EXPECT_EQ(hw.abBtr0_Lin[kCh], 0xB1u);
    EXPECT_EQ(hw.abBtr1_Lin[kCh], 0x28u);
    EXPECT_EQ(hw.abLinMode[kCh], 0u);
    EXPECT_EQ(g_bLinSetupChanged, 1u);

    // Cancel: the rate in kbit/s and the text written before the dialog stay, the rest is kept.
    g_bLinSetupChanged = 0;
    hw.anLinBaud[kCh] = 19200;
    // A text no rate can give, so the 19.200 found later proves that the path wrote it before the
    // dialog.
    lin.BusRate = QStringLiteral("old");
    Answer<CLinAdvCfg>([&](CLinAdvCfg &d) {
        d.m_pBusRate->setCurrentIndex(d.m_pBusRate->findText(QStringLiteral("2.40")));
        return false;
    });
    RunNonCanAdvancedPath(kRowLin2x, kCh, nullptr);
    EXPECT_EQ(hw.anLinBaud[kCh], 19200u);
    EXPECT_DOUBLE_EQ(hw.adLinBitRate[kCh], 19.2);
    // Here adBitRate still holds the rate of the earlier OK. Unlike the J1850 paths, this one does
    // not write it before its dialog.
    EXPECT_DOUBLE_EQ(hw.adBitRate[kCh], 10.417);
    EXPECT_EQ(lin.BusRate, QStringLiteral("19.200"));
    EXPECT_EQ(hw.abBtr0_Lin[kCh], 0xB1u);
    EXPECT_EQ(hw.abLinMode[kCh], 0u);
    EXPECT_EQ(g_bLinSetupChanged, 0u);
}

TEST_F(NonCanAdvancedPathsTest, Lin2xModeIsStoredAsItsLowByte)
{
    ChannelHwConfig &hw = Hw();
    hw.anLinBaud[kCh] = 19231;
    SetNonCanDialogRunner([](QDialog &d) {
        d.accept();
        // Set after accept, so that accept cannot replace it; the path reads the member once the
        // runner has returned. Of 0x102 only the low byte 0x02 is stored.
        static_cast<CLinAdvCfg &>(d).m_nChannelMode = 0x102;
        return d.result();
    });
    RunNonCanAdvancedPath(kRowLin2x, kCh, nullptr);
    EXPECT_EQ(hw.abLinMode[kCh], 0x02u);
    EXPECT_EQ(hw.anLinBaud[kCh], 19231u);
}

TEST_F(NonCanAdvancedPathsTest, LinNormalRateFromTheStandardListAndItsDeviceBytes)
{
    ChannelHwConfig &hw = Hw();
    hw.anLinBaud[kCh] = 10417;
    // A stored 3 is shown as Slave, and OK writes the shown mode back as 1, so it does not survive
    // an unchanged OK.
    hw.abLinMode[kCh] = 3;
    Answer<ClinNormalAdv>([&](ClinNormalAdv &d) {
        EXPECT_EQ(d.m_pBaudRate->count(), 13);
        EXPECT_EQ(d.m_pBaudRate->currentText(), QStringLiteral("10.42"));
        EXPECT_TRUE(d.m_pSlave->isChecked()) << "mode 3 opens as Slave";
        // Only Auto can be chosen: Slave and Master show a stored mode.
        EXPECT_FALSE(d.m_pSlave->isEnabled());
        EXPECT_FALSE(d.m_pMaster->isEnabled());
        EXPECT_DOUBLE_EQ(hw.adLinBitRate[kCh], 10.417);
        d.m_pBaudRate->setCurrentIndex(d.m_pBaudRate->findText(QStringLiteral("19.23")));
        // The dialog turns the chosen text into its rate in bit/s as soon as the selection
        // changes, before OK: 19.23 stands for 19231, not 19230.
        EXPECT_EQ(d.m_nBaudRate, 19231u);
        d.m_pMaster->click(); // disabled: nothing changes
        return true;
    });
    RunNonCanAdvancedPath(kRowLinNormal, kCh, nullptr);
    EXPECT_EQ(hw.anLinBaud[kCh], 19231u);
    EXPECT_EQ(hw.abBtr0_Lin[kCh], 0x1Fu);
    EXPECT_EQ(hw.abBtr1_Lin[kCh], 0x4Bu);
    EXPECT_DOUBLE_EQ(hw.adLinBitRate[kCh], 19.231);
    EXPECT_DOUBLE_EQ(hw.adBitRate[kCh], 19.231);
    EXPECT_EQ(hw.abLinMode[kCh], 1u) << "a stored mode 3 comes back as Slave";

    // A stored rate outside the list selects none; Cancel keeps the stored rate and bytes.
    hw.anLinBaud[kCh] = 10420;
    hw.abLinMode[kCh] = 4;
    Answer<ClinNormalAdv>([&](ClinNormalAdv &d) {
        EXPECT_EQ(d.m_pBaudRate->currentIndex(), -1);
        EXPECT_TRUE(d.m_pMaster->isChecked()) << "mode 4 opens as Master";
        d.m_pBaudRate->setCurrentIndex(0);
        return false;
    });
    RunNonCanAdvancedPath(kRowLinNormal, kCh, nullptr);
    EXPECT_EQ(hw.anLinBaud[kCh], 10420u);
    // The byte is the one the OK above stored for 19231; Cancel does not work it out again for
    // 10420.
    EXPECT_EQ(hw.abBtr0_Lin[kCh], 0x1Fu);
    // Only the rate in kbit/s follows the stored 10420, as it is written before the dialog.
    EXPECT_DOUBLE_EQ(hw.adLinBitRate[kCh], 10.42);
    EXPECT_EQ(hw.abLinMode[kCh], 4u);
}

TEST_F(NonCanAdvancedPathsTest, IoPathPassesNothingAndTheOpeningStoresTheDefaultInterval)
{
    CTavorlinApp &app = TheApp();
    // Emptied first, so that the 1 found after the run must have been stored by the dialog's
    // opening.
    app.m_strIoCardBytes.clear();
    app.m_abIoCardBytes[0] = 7;
    app.m_abIoCardBytes[1] = 8;
    ChannelHwConfig before = Hw();
    Answer<CIOAdvConfig>([&](CIOAdvConfig &d) {
        EXPECT_EQ(d.m_pInterval->text(), QStringLiteral("1"));
        d.m_pInterval->setText(QStringLiteral("500"));
        return false;
    });
    // True says that the row has a path and its dialog ran, not that it was left with OK.
    EXPECT_TRUE(RunNonCanAdvancedPath(kRowIo, kCh, nullptr));
    EXPECT_EQ(m_runs, 1);
    EXPECT_EQ(app.m_strIoCardBytes, QStringLiteral("1")) << "stored by the opening, also after Cancel";
    EXPECT_EQ(app.m_abIoCardBytes[0], 7);
    EXPECT_EQ(app.m_abIoCardBytes[1], 8);
    // Compares the rates of all channels, not just the tested one, with the copy taken before the
    // run.
    EXPECT_EQ(std::memcmp(&before.adBitRate, &Hw().adBitRate, sizeof before.adBitRate), 0);
}

TEST_F(NonCanAdvancedPathsTest, OtherRowsAndChannelsRunNothing)
{
    // Only counts and returns the result the new dialog already has, so no control is worked and
    // nothing is accepted.
    SetNonCanDialogRunner([this](QDialog &d) {
        ++m_runs;
        return d.result();
    });
    // 6 and 14 are the neighbours of the valid rows 7 to 13, so both ends of the range are
    // checked.
    for (int row : {0, 1, 6, 14, -1})
        EXPECT_FALSE(RunNonCanAdvancedPath(row, 0, nullptr)) << row;
    // The row is valid here, so the refusal comes from channel 12 alone, one past the last index
    // 11.
    EXPECT_FALSE(RunNonCanAdvancedPath(kRowDlc, 12, nullptr));
    EXPECT_FALSE(OpenNonCanAdvancedRow(kRowDlc, -1, nullptr));
    EXPECT_FALSE(OpenNonCanAdvancedRow(5, 0, nullptr));
    EXPECT_EQ(m_runs, 0);
    // The dispatcher's rows 7 to 13 reach the paths.
    for (int row = kRowHbcc; row <= kRowIo; ++row)
        EXPECT_TRUE(OpenNonCanAdvancedRow(row, 0, nullptr)) << row;
    EXPECT_EQ(m_runs, 7);
}

} // namespace

// Parameter-identifier reads, trouble-code status reads and device control against the simulator's ECM: the
// answers filed through the device link's receive road and, for the PIDs, decoded as the response view does.
#include "GmlanDeviceSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/gmlan/ui/ReadMemByAddrDlg.h"
#include "framework/ui/controls/FloatEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include "diagnostics/obd/ObdEcuRecord.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "framework/ViewMgr.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class GmlanReadEndToEnd : public diag_test::GmlanDeviceTest {
protected:
    void SetUp() override
    {
        GmlanDeviceTest::SetUp();
        CViewMgr::GetInstance()->m_pObdEcuList = &ecus;
    }
    void TearDown() override
    {
        CViewMgr::GetInstance()->m_pObdEcuList = nullptr;
        ecus.RemoveAll();
        GmlanDeviceTest::TearDown();
    }

    CObdEcuRespList ecus;
};

} // namespace

TEST_F(GmlanReadEndToEnd, TwoPidsOfTheEcmAreReadAndDecoded)
{
    WriteFile(QStringLiteral("VXISODiagInput.ini"), "[PID0C]\nNumOfDataBytes=2\n[PID0D]\nNumOfDataBytes=1\n");
    platform::PrivateProfile::ClearCache();
    CReadDataByParameterIdentifier *s = d->m_pReadDataByParameterIdentifier;
    // 0D first: a PID whose first byte would end the first frame is read with a zero low byte.
    s->SetDataBytes({0x00, 0x0D, 0x00, 0x0C});
    s->m_bPhysicalAddressing = 1;
    ASSERT_EQ(s->SendRequest(), 1u);
    DiagRequestNode *n = d->m_pRequestList->GetLast();
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    ASSERT_NE(n->pResponseFrames, nullptr);
    // 62 00 0D v 00 0C v v: a first frame of eight bytes and one consecutive frame.
    EXPECT_EQ(n->pResponseFrames->abData[0], 0x10);
    EXPECT_EQ(n->pResponseFrames->abData[2], 0x62);
    // The view hands every stored answer frame to the decoder by its kind.
    for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext) {
        if (r->bFlowControl != 0)
            continue;
        const uint32_t kind = r->bSingleFrame != 0 ? 0x00 : (r->bMessageStart != 0 ? 0x10 : 0x20);
        s->DecodeCanResponse(n, r->abData, r->nIdentifier, kind);
    }
    ObdEcuRecord *ecu = ecus.FindEcu(0x643);
    ASSERT_NE(ecu, nullptr);
    ASSERT_GE(ecu->m_nEntryCount, 2u);
    EXPECT_EQ(ecu->m_aEntries[0].nKey, 0x000Du);
    EXPECT_EQ(ecu->m_aEntries[1].nKey, 0x000Cu);
    // The ECM pads its frames with AA: only a zero pair ends a frame, so the padding reads as one more PID.
    EXPECT_EQ(ecu->m_nEntryCount, 3u);
    EXPECT_EQ(ecu->m_aEntries[2].nKey, 0xAAAAu);
}

TEST_F(GmlanReadEndToEnd, TroubleCodesByStatusMaskComeAsUnsegmentedFramesAndTheMarker)
{
    ASSERT_TRUE(sim->runScript("dtc ECM P0301:2F P0420:08\n").empty());
    CReadDiagInfo *s = d->m_pReadDiagInfo;
    s->Settings().Find("DefaSubFunc")->text = QStringLiteral("81:x");
    s->Settings().SetValue("StatusMask", 0xFF);
    s->RebuildRequest();
    s->m_bPhysicalAddressing = 1;
    ASSERT_EQ(s->SendRequest(), 1u);
    DiagRequestNode *n = d->m_pRequestList->GetLast();
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    std::vector<uint32_t> ids;
    int markers = 0;
    for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext) {
        ids.push_back(r->nIdentifier);
        EXPECT_EQ(r->abData[0], 0x81);
        markers += r->abData[1] == 0 && r->abData[2] == 0 && r->abData[3] == 0 ? 1 : 0;
    }
    EXPECT_EQ(ids, std::vector<uint32_t>({0x543, 0x543, 0x543}));
    EXPECT_EQ(markers, 1);
}

TEST_F(GmlanReadEndToEnd, AMemoryReadOfFourThousandBytesComesWhole)
{
    CReadMemByAddr *s = d->m_pReadMemByAddr;
    CReadMemByAddrDlg page;
    page.m_cbAddressSize->setCurrentIndex(1); // three address bytes
    const char *const address[4] = {"01", "20", "00", "00"};
    for (int i = 0; i < 4; ++i)
        page.m_aeditAddress[i]->setText(QString::fromLatin1(address[i]));
    page.m_editSize->setText(QStringLiteral("4000"));
    page.StoreToService();
    s->m_bPhysicalAddressing = 1;
    ASSERT_EQ(s->SendRequest(), 1u);
    DiagRequestNode *n = d->m_pRequestList->GetLast();
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    // 63, the three address bytes and 4,000 bytes of memory: a first frame and 572 consecutive frames, whose
    // sequence numbers wrap, all filed; the memory bytes count up from the address's low byte.
    ASSERT_NE(n->pResponseFrames, nullptr);
    EXPECT_EQ(n->pResponseFrames->abData[0], 0x1F);
    EXPECT_EQ(n->pResponseFrames->abData[1], 0xA4);
    EXPECT_EQ(n->pResponseFrames->abData[2], 0x63);
    int consecutive = 0;
    const DiagFrameRecord *last = nullptr;
    for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext) {
        if ((r->abData[0] & 0xF0) == 0x20) {
            ++consecutive;
            last = r;
        }
    }
    EXPECT_EQ(consecutive, 572);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->abData[0], 0x20 | (572 & 0x0F));
    // The first frame holds two memory bytes, 571 full consecutive frames 3,997: the last frame holds the last one
    // (the low byte of address 0x012000 + 3999).
    EXPECT_EQ(last->abData[1], uint8_t(3999));
}

TEST_F(GmlanReadEndToEnd, DeviceControlIsAnsweredInOneFrame)
{
    CDeviceCtrl *s = d->m_pDeviceCtrl;
    s->Settings().SetValue("CPIDNo", 0x10);
    s->Settings().SetValue("ConfigNoCtrlBytes", 2);
    s->RebuildRequest();
    s->m_bPhysicalAddressing = 1;
    ASSERT_EQ(s->SendRequest(), 1u);
    DiagRequestNode *n = d->m_pRequestList->GetLast();
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    ASSERT_NE(n->pResponseFrames, nullptr);
    EXPECT_EQ(n->pResponseFrames->abData[1], 0xEE);
    EXPECT_EQ(n->pResponseFrames->abData[2], 0x10);
    ASSERT_NE(n->pRequestFrames, nullptr);
    EXPECT_EQ(n->pRequestFrames->abData[0], 0x04);
}

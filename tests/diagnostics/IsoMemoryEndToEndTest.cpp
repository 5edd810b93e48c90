// The memory, transfer and input-output services set up on their pages, applied, sent to the simulator's
// engine ECUs on 11-bit and 29-bit identifiers and their echoes and answers filed.
#include "IsoDeviceSupport.h"

#include "diagnostics/iso/ui/IsoMemoryPages.h"
#include "diagnostics/iso/ui/IsoTransferPages.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/Serv3BEdit.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {
using Bytes = std::vector<uint8_t>;
class IsoMemoryEndToEnd : public diag_test::IsoDeviceTest {
protected:
    static void Widths(CIsoMemoryPage *p, int a, int s, const char *address, const char *size)
    {
        p->m_cbAddressLength->setCurrentIndex(a - 1);
        emit p->m_cbAddressLength->activated(a - 1);
        p->m_cbSizeLength->setCurrentIndex(s - 1);
        emit p->m_cbSizeLength->activated(s - 1);
        p->m_edMemoryAddress->setPlainText(QString::fromLatin1(address));
        p->m_edMemorySize->setPlainText(QString::fromLatin1(size));
    }
};
} // namespace

TEST_F(IsoMemoryEndToEnd, EachPageAppliedAndItsServiceAnswered)
{
    {
        CDiagSetupDlg dlg;
        dlg.OnInitDialog();
        dlg.show();
        auto *p23 = PageOf<CISODiagSID23DLG>(dlg, "23 - ");
        Widths(p23, 4, 2, "00 00 10 00", "00 C8"); // 200 bytes
        auto *p34 = PageOf<CISODiagSID34DLG>(dlg, "34 - ");
        Widths(p34, 4, 3, "00 08 00 00", "01 00 00");
        auto *p35 = PageOf<CISODiagSID35DLG>(dlg, "35 - ");
        Widths(p35, 2, 1, "10 00", "20");
        auto *p36 = PageOf<CISODiagSID36DLG>(dlg, "36 - ");
        p36->m_edBlockSequenceCounter->setText(QStringLiteral("05"));
        p36->m_edParameterRecord->setPlainText(QStringLiteral("01 02 03"));
        auto *p2f = PageOf<CISODiagSID2FDLG>(dlg, "2F - ");
        for (const char *id : {"0100", "0200"}) {
            p2f->m_cbInputOutputId->setEditText(QString::fromLatin1(id));
            p2f->m_edControlOptionRecord->setPlainText(QStringLiteral("03 01"));
            p2f->m_btnAdd->click();
        }
        CIsoSetupPage *pages[] = {p34, p35, p36, PageOf<CISODiagSID37DLG>(dlg, "37 - "), p23, p2f};
        for (CIsoSetupPage *p : pages)
            ASSERT_TRUE(p->StoreToService());
        dlg.OnServiceDlgOK();
    }
    Address();
    // 63 and 200 bytes: a first frame, the tester's flow control and 28 consecutive frames, 20 after 2F.
    DiagRequestNode *n = Send(d->m_pISODiagSID23);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    EXPECT_EQ(Frames(n->pRequestFrames).at(0), (Bytes{0x10, 0x08, 0x23, 0x24, 0x00, 0x00, 0x10, 0x00}));
    const Bytes pcis = Pcis(n->pResponseFrames);
    ASSERT_EQ(pcis.size(), 30u);
    EXPECT_EQ(pcis[0], 0x10);
    EXPECT_EQ(pcis[1], 0x30);
    EXPECT_EQ(pcis[16], 0x2F);
    EXPECT_EQ(pcis[17], 0x20);
    EXPECT_EQ(pcis[29], 0x2C);
    struct Case {
        CIsoDiagService *service;
        Bytes answer;
    };
    const Case cases[] = {
        {d->m_pISODiagSID34, {0x04, 0x74, 0x20, 0x0F, 0xFF}},
        {d->m_pISODiagSID35, {0x04, 0x75, 0x20, 0x0F, 0xFF}},
        {d->m_pISODiagSID36, {0x02, 0x76, 0x05}},
        {d->m_pISODiagSID36, {0x02, 0x76, 0x05}}, // the same counter again
        {d->m_pISODiagSID37, {0x01, 0x77}},
        {d->m_pISODiagSID2F, {0x05, 0x6F, 0x01, 0x00, 0x03, 0x00}},
    };
    for (const Case &c : cases) {
        sim->clearReceived();
        DiagRequestNode *m = Send(c.service);
        ASSERT_TRUE(RunUntil([&] { return m->bAwaitResponse == 0; })) << std::hex << int(c.answer[1]);
        const auto answer = Frames(m->pResponseFrames);
        ASSERT_EQ(answer.size(), 1u);
        EXPECT_EQ(Bytes(answer[0].begin(), answer[0].begin() + long(c.answer.size())), c.answer);
        const auto sent = UsdtData();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].data, c.service->m_abPhysReqBytes);
    }
    EXPECT_EQ(d->m_pISODiagSID36->m_abPhysReqBytes, (Bytes{0x36, 0x05, 0x01, 0x02, 0x03}));
    EXPECT_EQ(d->m_pISODiagSID2F->m_abPhysReqBytes, (Bytes{0x2F, 0x01, 0x00, 0x03, 0x01, 0x02, 0x00, 0x03, 0x01}));
}

TEST_F(IsoMemoryEndToEnd, ALongWriteOnTwentyNineBitsRecordsEveryEchoedFrame)
{
    {
        CDiagSetupDlg dlg;
        dlg.OnInitDialog();
        dlg.show();
        auto *p = PageOf<CISODiagSID3DDLG>(dlg, "3D - ");
        Widths(p, 2, 1, "12 34", "73");
        QStringList data;
        for (int i = 0; i < 115; ++i)
            data << QString::asprintf("%02X", i);
        p->m_edDataRecord->setPlainText(data.join(QLatin1Char(' ')));
        ASSERT_TRUE(p->StoreToService());
        dlg.OnServiceDlgOK();
    }
    ASSERT_EQ(d->m_pISODiagSID3D->m_abPhysReqBytes.size(), 120u);
    Address(true);
    DiagRequestNode *n = Send(d->m_pISODiagSID3D);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    // The first frame, the ECU's flow control and 17 consecutive frames: 21 to 2F, then 20 and 21.
    const Bytes req = Pcis(n->pRequestFrames);
    Bytes cfs;
    for (uint8_t pci : req)
        if ((pci & 0xF0) == 0x20)
            cfs.push_back(pci);
    ASSERT_EQ(cfs.size(), 17u);
    EXPECT_EQ(cfs[14], 0x2F);
    EXPECT_EQ(cfs[15], 0x20);
    EXPECT_EQ(cfs[16], 0x21);
    EXPECT_EQ(req[0], 0x10);
    const Bytes answer = Frames(n->pResponseFrames).at(0);
    EXPECT_EQ(Bytes(answer.begin(), answer.begin() + 6), (Bytes{0x05, 0x7D, 0x12, 0x12, 0x34, 0x73}));
}

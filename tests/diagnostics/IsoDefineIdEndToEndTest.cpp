// DynamicallyDefineDataIdentifier set up on its page or loaded from a configuration, sent to the simulator's
// engine ECU and its answer filed; a long request goes out whole, one longer than the transport takes not at all.
#include "IsoDeviceSupport.h"

#include "TestMain.h"
#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/iso/ui/IsoDefineIdPage.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/PrivateProfile.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {
using Bytes = std::vector<uint8_t>;
class IsoDefineIdEndToEnd : public diag_test::IsoDeviceTest {
protected:
    void Load(const QByteArray &cfg)
    {
        WriteFile(QStringLiteral("t.cfg"), "[ISODynamicallyDefineDataIdentifier]\n" + cfg);
        platform::PrivateProfile::ClearCache();
        d->m_pISODiagSID2C->LoadConfig(FilePath(QStringLiteral("t.cfg")));
    }
};
} // namespace

TEST_F(IsoDefineIdEndToEnd, TwoRowsFromThePageAnsweredWithTheTypeAndTheIdentifier)
{
    WriteFile(QStringLiteral("VXISODiagConfig_1.ini"),
              "[ISO2C-DefineByIdentifier]\n01=01:defineByIdentifier\n02=02:defineByMemoryAddress\n"
              "03=03:clearDynamicallyDefinedDataIdentifier\n");
    platform::PrivateProfile::ClearCache();
    DeleteDiagServiceObjects();
    CreateDiagServiceObjects();
    CISODiagSID2C *s = d->m_pISODiagSID2C;
    {
        CDiagSetupDlg dlg;
        dlg.OnInitDialog();
        dlg.show();
        auto *p = PageOf<CISODiagSID2CDLG>(dlg, "2C - ");
        ASSERT_NE(p, nullptr);
        p->m_cbSubFunction->setCurrentIndex(p->m_cbSubFunction->findText(QStringLiteral("01:defineByIdentifier")));
        p->m_edDynamicDataId->setText(QStringLiteral("F300"));
        for (const char *row : {"F190 1 4", "F18C 2 3"}) {
            const QList<QByteArray> parts = QByteArray(row).split(' ');
            p->m_edSourceDataId->setText(QString::fromLatin1(parts[0]));
            p->m_edPosition->setText(QString::fromLatin1(parts[1]));
            p->m_edIdMemorySize->setText(QString::fromLatin1(parts[2]));
            p->m_btnAdd->click();
        }
        ASSERT_TRUE(p->StoreToService());
        dlg.OnServiceDlgOK();
    }
    const Bytes request{0x2C, 0x01, 0xF3, 0x00, 0xF1, 0x90, 0x01, 0x04, 0xF1, 0x8C, 0x02, 0x03};
    ASSERT_EQ(s->m_abPhysReqBytes, request);
    for (bool ext29 : {false, true}) {
        Address(ext29);
        sim->clearReceived();
        DiagRequestNode *n = Send(s);
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; })) << ext29;
        const auto sent = UsdtData();
        ASSERT_EQ(sent.size(), 1u) << ext29;
        EXPECT_EQ(sent[0].data, request) << ext29;
        // Twelve bytes: a first frame, the ECU's flow control and one consecutive frame.
        const auto frames = Frames(n->pRequestFrames);
        ASSERT_GE(frames.size(), 2u) << ext29;
        EXPECT_EQ(Bytes(frames[0].begin(), frames[0].begin() + 8), (Bytes{0x10, 0x0C, 0x2C, 0x01, 0xF3, 0x00, 0xF1, 0x90}));
        EXPECT_EQ(Bytes(frames.back().begin(), frames.back().begin() + 7), (Bytes{0x21, 0x01, 0x04, 0xF1, 0x8C, 0x02, 0x03}));
        const auto answer = Frames(n->pResponseFrames);
        ASSERT_EQ(answer.size(), 1u) << ext29;
        EXPECT_EQ(Bytes(answer[0].begin(), answer[0].begin() + 5), (Bytes{0x04, 0x6C, 0x01, 0xF3, 0x00})) << ext29;
    }
    // A configuration's 81 goes out as 0x81 with list 1; an ECU that answers all the same repeats 81, which ends
    // the wait as positive.
    ASSERT_TRUE(sim->runScript("on ECM 2C 81 F3 01 F1 90 01 04 -> 6C 81 F3 01\n").empty());
    Load("DefineByIdentifier=81\nDynamicallyDefinedDataId=F301\nCountSubFunction01=1\nSUB01_SourceData0=F190\n"
         "SUB01_Position0=1\nSUB01_MemorySize0=4\n");
    Address();
    sim->clearReceived();
    DiagRequestNode *n = Send(s);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    EXPECT_EQ(UsdtData().at(0).data, (Bytes{0x2C, 0x81, 0xF3, 0x01, 0xF1, 0x90, 0x01, 0x04}));
    const auto answer = Frames(n->pResponseFrames);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(Bytes(answer[0].begin(), answer[0].begin() + 5), (Bytes{0x04, 0x6C, 0x81, 0xF3, 0x01}));
}

TEST_F(IsoDefineIdEndToEnd, ALongRequestGoesOutWholeAndOneOverTheLimitNotAtAll)
{
    CISODiagSID2C *s = d->m_pISODiagSID2C;
    Address();
    // List 2 rows of widths 1 and 1 are two bytes behind the five of the head: 2036 rows make 4077 bytes, the
    // most one device message carries on 11 bits; 2046 rows make 4097, more than the transport takes.
    for (int rows : {2036, 2046}) {
        Load("DefineByIdentifier=2\nDynamicallyDefinedDataId=F300\nSUB02_MemoryAddressLength=1\n"
             "SUB02_MemorySizeLength=1\nCountSubFunction02=" +
             QByteArray::number(rows) + "\n");
        ASSERT_EQ(s->m_abPhysReqBytes.size(), size_t(5 + 2 * rows));
        sim->clearReceived();
        testing_support::Messages().Clear();
        s->m_bPhysicalAddressing = 1;
        s->m_PhysicalRequest.nId = d->m_nPhyslAddr;
        s->m_PhysicalRequest.nChannel = d->m_nDiagChannel;
        DiagRequestNode *last = d->m_pRequestList->GetLast();
        if (rows == 2046) {
            EXPECT_EQ(s->SendRequest(), 0u);
            Settle();
            EXPECT_TRUE(UsdtData().empty());
            EXPECT_EQ(d->m_pRequestList->GetLast(), last);
            EXPECT_TRUE(testing_support::Messages().LastText().contains(QStringLiteral("4097 bytes long")));
            continue;
        }
        ASSERT_EQ(s->SendRequest(), 1u);
        DiagRequestNode *n = d->m_pRequestList->GetLast();
        ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
        const auto sent = UsdtData();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].data.size(), 4077u);
        EXPECT_EQ(sent[0].data, s->m_abPhysReqBytes);
        EXPECT_TRUE(testing_support::Messages().Texts().isEmpty());
        const auto answer = Frames(n->pResponseFrames);
        ASSERT_EQ(answer.size(), 1u);
        EXPECT_EQ(Bytes(answer[0].begin(), answer[0].begin() + 5), (Bytes{0x04, 0x6C, 0x02, 0xF3, 0x00}));
    }
}

// The ISO 14229 service objects' requests: what construction from the service INI files gives, what a
// configuration load puts in, and what is sent (against the device simulator).
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/iso/IsoDiagSID3E.h"
#include "diagnostics/iso/IsoServices.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include "TestMain.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;
using Usdt = diag_test::DiagDeviceTest::Usdt;

class IsoConstructionTest : public diag_test::DiagTest {
protected:
    // The service objects made again from the INI files written.
    void Remake(const QByteArray &first, const QByteArray &second = {})
    {
        if (!first.isEmpty())
            WriteFile(QStringLiteral("VXISODiagConfig.ini"), first);
        if (!second.isEmpty())
            WriteFile(QStringLiteral("VXISODiagConfig_1.ini"), second);
        platform::PrivateProfile::ClearCache();
        DeleteDiagServiceObjects();
        CreateDiagServiceObjects();
    }
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};

} // namespace

TEST_F(IsoConstructionTest, WithoutIniFilesEveryServiceHasItsDefaults)
{
    Remake({});
    EXPECT_EQ(d->m_pISODiagSID10->m_strServiceDescription, QStringLiteral("Diagnostic Session Control"));
    EXPECT_EQ(d->m_pISODiagSID10->m_abPhysReqBytes, (Bytes{0x10, 0x01}));
    EXPECT_EQ(d->m_pISODiagSID10->m_bResponseRequired, 1u);
    EXPECT_TRUE(d->m_pISODiagSID10->m_astrSubFunctions.isEmpty());
    EXPECT_EQ(d->m_pISODiagSID3E->m_abPhysReqBytes, (Bytes{0x3E, 0x00}));
    EXPECT_EQ(d->m_pISODiagSID11->m_abFuncReqBytes, (Bytes{d->m_nExtAddr, 0x11, 0x01}));
}

TEST_F(IsoConstructionTest, IniListsServiceIdsAndTheSuppressBit)
{
    Remake("[ISODiagnosticSessionControl]\nServiceID=ZZ\nResponceRequired=0\nDiagnosticSessionType=03\n"
           "[ISO10-DiagnosticSessionType]\n01=01:Default\n02=02:Programming\n03=0\n7F=7F:Other\nFF=FF:Last\n"
           "[ISOECUReset]\nResetType=81\n"
           "[ISO85-DTCSetType]\n02=02:Off\nFE=FE:Last\nFF=FF:Never read\n");
    CISODiagSID10 *s = d->m_pISODiagSID10;
    // A present ServiceID that is not hexadecimal gives 0x00 in the arrays; the session type carries bit 7.
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x00, 0x83}));
    EXPECT_EQ(s->m_abFuncReqBytes, (Bytes{d->m_nExtAddr, 0x00, 0x83}));
    EXPECT_EQ(s->m_bySubFunction, 0x83);
    EXPECT_EQ(s->m_astrSubFunctions,
              (QStringList{QStringLiteral("01:Default"), QStringLiteral("02:Programming"), QStringLiteral("7F:Other"),
                           QStringLiteral("FF:Last")}));
    // The setting-type list ends at key FE.
    EXPECT_EQ(d->m_pISODiagSID85->m_astrSubFunctions,
              (QStringList{QStringLiteral("02:Off"), QStringLiteral("FE:Last")}));
    // The reset type goes as written, bit 7 included.
    EXPECT_EQ(d->m_pISODiagSID11->m_abPhysReqBytes, (Bytes{0x11, 0x81}));
    // A load puts the service's own identifier back and recomputes bit 7.
    const QString cfg = FilePath(QStringLiteral("s.cfg"));
    WriteFile(QStringLiteral("s.cfg"), "[ISODiagnosticSessionControl]\nDiagnosticSessionType=83\nResponceRequired=1\n");
    s->LoadConfig(cfg);
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x10, 0x03}));
}

TEST_F(IsoConstructionTest, IniRecordsStayTextUntilALoad)
{
    Remake("[ISOReadDataByIdentifier]\nRecordData=F1 90\n"
           "[ISOReadScalingDataByIdentifier]\nRecordDataIdentifier=F190\n"
           "[ISOSecurityAccess]\nSecurityAccessData=11 22\n"
           "[ISOReadDataByPeriodicIdentifier]\nTransmissionMode=02\nPeriodicRecordDataIdentifier=05 06\n"
           "[ISOWriteDataByIdentifier]\nRecordDataIdHighByte=F1\nRecordDataIdLowByte=90\nData=A\nDataType=2\n"
           "[ISOReadMemoryByAddress]\nAddressAndLengthFormatIdentifier=24\nMemoryAddress=12 34 56 78\n"
           "MemorySize=09 0A\n",
           "[ISORoutineControl]\nRoutineIdHB=02\nRoutineIdLB=03\nRoutineControlOptionRecord=AA\n"
           "[ISOTransferData]\nBlockSequenceCounter=01\nTransferRequestParameterRecord=BB CC\n"
           "[ISORequestTransferExit]\nTransferRequestParameterRecord=DD\n"
           "[ISOAccessTimingParameter]\nTimingParameterRequestRecord=EE\n"
           "[ISORequestDownload]\nMemoryAddressLength=02\nMemorySize=05\nMemoryAddress=07 08\n"
           "[ISOWriteMemoryByAddress]\nMemoryAddress=44\nMemorySize=01\nData=99\n");
    struct Case {
        CIsoDiagService *service;
        Bytes constructed;
    };
    const Case cases[] = {
        {d->m_pISODiagSID22, {0x22}},
        {d->m_pISODiagSID24, {0x24, 0x00, 0x00}},
        {d->m_pISODiagSID27, {0x27, 0x01}},
        {d->m_pISODiagSID2A, {0x2A, 0x02}},
        {d->m_pISODiagSID2E, {0x2E, 0xF1, 0x90}},
        {d->m_pISODiagSID23, {0x23, 0x24, 0x12, 0x00}},
        {d->m_pISODiagSID31, {0x31, 0x01, 0x02, 0x03}},
        {d->m_pISODiagSID36, {0x36, 0x01}},
        {d->m_pISODiagSID37, {0x37}},
        {d->m_pISODiagSID83, {0x83, 0x01}},
        {d->m_pISODiagSID34, {0x34, 0x00, 0x12, 0x07, 0x00}},
        // The fourth byte is the address field's second byte: the size field lies beyond the first request.
        {d->m_pISODiagSID3D, {0x3D, 0x11, 0x44, 0x00}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.service->m_abPhysReqBytes, c.constructed) << std::hex << int(c.service->Info().sid);
        EXPECT_EQ(c.service->m_FunctionalRequest.nLength, c.service->m_PhysicalRequest.nLength + 1);
    }
    // Saved and loaded, the records are in the requests.
    const QString cfg = FilePath(QStringLiteral("r.cfg"));
    for (const Case &c : cases) {
        c.service->SaveConfig(cfg);
        c.service->LoadConfig(cfg);
    }
    // ReadDataByIdentifier takes no record from its INI section.
    EXPECT_EQ(d->m_pISODiagSID22->m_abPhysReqBytes, (Bytes{0x22}));
    EXPECT_EQ(d->m_pISODiagSID24->m_abPhysReqBytes, (Bytes{0x24, 0xF1, 0x90}));
    EXPECT_EQ(d->m_pISODiagSID27->m_abPhysReqBytes, (Bytes{0x27, 0x01, 0x11, 0x22}));
    EXPECT_EQ(d->m_pISODiagSID2A->m_abPhysReqBytes, (Bytes{0x2A, 0x02, 0x05, 0x06}));
    EXPECT_EQ(d->m_pISODiagSID2E->m_abPhysReqBytes, (Bytes{0x2E, 0xF1, 0x90, 0x41}));
    EXPECT_EQ(d->m_pISODiagSID23->m_abPhysReqBytes, (Bytes{0x23, 0x24, 0x12, 0x34, 0x56, 0x78, 0x09, 0x0A}));
    EXPECT_EQ(d->m_pISODiagSID31->m_abPhysReqBytes, (Bytes{0x31, 0x01, 0x02, 0x03, 0xAA}));
    EXPECT_EQ(d->m_pISODiagSID36->m_abPhysReqBytes, (Bytes{0x36, 0x01, 0xBB, 0xCC}));
    EXPECT_EQ(d->m_pISODiagSID37->m_abPhysReqBytes, (Bytes{0x37, 0xDD}));
    EXPECT_EQ(d->m_pISODiagSID83->m_abPhysReqBytes, (Bytes{0x83, 0x01, 0xEE}));
    EXPECT_EQ(d->m_pISODiagSID34->m_abPhysReqBytes, (Bytes{0x34, 0x00, 0x12, 0x07, 0x08, 0x05}));
    EXPECT_EQ(d->m_pISODiagSID3D->m_abPhysReqBytes, (Bytes{0x3D, 0x11, 0x44, 0x01, 0x99}));
}

TEST_F(IsoConstructionTest, TheDefaultMemoryRequestsAndTheResponseTypeOfPeriodicReads)
{
    Remake({}, {});
    EXPECT_EQ(d->m_pISODiagSID23->m_abPhysReqBytes, (Bytes{0x23, 0x11, 0x00, 0x00}));
    EXPECT_EQ(d->m_pISODiagSID35->m_abPhysReqBytes, (Bytes{0x35, 0x00, 0x11, 0x00, 0x00}));
    EXPECT_EQ(d->m_pISODiagSID3D->m_abPhysReqBytes, (Bytes{0x3D, 0x11, 0x00, 0x00}));
    EXPECT_EQ(d->m_pISODiagSID86->m_abPhysReqBytes.size(), 3u);
    EXPECT_EQ(d->m_pISODiagSID2A->m_byResponseType, 1);
    const QString cfg = FilePath(QStringLiteral("p.cfg"));
    WriteFile(QStringLiteral("p.cfg"), "[ISOReadDataByPeriodicId]\nResponceType=2\n");
    d->m_pISODiagSID2A->LoadConfig(cfg);
    EXPECT_EQ(d->m_pISODiagSID2A->m_byResponseType, 2);
}

namespace {

class IsoSendTest : public diag_test::DiagDeviceTest {
protected:
    void SetUp() override
    {
        DiagDeviceTest::SetUp();
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        d->m_nDiagChannel = 3;
        d->m_nExtAddr = 0xFE;
        d->m_nPhyslAddr = 0x7E0;
        d->m_nFunctAddr = 0x7DF;
        testing_support::Messages().Clear();
    }
    void TearDown() override
    {
        platform::TimerHost::Main().KillAllTimers();
        COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 0;
        DiagDeviceTest::TearDown();
    }
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};

} // namespace

TEST_F(IsoSendTest, ARequestLongerThanTheTransportTakesIsRefusedNotCut)
{
    CISODiagSID22 *s = d->m_pISODiagSID22;
    s->RebuildRequest();
    s->m_bTesterPresent = 1;
    s->m_bPhysicalAddressing = 1;
    s->m_abPhysReqBytes.assign(4096, 0x22);
    EXPECT_EQ(s->SendRequest(), 0u);
    Settle();
    EXPECT_TRUE(UsdtData().empty());
    EXPECT_EQ(d->m_pRequestList->GetLast(), nullptr);
    EXPECT_FALSE(platform::TimerHost::Main().IsTimerActive(2121 + 3));
    ASSERT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_TRUE(testing_support::Messages().LastText().contains(QStringLiteral("4096")));
    EXPECT_TRUE(testing_support::Messages().LastText().contains(QStringLiteral("at most 4078 bytes")));

    // The functional form counts what is sent: without the extended address byte when it is dropped...
    s->m_bPhysicalAddressing = 0;
    s->m_bTesterPresent = 0;
    s->m_abFuncReqBytes.assign(4097, 0x22);
    s->m_abFuncReqBytes[0] = 0xFE;
    EXPECT_EQ(s->SendRequest(), 0u);
    EXPECT_TRUE(testing_support::Messages().LastText().contains(QStringLiteral("4096")));
    s->m_abFuncReqBytes.resize(4001);
    EXPECT_EQ(s->SendRequest(), 1u);
    Settle();
    ASSERT_EQ(UsdtData().size(), 1u);
    EXPECT_EQ(UsdtData()[0].data.size(), 4000u);
    EXPECT_EQ(UsdtData()[0].data[0], 0x22);
    // ... with it when it is kept.
    sim->clearReceived();
    COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 1;
    s->m_abFuncReqBytes.resize(4096);
    EXPECT_EQ(s->SendRequest(), 0u);
    Settle();
    EXPECT_TRUE(UsdtData().empty());
    EXPECT_TRUE(testing_support::Messages().LastText().contains(QStringLiteral("4096")));
    EXPECT_EQ(testing_support::Messages().Count(), 3);
    // The periodic tester present is silent whatever happens.
    CISODiagSID3E *tp = d->m_pISODiagSID3E;
    tp->m_abFuncReqBytes.assign(5000, 0x3E);
    EXPECT_EQ(tp->SendTesterPresent(uint8_t(3), 0), 0u);
    EXPECT_EQ(testing_support::Messages().Count(), 3);
}

TEST_F(IsoSendTest, EcuResetSendsItsTypeUnchanged)
{
    CISODiagSID11 *s = d->m_pISODiagSID11;
    s->m_bySubFunction = 0x81;
    s->RebuildRequest();
    s->m_bPhysicalAddressing = 1;
    ASSERT_EQ(s->SendRequest(), 1u);
    Settle();
    EXPECT_EQ(UsdtData(), (std::vector<Usdt>{{3, 0x7E0, {0x11, 0x81}}}));
}

TEST(IsoTesterPresentRefusal, APeriodicSendTheDeviceRefusesShowsNothing)
{
    // No device: every send is refused.
    testing_support::Messages().Clear();
    CISODiagSID3E tp;
    EXPECT_EQ(tp.SendTesterPresent(uint8_t(1), 0), 0u);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    tp.m_bPhysicalAddressing = 1;
    EXPECT_EQ(tp.SendTesterPresent(uint8_t(1), 1), 0u);
    EXPECT_EQ(testing_support::Messages().Count(), 1);
}

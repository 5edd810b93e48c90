// The write, routine, security, communication, timing, secured data and link control services: their requests
// from the INI files, the configuration file and their settings, and which answers each one stores.
#include "DiagTestSupport.h"

#include "app/DeviceAndChannelState.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/iso/IsoServices.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include "TestMain.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint32_t kEcho = 2;

class IsoControlServices : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        list = d->m_pRequestList;
        d->m_nProtocolMode = 1;
        d->m_nDiagChannel = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        d->m_nUsdtRespId = 0x7E8;
        d->m_nRespIdRangeFirst = 0x7E8 - 0x7F;
        d->m_nRespIdRangeLast = 0x7E8 + 0x7F;
        d->m_nPhysRangeFirst = 0x7E0 - 0x7F;
        d->m_nPhysRangeLast = 0x7E0 + 0x7F;
        d->m_bResponseSeen = 0;
        d->m_bFinalResponseSeen = 0;
        Remake({}, {});
    }
    void TearDown() override
    {
        platform::TimerHost::Main().KillAllTimers();
        COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 0;
        d->m_nProtocolMode = 0;
        d->m_bResponseSeen = 0;
        d->m_bFinalResponseSeen = 0;
        DiagTest::TearDown();
    }
    // The service objects made again from the INI files written.
    void Remake(const QByteArray &first, const QByteArray &second)
    {
        WriteFile(QStringLiteral("VXISODiagConfig.ini"), first);
        WriteFile(QStringLiteral("VXISODiagConfig_1.ini"), second);
        platform::PrivateProfile::ClearCache();
        DeleteDiagServiceObjects();
        CreateDiagServiceObjects();
        list = d->m_pRequestList;
    }
    // Saved to a configuration file and loaded back; the file's text.
    QByteArray RoundTrip(CIsoDiagService *s, const QByteArray &extra = {})
    {
        const QString path = FilePath(QStringLiteral("t.cfg"));
        QFile::remove(path);
        platform::PrivateProfile::ClearCache();
        {
            // Written once, as the program saves a configuration: a write the file system refuses shows as that,
            // not as a file that kept only its last key.
            platform::ProfileWriteBatch batch(path);
            s->SaveConfig(path);
            EXPECT_TRUE(batch.Commit()) << "the configuration file could not be written: " << path.toStdString();
        }
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Append));
        f.write(extra);
        f.close();
        const QByteArray text = [&] {
            QFile r(path);
            return r.open(QIODevice::ReadOnly) ? r.readAll() : QByteArray();
        }();
        platform::PrivateProfile::ClearCache();
        s->LoadConfig(path);
        return text;
    }
    void Load(CIsoDiagService *s, const QByteArray &cfg)
    {
        WriteFile(QStringLiteral("l.cfg"), cfg);
        platform::PrivateProfile::ClearCache();
        s->LoadConfig(FilePath(QStringLiteral("l.cfg")));
    }
    DiagRequestNode *Request(uint8_t sid, uint32_t id = 0x7E0, bool physical = true, uint32_t code = 1)
    {
        DiagRequestNode *n = list->AddRequest(sid, code);
        n->nChannel = 1;
        n->nRequestId = id;
        n->bPhysical = physical ? 1 : 0;
        return n;
    }
    void Rx(uint32_t id, Bytes data) { list->OnDiagFrame(1, 200, id, uint8_t(data.size()), data.data(), 0); }
    void Echo(uint32_t id, Bytes data) { list->OnDiagFrame(1, 100, id, uint8_t(data.size()), data.data(), kEcho); }
    static size_t Count(const DiagFrameRecord *r)
    {
        size_t n = 0;
        for (; r != nullptr; r = r->pNext)
            ++n;
        return n;
    }
    static Bytes Data(const DiagFrameRecord *r) { return Bytes(r->abData, r->abData + r->nLength); }
    static Bytes Phys(const CIsoDiagService *s) { return s->m_abPhysReqBytes; }
    static Bytes Func(const CIsoDiagService *s) { return s->m_abFuncReqBytes; }
    static uint32_t PhysLength(const CIsoDiagService *s) { return s->m_PhysicalRequest.nLength; }
    static uint32_t FuncLength(const CIsoDiagService *s) { return s->m_FunctionalRequest.nLength; }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CDiagRequestList *list = nullptr;
};

} // namespace

TEST_F(IsoControlServices, WriteDataRecordsInTheirFourForms)
{
    CISODiagSID2E *s = d->m_pISODiagSID2E;
    struct Case {
        const char *what;
        const char *text;
        uint32_t type;
        Bytes bytes;
    };
    const Case cases[] = {
        {"HEX, a zero byte sent", "01 00 02", 2, {0x01, 0x00, 0x02}},
        {"HEX over two lines", "01 02\r\n03", 2, {0x01, 0x02, 0x03}},
        {"HEX, trailing line break", "01 02\r\n", 2, {0x01, 0x02}},
        {"HEX, a doubled blank", "01  02", 2, {0x01, 0x02}},
        {"HEX, one last digit", "01 2", 2, {0x01, 0x02}},
        {"ASCII", "A B C", 1, {0x41, 0x42, 0x43}},
        {"BINARY", "0100 0001 0100 0010", 8, {0x41, 0x42}},
        {"BINARY, a short last group", "0100 0001 0100 0010 0110", 8, {0x41, 0x42}},
        {"BINARY over lines", "0100\r\n0001", 8, {0x41}},
        {"BCD", "12 34", 4, {0x12, 0x34}},
        {"HEX before ASCII", "41 42", 3, {0x41, 0x42}},
        {"ASCII before BINARY", "1 0", 9, {0x31, 0x30}},
        {"empty", "", 2, {}},
        {"no form bit", "01 02", 0x10, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CISODiagSID2E::ConvertDataText(QString::fromLatin1(c.text), c.type), c.bytes);
        s->Settings().SetValue("RecordDataHighByte", 0xF1);
        s->Settings().SetValue("RecordDataLowByte", 0x90);
        s->Settings().SetValue("DataType", c.type);
        s->Settings().Find("Data")->text = QString::fromLatin1(c.text);
        s->m_bRecordsInRequest = true;
        s->RebuildRequest();
        Bytes expected{0x2E, 0xF1, 0x90};
        expected.insert(expected.end(), c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(Phys(s), expected);
        EXPECT_EQ(PhysLength(s), 3 + c.bytes.size());
        EXPECT_EQ(FuncLength(s), 4 + c.bytes.size());
        EXPECT_EQ(Func(s)[0], d->m_nExtAddr);
    }
    // Saved as one line and loaded back to the same bytes.
    s->Settings().SetValue("DataType", 2);
    s->Settings().Find("Data")->text = QStringLiteral("01 02\r\n03");
    const QByteArray cfg = RoundTrip(s);
    EXPECT_TRUE(cfg.contains("Data=01 02 03\r\n")) << cfg.toStdString();
    EXPECT_TRUE(cfg.contains("RecordDataHighByte=F1\r\n"));
    EXPECT_TRUE(cfg.contains("DataType=2\r\n"));
    EXPECT_EQ(Phys(s), (Bytes{0x2E, 0xF1, 0x90, 0x01, 0x02, 0x03}));
}

TEST_F(IsoControlServices, WriteDataAfterStartUpCarriesNoDataBytes)
{
    Remake("[ISOWriteDataByIdentifier]\r\nServiceID=2E\r\nRecordDataIdHighByte=F1\r\nRecordDataIdLowByte=90\r\n"
           "Data=41 42\r\nDataType=2\r\n",
           {});
    CISODiagSID2E *s = d->m_pISODiagSID2E;
    EXPECT_EQ(Phys(s), (Bytes{0x2E, 0xF1, 0x90}));
    EXPECT_EQ(s->Settings().Find("Data")->text, QStringLiteral("41 42"));
    EXPECT_EQ(s->Settings().Value("DataType"), 1u); // ASCII after construction, whatever the INI file says
    EXPECT_EQ(PhysLength(s), 3u);
    EXPECT_EQ(FuncLength(s), 4u);
}

TEST_F(IsoControlServices, WriteDataTakesItsOwnAnswerInAnyForm)
{
    CISODiagSID2E *s = d->m_pISODiagSID2E;
    s->Settings().SetValue("RecordDataHighByte", 0xF1);
    s->Settings().SetValue("RecordDataLowByte", 0x90);
    s->RebuildRequest();
    DiagRequestNode *n = Request(0x2E);
    Echo(0x7E0, {0x05, 0x2E, 0xF1, 0x90, 0x41, 0x42});
    ASSERT_EQ(Count(n->pRequestFrames), 1u);
    Rx(0x7E8, {0x03, 0x6E, 0xF1, 0x91});                         // another identifier
    Rx(0x7E8, {0x10, 0x08, 0x6E, 0xF1, 0x91, 0x00, 0x00, 0x00}); // another identifier, segmented
    Rx(0x7E8, {0x21, 0x6E, 0xF1, 0x90});                         // a consecutive frame of no answer
    Echo(0x7E0, {0x30, 0x00, 0x00});                             // the tester's flow control to none
    EXPECT_EQ(n->pResponseFrames, nullptr);
    EXPECT_EQ(n->bAwaitResponse, 1u);
    Rx(0x7E8, {0x03, 0x7F, 0x2E, 0x78}); // a response pending: the final answer follows
    EXPECT_EQ(n->bAwaitResponse, 1u);
    ASSERT_EQ(Count(n->pResponseFrames), 1u);
    EXPECT_EQ(n->pResponseFrames->bNegative, 1u);
    Rx(0x7E8, {0x03, 0x6E, 0xF1, 0x90});
    EXPECT_EQ(n->bAwaitResponse, 0u);
    ASSERT_EQ(Count(n->pResponseFrames), 2u);
    EXPECT_EQ(n->pResponseFramesTail->bMessageStart, 1u);
    EXPECT_EQ(Data(n->pResponseFramesTail), (Bytes{0x03, 0x6E, 0xF1, 0x90}));

    // The identifier's answer sent segmented is the answer: its first frame, the tester's flow control and its
    // consecutive frame, which ends the request.
    DiagRequestNode *m = Request(0x2E);
    Echo(0x7E0, {0x05, 0x2E, 0xF1, 0x90, 0x41, 0x42});
    Rx(0x7E8, {0x10, 0x08, 0x6E, 0xF1, 0x90, 0x01, 0x02, 0x03});
    Echo(0x7E0, {0x30, 0x00, 0x00});
    EXPECT_EQ(m->bAwaitResponse, 1u);
    Rx(0x7E8, {0x21, 0x04, 0x05});
    EXPECT_EQ(m->bAwaitResponse, 0u);
    ASSERT_EQ(Count(m->pResponseFrames), 3u);
    EXPECT_EQ(m->pResponseFrames->bMessageStart, 1u);
    EXPECT_EQ(m->pResponseFrames->nAnswerState, 0u);

    // A first frame that announces what a single frame carries is ignored; the single frame after it ends the
    // request.
    DiagRequestNode *bad = Request(0x2E);
    Echo(0x7E0, {0x05, 0x2E, 0xF1, 0x90, 0x41, 0x42});
    Rx(0x7E8, {0x10, 0x07, 0x6E, 0xF1, 0x90, 0x01, 0x02, 0x03});
    EXPECT_EQ(bad->bAwaitResponse, 1u);
    EXPECT_EQ(bad->pResponseFrames, nullptr);
    Rx(0x7E8, {0x03, 0x6E, 0xF1, 0x90});
    EXPECT_EQ(bad->bAwaitResponse, 0u);
    ASSERT_EQ(Count(bad->pResponseFrames), 1u);
    EXPECT_EQ(bad->pResponseFrames->abData[0], 0x03);
    EXPECT_EQ(bad->pResponseFrames->nAnswerState, 0u);
}

TEST_F(IsoControlServices, RoutineControlTypeOptionRecordAndAnswers)
{
    Remake({}, "[ISORoutineControl]\r\nResponceRequired=0\r\nRoutineControlType=01\r\nRoutineIdHB=02\r\n"
               "RoutineIdLB=03\r\nRoutineControlOptionRecord=01 02 03\r\n"
               "[ISO31-RoutineControlType]\r\n03=03:Request Results\r\n01=01:Start Routine\r\n05=0\r\n"
               "02=02:Stop Routine\r\n");
    CISODiagSID31 *s = d->m_pISODiagSID31;
    EXPECT_EQ(s->m_bySubFunction, 0x81);
    EXPECT_EQ(Phys(s), (Bytes{0x31, 0x81, 0x02, 0x03})); // the option record only after a store or a load
    EXPECT_EQ(s->m_astrSubFunctions, (QStringList{QStringLiteral("01:Start Routine"), QStringLiteral("02:Stop Routine"),
                                                  QStringLiteral("03:Request Results")}));
    const QByteArray cfg = RoundTrip(s);
    EXPECT_TRUE(cfg.contains("ResponceRequired=0\r\n")) << cfg.toStdString();
    EXPECT_TRUE(cfg.contains("RoutineControlType=1\r\n"));
    EXPECT_EQ(s->m_bySubFunction, 0x81);
    EXPECT_EQ(Phys(s), (Bytes{0x31, 0x81, 0x02, 0x03, 0x01, 0x02, 0x03}));
    EXPECT_EQ(PhysLength(s), 7u);
    EXPECT_EQ(FuncLength(s), 8u);

    DiagRequestNode *n = Request(0x31);
    Echo(0x7E0, {0x07, 0x31, 0x81, 0x02, 0x03, 0x01, 0x02, 0x03});
    Rx(0x7E8, {0x05, 0x71, 0x01, 0xAA, 0xBB, 0x00}); // bit 7 cleared on both sides; any identifier follows
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(Count(n->pResponseFrames), 1u);
    Load(s, "[ISORoutineControl]\r\nResponceRequired=1\r\nRoutineControlType=1\r\n");
    EXPECT_EQ(s->m_bySubFunction, 0x01);
    EXPECT_EQ(PhysLength(s), 4u);
    DiagRequestNode *m = Request(0x31);
    Echo(0x7E0, {0x04, 0x31, 0x01, 0x00, 0x00});
    Rx(0x7E8, {0x04, 0x71, 0x02, 0x00, 0x00});
    EXPECT_EQ(m->pResponseFrames, nullptr);
}

TEST_F(IsoControlServices, SecurityAccessSendsTheRecordAsTyped)
{
    Remake("[ISOSecurityAccess]\r\nResponceRequired=0\r\nSecurityAccessType=01\r\nSecurityAccessData=12 34\r\n", {});
    CISODiagSID27 *s = d->m_pISODiagSID27;
    EXPECT_EQ(Phys(s), (Bytes{0x27, 0x81}));
    const QByteArray cfg = RoundTrip(s);
    EXPECT_TRUE(cfg.contains("ResponceRequired=0\r\n")) << cfg.toStdString();
    EXPECT_TRUE(cfg.contains("SecurityAccessType=1\r\n"));
    // The record is kept in clear in the configuration file: its format holds it there.
    EXPECT_TRUE(cfg.contains("SecurityAccessData=12 34\r\n"));
    EXPECT_EQ(Phys(s), (Bytes{0x27, 0x81, 0x12, 0x34}));

    struct Case {
        const char *cfg;
        Bytes phys;
    };
    const Case cases[] = {
        {"[ISOSecurityAccess]\r\nSecurityAccessType=1\r\n", {0x27, 0x01}},
        {"[ISOSecurityAccess]\r\nSecurityAccessType=2\r\nSecurityAccessData=12 34\r\n", {0x27, 0x02, 0x12, 0x34}},
        {"[ISOSecurityAccess]\r\nSecurityAccessType=2\r\nSecurityAccessData=12 34 56\r\n",
         {0x27, 0x02, 0x12, 0x34, 0x56}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cfg);
        Load(s, c.cfg);
        EXPECT_EQ(Phys(s), c.phys);
        Bytes func{d->m_nExtAddr};
        func.insert(func.end(), c.phys.begin(), c.phys.end());
        EXPECT_EQ(Func(s), func);
        EXPECT_EQ(PhysLength(s), c.phys.size());
        EXPECT_EQ(FuncLength(s), c.phys.size() + 1);
    }
    // A record of two lines: the three bytes, saved as one line.
    s->Settings().Find("SecurityAccessData")->text = QStringLiteral("12 34\r\n56");
    EXPECT_TRUE(RoundTrip(s).contains("SecurityAccessData=12 34 56\r\n"));
    EXPECT_EQ(Phys(s), (Bytes{0x27, 0x02, 0x12, 0x34, 0x56}));

    // 67 01 and the seed answer type 01; 67 03 does not; neither changes a setting.
    Load(s, "[ISOSecurityAccess]\r\nSecurityAccessType=1\r\n");
    const Bytes before = Phys(s);
    DiagRequestNode *n = Request(0x27);
    Echo(0x7E0, {0x02, 0x27, 0x01});
    Rx(0x7E8, {0x04, 0x67, 0x03, 0x12, 0x34});
    EXPECT_EQ(n->pResponseFrames, nullptr);
    Rx(0x7E8, {0x04, 0x67, 0x01, 0x12, 0x34});
    ASSERT_EQ(Count(n->pResponseFrames), 1u);
    EXPECT_EQ(Data(n->pResponseFrames), (Bytes{0x04, 0x67, 0x01, 0x12, 0x34}));
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(Phys(s), before);
    EXPECT_EQ(s->m_bySubFunction, 0x01);
}

TEST_F(IsoControlServices, CommunicationControlRequestsListsAndTypes)
{
    CISODiagSID28 *s = d->m_pISODiagSID28;
    EXPECT_EQ(Phys(s), (Bytes{0x28, 0x00, 0x01}));
    EXPECT_EQ(Func(s), (Bytes{d->m_nExtAddr, 0x28, 0x00, 0x01}));
    EXPECT_EQ(s->m_astrCommunicationTypes,
              (QStringList{QStringLiteral("001b:Normal Communication Messages"),
                           QStringLiteral("010b:Network Management Communication Messages"),
                           QStringLiteral("100b:Diagnostics Communication Messages")}));
    Remake("[ISOCommunicationControl]\r\nResponceRequired=0\r\nControlType=03\r\nCommunicationType=02\r\n"
           "[SID28-CommunicationType]\r\n010=010b:Network\r\n",
           {});
    s = d->m_pISODiagSID28;
    EXPECT_EQ(s->m_astrCommunicationTypes,
              (QStringList{QStringLiteral("001b:Normal Communication Messages"), QStringLiteral("010b:Network"),
                           QStringLiteral("100b:Diagnostics Communication Messages")}));
    EXPECT_EQ(Phys(s), (Bytes{0x28, 0x83, 0x02}));
    const QByteArray cfg = RoundTrip(s);
    EXPECT_TRUE(cfg.contains("ResponceRequired=0\r\nControlType=3\r\nCommunicationType=2\r\n")) << cfg.toStdString();
    EXPECT_EQ(Phys(s), (Bytes{0x28, 0x83, 0x02}));
    Load(s, "[ISOCommunicationControl]\r\nCommunicationType=3\r\n");
    EXPECT_EQ(Phys(s), (Bytes{0x28, 0x00, 0x03}));
    EXPECT_EQ(FuncLength(s), 4u);
}

TEST_F(IsoControlServices, CommunicationControlTakesSingleFrameAnswers)
{
    CISODiagSID28 *s = d->m_pISODiagSID28;
    ASSERT_EQ(s->m_bySubFunction, 0x00);
    DiagRequestNode *n = Request(0x28);
    Echo(0x7E0, {0x03, 0x28, 0x00, 0x01});
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    EXPECT_EQ(n->bActive, 0u); // the echo of a single frame ends the transfer
    Rx(0x7E8, {0x02, 0x68, 0x01});
    Rx(0x7E9, {0x02, 0x68, 0x00}); // not the response identifier
    Rx(0x7E8, {0x21, 0x68, 0x00}); // a consecutive frame
    EXPECT_EQ(n->pResponseFrames, nullptr);
    Rx(0x7E8, {0x03, 0x7F, 0x28, 0x78}); // a response pending: the final answer follows
    EXPECT_EQ(n->bAwaitResponse, 1u);
    Rx(0x7E8, {0x02, 0x68, 0x00});
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(Count(n->pResponseFrames), 2u);
    EXPECT_EQ(n->pResponseFrames->bNegative, 1u);

    // Functional: every identifier of the response range, and the request keeps waiting.
    DiagRequestNode *f = Request(0x28, 0x7DF, false);
    Echo(0x7DF, {0x03, 0x28, 0x00, 0x01});
    Rx(d->m_nRespIdRangeFirst, {0x02, 0x68, 0x00});
    Rx(d->m_nRespIdRangeLast, {0x02, 0x68, 0x00});
    Rx(d->m_nRespIdRangeLast + 1, {0x02, 0x68, 0x00});
    EXPECT_EQ(Count(f->pResponseFrames), 2u);
    EXPECT_EQ(f->bAwaitResponse, 1u);

    // The answer repeats the control type as sent, bit 7 included.
    Load(s, "[ISOCommunicationControl]\r\nResponceRequired=0\r\nControlType=05\r\nCommunicationType=04\r\n");
    DiagRequestNode *q = Request(0x28);
    Echo(0x7E0, {0x03, 0x28, 0x85, 0x04});
    Rx(0x7E8, {0x02, 0x68, 0x05});
    EXPECT_EQ(q->pResponseFrames, nullptr);
    Rx(0x7E8, {0x02, 0x68, 0x85});
    ASSERT_EQ(Count(q->pResponseFrames), 1u);
    EXPECT_EQ(q->bAwaitResponse, 0u);

    // 29 bits: a frame not addressed to the request returns 0.
    d->m_strDiagProtocol = QStringLiteral("CAN - EXT");
    d->m_strExtTargetAddr = QStringLiteral("18DA10F1");
    d->m_strExtSourceAddr = QStringLiteral("18DB33F1");
    DiagRequestNode *e = Request(0x28, 0x18DA10F1, true, 2);
    Bytes frame{0x02, 0x68, 0x00};
    EXPECT_EQ(s->OnResponseFrame(e, 1, 0, 0x18DA33F1, 3, frame.data(), 0), 0u);
    EXPECT_EQ(e->pResponseFrames, nullptr);
    EXPECT_EQ(s->OnResponseFrame(nullptr, 1, 0, 0x7E8, 3, frame.data(), 0), 0u);
}

TEST_F(IsoControlServices, AccessTimingAndSecuredDataRequests)
{
    CISODiagSID83 *t = d->m_pISODiagSID83;
    EXPECT_EQ(Phys(t), (Bytes{0x83, 0x01}));
    Load(t, "[ISOAccessTimingParameter]\r\nResponceRequired=0\r\nTimingParameterAccessType=2\r\n");
    EXPECT_EQ(Phys(t), (Bytes{0x83, 0x82}));
    EXPECT_TRUE(RoundTrip(t).contains("TimingParameterAccessType=2\r\n"));
    Load(t, "[ISOAccessTimingParameter]\r\nTimingParameterRequestRecord=01 02 03\r\n");
    EXPECT_EQ(Phys(t), (Bytes{0x83, 0x01, 0x01, 0x02, 0x03}));
    EXPECT_EQ(PhysLength(t), 5u);
    EXPECT_EQ(FuncLength(t), 6u);

    CISODiagSID84 *s = d->m_pISODiagSID84;
    EXPECT_EQ(Phys(s), (Bytes{0x84}));
    Load(s, "[ISOSecuredDataTransmission]\r\nSecDataRespRecord=01 02 03\r\n");
    EXPECT_EQ(Phys(s), (Bytes{0x84, 0x01, 0x02, 0x03}));
    EXPECT_EQ(PhysLength(s), 4u);
    EXPECT_EQ(FuncLength(s), 5u);
    EXPECT_TRUE(RoundTrip(s).contains("SecDataRespRecord=01 02 03\r\n"));
    EXPECT_EQ(Phys(s), (Bytes{0x84, 0x01, 0x02, 0x03}));
    Load(s, "[ISOSecuredDataTransmission]\r\nSecurityDataReqRec=04 05\r\n");
    EXPECT_EQ(Phys(s), (Bytes{0x84}));
}

TEST_F(IsoControlServices, SecuredDataAnswersByItsResponseByteOverTheWholeRange)
{
    // The ISO default identifiers: USDT response 0x7E8, functional answers 0x769 to 0x867.
    CISODiagSID84 *s = d->m_pISODiagSID84;
    DiagRequestNode *f = Request(0x84, 0x7DF, false);
    Echo(0x7DF, {0x01, 0x84});
    ASSERT_NE(f->pRequestFrames, nullptr);
    Rx(0x7E9, {0x02, 0xC4, 0x00});
    Rx(0x64F, {0x02, 0xC4, 0x00}); // below the range
    Rx(0x867, {0x03, 0x7F, 0x84, 0x22});
    Rx(0x868, {0x02, 0xC4, 0x00}); // above it
    ASSERT_EQ(Count(f->pResponseFrames), 2u);
    EXPECT_EQ(f->pResponseFrames->nIdentifier, 0x7E9u);
    EXPECT_EQ(f->pResponseFrames->bMessageStart, 1u);
    EXPECT_EQ(f->pResponseFramesTail->bNegative, 1u);
    EXPECT_EQ(f->bAwaitResponse, 1u);
    // Physical: C4 alone, whatever follows.
    DiagRequestNode *p = Request(0x84);
    Echo(0x7E0, {0x01, 0x84});
    Rx(0x7E8, {0x04, 0xC4, 0x99, 0x88, 0x77});
    EXPECT_EQ(p->bAwaitResponse, 0u);
    (void)s;
}

TEST_F(IsoControlServices, LinkControlRecordsByType)
{
    CISODiagSID87 *s = d->m_pISODiagSID87;
    EXPECT_EQ(Phys(s), (Bytes{0x87, 0x01, 0x01}));
    EXPECT_EQ(FuncLength(s), 4u);
    struct Case {
        const char *cfg;
        Bytes phys;
    };
    const Case cases[] = {
        {"LinkControlType=2\r\nBaudRateHighByte=07\r\nBaudRateMiddleByte=A1\r\nBaudRateLowByte=20\r\n",
         {0x87, 0x02, 0x07, 0xA1, 0x20}},
        {"LinkControlType=3\r\nBaudRateHighByte=07\r\n", {0x87, 0x03}},
        {"ResponceRequired=0\r\nLinkControlType=3\r\n", {0x87, 0x83}},
        {"LinkControlType=1\r\nBaudRateIdentifier=13\r\n", {0x87, 0x01, 0x13}},
        {"ResponceRequired=0\r\nLinkControlType=2\r\n", {0x87, 0x82, 0x00, 0x00, 0x00}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cfg);
        Load(s, QByteArray("[ISOLinkControl]\r\n") + c.cfg);
        EXPECT_EQ(Phys(s), c.phys);
        EXPECT_EQ(PhysLength(s), c.phys.size());
        EXPECT_EQ(FuncLength(s), c.phys.size() + 1);
    }
    // 2 -> 1 -> 2 keeps the rate bytes.
    Load(s, "[ISOLinkControl]\r\nLinkControlType=2\r\nBaudRateHighByte=07\r\nBaudRateMiddleByte=A1\r\n"
            "BaudRateLowByte=20\r\n");
    s->m_bySubFunction = 0x01;
    s->RebuildRequest();
    EXPECT_EQ(Phys(s), (Bytes{0x87, 0x01, 0x01}));
    s->m_bySubFunction = 0x02;
    s->RebuildRequest();
    EXPECT_EQ(Phys(s), (Bytes{0x87, 0x02, 0x07, 0xA1, 0x20}));
    EXPECT_EQ(s->BuildLinkBaudRateRecord(1), (Bytes{0x01}));
    EXPECT_EQ(s->BuildLinkBaudRateRecord(2), (Bytes{0x07, 0xA1, 0x20}));
    EXPECT_EQ(s->BuildLinkBaudRateRecord(0x82), Bytes{});
    EXPECT_EQ(s->BuildLinkBaudRateRecord(0), Bytes{});
}

TEST_F(IsoControlServices, LinkControlListsInOnePass)
{
    Remake({}, "[ISOLinkControl]\r\nLinkControlType=02\r\nBaudRateHighByte=01\r\n"
               "[ISO87-BaudRateIdentifier]\r\n10=10:CAN 125k\r\n01=01:PC 9600\r\n11=0\r\n00=00:Reserved\r\n"
               "[ISO87-LinkControlType]\r\n03=03:Transition\r\n01=01:Fixed\r\n02=02:Specific\r\n");
    CISODiagSID87 *s = d->m_pISODiagSID87;
    EXPECT_EQ(s->m_astrBaudRateIdentifiers, (QStringList{QStringLiteral("00:Reserved"), QStringLiteral("01:PC 9600"),
                                                         QStringLiteral("10:CAN 125k")}));
    EXPECT_EQ(s->m_astrSubFunctions, (QStringList{QStringLiteral("01:Fixed"), QStringLiteral("02:Specific"),
                                                  QStringLiteral("03:Transition")}));
    // The record of the constructed type is built at once.
    EXPECT_EQ(Phys(s), (Bytes{0x87, 0x02, 0x01, 0x00, 0x00}));
}

TEST_F(IsoControlServices, LinkControlTakesSingleFrameAnswers)
{
    CISODiagSID87 *s = d->m_pISODiagSID87;
    Load(s, "[ISOLinkControl]\r\nLinkControlType=3\r\n");
    DiagRequestNode *n = Request(0x87);
    Echo(0x7E0, {0x02, 0x87, 0x03});
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    Rx(0x7E8, {0x02, 0xC7, 0x01});
    EXPECT_EQ(n->pResponseFrames, nullptr);
    Rx(0x7E8, {0x03, 0x7F, 0x87, 0x78});
    EXPECT_EQ(n->bAwaitResponse, 1u);
    Rx(0x7E8, {0x02, 0xC7, 0x83}); // bit 7 cleared on both sides
    EXPECT_EQ(n->bAwaitResponse, 0u);
    ASSERT_EQ(Count(n->pResponseFrames), 2u);
    EXPECT_EQ(n->pResponseFrames->bNegative, 1u);
    EXPECT_EQ(n->pResponseFramesTail->bMessageStart, 1u);

    // Type 00 is answered by C7 00; a frame that ends after C7 answers no type.
    s->m_bySubFunction = 0x00;
    DiagRequestNode *zero = Request(0x87);
    Echo(0x7E0, {0x02, 0x87, 0x00});
    Rx(0x7E8, {0x02, 0xC7, 0x00});
    EXPECT_EQ(Count(zero->pResponseFrames), 1u);
    s->m_bySubFunction = 0x7F;
    DiagRequestNode *cut = Request(0x87);
    Echo(0x7E0, {0x02, 0x87, 0x7F});
    Rx(0x7E8, {0x01, 0xC7});
    EXPECT_EQ(cut->pResponseFrames, nullptr);

    // 29 bits: C7 is required.
    s->m_bySubFunction = 0x03;
    d->m_strDiagProtocol = QStringLiteral("CAN - EXT");
    d->m_strExtTargetAddr = QStringLiteral("18DA10F1");
    d->m_strExtSourceAddr = QStringLiteral("18DB33F1");
    DiagRequestNode *e = Request(0x87, 0x18DA10F1, true, 2);
    Echo(0x18DA10F1, {0x02, 0x87, 0x03});
    ASSERT_NE(e->pRequestFrames, nullptr);
    Rx(0x18DAF110, {0x02, 0xC8, 0x03});
    EXPECT_EQ(e->pResponseFrames, nullptr);
    Rx(0x18DAF110, {0x02, 0xC7, 0x03});
    EXPECT_EQ(Count(e->pResponseFrames), 1u);
}

// A functional request's echo carries the service byte after the extended address only on 11 bits: a 29-bit
// LinkControl echo reads it at byte 1 whether "Use Ext. Add." is on or not.
TEST_F(IsoControlServices, LinkControlEchoesAreReadWhereTheirFormPutsTheServiceByte)
{
    CISODiagSID87 *s = d->m_pISODiagSID87;
    Load(s, "[ISOLinkControl]\r\nLinkControlType=3\r\n");
    const struct {
        const char *name;
        const char *protocol;
        uint32_t useExtAddr;
        uint32_t id;
        Bytes echo;
        bool taken;
    } cases[] = {
        {"29 bits, ext. add. on, byte 1", "CAN - EXT", 1, 0x18DB33F1, {0x02, 0x87, 0x03}, true},
        {"29 bits, ext. add. on, byte 2", "CAN - EXT", 1, 0x18DB33F1, {0x03, 0xF1, 0x87, 0x03}, false},
        {"29 bits, ext. add. off, byte 1", "CAN - EXT", 0, 0x18DB33F1, {0x02, 0x87, 0x03}, true},
        {"11 bits, ext. add. on, byte 2", "CAN - STD", 1, 0x7DF, {0xF1, 0x02, 0x87, 0x03}, true},
        {"11 bits, ext. add. on, byte 1", "CAN - STD", 1, 0x7DF, {0x02, 0x87, 0x03}, false},
        {"11 bits, ext. add. off, byte 1", "CAN - STD", 0, 0x7DF, {0x02, 0x87, 0x03}, true},
    };
    // Twice: nothing of one request's echo stays for the next.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " pass " << pass);
            d->m_strDiagProtocol = QString::fromLatin1(c.protocol);
            COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = c.useExtAddr;
            DiagRequestNode *n = Request(0x87, c.id, false, c.protocol[6] == 'E' ? 2 : 1);
            n->nRequestTime = 7;
            Echo(c.id, c.echo);
            EXPECT_EQ(n->bWaitingForEcho, c.taken ? 0u : 1u);
            EXPECT_EQ(n->nRequestTime, c.taken ? 100u : 7u);
            if (c.taken) {
                ASSERT_EQ(Count(n->pRequestFrames), 1u);
                EXPECT_EQ(Data(n->pRequestFrames), c.echo);
                EXPECT_EQ(n->pRequestFrames->nIdentifier, c.id);
            } else {
                EXPECT_EQ(n->pRequestFrames, nullptr);
            }
            EXPECT_EQ(n->pResponseFrames, nullptr);
        }
    }
}

TEST_F(IsoControlServices, RefusedSendsShowTheServicesFailureText)
{
    // No device: every send is refused.
    g_pVXDevice = nullptr;
    const char *plain = "Diagnostic service request could not be sent due to communication problem";
    const char *stop = "Diagnostic service request could not be sent due to communication problem.";
    struct Case {
        CIsoDiagService *service;
        const char *physicalText;
        const char *functionalText;
    };
    const Case cases[] = {
        {d->m_pISODiagSID83, plain, plain},
        {d->m_pISODiagSID84, plain, plain},
        {d->m_pISODiagSID87, stop, stop},
        // ControlDTCSetting tells a refused functional request with the full stop only.
        {d->m_pISODiagSID85, plain, stop},
    };
    for (const Case &c : cases) {
        for (uint32_t physical : {1u, 0u}) {
            testing_support::Messages().Clear();
            c.service->m_bPhysicalAddressing = physical;
            EXPECT_EQ(c.service->SendRequest(), 0u);
            ASSERT_EQ(testing_support::Messages().Count(), 1);
            EXPECT_EQ(testing_support::Messages().LastText(),
                      QString::fromLatin1(physical == 1 ? c.physicalText : c.functionalText))
                << std::hex << int(c.service->Info().sid) << " physical " << physical;
        }
    }
    EXPECT_EQ(d->m_pRequestList->GetLast(), nullptr);
}

TEST(IsoWriteDataForms, FormIndexAndDataTypeBits)
{
    const struct {
        uint32_t dataType;
        int form;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {8, 3}, {0x0C, 3}, {0x10, 0}, {0x1F, 3}};
    for (const auto &c : cases)
        EXPECT_EQ(CISODiagSID2E::FormIndexOf(c.dataType), c.form) << c.dataType;
    for (int form = 0; form < 4; ++form)
        EXPECT_EQ(CISODiagSID2E::DataTypeOf(form), 1u << form);
    EXPECT_EQ(CISODiagSID2E::DataTypeOf(4), 1u);
    EXPECT_EQ(CISODiagSID2E::DataTypeOf(-1), 1u);
}

// OBD mode 09 information types 0A to 0F: the decoder's item size and the view's fields come from one section,
// named with the type in hexadecimal ("ITID0A"); a file written with the decimal name ("ITID10") still reads.
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/RespObdRows.h"
#include "diagnostics/RespObdTestResults.h"
#include "diagnostics/obd/ObdDtcRespList.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "diagnostics/obd/ObdInfoTypeSection.h"
#include "diagnostics/obd/ObdServices.h"
#include "framework/ViewMgr.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

class ObdInfoTypeSection : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        d->m_nProtocolMode = 1;
        d->m_nDiagChannel = d->m_nActiveDiagChannel = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        CViewMgr::GetInstance()->m_pObdEcuList = &ecus;
        CViewMgr::GetInstance()->m_pObdDtcList = &dtcs;
    }
    void TearDown() override
    {
        CViewMgr::GetInstance()->m_pObdEcuList = nullptr;
        CViewMgr::GetInstance()->m_pObdDtcList = nullptr;
        platform::TimerHost::Main().KillAllTimers();
        d->m_nProtocolMode = 0;
        DiagTest::TearDown();
    }
    void Input(const QByteArray &text)
    {
        WriteFile(QStringLiteral("VXISODiagInput.ini"), text);
        platform::PrivateProfile::ClearCache();
    }
    // The ECU name answer "ECM-EngineControl" (20 bytes, zero filled) through the mode 09 decoder, then the view's
    // lines of the stored record.
    QStringList DecodeEcuName()
    {
        dtcs.RemoveAll();
        d->m_pRequestList->RemoveAll();
        DiagRequestNode *n = d->m_pRequestList->AddRequest(0x09, 1);
        n->nChannel = 1;
        n->nRequestId = 0x7E0;
        n->nObdStep = 1;
        const Bytes frames[] = {{0x10, 0x17, 0x49, 0x0A, 0x01, 'E', 'C', 'M'},
                                {0x21, '-', 'E', 'n', 'g', 'i', 'n', 'e'},
                                {0x22, 'C', 'o', 'n', 't', 'r', 'o', 'l'},
                                {0x23, 0, 0, 0, 0xAA, 0xAA, 0xAA, 0xAA}};
        for (Bytes f : frames) {
            const uint32_t kind = f[0] & 0xF0;
            f.resize(11, 0);
            d->m_pISODiagSID9->DecodeCanResponse(f.data(), 0x7E8, kind, 8, 0);
        }
        const ObdDtcRecord *t = dtcs.FindEcu(0x7E8);
        if (t == nullptr)
            return {QStringLiteral("no record")};
        QStringList lines;
        respobd::RowSink sink(&lines);
        respobd::ShowObdInfoTypeValues(t, sink);
        return lines;
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CObdEcuRespList ecus;
    CObdDtcRespList dtcs;
};

constexpr const char *kEcuName = "NumOfBytes=20\nNumOfFormats=1\nFormat0=1,20,ECU name,\nFormat0-Data=ASCII\n";

} // namespace

TEST_F(ObdInfoTypeSection, TheDecoderAndTheViewReadTheSameSection)
{
    struct Case {
        const char *name;
        QByteArray file;
    };
    const Case cases[] = {
        {"hexadecimal name", QByteArray("[ITID0A]\n") + kEcuName},
        {"decimal name of a file written so", QByteArray("[ITID10]\n") + kEcuName},
        // Both present: the hexadecimal one holds (ITID10 here would be a wrong item size).
        {"both names", QByteArray("[ITID10]\nNumOfBytes=3\n[ITID0A]\n") + kEcuName},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Input(c.file);
        EXPECT_EQ(DecodeEcuName(), QStringList{QStringLiteral("ECU name  ECM-EngineControl ")});
    }
}

TEST_F(ObdInfoTypeSection, SectionNames)
{
    Input("[ITID0A]\nNumOfBytes=20\n[itid11]\nNumOfBytes=1\n[ITID02]\nNumOfBytes=17\n");
    const platform::PrivateProfile ini(FilePath(QStringLiteral("VXISODiagInput.ini")));
    struct Case {
        unsigned infoType;
        const char *section;
    };
    const Case cases[] = {
        {0x0A, "ITID0A"}, // present in hexadecimal
        {0x0B, "itid11"}, // only the decimal name is present (any case)
        {0x02, "ITID02"}, // both spellings are one
        {0x0C, "ITID0C"}, // neither: the hexadecimal name
        {0x10, "ITID10"},
        {0x1F0, "ITIDF0"}, // the type is one byte
    };
    for (const Case &c : cases)
        EXPECT_EQ(obdinfo::InfoTypeSection(ini, c.infoType).toLower(), QString::fromLatin1(c.section).toLower())
            << c.infoType;
}

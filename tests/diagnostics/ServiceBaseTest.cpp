// The service base's construction from the service INI, the negative-response texts, and the globals after
// construction and after start-up.
#include "DiagTestSupport.h"

#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagStartup.h"
#include "diagnostics/DiagSetting.h"
#include "diagnostics/gmlan/GmlanDiagService.h"
#include "platform/PrivateProfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
class ServiceBase : public diag_test::DiagTest {
protected:
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};
} // namespace

TEST_F(ServiceBase, TheServiceIniTakesOnlyALogicalChannelOneToTwelve)
{
    struct Case {
        const char *value;
        uint8_t channel;
    };
    for (const Case &c : {Case{"0", 1}, Case{"D", 1}, Case{"FF", 1}, Case{"1FF", 1}, Case{"zz", 1}, Case{"C", 12},
                          Case{"7", 7}, Case{"1", 1}, Case{"2", 2}}) {
        WriteFile(QStringLiteral("VXDiagConfig.ini"),
                  QByteArray("[GlobalDiagSettings]\nPhyslAddr=7E0\nTstrPrstAddr=7DF\nDiagChannel=") + c.value + "\n");
        platform::PrivateProfile::ClearCache();
        d->m_nDiagChannel = 5;
        CCanDiagServs service;
        EXPECT_EQ(d->m_nDiagChannel, c.channel) << c.value;
        EXPECT_EQ(d->m_nPhyslAddr, 0x7E0u);
        EXPECT_EQ(d->m_nFunctAddr, 0x101u);
        EXPECT_EQ(d->m_anFunctionalIds[0], 0x101u);
        EXPECT_EQ(d->m_anFunctionalIds[1], 0x7DFu);
        EXPECT_EQ(d->m_nFunctionalIdCount, 2u);
        EXPECT_EQ(service.m_bPhysicalAddressing, 1u);
    }
    // Without the file every key has its default.
    QFile::remove(FilePath(QStringLiteral("VXDiagConfig.ini")));
    platform::PrivateProfile::ClearCache();
    d->m_nDiagChannel = 5;
    CCanDiagServs service;
    EXPECT_EQ(d->m_nDiagChannel, 1);
    EXPECT_EQ(d->m_nPhyslAddr, 0x243u);
    EXPECT_EQ(d->m_nExtAddr, 0xFE);
    EXPECT_EQ(d->m_nTstrPrstTime, 5000u);
    EXPECT_EQ(d->m_nRespTimeOut, 50000u);
}

TEST_F(ServiceBase, NegativeResponseTextsComeFromTheIsoErrorsFile)
{
    WriteFile(QStringLiteral("VXISODiagErrors.ini"), "[Response code parameter defination]\n0A=Ten is listed\n"
                                                     "A=Without its leading zero\n31=requestOutOfRange\n");
    platform::PrivateProfile::ClearCache();
    CCanDiagServs service;
    struct Case {
        int code;
        const char *text;
    };
    for (const Case &c : {Case{0x0A, "Ten is listed"}, Case{0x31, "requestOutOfRange"},
                          Case{0x131, "requestOutOfRange"}, Case{0x12, "Unknown Error Has Occurred"}}) {
        char text[CCanDiagServs::kNrcTextSize];
        std::memset(text, 'x', sizeof text);
        service.GetNrcText(text, c.code);
        EXPECT_STREQ(text, c.text) << c.code;
        EXPECT_EQ(text[sizeof text - 1], 0);
    }
    // A text longer than the buffer is cut, the buffer still ends in a zero.
    WriteFile(QStringLiteral("VXISODiagErrors.ini"),
              "[Response code parameter defination]\n22=" + QByteArray(400, 'L') + "\n");
    platform::PrivateProfile::ClearCache();
    char text[CCanDiagServs::kNrcTextSize];
    service.GetNrcText(text, 0x22);
    EXPECT_EQ(std::strlen(text), size_t(CCanDiagServs::kNrcTextSize - 1));
}

TEST_F(ServiceBase, GlobalsAfterConstructionAndAfterStartUp)
{
    d->ResetState();
    EXPECT_EQ(d->m_aIdBlock[0][0], 1u);
    EXPECT_EQ(d->m_aIdBlock[0][1], 0x243u);
    EXPECT_EQ(d->m_aIdBlock[0][2], 0u);
    EXPECT_EQ(d->m_aIdBlock[0][3], 0u);
    EXPECT_EQ(d->m_nRespIdRangeFirst, 0u);
    EXPECT_EQ(d->m_nRespIdRangeLast, 0u);
    EXPECT_EQ(d->m_pSetupWorkHead, nullptr);
    EXPECT_EQ(d->m_pSetupWorkTail, nullptr);
    EXPECT_EQ(d->m_nDiagType, 1u);
    EXPECT_EQ(d->m_nActiveDiagChannel, 1u);
    for (int p = 0; p < 3; ++p)
        for (int c = 0; c < 12; ++c)
            for (int m = 0; m < 9; ++m)
                ASSERT_EQ(d->m_abObdModeAnswered[p][c][m], 0u);
    // The per-protocol names are rows of the one table.
    d->m_abObdPidsSeenCan11[11][8] = 1;
    d->m_abObdPidsSeenCan29[0][0] = 2;
    d->m_abObdPidsSeenJ1850[3][1] = 3;
    EXPECT_EQ(d->m_abObdModeAnswered[0][11][8], 1u);
    EXPECT_EQ(d->m_abObdModeAnswered[1][0][0], 2u);
    EXPECT_EQ(d->m_abObdModeAnswered[2][3][1], 3u);
    for (DiagAddrEntry *head : d->m_apAddrEntries) {
        EXPECT_EQ(head, nullptr);
    }
    // A work list left by the setup dialog is freed by the reset.
    d->m_pSetupWorkHead = d->m_pSetupWorkTail = new DiagAddrEntry;
    d->ResetState();
    EXPECT_EQ(d->m_pSetupWorkHead, nullptr);

    SetUpDiagnosticDefaults();
    for (int c = 0; c < 12; ++c) {
        int n = 0;
        for (DiagAddrEntry *e = d->m_apAddrEntries[c]; e != nullptr; e = e->next)
            ++n;
        EXPECT_EQ(n, 8) << c;
        ASSERT_NE(d->m_apChannelIdNodes[c + 1], nullptr);
        EXPECT_EQ(d->m_apChannelIdNodes[c + 1]->channel, uint32_t(c + 1));
    }
    EXPECT_EQ(d->m_apChannelIdNodes[0], nullptr);
    EXPECT_EQ(d->m_nCurPhysId, 0x20000000u);
    EXPECT_EQ(d->m_nCurFuncId, 0x7DFu);
    EXPECT_EQ(d->m_nCurUsdtRespId, 0x7E8u);
    EXPECT_EQ(d->m_nCurUudtRespId, 0x5E8u);
}

TEST(DiagRequestRecordTest, AResetClearsTheBytesAndSetsTheAddressing)
{
    auto r = std::make_unique<DiagRequestRecord>();
    r->nReserved = 9;
    r->abData[0] = 0x22;
    r->abData[DiagRequestRecord::kDataSize - 1] = 0x55;
    r->Reset(3, 0x7E0, 2);
    EXPECT_EQ(r->nChannel, 3);
    EXPECT_EQ(r->nReserved, 0u);
    EXPECT_EQ(r->nId, 0x7E0u);
    EXPECT_EQ(r->nLength, 2u);
    for (uint8_t b : r->abData)
        ASSERT_EQ(b, 0);
}

// A text setting of the diagnostic configuration (a description, a file name) reads back from the saved file as it
// was typed: blanks around it and quotes round it too.
TEST(DiagSettingTest, ATextSettingReadsBackAsTyped)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const platform::PrivateProfile ini(dir.filePath(QStringLiteral("service.cfg")));
    const struct {
        const char *typed, *line;
    } cases[] = {{"plain text", "DIDDesc=plain text"},     {" lead", "DIDDesc=\" lead\""},
                 {"trail\t", "DIDDesc=\"trail\t\""},     {"\"quoted\"", "DIDDesc=\"\"quoted\"\""},
                 {"'single'", "DIDDesc=\"'single'\""},   {"\"half", "DIDDesc=\"half"},
                 {"", "DIDDesc="},                       {"a = b ; c", "DIDDesc=a = b ; c"},
                 {"\"", "DIDDesc=\""}};
    // A line end cannot stand in a profile value: it is written as a blank.
    {
        DiagSetting s = gmkeys::TypedText("DIDDesc");
        s.text = QStringLiteral("two\r\nlines\n");
        s.Save(ini, QStringLiteral("L"));
        DiagSetting back{"DIDDesc", DiagKeyFormat::Text, DiagKeyFormat::Text, "x"};
        back.Load(ini, QStringLiteral("L"));
        EXPECT_EQ(back.text, QStringLiteral("two lines "));
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        DiagSetting s = gmkeys::TypedText("DIDDesc");
        s.text = QString::fromLatin1(c.typed);
        s.Save(ini, QStringLiteral("S"));
        QFile f(ini.path());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains(QByteArray(c.line) + "\r\n"));
        DiagSetting back{"DIDDesc", DiagKeyFormat::Text, DiagKeyFormat::Text, "x"};
        back.Load(ini, QStringLiteral("S"));
        EXPECT_EQ(back.text, QString::fromLatin1(c.typed));
    }
    // A text the program makes (a list of packet identifiers with its trailing blank) is written as it is.
    DiagSetting list = gmkeys::Text("DPIDList", "");
    list.text = QStringLiteral("FE FD ");
    list.Save(ini, QStringLiteral("S"));
    QFile f(ini.path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("DPIDList=FE FD \r\n"));
}

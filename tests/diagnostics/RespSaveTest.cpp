#include "DiagTestSupport.h"
#include "RespTestSupport.h"
#include "ScriptedFileChooser.h"
#include "TestMain.h"

#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/RespLogRecord.h"
#include "diagnostics/RespLogSave.h"
#include "diagnostics/RespServiceText.h"
#include "diagnostics/ui/RespView.h"
#include "platform/TimerHost.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"

#include "platform/PrivateProfile.h"
#include "platform/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

using resp_test::AddRequest;
using resp_test::AddShown;

namespace {

class RespSave : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
        CDiagGlobalsMgr::GetInstance()->m_nProtocolMode = 0;
        g_bOffline = 1;
    }
    void TearDown() override
    {
        COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 0;
        DiagTest::TearDown();
    }
    QByteArray Read(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    CDiagRequestList *list = nullptr;
    testing_support::ScriptedFileChooser chooser;
};

QByteArray Rule(char c, int n) { return QByteArray(n, c); }

} // namespace

TEST_F(RespSave, ARecordOfTheReferenceShape)
{
    g_astrChannelNames[0] = QStringLiteral("HS-CAN");
    DiagRequestNode *node = AddRequest(*list, 0x04, {{0x7E0, {0x01, 0x04}}},
                                       {{0x7E8, {0x10, 0x09, 0x44, 1, 2, 3, 4, 5}, false, true, false},
                                        {0x7E8, {0x21, 6, 7}, false, false, false},
                                        {0x7E8, {0x22, 8}, false, false, false}});
    const QString name = respdispatch::ServiceName({respdispatch::Family::Gm, 0x04});
    ASSERT_FALSE(name.isEmpty());
    const QString expected = resplog::HeaderBlock(name, *node) + QStringLiteral("\r\nRequest Information\t:") +
                             QString(86, QLatin1Char('-')) + "\r\n" + "7E0 01 04 " + QString(18, QLatin1Char(' ')) +
                             " " + name + "\r\n" + "\r\nResponse Information\t:" + QString(86, QLatin1Char('-')) +
                             "\r\n" + "7E8 10 09 44 01 02 03 04 05  " + name + " Successful\r\n" + "7E8 21 06 07 " +
                             QString(15, QLatin1Char(' ')) + "7E8 22 08 " + QString(18, QLatin1Char(' ')) + "\r\n" +
                             QString(111, QLatin1Char('=')) + "\r\n\r\n";
    EXPECT_EQ(resplog::Record(*node, 0), expected);
    EXPECT_TRUE(resplog::HeaderBlock(name, *node).endsWith(QStringLiteral("Channel Name\t\t: HS-CAN\r\n")));
}

TEST_F(RespSave, NegativeTextsComeFromTheFamilysErrorsFile)
{
    // With extended addressing $04 is the GMLAN service also in the log.
    COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 1;
    WriteFile(QStringLiteral("VXDiagErrors.ini"), "[ClearDiagnosticInformationGM]\r\n31=Request Out Of Range\r\n");
    platform::PrivateProfile::ClearCache();
    DiagRequestNode *node =
        AddRequest(*list, 0x04, {{0x7E0, {0x01, 0x04}}}, {{0x7E8, {0x03, 0x7F, 0x04, 0x31}, true, true, true}});
    EXPECT_TRUE(resplog::Record(*node, 0).contains(QStringLiteral("7E8 03 7F 04 31 ") + QString(12, QLatin1Char(' ')) +
                                                   " Request Out Of Range\r\n"));
    node->pResponseFrames->abData[3] = 0x12;
    EXPECT_TRUE(resplog::Record(*node, 0).contains(QStringLiteral(" Unknown Error Has Occurred\r\n")));
}

TEST_F(RespSave, IsoAndObdNegativeTextsComeFromTheIsoErrorsFile)
{
    WriteFile(QStringLiteral("VXISODiagErrors.ini"),
              "[Response code parameter defination]\r\n22=Conditions Not Correct\r\n"
              "[ISOECUReset]\r\n22=Reset Conditions Not Correct\r\n");
    platform::PrivateProfile::ClearCache();
    EXPECT_EQ(respdispatch::NegativeText({respdispatch::Family::Obd, 0x01}, 0x22), QStringLiteral("Conditions Not Correct"));
    EXPECT_EQ(respdispatch::NegativeText({respdispatch::Family::Obd, 0x01}, 0x31),
              QStringLiteral("Unknown Error Has Occurred"));
    EXPECT_EQ(respdispatch::NegativeText({respdispatch::Family::Iso, 0x11}, 0x22),
              QStringLiteral("Reset Conditions Not Correct"));
    EXPECT_FALSE(respdispatch::ServiceName({respdispatch::Family::Iso, 0x11}).isEmpty());
    EXPECT_FALSE(respdispatch::ServiceName({respdispatch::Family::Obd, 0x09}).isEmpty());
    EXPECT_TRUE(respdispatch::ServiceName({respdispatch::Family::Gm, 0x11}).isEmpty());
    EXPECT_EQ(respdispatch::NegativeText({respdispatch::Family::Gm, 0x04}, 0x22), QStringLiteral("Unknown Error Has Occurred"));
}

TEST_F(RespSave, CancelWritesNothing)
{
    AddShown(*list, 0x04);
    CRespView view;
    const QString path = FilePath(QStringLiteral("log.txt"));
    chooser.Cancel();
    QTest::mouseClick(view.m_pSave, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(chooser.Requests().size(), 1);
    const FileRequest &r = chooser.Requests().first();
    EXPECT_FALSE(r.bOpen);
    EXPECT_EQ(r.strFilter, QStringLiteral("Diagnostic Log Files (*.txt)|*.txt||"));
    EXPECT_EQ(r.strDefaultExtension, QStringLiteral("*.txt"));
    EXPECT_EQ(r.strFileName, QStringLiteral("*.txt"));
    EXPECT_EQ(r.nFlags, 0x1100u);
    EXPECT_EQ(r.strStartFolder, COzmGlobalsMgr::GetInstance()->m_strDefaultFolder);
}

TEST_F(RespSave, EveryRequestFromTheHeadInItsWritersFrame)
{
    AddShown(*list, 0x04);
    DiagRequestNode *bare = AddRequest(*list, 0x10, {}, {});  // not shown: an empty request section
    AddShown(*list, 0x11);                                     // no GMLAN writer: no trace
    AddShown(*list, 0x0A);                                     // written like modes $03 and $07
    AddShown(*list, 0x28);
    CDiagGlobalsMgr::GetInstance()->m_nRespLineLast = 7;
    CDiagGlobalsMgr::GetInstance()->m_nRespGroupIndex = 5;
    const QByteArray log = resplog::BuildLog(*list);
    EXPECT_EQ(list->GetCurrent(), list->m_pHead);
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_nRespLineLast, -1);
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_nRespGroupIndex, 1u);
    EXPECT_EQ(log.count("Service Name\t\t: "), 4);
    EXPECT_TRUE(log.contains("Service Id\t\t: 04\r\n"));
    EXPECT_TRUE(log.contains("Service Id\t\t: 28\r\n"));
    EXPECT_FALSE(log.contains("Service Id\t\t: 11\r\n"));
    EXPECT_TRUE(log.contains("Service Id\t\t: 0A\r\n"));
    const QByteArray bareRecord = platform::ToWindows1252(resplog::Record(*bare, 0));
    EXPECT_TRUE(bareRecord.contains("\r\nRequest Information\t:" + Rule('-', 86) + "\r\n\r\nResponse Information\t:" +
                                    Rule('-', 86) + "\r\nNo response received\r\n"));
    EXPECT_TRUE(log.contains(bareRecord));
    EXPECT_TRUE(log.endsWith("\r\n" + Rule('=', 111) + "\r\n\r\n"));
}

TEST_F(RespSave, SavingTwiceGivesTheSameFileAndTheNextRefreshDrawsRequestOne)
{
    AddShown(*list, 0x04);
    AddShown(*list, 0x10);
    CRespView view;
    QTest::mouseClick(view.m_pNext, Qt::LeftButton);
    EXPECT_EQ(view.m_stServiceNumber->text(), QStringLiteral("10"));
    const QString path = FilePath(QStringLiteral("log.txt"));
    chooser.Answer(path);
    chooser.Answer(path);
    QTest::mouseClick(view.m_pSave, Qt::LeftButton);
    const QByteArray first = Read(path);
    QTest::mouseClick(view.m_pSave, Qt::LeftButton);
    EXPECT_EQ(Read(path), first);
    EXPECT_EQ(first, resplog::BuildLog(*list));
    view.m_pTimers->Fire(CRespView::kTimerRefresh);
    EXPECT_EQ(view.m_pCounter->text(), QStringLiteral("Response : 1 / 2"));
    EXPECT_EQ(view.m_stServiceNumber->text(), QStringLiteral("04")); // the request it counts
}

TEST_F(RespSave, AFailedWriteIsReportedAndTheOldFileKept)
{
    AddShown(*list, 0x04);
    CRespView view;
    // A target that cannot be replaced, whatever the rights of the test: a folder of that name with a file in it.
    const QString path = FilePath(QStringLiteral("log.txt"));
    ASSERT_TRUE(QDir().mkpath(path));
    {
        QFile f(path + QStringLiteral("/old"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old log");
    }
    chooser.Answer(path);
    QTest::mouseClick(view.m_pSave, Qt::LeftButton);
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(Read(path + QStringLiteral("/old")), QByteArray("old log"));
    ASSERT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_TRUE(testing_support::Messages().LastText().contains(path));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).filter(QStringLiteral("log.txt")).size(), 0);
}

// A switch of the diagnostic family between sending and saving renames and drops nothing: each record is written
// by the writers of the family it was sent under, and the view draws it so too.
TEST_F(RespSave, ARequestKeepsTheNamesOfTheFamilyItWasSentUnder)
{
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    d->m_nProtocolMode = 1;
    for (uint8_t sid : {0x10, 0x22, 0x2E, 0x19, 0x31})
        AddShown(*list, sid);
    d->m_nProtocolMode = 0;
    AddShown(*list, 0x10);
    AddShown(*list, 0x1A);
    // The user switches back and forth before saving.
    for (uint8_t now : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(now));
        d->m_nProtocolMode = now;
        const QByteArray log = resplog::BuildLog(*list);
        EXPECT_EQ(log.count("Service Name\t\t: "), 7);
        for (const char *id : {"10", "22", "2E", "19", "31", "1A"})
            EXPECT_TRUE(log.contains(QByteArray("Service Id\t\t: ") + id + "\r\n")) << id;
        EXPECT_EQ(log.count("Service Name\t\t: Diagnostic Session Control\r\n"), 1);
        EXPECT_EQ(log.count("Service Name\t\t: Initiate Diagnostic Operation\r\n"), 1);
        EXPECT_FALSE(log.contains("Read Data By Parameter Identifier"));
        // Record by record the same text as the writers of the family sent under give.
        QByteArray expected;
        int index = 0;
        for (const DiagRequestNode *n = list->m_pHead; n != nullptr; n = n->pNext, ++index)
            expected += platform::ToWindows1252(resplog::Record(*n, index < 5 ? 1 : 0));
        EXPECT_EQ(log, expected);
    }
    // The view draws the ISO request with its ISO name while GMLAN is the family in force.
    d->m_nProtocolMode = 0;
    CRespView view;
    EXPECT_EQ(view.m_stServiceNumber->text(), QStringLiteral("10"));
    EXPECT_EQ(view.m_stServiceName->text(), QStringLiteral("Diagnostic Session Control"));
}

// A request that no answer reached has no response time: the field and the log line stay empty, in every
// family's display, instead of the text of a zero stamp against the run's reference time.
TEST_F(RespSave, AnUnansweredRequestShowsNoResponseTime)
{
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    g_dwTimeReference = 16674785;
    struct Case {
        uint8_t mode, sid;
    };
    for (const Case c : {Case{0, 0x04}, Case{0, 0x1A}, Case{1, 0x10}, Case{1, 0x22}, Case{1, 0x01}}) {
        SCOPED_TRACE(int(c.sid));
        d->m_nProtocolMode = c.mode;
        list->RemoveAll();
        DiagRequestNode *n = AddRequest(*list, c.sid, {{0x7E0, {0x02, c.sid, 0x00}}}, {});
        n->nRequestTime = 16674785 + 150000;
        CRespView view;
        EXPECT_EQ(view.m_stServiceNumber->text(), QString::asprintf("%02X", c.sid));
        EXPECT_EQ(view.m_stRequestTime->text(), QStringLiteral("00:00:01:500:000"));
        EXPECT_EQ(view.m_stResponseTime->text(), QString());
        const QByteArray record = platform::ToWindows1252(resplog::Record(*n, c.mode));
        EXPECT_TRUE(record.contains("Request Time\t\t: 00:00:01:500:000\r\nResponse Time\t\t: \r\n")) << record.constData();
    }
    // Answered, the stamp is shown.
    d->m_nProtocolMode = 0;
    list->RemoveAll();
    DiagRequestNode *n = AddShown(*list, 0x04);
    n->nResponseTime = 16674785 + 200010;
    CRespView view;
    EXPECT_EQ(view.m_stResponseTime->text(), QStringLiteral("00:00:02:000:100"));
    g_dwTimeReference = 0;
}

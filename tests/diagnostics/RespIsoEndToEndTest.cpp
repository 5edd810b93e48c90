// The ISO 14229 display and log of the response view over real answers: a recorded vehicle answer stored by
// the service's frame handler, and requests launched to the simulator's engine ECU, drawn by the open view and
// saved, each against its golden file.
#include "DiagTestSupport.h"
#include "RespIsoTestSupport.h"
#include "ScriptedFileChooser.h"

#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/RespIsoDisplay.h"
#include "diagnostics/RespLogSave.h"
#include "diagnostics/ui/JointListBox.h"
#include "diagnostics/iso/IsoServices.h"
#include "diagnostics/ui/RespView.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"
#include "platform/Windows1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <functional>

namespace {

using Bytes = std::vector<uint8_t>;

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives a marker with its path, so it cannot be mistaken for an
    // empty file and match an empty text.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing " + path.toUtf8() + ">");
}

// Compares with the golden file; a differing text is left beside the test program as <name>.actual.
void ExpectGolden(const QByteArray &actual, const char *name)
{
    const QByteArray golden = ReadFile(QStringLiteral(TAVORLIN_FIXTURE_DIR "/") + QLatin1String(name));
    if (golden == actual)
        return;
    QFile out(QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(name) + QStringLiteral(".actual")));
    if (out.open(QIODevice::WriteOnly))
        out.write(actual);
    // Finds the first byte that differs. If one text is the beginning of the other, this ends at
    // the shorter length.
    qsizetype at = 0;
    while (at < golden.size() && at < actual.size() && golden[at] == actual[at])
        ++at;
    // This failure does not end the test, so a test that compares a display and then a log reports
    // on both.
    ADD_FAILURE() << name << " differs from byte " << at << " on (golden " << golden.size() << " bytes, actual "
                  << actual.size() << "); the text is in " << out.fileName().toStdString();
}

// A drawn request as text: the five fields, the rows (Id | Data | Description) and the three lists.
QByteArray DisplayText(const RespDisplay &d)
{
    QString t = d.strServiceName + "\n" + d.strServiceNumber + "\n" + d.strRequestTime + "\n" + d.strResponseTime +
                "\n" + d.strChannel + "\n";
    for (const RespRow &r : d.aRows)
        t += r.strId + "|" + r.strData + "|" + r.strDescription + "\n";
    for (const QStringList *l : {&d.astrHex, &d.astrDec, &d.astrAscii}) {
        // The separator comes before each list even when the list is empty, so a line that moves
        // from one list to another changes the text.
        t += "--\n";
        for (const QString &s : *l)
            t += s + "\n";
    }
    return platform::ToWindows1252(t);
}

// The frames of a candump text log ("(1608041700.316550) can0 7EC#103E62..."): time in 10 µs units from the
// first frame, identifier and data.
struct LogFrame {
    uint32_t time, id;
    Bytes data;
};
std::vector<LogFrame> CandumpFrames(const QString &path)
{
    QFile f(path);
    std::vector<LogFrame> out;
    // An unreadable file gives no frames, which the caller has to check for.
    if (!f.open(QIODevice::ReadOnly))
        return out;
    static const QRegularExpression line(QStringLiteral(R"(^\((\d+)\.(\d{6})\)\s+\S+\s+([0-9A-F]+)#([0-9A-F]*)$)"));
    qint64 first = -1;
    while (!f.atEnd()) {
        const QRegularExpressionMatch m = line.match(QString::fromLatin1(f.readLine()).trimmed());
        if (!m.hasMatch())
            continue;
        // Seconds since 1970 in microseconds need 64 bits. Only the distance from the first frame,
        // divided by 10, is narrowed to 32 bits: a frame 12340 µs after the first gets the time
        // 1234.
        const qint64 us = m.captured(1).toLongLong() * 1000000 + m.captured(2).toLongLong();
        // The reference is the first line that matches, whatever its identifier, so frames of
        // other ECUs can come before the one a test looks for.
        if (first < 0)
            first = us;
        const QByteArray data = QByteArray::fromHex(m.captured(4).toLatin1());
        out.push_back(
            {uint32_t((us - first) / 10), m.captured(3).toUInt(nullptr, 16), Bytes(data.begin(), data.end())});
    }
    return out;
}

class RespIsoRecorded : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        g_astrChannelNames[0] = QStringLiteral("CH#A");
        d->m_nProtocolMode = 1;
        d->m_nDiagChannel = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        d->m_nUsdtRespId = 0x7EC;
        // Answers may lie between 76D and 86B and requests between 765 and 863. The two ranges
        // overlap, and both 7E4 and 7EC lie in each of them.
        d->m_nRespIdRangeFirst = 0x7EC - 0x7F;
        d->m_nRespIdRangeLast = 0x7EC + 0x7F;
        d->m_nPhysRangeFirst = 0x7E4 - 0x7F;
        d->m_nPhysRangeLast = 0x7E4 + 0x7F;
        // Both flags live in the singleton, so an earlier test could have left them set.
        d->m_bResponseSeen = 0;
        d->m_bFinalResponseSeen = 0;
    }
    void TearDown() override
    {
        // Frame handling may leave timers in the shared host, and these could fire during a later
        // test.
        platform::TimerHost::Main().KillAllTimers();
        d->m_nProtocolMode = 0;
        d->m_bResponseSeen = 0;
        d->m_bFinalResponseSeen = 0;
        DiagTest::TearDown();
    }
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};

class RespIsoEndToEnd : public diag_test::DiagDeviceTest {
protected:
    void SetUp() override
    {
        // Set ahead of the base SetUp, since the device is already in use right after it.
        m_bWithEcus = true;
        DiagDeviceTest::SetUp();
        ASSERT_EQ(dev->SetChannelFilterMode(1, 1), uint32_t(VX_OK));
        Settle();
        g_astrChannelNames[0] = QStringLiteral("CH#A");
        g_bOffline = 1;
        d->m_nProtocolMode = 1;
        d->m_nDiagChannel = 1;
        d->m_nActiveDiagChannel = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        d->m_nUsdtRespId = 0x7E8;
        d->m_nRespIdRangeFirst = 0x7E8 - 0x7F;
        d->m_nRespIdRangeLast = 0x7E8 + 0x7F;
        d->m_nPhysRangeFirst = 0x7E0 - 0x7F;
        d->m_nPhysRangeLast = 0x7E0 + 0x7F;
        d->m_bResponseSeen = 0;
        d->m_bFinalResponseSeen = 0;
    }
    void TearDown() override
    {
        platform::TimerHost::Main().KillAllTimers();
        d->m_nProtocolMode = 0;
        DiagDeviceTest::TearDown();
    }
    DiagRequestNode *Send(CIsoDiagService *s)
    {
        s->m_bRecordsInRequest = true;
        s->RebuildRequest();
        // Channel, identifier and addressing are set after the rebuild, so the request goes to 7E0
        // on channel 1 whatever the rebuild put there.
        s->m_PhysicalRequest.nChannel = 1;
        s->m_PhysicalRequest.nId = 0x7E0;
        s->m_bPhysicalAddressing = 1;
        EXPECT_EQ(s->SendRequest(), 1u);
        return d->m_pRequestList->GetLast();
    }
    // Lets the simulator's clock run in steps while the condition does not hold.
    bool RunUntil(const std::function<bool()> &done)
    {
        // The limit of 400 steps ends the wait if an answer never comes. The condition is tested
        // before the first step and once more at the end, so a result reached in the last step
        // still counts.
        for (int step = 0; step < 400 && !done(); ++step) {
            sim->advance(10);
            Settle();
        }
        return done();
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    testing_support::ScriptedFileChooser chooser;
};

} // namespace

TEST_F(RespIsoRecorded, ARecordedSegmentedAnswerIsDrawnAndLogged)
{
    // The 62-byte answer to 22 01 01 of a vehicle's ECU on 0x7EC, stored by the service's frame handler; the
    // request and the tester's flow control on 0x7E4 are not in the log and come as their echoes.
    const std::vector<LogFrame> frames =
        CandumpFrames(QStringLiteral(TAVORLIN_TESTDATA_DIR "/css_kona_ev_uds_7EC_7BB.log"));
    ASSERT_FALSE(frames.empty());
    CDiagRequestList *list = d->m_pRequestList;
    DiagRequestNode *n = list->AddRequest(0x22, 1);
    n->nChannel = 1;
    n->nRequestId = 0x7E4;
    n->bPhysical = 1;
    size_t taken = 0;
    for (const LogFrame &f : frames) {
        if (f.id != 0x7EC)
            continue;
        if (taken == 0) {
            Bytes echo{0x03, 0x22, 0x01, 0x01};
            // The last argument is 2 for the tester's own frames, here and for the flow control
            // below, and 0 for those of the vehicle.
            list->OnDiagFrame(1, f.time - 1000, 0x7E4, 4, echo.data(), 2);
        }
        Bytes data = f.data;
        list->OnDiagFrame(1, f.time, f.id, uint8_t(data.size()), data.data(), 0);
        // A receiver sends its flow control after the first frame of a segmented answer, so the
        // echo is put in once, before the first consecutive frame.
        if (taken++ == 0) {
            Bytes fc{0x30, 0x00, 0x00};
            list->OnDiagFrame(1, f.time + 50, 0x7E4, 3, fc.data(), 2);
        }
        // Nine frames make the whole answer: the first carries 6 bytes and eight consecutive
        // frames carry 7 each, and 6 + 8 * 7 = 62.
        if (taken == 9)
            break;
    }
    // If the answer were still incomplete, both golden files would differ for that reason alone,
    // so the test ends here.
    ASSERT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(n->bDone, 1u);
    ExpectGolden(DisplayText(respiso::Display(*n)), "resp_iso_recorded_display.txt");
    ExpectGolden(resplog::BuildLog(*list), "resp_iso_recorded_log.txt");
}

TEST_F(RespIsoEndToEnd, LaunchedRequestsAreDrawnInTurnAndSavedAsOneLog)
{
    WriteFile(QStringLiteral("VXISODiagErrors.ini"),
              "[ISORoutineControl]\r\n78=Request Correctly Received - Response Pending\r\n");
    WriteFile(QStringLiteral("VXISODiagConfig.ini"), "[SID27-SecurityAccessType]\r\n01=01:Request Seed\r\n");
    platform::PrivateProfile::ClearCache();
    // Each start of a routine is first answered with two pending answers and then with the
    // positive one. With the request row this makes the four rows expected of service 31.
    ASSERT_TRUE(sim->runScript("dtc ECM P0301:2F P0420:08\n"
                               "on ECM 31 01 XX XX -> pending 2 100ms; 71 01 $2 $3 00\n")
                    .empty());
    CRespView view;
    // Sends one request, runs the simulator until the request no longer waits, and only then fires
    // the refresh, so the view draws the finished answer. A failed ASSERT leaves just this lambda,
    // and the requests after it are still launched.
    const auto launch = [&](CIsoDiagService *s, uint8_t sid, int rows, const QString &last) {
        SCOPED_TRACE(int(sid));
        DiagRequestNode *n = Send(s);
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
        EXPECT_EQ(d->m_pRequestList->GetCurrent(), n);
        view.m_pTimers->Fire(CRespView::kTimerRefresh);
        EXPECT_EQ(view.m_stServiceNumber->text(), QString::asprintf("%02X", sid));
        ASSERT_EQ(view.m_lstFrames->topLevelItemCount(), rows);
        EXPECT_EQ(view.m_lstFrames->topLevelItem(rows - 1)->text(2), last);
        // Drawing clears this flag. The recorded test, which opens no view, expects 1 for a
        // finished request.
        EXPECT_EQ(n->bDone, 0u);
    };
    CISODiagSID10 *session = d->m_pISODiagSID10;
    session->Settings().SetValue("DiagnosticSessionType", 0x03);
    session->m_bySubFunction = 0x03;
    launch(session, 0x10, 2, respiso_test::Named("$N Successful", 0x10));
    CISODiagSID22 *read = d->m_pISODiagSID22;
    read->Settings().Find("RecordData")->text = QStringLiteral("F1 90");
    // Five rows: the request, the first frame, the tester's flow control and two consecutive
    // frames. The last row has no description because it is a consecutive frame.
    launch(read, 0x22, 5, QString());
    CISODiagSID27 *security = d->m_pISODiagSID27;
    security->Settings().SetValue("SecurityAccessType", 0x01);
    security->m_bySubFunction = 0x01;
    launch(security, 0x27, 2, respiso_test::Named("$N Request Seed Successful", 0x27));
    // Every byte of the seed the ECU gave (12 34): in the Data cell, which is wide enough for its whole text, and
    // in the three raw-data panes.
    {
        // The view is sized and shown before the column is measured, so that its layout is in
        // place.
        view.resize(view.sizeHint());
        view.show();
        const QString data = view.m_lstFrames->topLevelItem(1)->text(1);
        EXPECT_TRUE(data.startsWith(QStringLiteral("04 67 01 12 34"))) << data.toStdString();
        EXPECT_GE(view.m_lstFrames->columnWidth(1), view.m_lstFrames->fontMetrics().horizontalAdvance(data));
        ASSERT_EQ(view.m_pHexList->count(), 1);
        // For service 27 a single frame is shown from byte 3, so 04 67 01 12 34 leaves 12 34, or
        // 018 052 in decimal. The ASCII pane takes 0x12 as it is, although it is not printable,
        // and shows 0x34 as the digit 4.
        EXPECT_EQ(view.m_pHexList->item(0)->text(), QStringLiteral("12 34 "));
        EXPECT_EQ(view.m_pDecList->item(0)->text(), QStringLiteral("018 052 "));
        EXPECT_EQ(view.m_pAsciiList->item(0)->text(), QStringLiteral("\x12 4 "));
    }
    // 59 02 FF and the two stored DTCs: a first frame, the tester's flow control, one consecutive frame.
    CISODiagSID19 *dtcs = d->m_pISODiagSID19;
    dtcs->m_aParamSets[2].nCount = 1;
    // The status mask of the request. FF has all bits set, so both stored codes match it, the one
    // with status 2F and the one with 08.
    dtcs->m_aParamSets[2].astrValue[0] = QStringLiteral("FF");
    dtcs->m_bWithParameters = true;
    dtcs->m_bySubFunction = 0x02;
    // The answer has 3 + 2 * 4 = 11 bytes, six in the first frame and five in the consecutive
    // frame.
    launch(dtcs, 0x19, 4, QString());
    EXPECT_EQ(view.m_lstFrames->topLevelItem(1)->text(2), respiso_test::Named("$N Successful", 0x19));
    CISODiagSID31 *routine = d->m_pISODiagSID31;
    routine->Settings().SetValue("RoutineControlType", 0x01);
    // The routine id FF 00 makes the request 31 01 FF 00, which fits the pattern 31 01 XX XX of
    // the script above.
    routine->Settings().SetValue("RoutineIdHB", 0xFF);
    routine->Settings().SetValue("RoutineIdLB", 0x00);
    routine->m_bySubFunction = 0x01;
    launch(routine, 0x31, 4, respiso_test::Named("$N Successful", 0x31));

    const QString path = FilePath(QStringLiteral("iso.txt"));
    // The answer has to be waiting before the click, because the click opens the file chooser.
    chooser.Answer(path);
    QTest::mouseClick(view.m_pSave, Qt::LeftButton);
    // The saved file holds the log of all five launched requests, not just of the one on show.
    ExpectGolden(ReadFile(path), "resp_iso_launched_log.txt");
}

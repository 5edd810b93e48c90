// Mode 01 requests answered by the simulator's ECUs, drawn by the response view and saved to the log.
#include "DiagTestSupport.h"
#include "RespObdHooksSupport.h"

#include "ScriptedFileChooser.h"
#include "app/MonitoringFlags.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/obd/ObdServices.h"
#include "diagnostics/ui/JointListBox.h"
#include "diagnostics/ui/RespView.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QtTest/QTest>

#include <cstring>
#include <functional>

namespace {

// Drives the whole path from a sent OBD request to what the user sees. A test empties the shared
// request list, sends one functional request through a mode object, and advances the simulator
// until enough response frames hang on the request's node. It then builds a CRespView and fires
// its refresh timer by hand, so the list is drawn without waiting for real time. The manager
// singleton, the settings files with their cache, and the mode hooks are shared state, so they
// have to be set before the view decodes.
QByteArray Fixture(const char *name)
{
    QFile f(QStringLiteral(TAVORLIN_TESTDATA_DIR "/obd/") + QLatin1String(name));
    // A file that cannot be opened gives an empty array, so a missing fixture shows up later as a
    // failed decoding check and not here.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class RespObdEndToEnd : public diag_test::DiagDeviceTest {
protected:
    void SetUp() override
    {
        // Set before the base SetUp runs, since that is where the device and its simulator are
        // brought up.
        m_bWithEcus = true;
        DiagDeviceTest::SetUp();
        WriteFile(QStringLiteral("VXISODiagInput.ini"), Fixture("VXISODiagInput.ini"));
        WriteFile(QStringLiteral("VXISODiagConfig.ini"), Fixture("VXISODiagConfig.ini"));
        // The profile cache must be dropped after both files are written; otherwise values cached
        // from an earlier test's folder could be used for decoding.
        platform::PrivateProfile::ClearCache();
        ASSERT_EQ(dev->SetChannelFilterMode(1, 1), uint32_t(VX_OK));
        Settle();
        d = CDiagGlobalsMgr::GetInstance();
        d->m_nProtocolMode = 1;
        d->m_nDiagChannel = 1;
        d->m_nActiveDiagChannel = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        d->m_nUsdtRespId = 0x7E8;
        s = d->m_pISODiagSID1;
        s->m_bTesterPresent = 0;
        g_bOffline = 1;
    }
    void TearDown() override
    {
        // Timers go first, so that none can fire into the device and globals while the base class
        // takes them down.
        platform::TimerHost::Main().KillAllTimers();
        d->m_nProtocolMode = 0;
        DiagDeviceTest::TearDown();
    }
    // The step chooses both the request kind and the buffer: 0 fills m_abSupReq, anything else
    // m_abPidReq. SendRequest must return 1. The node returned is the last one in the list, which
    // is the request just sent; the list keeps ownership of it.
    DiagRequestNode *Send(uint8_t step, std::vector<uint8_t> bytes)
    {
        DiagRequestRecord &r = s->m_FunctionalRequest;
        r.nChannel = 1;
        r.nId = 0x7DF;
        s->m_bPhysicalAddressing = 0;
        s->m_nRequestKind = step;
        (step == 0 ? s->m_abSupReq : s->m_abPidReq) = bytes;
        EXPECT_EQ(s->SendRequest(), 1u);
        return d->m_pRequestList->GetLast();
    }
    // Advances simulated time in steps of 10, at most 400 times, and settles after each step so
    // that received frames reach the request node. The condition is tested before every step and
    // once more at the end, so it must be free of side effects. False means the 4000 units ran
    // out.
    bool RunUntil(const std::function<bool()> &done)
    {
        for (int step = 0; step < 400 && !done(); ++step) {
            sim->advance(10);
            Settle();
        }
        return done();
    }
    // Counts every frame of the chain, flow control included, which is enough for answers that fit
    // one frame. Answers() below leaves flow control out and suits segmented answers. A null chain
    // counts 0.
    static int Count(const DiagFrameRecord *r)
    {
        int n = 0;
        for (; r != nullptr; r = r->pNext)
            ++n;
        return n;
    }
    CDiagGlobalsMgr *d = nullptr;
    CISODiagSID1 *s = nullptr;
    testing_support::ScriptedFileChooser chooser;
};

} // namespace

TEST_F(RespObdEndToEnd, StepsOneAndTwoDrawnAndSaved)
{
    d->m_pRequestList->RemoveAll();
    DiagRequestNode *step1 = Send(0, {0x01, 0x00});
    ASSERT_NE(step1, nullptr);
    // Waits for exactly two frames, one from each ECU, because the combo is checked for two
    // entries next.
    ASSERT_TRUE(RunUntil([&] { return Count(step1->pResponseFrames) == 2; }));
    CRespView view;
    view.m_pTimers->Fire(CRespView::kTimerRefresh);
    EXPECT_EQ(view.m_cbEcu->count(), 2);
    EXPECT_EQ(view.m_cbEcu->itemText(0), QStringLiteral("7E8"));
    EXPECT_GT(view.m_pAsciiList->count(), 0);
    EXPECT_GE(view.m_cbId->findText(QStringLiteral("00")), 0);

    DiagRequestNode *step2 = Send(1, {0x01, 0x0C, 0x0D});
    ASSERT_NE(step2, nullptr);
    // One frame is enough here: the checks that follow look at 7E8 alone.
    ASSERT_TRUE(RunUntil([&] { return Count(step2->pResponseFrames) >= 1; }));
    view.m_pTimers->Fire(CRespView::kTimerRefresh);
    EXPECT_EQ(view.m_cbEcu->itemText(0), QStringLiteral("7E8"));
    EXPECT_GE(view.m_cbId->findText(QStringLiteral("0C")), 0);
    ASSERT_GT(view.m_pAsciiList->count(), 0);
    // The first row belongs to the lowest PID of the answer, so 0C is shown although 0D was
    // requested with it.
    EXPECT_TRUE(view.m_pAsciiList->item(0)->text().startsWith(QStringLiteral("Engine speed: ")));

    const QString path = FilePath(QStringLiteral("log.txt"));
    // The path has to be queued before the click, because mouseClick runs the save handler to its
    // end before it returns.
    chooser.Answer(path);
    QTest::mouseClick(view.m_pSave, Qt::LeftButton);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray log = f.readAll();
    // Two stored requests give two service headings, and 7E8 answered both, so its heading appears
    // twice as well.
    EXPECT_EQ(log.count("Service Id\t\t: 01\r\n"), 2);
    EXPECT_EQ(log.count("For ECU 7E8\r\n"), 2);
    EXPECT_TRUE(log.contains("For ECU 7E9\r\n"));
    EXPECT_TRUE(log.contains("For Id 00\r\n"));
    EXPECT_TRUE(log.contains("For Id 0C\r\n-------------------\r\nEngine speed: "));
    // Saving works with this flag as the log mode, in which decoded rows go to text and not to the
    // list. It must be off again afterwards, or the next drawing would leave the list empty.
    EXPECT_EQ(d->m_bShowSelectedRecord, 0u);
}

namespace {

// Any OBD mode object's functional request on 0x7DF.
DiagRequestNode *SendFunctional(CObdDiagService *x, uint8_t step, std::vector<uint8_t> bytes)
{
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    // The fixture's SetUp switches this off for the mode 01 object only, so it is repeated for
    // whichever mode object is passed in.
    x->m_bTesterPresent = 0;
    x->m_FunctionalRequest.Reset(1, 0x7DF, 1);
    x->m_bPhysicalAddressing = 0;
    x->m_nRequestKind = step;
    (step == 0 ? x->m_abSupReq : x->m_abPidReq) = std::move(bytes);
    EXPECT_EQ(x->SendRequest(), 1u);
    return d->m_pRequestList->GetLast();
}

// Counts frames, not messages, and skips flow control. A segmented answer therefore counts once
// for its first frame and once for each consecutive frame.
int Answers(const DiagFrameRecord *r)
{
    int n = 0;
    for (; r != nullptr; r = r->pNext)
        n += r->bFlowControl ? 0 : 1;
    return n;
}

QStringList AsciiLines(const CRespView &view)
{
    QStringList out;
    for (int i = 0; i < view.m_pAsciiList->count(); ++i)
        out << view.m_pAsciiList->item(i)->text();
    return out;
}

} // namespace

TEST_F(RespObdEndToEnd, StoredTroubleCodesOfTwoEcusDrawnAndSaved)
{
    // Declared before the view, so it is destroyed after it: the decoders stay installed for as
    // long as the view can call them.
    obd_test::InstalledHooks hooks;
    d->m_pRequestList->RemoveAll();
    DiagRequestNode *node = SendFunctional(d->m_pISODiagSID3, 0, {0x03});
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Answers(node->pResponseFrames) == 2; }));
    CRespView view;
    view.m_pTimers->Fire(CRespView::kTimerRefresh);
    ASSERT_EQ(view.m_cbEcu->count(), 2);
    EXPECT_EQ(view.m_cbEcu->itemText(0), QStringLiteral("7E8"));
    EXPECT_EQ(view.m_cbEcu->itemText(1), QStringLiteral("7E9"));
    EXPECT_EQ(AsciiLines(view), (QStringList{"P0301", "P0420"}));
    view.m_cbEcu->setCurrentIndex(1);
    // The handler is called directly, so the new index takes effect whichever combo signal the
    // view listens to; setCurrentIndex does not emit Qt's activated signal.
    view.OnSelChangeEcuCombo();
    EXPECT_EQ(AsciiLines(view), QStringList{"P0700"});

    const QString path = FilePath(QStringLiteral("codes.txt"));
    chooser.Answer(path);
    QTest::mouseClick(view.m_pSave, Qt::LeftButton);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray log = f.readAll();
    EXPECT_EQ(log.count("Service Id\t\t: 03\r\n"), 1);
    // Trouble codes are logged under a rule of 21 dashes, one code to a line, with an empty line
    // closing the ECU's block. Matching the whole block also proves that no code of the other ECU
    // slipped in.
    const QByteArray dashes(21, '-');
    EXPECT_TRUE(log.contains("For ECU 7E8\r\n" + dashes + "\r\nP0301\r\nP0420\r\n\r\n"));
    EXPECT_TRUE(log.contains("For ECU 7E9\r\n" + dashes + "\r\nP0700\r\n\r\n"));
    EXPECT_LT(log.indexOf("For ECU 7E8"), log.indexOf("For ECU 7E9"));
    EXPECT_EQ(d->m_bShowSelectedRecord, 0u);
}

TEST_F(RespObdEndToEnd, VehicleIdentificationNumbersDrawnAndSaved)
{
    obd_test::InstalledHooks hooks;
    d->m_pRequestList->RemoveAll();
    DiagRequestNode *node = SendFunctional(d->m_pISODiagSID9, 1, {0x09, 0x02});
    ASSERT_NE(node, nullptr);
    // Each ECU: a first frame and two consecutive frames.
    ASSERT_TRUE(RunUntil([&] { return Answers(node->pResponseFrames) == 6; }));
    CRespView view;
    view.m_pTimers->Fire(CRespView::kTimerRefresh);
    ASSERT_EQ(view.m_cbEcu->count(), 2);
    EXPECT_EQ(view.m_cbEcu->itemText(0), QStringLiteral("7E8"));
    EXPECT_EQ(AsciiLines(view), QStringList{"VIN  1KSIM000000000001 "});
    view.m_cbEcu->setCurrentIndex(1);
    view.OnSelChangeEcuCombo();
    EXPECT_EQ(AsciiLines(view), QStringList{"VIN  1KSIM000000000002 "});

    const QString path = FilePath(QStringLiteral("vin.txt"));
    chooser.Answer(path);
    QTest::mouseClick(view.m_pSave, Qt::LeftButton);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray log = f.readAll();
    EXPECT_EQ(log.count("Service Id\t\t: 09\r\n"), 1);
    const QByteArray head = "For ID 02\r\n" + QByteArray(24, '-') + "\r\n";
    EXPECT_EQ(log.count(head), 2);
    const qsizetype first = log.indexOf(head + "VIN  1KSIM000000000001 ");
    // indexOf gives -1 when nothing is found, so the comparison with the first position fails both
    // for a missing second number and for a wrong order.
    const qsizetype second = log.indexOf(head + "VIN  1KSIM000000000002 ");
    EXPECT_GE(first, 0);
    EXPECT_GT(second, first);
    // Blocks of this mode carry no ECU heading, which is why the two ECUs are told apart by their
    // numbers alone.
    EXPECT_FALSE(log.contains("For ECU"));
    EXPECT_TRUE(log.contains(QByteArray(79, '=') + "\r\n"));
}

// A value request of three PIDs answered in one message: every PID of the answer is in the ID combo, and each
// is decoded with the data files of the settings folder.
TEST_F(RespObdEndToEnd, EveryPidOfAMultiPidAnswerIsOfferedAndDecoded)
{
    d->m_pRequestList->RemoveAll();
    DiagRequestNode *node = Send(1, {0x01, 0x0C, 0x0D, 0x05});
    ASSERT_NE(node, nullptr);
    // The answer 41 0C a b 0D c 05 d has 8 bytes, one more than a single frame holds, so 7E8 sends
    // a first frame and a consecutive frame. More frames are accepted in case the other ECU
    // answers too.
    ASSERT_TRUE(RunUntil([&] { return Answers(node->pResponseFrames) >= 2; }));
    CRespView view;
    view.m_pTimers->Fire(CRespView::kTimerRefresh);
    ASSERT_GE(view.m_cbEcu->count(), 1);
    EXPECT_EQ(view.m_cbEcu->itemText(0), QStringLiteral("7E8"));
    // The combo is in ascending order, not in the order of the request: 0C, 0D, 05 becomes 05, 0C,
    // 0D, and the rows below follow that.
    ASSERT_EQ(view.m_cbId->count(), 3);
    const struct {
        const char *pid;
        const char *line;
    } rows[] = {{"05", "Engine coolant temperature: "}, {"0C", "Engine speed: "}, {"0D", "Vehicle speed: "}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].pid);
        EXPECT_EQ(view.m_cbId->itemText(i), QLatin1String(rows[i].pid));
        view.m_cbId->setCurrentIndex(i);
        view.OnSelChangeIdCombo();
        const QStringList lines = AsciiLines(view);
        // Must stop the test here, since reading lines[0] of an empty list is not allowed.
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines[0].startsWith(QLatin1String(rows[i].line))) << lines[0].toStdString();
    }
}

// Without the data files nothing can be decoded, and the view says so instead of leaving the list empty; a PID
// the file has no data for is named.
TEST_F(RespObdEndToEnd, AnAnswerLeftUndecodedNamesTheMissingData)
{
    d->m_pRequestList->RemoveAll();
    QFile::remove(FilePath(QStringLiteral("VXISODiagInput.ini")));
    // Without this the deleted file could still be answered from the cache, and the rows would be
    // decoded after all.
    platform::PrivateProfile::ClearCache();
    DiagRequestNode *node = Send(1, {0x01, 0x0C, 0x0D, 0x05});
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Answers(node->pResponseFrames) >= 2; }));
    {
        CRespView view;
        view.m_pTimers->Fire(CRespView::kTimerRefresh);
        // No exact count is asked for, because the data lengths that split the answer into PIDs
        // come from the file that was removed.
        ASSERT_GE(view.m_cbId->count(), 1);
        EXPECT_EQ(AsciiLines(view),
                  QStringList{QStringLiteral("Not decoded: the data file VXISODiagInput.ini was not found in %1.")
                                  .arg(QDir::toNativeSeparators(m_dir.path()))});
    }
    // The file without the PID's section.
    WriteFile(QStringLiteral("VXISODiagInput.ini"), "[PID0C]\r\nNumOfDataBytes=2\r\n[PID0D]\r\nNumOfDataBytes=1\r\n"
                                                    "[PID05]\r\nNumOfDataBytes=1\r\n");
    // No new request is sent. A second view decodes the stored answer again, now with the
    // rewritten file.
    platform::PrivateProfile::ClearCache();
    node->bDone = 1;
    CRespView view;
    view.m_pTimers->Fire(CRespView::kTimerRefresh);
    // The lengths 2, 1 and 1 are enough to split the answer into its three PIDs, though not to
    // format a value. The sorted combo starts at 05, hence the PID named in the message.
    ASSERT_EQ(view.m_cbId->count(), 3);
    EXPECT_EQ(AsciiLines(view),
              QStringList{QStringLiteral("Not decoded: VXISODiagInput.ini has no decoding data for PID 05.")});
}

// An answer whose rows need no data file says nothing about one: pending trouble codes answered with none leave
// the list empty, as the answer is.
TEST_F(RespObdEndToEnd, AnAnswerThatNeedsNoDataFileNamesNone)
{
    obd_test::InstalledHooks hooks;
    d->m_pRequestList->RemoveAll();
    QFile::remove(FilePath(QStringLiteral("VXISODiagInput.ini")));
    QFile::remove(FilePath(QStringLiteral("VXISODiagConfig.ini")));
    // Both data files are gone and the cache is empty, so any attempt to report a missing file
    // would show up as a row below.
    platform::PrivateProfile::ClearCache();
    DiagRequestNode *node = SendFunctional(d->m_pISODiagSID7, 0, {0x07});
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Answers(node->pResponseFrames) == 2; }));
    CRespView view;
    view.m_pTimers->Fire(CRespView::kTimerRefresh);
    ASSERT_EQ(view.m_cbEcu->count(), 2);
    EXPECT_EQ(AsciiLines(view), QStringList());
    view.m_cbEcu->setCurrentIndex(1);
    view.OnSelChangeEcuCombo();
    EXPECT_EQ(AsciiLines(view), QStringList());
}

// The hot keys: the key filter's texts and codes, and the callback's actions offline and online against the
// simulator (key trigger, Esc, rows on disabled channels, the 16-row limit, "All Active" periodic rows).
#include "MonitoringTestSupport.h"

#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/StatusViewSink.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameServices.h"
#include "mainframe/MainFrameState.h"
#include "monitor/ui/ColorList.h"
#include "monitor/ui/Scrollist.h"
#include "monitoring/HotKeys.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"
#include "platform/TimerHost.h"
#include "platform/ui/HotKeySource.h"
#include "shell/MainFrame.h"
#include "transmit/TftFrameNode.h"
#include "transmit/TftRows.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/TransmitView.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>

using namespace monitoring_test;
using testing_support::Messages;

namespace {

TEST(HotKeySource, TextsAndCodesOfKeys)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        const char *typed;
        bool reported;
        const char *text;
        uint32_t code;
    };
    const Case cases[] = {
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", true, "Esc", 0x1B},
        {Qt::Key_B, Qt::ControlModifier, "\x02", true, "Ctrl B", 0x42},
        {Qt::Key_T, Qt::ControlModifier, "\x14", true, "Ctrl T", 0x54},
        {Qt::Key_P, Qt::NoModifier, "p", true, "P", 0x50},
        {Qt::Key_A, Qt::NoModifier, "a", true, "a", 0x41},
        {Qt::Key_A, Qt::ShiftModifier, "A", true, "A", 0x41},
        {Qt::Key_5, Qt::NoModifier, "5", true, "5", 0x35},
        {Qt::Key_0, Qt::NoModifier, "0", true, "0", 0x30},
        {Qt::Key_9, Qt::NoModifier, "9", true, "9", 0x39},
        {Qt::Key_Z, Qt::NoModifier, "z", true, "z", 0x5A},
        {Qt::Key_F1, Qt::NoModifier, "", false, "", 0},
        {Qt::Key_F2, Qt::ShiftModifier, "", false, "", 0},
        {Qt::Key_Space, Qt::NoModifier, " ", false, "", 0},
        {Qt::Key_Space, Qt::ControlModifier, " ", false, "", 0},
        // The transmit table's keys: Ctrl with a function key or a letter, whatever the typed control character.
        {Qt::Key_F1, Qt::ControlModifier, "", true, "Ctrl F1", 0x70},
        {Qt::Key_F2, Qt::ControlModifier, "", true, "Ctrl F2", 0x71},
        {Qt::Key_F10, Qt::ControlModifier, "", true, "Ctrl F10", 0x79},
        {Qt::Key_F12, Qt::ControlModifier, "", true, "Ctrl F12", 0x7B},
        {Qt::Key_F13, Qt::ControlModifier, "", false, "", 0},
        {Qt::Key_A, Qt::ControlModifier, "\x01", true, "Ctrl A", 0x41},
        {Qt::Key_P, Qt::ControlModifier, "\x10", true, "Ctrl P", 0x50},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "\x1a", true, "Ctrl Z", 0x5A},
        {Qt::Key_5, Qt::ControlModifier, "", true, "5", 0x35},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QByteArray text;
        uint32_t code = 0;
        EXPECT_EQ(platform::HotKeySource::Describe(c.key, c.mods, QString::fromLatin1(c.typed), &text, &code),
                  c.reported);
        if (c.reported) {
            EXPECT_EQ(text.toStdString(), c.text);
            EXPECT_EQ(code, c.code);
        }
    }
}

// Every hot-key text a transmit table row can hold comes out of the key that the user presses for it.
TEST(HotKeySource, EveryTransmitTableHotKeyIsReported)
{
    for (const char *expected : tft::kHotKeyTexts) {
        SCOPED_TRACE(expected);
        const QString name = QString::fromLatin1(expected).mid(5); // "F2", "A"
        const int key = name.size() == 1 ? Qt::Key_A + (name[0].unicode() - 'A') : Qt::Key_F1 + name.mid(1).toInt() - 1;
        QByteArray text;
        uint32_t code = 0;
        ASSERT_TRUE(platform::HotKeySource::Describe(key, Qt::ControlModifier, QString(), &text, &code));
        EXPECT_EQ(text.toStdString(), expected);
    }
}

std::vector<std::pair<std::string, uint32_t>> g_keys;
void RecordKey(const char *text, uint32_t code)
{
    g_keys.emplace_back(text, code);
}

TEST(HotKeySource, TheFilterReportsEachPressOnce)
{
    g_keys.clear();
    QWidget window;
    window.show();
    ASSERT_EQ(platform::InitiateHotKey(&RecordKey), 1u);
    QTest::keyClick(&window, Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_F1);
    ASSERT_EQ(g_keys.size(), 2u);
    EXPECT_EQ(g_keys[0].first, "Esc");
    EXPECT_EQ(g_keys[1].first, "Ctrl T");
    platform::RemoveHotKeys();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(g_keys.size(), 2u);
    EXPECT_EQ(platform::InitiateHotKey(nullptr), 0u);
}

TEST(HotKeySource, EscReachesTheHotKeysBeforeTheMenusShortcut)
{
    // The Stop command shows Esc as its shortcut; with the hot keys installed the key goes to them (which stop
    // monitoring), so the device program gets the key and the stop runs once.
    g_keys.clear();
    QWidget window;
    QAction stop(&window);
    stop.setShortcut(QKeySequence(Qt::Key_Escape));
    window.addAction(&stop);
    int stops = 0;
    QObject::connect(&stop, &QAction::triggered, [&] { ++stops; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow(); // a window shortcut needs its window active
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(stops, 1) << "without the hot keys the shortcut works";
    ASSERT_EQ(platform::InitiateHotKey(&RecordKey), 1u);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(stops, 1);
    ASSERT_EQ(g_keys.size(), 1u);
    EXPECT_EQ(g_keys[0].first, "Esc");
    platform::RemoveHotKeys();
}

TftFrameNode *Row(const char *key, int channel, const char *type = "One Shot", int interval = 0)
{
    auto *row = new TftFrameNode;
    row->strFrameId = QStringLiteral("123");
    row->strProtocol = QStringLiteral("CAN - STD");
    row->strData = QStringLiteral("11 22");
    row->nDataCount = 2;
    row->strHotKey = QString::fromLatin1(key);
    row->nChannel = channel;
    row->strType = QString::fromLatin1(type);
    row->nIntervalMs = interval;
    return row;
}

class HotKeysTest : public MonitoringTest {
protected:
    void SetUp() override
    {
        MonitoringTest::SetUp();
        frame = std::make_unique<CMainFrame>();
    }
    void TearDown() override
    {
        TransmitState &tx = COzmGlobalsMgr::GetInstance()->m_TransmitState;
        FreeTftFrameList(tx.pTftHead);
        tx.pTftHead = nullptr;
        frame.reset();
        MonitoringTest::TearDown();
    }
    // Rows in list order, followed by the spare node.
    void SetRows(std::vector<TftFrameNode *> rows)
    {
        rows.push_back(new TftFrameNode);
        for (size_t k = 0; k + 1 < rows.size(); ++k)
            rows[k]->pNext = rows[k + 1];
        COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead = rows.front();
    }
    void GoOnline(uint32_t enabled)
    {
        StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}, {"bus=2 sub=2 rate=500 name=B", 0x22}}, enabled);
        RunMonitoringStart();
        ASSERT_EQ(g_bOffline, 0u);
        Messages().Clear();
    }
    int Count(const std::string &line) const
    {
        const std::vector<std::string> lines = InfoLines();
        return int(std::count(lines.begin(), lines.end(), line));
    }
    int SchedulerCommands(uint8_t code) const
    {
        int n = 0;
        for (const ksim::ReceivedMessage &m : sim->received())
            if (m.header.type == ksim::kTypeCommand && m.header.dst == 0x10 && m.code == code)
                ++n;
        return n;
    }
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(HotKeysTest, OfflineOnlyCtrlBDoesAnything)
{
    SetRows({Row("K", 1)});
    g_bFrameTriggerOn = 1;
    for (const char *key : {"Esc", "Ctrl T", "K", "P"})
        OnHotKey(key, 0x4B);
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(Count("Key Trigger has occurred"), 0);
    EXPECT_EQ(Count("Monitoring is not yet started."), 0);
    EXPECT_EQ(g_bTriggerOccurred, 0u);
}

TEST_F(HotKeysTest, KeyTriggerFiresOncePerRun)
{
    // The open Information view's trigger status field tells of the key trigger.
    struct StatusFields : IStatusViewSink {
        void AppendInfoLine(const QString &) override {}
        void SetChannelCounts(const QString &, const QString &) override {}
        void SetTriggerStatus(const QString &text) override { trigger = text; }
        QString trigger;
    } status;
    GoOnline(0x3);
    CViewMgr *views = CViewMgr::GetInstance();
    views->m_pStatusView = &status;
    views->m_bStatusViewOpen = 1;
    // Not in frame-triggered storage, or while a trigger's capture is under way: the key does nothing.
    for (const uint32_t latched : {0u, 1u}) {
        g_bFrameTriggerOn = latched;
        g_bTriggerLatched = latched;
        OnHotKey("Ctrl T", 0x54);
        EXPECT_EQ(Count("Key Trigger has occurred"), 0) << latched;
        EXPECT_EQ(g_bTriggerOccurred, 0u) << latched;
        EXPECT_TRUE(status.trigger.isEmpty()) << latched;
    }
    g_bTriggerLatched = 0;
    g_bFrameTriggerOn = 1;
    OnHotKey("Ctrl T", 0x54);
    views->m_bStatusViewOpen = 0;
    views->m_pStatusView = nullptr;
    EXPECT_EQ(status.trigger, QStringLiteral("Key Trigger has occurred"));
    EXPECT_EQ(Count("Key Trigger has occurred"), 1);
    const std::vector<std::string> lines = InfoLines();
    const auto it = std::find(lines.begin(), lines.end(), "Key Trigger has occurred");
    ASSERT_NE(it + 1, lines.end());
    EXPECT_EQ((it + 1)->rfind("At ", 0), 0u);
    EXPECT_EQ(g_bTriggerOccurred, 1u);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nEventTriggerState, 1u);
    g_bTriggerLatched = 0;
    OnHotKey("Ctrl T", 0x54);
    EXPECT_EQ(Count("Key Trigger has occurred"), 1);
}

// With program blocks in use every key pressed online reaches the device program first (key event, the key
// code's low byte); the key trigger also sends the program's trigger event. Offline nothing is sent.
TEST_F(HotKeysTest, ProgramBlocksReceiveEveryKeyPressedOnline)
{
    GoOnline(0x3);
    dev->m_nProgramChannel = 7; // as the run answer of the device program gives it
    g_bProgramBlocksEnabled = 1;
    g_bFrameTriggerOn = 1;
    EXPECT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
    sim->clearReceived();
    OnHotKey("B", 0x142);
    OnHotKey("Ctrl T", 0x54);
    g_bOffline = 1;
    OnHotKey("C", 0x43);
    g_bOffline = 0;
    g_bProgramBlocksEnabled = 0;
    EXPECT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
    std::vector<std::pair<int, int>> events; // event code, first data byte (or -1)
    for (const ksim::ReceivedMessage &m : sim->received())
        if (m.header.type == ksim::kTypeEvent && m.header.dstCh == 7)
            events.emplace_back(m.code, m.raw.size() > 16 && m.code == 0xF2 ? m.raw[16] : -1);
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{0xF2, 0x42}, {0xF2, 0x54}, {0xF4, -1}}));
}

TEST_F(HotKeysTest, EscStopsMonitoringAndTheRowsThenFindItStopped)
{
    GoOnline(0x3);
    SetRows({Row("Esc", 1)});
    OnHotKey("Esc", 0x1B);
    EXPECT_EQ(g_bOffline, 1u);
    EXPECT_EQ(Count("Monitoring is not yet started."), 1);
}

// Esc pressed in a dialog or an open menu closes that window and leaves monitoring running; in the main window it
// stops monitoring. The main window's other keys (F9 Start among them) do not reach it from a dialog either.
TEST_F(HotKeysTest, EscInADialogOrAMenuClosesItAndMonitoringGoesOn)
{
    GoOnline(0x3);
    ASSERT_EQ(platform::InitiateHotKey(&OnHotKey), 1u);
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    // A dialog with a text box that has the focus, and a message box.
    for (bool messageBox : {false, true}) {
        SCOPED_TRACE(messageBox);
        std::unique_ptr<QDialog> dlg;
        if (messageBox)
            dlg = std::make_unique<QMessageBox>(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("m"),
                                                QMessageBox::Ok | QMessageBox::Cancel, frame.get());
        else
            dlg = std::make_unique<QDialog>(frame.get());
        auto *edit = messageBox ? nullptr : new QLineEdit(dlg.get());
        bool closedByEsc = false;
        QTimer::singleShot(0, dlg.get(), [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
            QWidget *target = edit != nullptr ? static_cast<QWidget *>(edit) : dlg.get();
            if (edit != nullptr)
                edit->setFocus();
            QTest::keyClick(target, Qt::Key_Escape);
            closedByEsc = !dlg->isVisible();
            if (!closedByEsc)
                dlg->done(99);
        });
        dlg->exec();
        EXPECT_TRUE(closedByEsc);
        EXPECT_EQ(g_bOffline, 0u) << "monitoring goes on";
    }
    QMenu menu(frame.get());
    menu.addAction(QStringLiteral("x"));
    menu.popup(frame->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::keyClick(&menu, Qt::Key_Escape);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(g_bOffline, 0u);
    // In the main window Esc stops.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(frame.get(), Qt::Key_Escape);
    EXPECT_EQ(g_bOffline, 1u);
    // Offline, F9 in a dialog starts nothing.
    QDialog dlg(frame.get());
    auto *edit = new QLineEdit(&dlg);
    QTimer::singleShot(0, &dlg, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_F9);
        dlg.done(0);
    });
    dlg.exec();
    EXPECT_EQ(g_bOffline, 1u);
    platform::RemoveHotKeys();
}

TEST_F(HotKeysTest, RowsOnADisabledChannelWarnOncePerPress)
{
    GoOnline(0x1);
    SetRows({Row("K", 2), Row("K", 2), Row("K", 2)});
    OnHotKey("K", 0x4B);
    EXPECT_EQ(Messages().Texts(), QStringList{"CH#B-channel is not initialized"});
    OnHotKey("K", 0x4B);
    EXPECT_EQ(Messages().Count(), 2);
    EXPECT_EQ(g_bHotKeyMessageOpen, 0u);
}

TEST_F(HotKeysTest, NoEnabledChannelIsRefused)
{
    GoOnline(0x1);
    TheApp().m_nChannelMask = 0;
    SetRows({Row("K", 1)});
    OnHotKey("K", 0x4B);
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63240});
}

TEST_F(HotKeysTest, SeventeenRowsOfOneKeyAreRefused)
{
    GoOnline(0x1);
    std::vector<TftFrameNode *> rows;
    for (int k = 0; k < 17; ++k)
        rows.push_back(Row("K", 1));
    SetRows(rows);
    sim->clearReceived();
    OnHotKey("K", 0x4B);
    EXPECT_EQ(Messages().Texts(), QStringList{"Cannot assign a single hotkey for more than 16 Frames."});
    EXPECT_EQ(Count("Transmitting Frames"), 0);
}

TEST_F(HotKeysTest, AllActivePeriodicRowStartsAndStopsEveryEnabledChannel)
{
    GoOnline(0x3);
    TftFrameNode *row = Row("K", 0, "Periodic", 100);
    SetRows({row});
    OnHotKey("K", 0x4B);
    EXPECT_EQ(row->bSchedulerActive, 1);
    EXPECT_EQ(row->nChannel, 0);
    ASSERT_NE(g_pAllActivePeriodicHead, nullptr);
    EXPECT_EQ(g_pAllActivePeriodicHead->abStarted[0], 1u);
    EXPECT_EQ(g_pAllActivePeriodicHead->abStarted[1], 1u);
    EXPECT_EQ(g_pAllActivePeriodicHead->abStarted[2], 0u);
    EXPECT_EQ(Count("Start : Periodic Transmission"), 2);

    OnHotKey("K", 0x4B);
    EXPECT_EQ(row->bSchedulerActive, 0);
    EXPECT_EQ(row->nChannel, 0);
    EXPECT_EQ(g_pAllActivePeriodicHead, nullptr);
    EXPECT_EQ(Count("End : Periodic Transmission"), 2);
}

// The main window's services with its three hot-key sends recorded instead of sent.
class RecordingSends : public IMainFrameServices {
public:
    explicit RecordingSends(IMainFrameServices *real) : m_real(real) {}
    QObject *FrameObject() override { return m_real->FrameObject(); }
    void SetPaneText(int pane, const QString &text) override { m_real->SetPaneText(pane, text); }
    bool HasProgressBar() const override { return m_real->HasProgressBar(); }
    void CreateProgressBar(uint32_t capacity) override { m_real->CreateProgressBar(capacity); }
    void SetProgressPos(int percent) override { m_real->SetProgressPos(percent); }
    int OnBufferProgressReset(uint32_t a, uint32_t b) override { return m_real->OnBufferProgressReset(a, b); }
    int OnSetOffline(uint32_t a, uint32_t b) override { return m_real->OnSetOffline(a, b); }
    void SendHotKeyFrames(TftFrameNode *) override { m_sends += "associate "; }
    void SendOneShotHotKeyFrames(TftFrameNode *) override { m_sends += "once "; }
    void SendPeriodicHotKeyFrames(TftFrameNode *) override { m_sends += "periodic "; }
    bool CanAssignHotKey(const QString &key) const override { return m_real->CanAssignHotKey(key); }
    void OnClearBuffer() override { m_real->OnClearBuffer(); }
    void ClearBuffer() override { m_real->ClearBuffer(); }
    void SaveBuffer() override { m_real->SaveBuffer(); }
    uint32_t &BufferSaveCancelled() override { return m_real->BufferSaveCancelled(); }
    uint32_t &PlaybackWrapSeen() override { return m_real->PlaybackWrapSeen(); }
    uint32_t PlaybackLastScheduler() const override { return m_real->PlaybackLastScheduler(); }
    void StartPlayback() override { m_real->StartPlayback(); }
    void ResetPlayback() override { m_real->ResetPlayback(); }
    std::string m_sends;

private:
    IMainFrameServices *m_real;
};

TEST_F(HotKeysTest, EachRowIsSentByItsTypeIntervalAssociateAndRunningState)
{
    struct Case {
        const char *type;
        int interval;
        int associate;
        int running;
        const char *sends;
    };
    const Case cases[] = {
        {"One Shot", 0, 0, 0, "once "},        {"One Shot", 100, 1, 0, "associate "},
        {"Periodic", 0, 0, 0, "once "},        {"Periodic", 0, 1, 1, "associate "},
        {"Periodic", 100, 0, 0, "periodic "},  {"Periodic", 100, 0, 1, "periodic "},
        {"Periodic", 100, 1, 0, "associate "}, {"Periodic", 100, 1, 1, "periodic "},
    };
    GoOnline(0x1);
    RecordingSends sends(GetMainFrameServices());
    SetMainFrameServices(&sends);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.interval << " " << c.associate << c.running);
        TftFrameNode *row = Row("K", 1, c.type, c.interval);
        row->nAssociate = c.associate;
        row->bSchedulerActive = c.running;
        SetRows({row});
        sends.m_sends.clear();
        OnHotKey("K", 0x4B);
        EXPECT_EQ(sends.m_sends, c.sends);
        TransmitState &tx = COzmGlobalsMgr::GetInstance()->m_TransmitState;
        FreeTftFrameList(tx.pTftHead);
        tx.pTftHead = nullptr;
    }
    SetMainFrameServices(frame.get());
}

// The periodic sends start a scheduler (id 100 + channel) on the row's channel and end the one the row names.
class SchedulingSends : public RecordingSends {
public:
    using RecordingSends::RecordingSends;
    void SendPeriodicHotKeyFrames(TftFrameNode *row) override
    {
        if (row->bSchedulerActive == 0) {
            started.push_back(row->nChannel);
            row->nSchedulerId = 100 + row->nChannel;
            row->bSchedulerActive = 1;
        } else {
            ended.push_back(row->nSchedulerId);
            row->bSchedulerActive = 0;
        }
    }
    std::vector<int> started, ended;
};

// An "All Active" row covers every enabled channel up to the twelfth, and its stop ends the schedulers its start
// made, in ascending channel order.
TEST_F(HotKeysTest, AllActivePeriodicRowCoversChannelsOneToTwelve)
{
    GoOnline(0x1);
    TheApp().m_nChannelMask = 0x803; // channels 1, 2 and 12
    SchedulingSends sends(GetMainFrameServices());
    SetMainFrameServices(&sends);
    TftFrameNode *row = Row("K", 0, "Periodic", 100);
    SetRows({row});
    OnHotKey("K", 0x4B);
    EXPECT_EQ(sends.started, (std::vector<int>{1, 2, 12}));
    OnHotKey("K", 0x4B);
    EXPECT_EQ(sends.ended, (std::vector<int>{101, 102, 112}));
    EXPECT_EQ(g_pAllActivePeriodicHead, nullptr);
    SetMainFrameServices(frame.get());
}

// The periodic sends with a scheduler id of their own for every start (the device never reuses a running one's).
class NumberingSends : public RecordingSends {
public:
    using RecordingSends::RecordingSends;
    void SendPeriodicHotKeyFrames(TftFrameNode *row) override
    {
        if (row->bSchedulerActive == 0 && row->nChannel == refusedChannel)
            return; // no scheduler made on this channel
        if (row->bSchedulerActive == 0) {
            row->nSchedulerId = m_next++;
            row->bSchedulerActive = 1;
            started.push_back(row->nSchedulerId);
        } else {
            ended.push_back(row->nSchedulerId);
            row->bSchedulerActive = 0;
        }
    }
    std::vector<int> started, ended;
    int refusedChannel = 0;

private:
    int m_next = 201;
};

// Two "All Active" rows: each key and each Update end the schedulers of that row and no other's, whatever order
// the rows were started in.
TEST_F(HotKeysTest, TwoAllActiveRowsEndOnlyTheirOwnSchedulers)
{
    GoOnline(0x1);
    TheApp().m_nChannelMask = 0x5; // channels 1 and 3
    NumberingSends sends(GetMainFrameServices());
    SetMainFrameServices(&sends);
    TftFrameNode *k = Row("K", 0, "Periodic", 100);
    TftFrameNode *l = Row("L", 0, "Periodic", 250);
    SetRows({k, l});
    OnHotKey("K", 0x4B); // K: 201 on channel 1, 202 on channel 3
    OnHotKey("L", 0x4C); // L: 203, 204
    EXPECT_EQ(sends.started, (std::vector<int>{201, 202, 203, 204}));
    OnHotKey("L", 0x4C);
    EXPECT_EQ(sends.ended, (std::vector<int>{203, 204}));
    EXPECT_EQ(l->bSchedulerActive, 0);
    EXPECT_EQ(k->bSchedulerActive, 1);
    // K's own key still reaches K's schedulers.
    OnHotKey("L", 0x4C); // L again: 205, 206
    OnHotKey("K", 0x4B);
    EXPECT_EQ(sends.ended, (std::vector<int>{203, 204, 201, 202}));
    ASSERT_NE(g_pAllActivePeriodicHead, nullptr);
    EXPECT_EQ(g_pAllActivePeriodicHead->nRowSerial, l->nSerial);
    EXPECT_EQ(g_pAllActivePeriodicHead->aSchedulerId[0], 205u);
    EXPECT_EQ(g_pAllActivePeriodicHead->aSchedulerId[2], 206u);
    EXPECT_EQ(g_pAllActivePeriodicHead->pNext, nullptr);

    // Update of L while K's record is the older one: L's schedulers are renewed, K's keep sending.
    OnHotKey("K", 0x4B); // K: 207, 208
    OnHotKey("L", 0x4C); // L ends 205, 206
    OnHotKey("L", 0x4C); // L: 209, 210
    sends.ended.clear();
    sends.started.clear();
    g_strScheduledHotKey = QStringLiteral("L");
    CTransmitView view;
    view.OnUpdateSchedulers();
    EXPECT_EQ(sends.ended, (std::vector<int>{209, 210}));
    EXPECT_EQ(sends.started, (std::vector<int>{211, 212}));
    EXPECT_EQ(k->bSchedulerActive, 1);
    EXPECT_EQ(l->bSchedulerActive, 1);
    OnHotKey("K", 0x4B);
    EXPECT_EQ(sends.ended, (std::vector<int>{209, 210, 207, 208}));
    OnHotKey("L", 0x4C);
    EXPECT_EQ(sends.ended, (std::vector<int>{209, 210, 207, 208, 211, 212}));
    EXPECT_EQ(g_pAllActivePeriodicHead, nullptr);
    SetMainFrameServices(frame.get());
}

// A channel where the start made no scheduler is passed over by the stop: nothing is ended there.
TEST_F(HotKeysTest, AnAllActiveStopEndsNothingWhereItsStartMadeNoScheduler)
{
    GoOnline(0x1);
    TheApp().m_nChannelMask = 0x5; // channels 1 and 3
    NumberingSends sends(GetMainFrameServices());
    sends.refusedChannel = 3;
    SetMainFrameServices(&sends);
    TftFrameNode *k = Row("K", 0, "Periodic", 100);
    SetRows({k});
    OnHotKey("K", 0x4B);
    EXPECT_EQ(sends.started, std::vector<int>{201});
    OnHotKey("K", 0x4B);
    EXPECT_EQ(sends.ended, std::vector<int>{201});
    EXPECT_EQ(k->bSchedulerActive, 0);
    SetMainFrameServices(frame.get());
}

// While the disabled-channel warning is open, a key pressed meanwhile (the box's own Esc among them) is not a hot
// key: monitoring goes on.
TEST_F(HotKeysTest, KeysPressedWhileTheChannelWarningIsOpenAreDropped)
{
    struct PressingEsc : platform::MessageResponder {
        int Answer(const platform::MessageRequest &) override
        {
            ++shown;
            OnHotKey("Esc", 0x1B);
            return platform::AnswerOk;
        }
        int shown = 0;
    } responder;
    GoOnline(0x1);
    SetRows({Row("K", 2)});
    platform::MessageResponder *before = platform::MessageService::Responder();
    platform::MessageService::SetResponder(&responder);
    OnHotKey("K", 0x4B);
    platform::MessageService::SetResponder(before);
    EXPECT_EQ(responder.shown, 1);
    EXPECT_EQ(g_bOffline, 0u);
    EXPECT_EQ(g_bHotKeyMessageOpen, 0u);
}

} // namespace

TEST_F(HotKeysTest, PPausesTheOpenScrollingMonitorOnTheStoredFrames)
{
    GoOnline(0x1);
    CScrollist view;
    ASSERT_TRUE(view.IsLive());
    OnHotKey("Q", 0x51); // another key leaves the monitor live
    EXPECT_EQ(g_bMonitorPaused, 0u);
    EXPECT_TRUE(view.IsLive());
    OnHotKey("P", 0x50);
    EXPECT_EQ(g_bMonitorPaused, 1u);
    EXPECT_EQ(view.CurrentList(), static_cast<QWidget *>(view.PausedList()));
    EXPECT_EQ(g_bOffline, 0u) << "the pause does not stop monitoring";
    RunMonitoringStopCommand();
}

// The keys pressed in a window of the program reach the device: a one-shot row sends its frame on each press, a
// periodic row starts its device scheduler on the first press and ends it on the second.
TEST_F(HotKeysTest, TransmitTableKeysPressedInAWindowReachTheDevice)
{
    GoOnline(0x1);
    TftFrameNode *once = Row("Ctrl F2", 1);
    once->strFrameId = QStringLiteral("321");
    TftFrameNode *periodic = Row("Ctrl Q", 1, "Periodic", 100);
    SetRows({once, periodic});
    QWidget window;
    window.show();
    ASSERT_EQ(platform::InitiateHotKey(&OnHotKey), 1u);
    EXPECT_TRUE(testing_support::WaitForLinkAtRest(dev.get(), *sim));
    sim->clearReceived();
    const auto frames = [&] {
        int n = 0;
        for (const ksim::ReceivedMessage &m : sim->received())
            if (m.header.type == ksim::kTypeData && m.header.dstCh == 1 && m.frame && m.frame->id == 0x321)
                ++n;
        return n;
    };

    QTest::keyClick(&window, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_TRUE(testing_support::WaitForLinkAtRest(dev.get(), *sim));
    EXPECT_EQ(frames(), 1);
    QTest::keyClick(&window, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_TRUE(testing_support::WaitForLinkAtRest(dev.get(), *sim));
    EXPECT_EQ(frames(), 2);
    EXPECT_EQ(periodic->bSchedulerActive, 0) << "another key's row stays";

    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(testing_support::WaitForLinkAtRest(dev.get(), *sim));
    EXPECT_EQ(periodic->bSchedulerActive, 1);
    EXPECT_EQ(Count("Start : Periodic Transmission"), 1);
    const std::vector<std::string> started = Operations();
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(testing_support::WaitForLinkAtRest(dev.get(), *sim));
    platform::RemoveHotKeys();
    EXPECT_EQ(periodic->bSchedulerActive, 0);
    EXPECT_EQ(Count("End : Periodic Transmission"), 1);
    EXPECT_GT(Operations().size(), started.size()) << "the end of the scheduler is sent to the device";
    EXPECT_EQ(frames(), 2) << "the periodic row's keys send no one-shot frame";
    RunMonitoringStopCommand();
}

TEST_F(HotKeysTest, KeysAreDroppedWhileADatabaseIsGenerated)
{
    GoOnline(0x3);
    SetRows({Row("Esc", 1)});
    TheApp().m_bImportBusy = 1;
    OnHotKey("Esc", 0x1B);
    EXPECT_EQ(g_bOffline, 0u);
    TheApp().m_bImportBusy = 0;
    OnHotKey("Esc", 0x1B);
    EXPECT_EQ(g_bOffline, 1u);
}

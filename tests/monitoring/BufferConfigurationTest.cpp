// The buffer configuration: the size checks of OK, the size lists of Clear and Append, the mode switches, and
// what OK writes (driven through the dialog's controls, offscreen).
#include "monitoring/BufferConfiguration.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "framework/FrameRingBuffer.h"
#include "framework/HelpReachability.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameServices.h"
#include "mainframe/MainFrameState.h"
#include "app/CaptureTimeBase.h"
#include "app/MonitoringFlags.h"
#include "monitoring/ui/BuffCnfg.h"
#include "platform/DesktopServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace buffer_config;
using testing_support::Messages;

namespace {

// Clear mode accepts 1 to 10000 and Append mode 1 to 65. The rows sit on both sides of each limit,
// such as 10000 and 10001, or 65 and 66, and the same text can pass in one mode and fail in the
// other.
TEST(BufferSizeCheck, TableOfTexts)
{
    struct Case {
        const char *text;
        bool append;
        SizeCheck expected;
        const char *message;
    };
    // 4294967296 is 2 to the power of 32 and would become 0 in a 32-bit conversion; the twenty
    // nines do not fit in 64 bits either. Both must be reported as too large, not as zero or as a
    // small number that wrapped. 00000 counts as zero because the value decides, not the length of
    // the text.
    const Case cases[] = {
        {"65", false, SizeCheck::Ok, ""},
        {"10000", false, SizeCheck::Ok, ""},
        {"1989", false, SizeCheck::Ok, ""},
        {"1", true, SizeCheck::Ok, ""},
        {"9", true, SizeCheck::Ok, ""},
        {"65", true, SizeCheck::Ok, ""},
        {"", false, SizeCheck::Empty, "Enter Proper values ."},
        {"10001", false, SizeCheck::AboveMax, "Maximum Buffer size should be 10000K"},
        {"4294967296", false, SizeCheck::AboveMax, "Maximum Buffer size should be 10000K"},
        {"99999999999999999999", false, SizeCheck::AboveMax, "Maximum Buffer size should be 10000K"},
        {"66", true, SizeCheck::AboveAppendMax, "Maximum Buffer size should be 65K in append mode."},
        {"10001", true, SizeCheck::AboveAppendMax, "Maximum Buffer size should be 65K in append mode."},
        {"0", false, SizeCheck::Zero, "Minimum Buffer size should be 1K."},
        {"00000", true, SizeCheck::Zero, "Minimum Buffer size should be 1K."},
        {"12a", false, SizeCheck::NotDigits, "Enter Proper values ."},
        {" 12", false, SizeCheck::NotDigits, "Enter Proper values ."},
        {"-5", false, SizeCheck::NotDigits, "Enter Proper values ."},
        {"1.5", true, SizeCheck::NotDigits, "Enter Proper values ."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const SizeCheck got = CheckSizeText(QString::fromLatin1(c.text), c.append);
        // The code is compared as well as the message, because Empty and NotDigits share one text
        // and a mix-up between them would not show in the message.
        EXPECT_EQ(int(got), int(c.expected));
        EXPECT_EQ(SizeCheckMessage(got).toStdString(), c.message);
    }
}

TEST(BufferSizeLists, ClearAndAppendLists)
{
    const QStringList clear = SizeList(false);
    // 1200 consecutive sizes plus the single entry 10000 make 1201. An entry's index is therefore
    // its size minus 1, except for the last one, where index 1200 holds 10000.
    ASSERT_EQ(clear.size(), 1201);
    EXPECT_EQ(clear.first(), "1");
    EXPECT_EQ(clear[1199], "1200");
    EXPECT_EQ(clear.last(), "10000");
    const QStringList append = SizeList(true);
    ASSERT_EQ(append.size(), 65);
    EXPECT_EQ(append.first(), "1");
    EXPECT_EQ(append.last(), "65");
}

TEST(BufferSizeLists, SelectionOnModeSwitch)
{
    struct Case {
        const char *text;
        // In the consecutive part of the list a size n selects index n - 1. Zero, empty and
        // non-numeric text select the first entry, and sizes above 1200 select none.
        int clear;  // index selected by switching to Clear (-1: none, box empty)
        // The Append list ends at index 64, the entry 65. Larger sizes land there, and so do zero,
        // empty and non-numeric text, which in Clear mode go to the first entry instead.
        int append; // index selected by switching to Append
    };
    // 100 gives 99 in Clear mode but 64 in Append mode, as it lies above the limit of 65. 10000
    // gives -1 for Clear although the Clear list ends with that very entry, so the result cannot
    // be replaced by a plain text search in the list.
    const Case cases[] = {
        {"1", 0, 0}, {"5", 4, 4},    {"64", 63, 63},     {"65", 64, 64},   {"100", 99, 64},   {"0", 0, 64},
        {"", 0, 64}, {"abc", 0, 64}, {"1200", 1199, 64}, {"5000", -1, 64}, {"10000", -1, 64},
        {"9", 8, 8}, {"99", 98, 64},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ClearModeSelection(QString::fromLatin1(c.text)), c.clear);
        EXPECT_EQ(AppendModeSelection(QString::fromLatin1(c.text)), c.append);
    }
}

// Gives each test a fresh dialog that is initialised but not run modally, so handlers such as OnOK
// can be called directly and their return values checked. The fixture resets no globals itself,
// yet several tests rely on g_bBufferConfigured being 0 when they start.
class BuffCnfgDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dlg = std::make_unique<CBuffCnfg>();
        // Fills the controls from the stored settings and marks the dialog as open. Globals that a
        // test changes after this point do not reach dlg until OnInitDialog runs again.
        dlg->OnInitDialog();
    }
    // Puts free text into the edit field, as typing would, so sizes that are not in the list, and
    // text that is no number, reach the checks of OK.
    void SetSize(const QString &text) { dlg->m_pSize->setEditText(text); }
    std::unique_ptr<CBuffCnfg> dlg;
};

TEST_F(BuffCnfgDialogTest, FirstOpeningShowsTheDefaults)
{
    EXPECT_TRUE(dlg->m_pContinuous->isChecked());
    EXPECT_TRUE(dlg->m_pClear->isChecked());
    EXPECT_EQ(dlg->m_pSize->currentText(), "65");
    EXPECT_TRUE(dlg->m_pAll->isChecked());
    EXPECT_EQ(dlg->m_pSize->count(), 1201);

    // The dialog of the fixture was initialised before this flag was set, so a second one is
    // needed to see that the opening reads it.
    g_bFilterOn = 1;
    CBuffCnfg filtered;
    filtered.OnInitDialog();
    EXPECT_TRUE(filtered.m_pFiltered->isChecked());
}

TEST_F(BuffCnfgDialogTest, RefusedSizesKeepTheDialogOpenAndStoreNothing)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const uint32_t capacity = store->m_FrameBufferSettings.nCapacity;
    struct Case {
        const char *text;
        const char *message;
        // A refusal can also change the box: 0 and the texts with a wrong character are replaced
        // by 1, while 10001 and the empty box stay as they were.
        const char *boxAfter;
    };
    const Case cases[] = {
        {"0", "Minimum Buffer size should be 1K.", "1"}, {"10001", "Maximum Buffer size should be 10000K", "10001"},
        {"12a", "Enter Proper values .", "1"}, // back to the first entry that begins with the last OK's text
        {" 12", "Enter Proper values .", "1"},           {"", "Enter Proper values .", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Messages().Clear();
        SetSize(QString::fromLatin1(c.text));
        // False means that the dialog stays open. The same dialog is used for all rows, so a
        // refusal must also leave it able to check the next text.
        EXPECT_FALSE(dlg->OnOK());
        EXPECT_EQ(Messages().Texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(dlg->m_pSize->currentText(), c.boxAfter);
        EXPECT_EQ(store->m_FrameBufferSettings.nCapacity, capacity);
        EXPECT_EQ(g_bBufferConfigured, 0u);
    }
}

// OK keeps the Clear choice and the prompt each from its own box: Clear without the prompt stays Clear.
TEST_F(BuffCnfgDialogTest, OkKeepsTheClearChoiceApartFromThePrompt)
{
    dlg->m_pClear->setChecked(true);
    // setChecked() emits no clicked signal, so the handler is called directly to carry out the
    // mode switch.
    dlg->OnClear();
    SetSize(QStringLiteral("10000"));
    dlg->m_pPrompt->setChecked(false);
    ASSERT_TRUE(dlg->OnOK());
    EXPECT_EQ(dlg->m_bClear, 1u);
    EXPECT_EQ(dlg->m_bPromptToSave, 0u);
    // Running the initialisation again on the same object stands for reopening the dialog: the
    // boxes must come back from what OK stored, not just keep their last state.
    dlg->OnInitDialog();
    EXPECT_TRUE(dlg->m_pClear->isChecked());
    EXPECT_FALSE(dlg->m_pPrompt->isChecked());
}

// One OK has to bring several places into step: the capacity in the global store, the mode flags,
// the application's own settings and the copy kept as texts.
TEST_F(BuffCnfgDialogTest, OkWritesCapacityModesAndTheApplicationCopy)
{
    SetSize(QStringLiteral("10000"));
    dlg->m_pFillOnce->setChecked(true);
    dlg->m_pPrompt->setChecked(true);
    ASSERT_TRUE(dlg->OnOK());
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // The box counts in K and the stored capacity is that number times 1000, not 1024: 10000
    // becomes 10000000.
    EXPECT_EQ(store->m_FrameBufferSettings.nCapacity, 10000000u);
    EXPECT_EQ(g_bFillOnce, 1u);
    EXPECT_EQ(g_bContinuous, 0u);
    // The three storage modes exclude each other, so choosing Fill Once must also leave the flags
    // of the other two at 0.
    EXPECT_EQ(g_bBufferTriggered, 0u);
    EXPECT_EQ(TheApp().m_bBufferFillClear, 1u);
    EXPECT_EQ(store->m_bPromptSaveBuffer, 1u);
    EXPECT_EQ(g_bBufferConfigured, 1u);
    EXPECT_EQ(g_BufferSettings.strFillOnce, "1");
    EXPECT_EQ(g_BufferSettings.strContinuous, "0");
    // This copy keeps the size in K as typed, unlike nCapacity above. Mixing up the two units
    // would be wrong by a factor of 1000.
    EXPECT_EQ(g_BufferSettings.nSizeK, 10000u);
    // Only this one bit is tested, since the mask may carry other changes as well.
    EXPECT_NE(TheApp().m_wChangeMask & 0x20, 0);
    EXPECT_EQ(dlg->result(), int(QDialog::Accepted));
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(BuffCnfgDialogTest, AppendModeLimitsTheSizeTo65)
{
    dlg->m_pAppend->setChecked(true);
    dlg->OnAppend();
    EXPECT_EQ(dlg->m_pSize->count(), 65);
    EXPECT_FALSE(dlg->m_pPrompt->isEnabled());
    // The shorter list alone does not enforce the limit, because the box takes typed text; OK has
    // to check the size against the mode again.
    SetSize(QStringLiteral("66"));
    EXPECT_FALSE(dlg->OnOK());
    EXPECT_EQ(Messages().LastText(), "Maximum Buffer size should be 65K in append mode.");
    SetSize(QStringLiteral("65"));
    EXPECT_TRUE(dlg->OnOK());
    // 0 stands for Append here and 1 for Clear; there is no separate Append flag in the
    // application's settings.
    EXPECT_EQ(TheApp().m_bBufferFillClear, 0u);
}

TEST_F(BuffCnfgDialogTest, SwitchingModesSelectsFromTheBoxText)
{
    SetSize(QStringLiteral("100"));
    dlg->m_pAppend->setChecked(true);
    dlg->OnAppend();
    // 100 is above the Append limit, so index 64 is selected, which shows 65.
    EXPECT_EQ(dlg->m_pSize->currentText(), "65");
    dlg->m_pClear->setChecked(true);
    dlg->OnClear();
    // The switch back starts from the text now in the box. 65 selects index 64 of the Clear list,
    // and the 100 typed earlier is not restored.
    EXPECT_EQ(dlg->m_pSize->currentText(), "65");
    EXPECT_TRUE(dlg->m_pPrompt->isEnabled());
    SetSize(QStringLiteral("5000"));
    dlg->OnClear();
    // 5000 lies between the consecutive sizes and 10000, so the selection is -1 and the box ends
    // up empty, even though OK would have accepted the typed text.
    EXPECT_EQ(dlg->m_pSize->currentText(), "");
}

TEST_F(BuffCnfgDialogTest, AppendIsRefusedForAFullFillOnceBuffer)
{
    // Sets up a full buffer: 1000 records kept at a capacity of 1000, with one wrap counted.
    COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity = 1000;
    g_nKeptRecordCount = 1000;
    g_nBufferWraps = 1;
    dlg->m_pFillOnce->setChecked(true);
    dlg->m_pPrompt->setChecked(true);
    dlg->m_pAppend->setChecked(true);
    dlg->OnAppend();
    EXPECT_EQ(Messages().LastText(),
              "There is insufficient memory to allocate for buffer.  \nPlease choose lower buffer size");
    // The refusal undoes the switch completely: the Clear button is checked again and the long
    // list is back, so the buttons and the list still agree.
    EXPECT_TRUE(dlg->m_pClear->isChecked());
    EXPECT_EQ(dlg->m_pSize->count(), 1201);
    // Back in Clear mode the save prompt is offered again, with the user's tick.
    EXPECT_TRUE(dlg->m_pPrompt->isEnabled());
    EXPECT_TRUE(dlg->m_pPrompt->isChecked());
}

TEST_F(BuffCnfgDialogTest, EnterInTheSizeBoxActsAsOk)
{
    SetSize(QStringLiteral("12"));
    // The key goes to the line edit inside the combo box, the widget that has the focus while a
    // size is typed.
    QTest::keyClick(dlg->m_pSize->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity, 12000u);
    EXPECT_EQ(g_bBufferConfigured, 1u);
}

// Enter acts as OK wherever the focus is, also on a radio button and on the Cancel button.
TEST_F(BuffCnfgDialogTest, EnterAnywhereActsAsOk)
{
    // In a QDialog, Enter normally presses the focused push button. For Cancel that would discard
    // the input, so this is the hardest case for the rule.
    auto *cancel = dlg->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel);
    ASSERT_NE(cancel, nullptr);
    struct Case {
        QWidget *focus;
        const char *size;
        uint32_t capacity;
    };
    // Each pass uses its own size, because result() would still read Accepted from the first pass;
    // only the new capacity proves that the second key press was handled as OK.
    for (const Case c : {Case{dlg->m_pFillOnce, "7", 7000}, Case{cancel, "9", 9000}}) {
        SetSize(QString::fromLatin1(c.size));
        QTest::keyClick(c.focus, Qt::Key_Return);
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity, c.capacity);
        EXPECT_EQ(dlg->result(), int(QDialog::Accepted));
    }
}

// The help key opens the manual and leaves the dialog as it was.
TEST_F(BuffCnfgDialogTest, HelpKeyOpensTheManual)
{
    // Both the network state and the URL opener are replaced, so the result does not depend on the
    // machine and no browser is started.
    help::SetNetworkReachSource([] { return help::NetworkReach::Online; });
    QList<QUrl> opened;
    platform::SetUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    TheApp().m_strManualAddress = QStringLiteral("https://manual.example/Tavorlin.pdf");
    const uint32_t capacity = COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity;
    SetSize(QStringLiteral("3"));
    QTest::keyClick(dlg->m_pSize->lineEdit(), Qt::Key_F1);
    QTest::keyClick(dlg->m_pAll, Qt::Key_F1);
    // The opener holds a reference to the local list, so it must be removed before the test ends;
    // a later call would write to a list that no longer exists.
    platform::SetUrlOpener(nullptr);
    help::SetNetworkReachSource(nullptr);
    // One opening for each of the two key presses, so F1 works from the size box as well as from a
    // radio button.
    EXPECT_EQ(opened.size(), 2);
    // The 3 typed above was not stored, which shows that the help key did not also act as OK.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity, capacity);
    EXPECT_FALSE(dlg->OnHelpInfo());
}

TEST_F(BuffCnfgDialogTest, TriggeredStorageTakesTheFirstTriggerKindSet)
{
    g_bBufferConfirmedSinceLoad = 1;
    // The frame kind is off and the timeout kind is on, so OK switches on the timeout flag and
    // leaves the frame flag at 0. The event kind is also on, but its flag is already 1 beforehand.
    g_TriggerDialogKinds.strFrameTrigger = QStringLiteral("0");
    g_TriggerDialogKinds.strTimeoutTrigger = QStringLiteral("1");
    g_TriggerDialogKinds.strEventTrigger = QStringLiteral("1");
    g_bEventTriggerOn = 1; // set by an earlier OK: left as it is
    dlg->m_pTriggered->setChecked(true);
    ASSERT_TRUE(dlg->OnOK());
    EXPECT_EQ(g_bTimeoutTriggerOn, 1u);
    EXPECT_EQ(g_bFrameTriggerOn, 0u);
    EXPECT_EQ(g_bEventTriggerOn, 1u);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bTriggeredCapture, 1u);

    CBuffCnfg again;
    again.OnInitDialog();
    again.m_pContinuous->setChecked(true);
    ASSERT_TRUE(again.OnOK());
    // The flags are unsigned and hold 0 or 1, so a sum of 0 means that all three are off,
    // including the event flag that the first OK had left alone.
    EXPECT_EQ(g_bTimeoutTriggerOn + g_bEventTriggerOn + g_bFrameTriggerOn, 0u);
}

TEST_F(BuffCnfgDialogTest, ReopenedAfterTriggeredAndCancelTheButtonFollowsTheShownMode)
{
    ASSERT_TRUE(dlg->m_pContinuous->isChecked());
    EXPECT_FALSE(dlg->m_pTriggerConfig->isEnabled());
    // click() is used here instead of setChecked() because it emits the clicked signal, so the
    // connected handler updates the configuration button as it would for a user.
    dlg->m_pTriggered->click();
    EXPECT_TRUE(dlg->m_pTriggerConfig->isEnabled());
    dlg->OnCancel();
    // The same object is opened again after Cancel. The button was enabled by the abandoned click,
    // so the initialisation has to set it from the restored mode.
    dlg->OnInitDialog();
    EXPECT_TRUE(dlg->m_pContinuous->isChecked());
    EXPECT_FALSE(dlg->m_pTriggered->isChecked());
    EXPECT_FALSE(dlg->m_pTriggerConfig->isEnabled());
    // Confirmed as Triggered, it opens again with the button enabled.
    dlg->m_pTriggered->click();
    ASSERT_TRUE(dlg->OnOK());
    dlg->OnInitDialog();
    EXPECT_TRUE(dlg->m_pTriggered->isChecked());
    EXPECT_TRUE(dlg->m_pTriggerConfig->isEnabled());
    // Fill Once clicked: disabled at once, and it opens so again once confirmed.
    dlg->m_pFillOnce->click();
    EXPECT_FALSE(dlg->m_pTriggerConfig->isEnabled());
    EXPECT_FALSE(dlg->m_pTriggered->isChecked());
    ASSERT_TRUE(dlg->OnOK());
    // Leaves a second abandoned click behind, this time over a confirmed Fill Once. The reopened
    // dialog must show the last confirmed mode, not the last clicked one.
    dlg->m_pTriggered->click();
    dlg->OnCancel();
    dlg->OnInitDialog();
    EXPECT_TRUE(dlg->m_pFillOnce->isChecked());
    EXPECT_FALSE(dlg->m_pTriggerConfig->isEnabled());
}

TEST(BufferDialogOpening, ClearPromptAndTheConfirmedCopy)
{
    struct Case {
        uint32_t clear, prompt;
        bool clearOn, appendOn, promptOn, promptEnabled;
    };
    // The prompt is offered only in Clear mode. With clear 0 and prompt 1 the box is both unticked
    // and disabled, although the stored flag is on.
    const Case cases[] = {
        {1, 1, true, false, true, true},
        {1, 0, true, false, false, true},
        {0, 1, false, true, false, false},
        {0, 0, false, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.clear << c.prompt);
        CBuffCnfg dlg;
        // The two values must be set before OnInitDialog, which derives the state of the boxes
        // from them.
        dlg.m_bClear = c.clear;
        dlg.m_bPromptToSave = c.prompt;
        // Set to 0 so that the 1 expected below can only come from the initialisation.
        g_bRestoreTriggerSettings = 0;
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.m_pClear->isChecked(), c.clearOn);
        EXPECT_EQ(dlg.m_pAppend->isChecked(), c.appendOn);
        EXPECT_EQ(dlg.m_pPrompt->isChecked(), c.promptOn);
        EXPECT_EQ(dlg.m_pPrompt->isEnabled(), c.promptEnabled);
        EXPECT_EQ(g_bRestoreTriggerSettings, 1u);
    }
    // Once an OK was confirmed the opening shows the application's copy, before that the dialog's own values.
    g_BufferSettings.strFillOnce = QStringLiteral("1");
    g_BufferSettings.strContinuous = QStringLiteral("0");
    g_BufferSettings.nSizeK = 300;
    // The prepared copy says Fill Once and 300. With 0 it must be ignored, giving Continuous and
    // 65; with 1 it must be shown.
    for (uint32_t configured : {0u, 1u}) {
        SCOPED_TRACE(configured);
        g_bBufferConfigured = configured;
        CBuffCnfg dlg;
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.m_pFillOnce->isChecked(), configured == 1);
        EXPECT_EQ(dlg.m_pContinuous->isChecked(), configured == 0);
        EXPECT_EQ(dlg.m_pSize->currentText(), configured == 1 ? QStringLiteral("300") : QStringLiteral("65"));
    }
}

// The menu command opens the dialog with the application's Clear choice and prompt flag.
TEST(BufferDialogOpening, TheMenuCommandShowsTheApplicationsClearChoice)
{
    struct Case {
        uint32_t clear, prompt;
        bool appendOn, promptOn;
    };
    const Case cases[] = {{0, 1, true, false}, {1, 1, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.clear << c.prompt);
        TheApp().m_bBufferFillClear = c.clear;
        COzmGlobalsMgr::GetInstance()->m_bPromptSaveBuffer = c.prompt;
        bool shown = false, appendOn = false, promptOn = false;
        // Read once the dialog runs, then closed with Cancel; a dialog that never ran leaves no read behind.
        QObject guard;
        // The command returns only after the dialog is closed, so the read has to be queued
        // beforehand and runs inside the dialog's event loop. Without the Cancel at its end the
        // test would hang.
        QTimer::singleShot(0, &guard, [&] {
            CBuffCnfg &dlg = TheBuffCnfg();
            shown = dlg.isVisible();
            appendOn = dlg.m_pAppend->isChecked();
            promptOn = dlg.m_pPrompt->isChecked();
            dlg.OnCancel();
        });
        OnBufferConfiguration();
        EXPECT_TRUE(shown);
        EXPECT_EQ(appendOn, c.appendOn);
        EXPECT_EQ(promptOn, c.promptOn);
        // Closing with Cancel must also lower the open flag, otherwise the frame would go on
        // treating the dialog as open.
        EXPECT_EQ(TheAppFrame().m_bBufferDialogOpen, 0u);
    }
}

TEST(BufferLoadedSize, TheDialogsLimitsWithOksMessages)
{
    struct Case {
        uint64_t sizeK;
        bool append;
        uint32_t expected;
        const char *message;
    };
    // Out-of-range sizes fall back to 65. 4294968 times 1000 is 4294968000, which wraps to 704 in
    // 32 bits, and 2 to the power of 40 narrows to 0, the value of the first row. The limit must
    // therefore be checked on the full 64-bit number before any conversion.
    const Case cases[] = {
        {0, false, 65, ""},
        {1, false, 1, ""},
        {10000, false, 10000, ""},
        {10001, false, 65, "Maximum Buffer size should be 10000K"},
        {4294968, false, 65, "Maximum Buffer size should be 10000K"},
        {uint64_t(1) << 40, false, 65, "Maximum Buffer size should be 10000K"},
        {65, true, 65, ""},
        {64, true, 64, ""},
        {66, true, 65, "Maximum Buffer size should be 65K in append mode."},
        {10000, true, 65, "Maximum Buffer size should be 65K in append mode."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sizeK);
        Messages().Clear();
        EXPECT_EQ(LoadedSizeK(c.sizeK, c.append), c.expected);
        EXPECT_EQ(Messages().Texts(), *c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList());
    }
}

TEST_F(BuffCnfgDialogTest, CancelChangesOnlyTheOpenFlag)
{
    const uint32_t capacity = COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity;
    // The initialisation in the fixture has raised this flag, so the 0 after OnCancel is a real
    // change.
    EXPECT_EQ(TheAppFrame().m_bBufferDialogOpen, 1u);
    SetSize(QStringLiteral("7"));
    dlg->OnCancel();
    EXPECT_EQ(TheAppFrame().m_bBufferDialogOpen, 0u);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity, capacity);
    EXPECT_EQ(g_bBufferConfigured, 0u);
}

TEST_F(BuffCnfgDialogTest, CancelledSavePromptKeepsTheDialogOpen)
{
    // Together these values make OK ask: 20 K differs from the store's 65000, the stop index shows
    // that frames are kept, and they are not saved yet.
    g_nFrameStoreCapacity = 65000;
    g_nStoreStopIndex = 10;
    g_bBufferUnsaved = 1;
    SetSize(QStringLiteral("20"));
    // The answer is queued first because the question is asked and answered inside OnOK.
    Messages().QueueAnswer(platform::AnswerCancel);
    EXPECT_FALSE(dlg->OnOK());
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63294});
    EXPECT_EQ(g_bBufferConfigured, 0u);
    EXPECT_EQ(g_bBufferUnsaved, 1u);
    // No: the buffer is cleared and the settings are stored.
    Messages().QueueAnswer(platform::AnswerNo);
    EXPECT_TRUE(dlg->OnOK());
    EXPECT_EQ(g_bBufferUnsaved, 0u);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity, 20000u);
}

// The captured mode is kept apart from the storage mode, also in the texts the configuration saves.
TEST_F(BuffCnfgDialogTest, CapturedModeSwitchesTheSoftwareFilter)
{
    dlg->m_pFiltered->setChecked(true);
    dlg->m_pFillOnce->setChecked(true);
    ASSERT_TRUE(dlg->OnOK());
    EXPECT_EQ(g_bCapturedModeFiltered, 1u);
    EXPECT_EQ(TheApp().m_bEnableFiltering, 1u);
    EXPECT_EQ(g_bStoreFilteredOnly, 1u);
    // The filter text and the storage text hold opposite values in both rounds, 1 and 0 here and 0
    // and 1 below, so writing one into the other's field would show.
    EXPECT_EQ(g_BufferSettings.strFiltered, "1");
    EXPECT_EQ(g_BufferSettings.strContinuous, "0");
    dlg->m_pAll->setChecked(true);
    dlg->m_pContinuous->setChecked(true);
    ASSERT_TRUE(dlg->OnOK());
    EXPECT_EQ(g_bCapturedModeFiltered, 0u);
    EXPECT_EQ(TheApp().m_bEnableFiltering, 0u);
    EXPECT_EQ(g_bStoreFilteredOnly, 0u);
    EXPECT_EQ(g_BufferSettings.strFiltered, "0");
    EXPECT_EQ(g_BufferSettings.strContinuous, "1");
}

// With nothing unsaved, OK empties the buffer (without a question) only when its size changes while frames are
// kept by a stop, a loaded file or a wrap; another size alone, or the same size, keeps the frames.
TEST_F(BuffCnfgDialogTest, AChangedSizeEmptiesOnlyABufferThatKeepsFrames)
{
    struct Case {
        const char *size;
        // Three independent reasons to keep frames; the middle rows set one at a time to show that
        // each is enough.
        uint32_t stopIndex, loaded, wrapped;
        bool emptied;
    };
    // 20 becomes 20000 against a capacity of 65000, a changed size. The first row changes the size
    // without a reason, and the last has all three reasons but asks for the same 65000, so neither
    // empties the buffer.
    const Case cases[] = {
        {"20", 0, 0, 0, false}, {"20", 7, 0, 0, true},  {"20", 0, 1, 0, true},
        {"20", 0, 0, 1, true},  {"65", 7, 1, 1, false},
    };
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.stopIndex << c.loaded << c.wrapped);
        // The capacities are set back in each pass, because the OK before has stored 20000 and the
        // next 20 would no longer count as a change.
        g_nFrameStoreCapacity = 65000;
        store->m_FrameBufferSettings.nCapacity = 65000;
        store->m_FrameBufferSettings.bBufferWrapped = c.wrapped;
        TheApp().m_bBufferFileLoaded = c.loaded;
        g_nStoreStopIndex = c.stopIndex;
        g_nKeptRecordCount = 5;
        g_bBufferUnsaved = 0;
        Messages().Clear();
        SetSize(QString::fromLatin1(c.size));
        ASSERT_TRUE(dlg->OnOK());
        EXPECT_EQ(Messages().Count(), 0);
        EXPECT_EQ(g_nKeptRecordCount, c.emptied ? 0u : 5u);
        EXPECT_EQ(g_nStoreStopIndex, c.emptied ? 0u : c.stopIndex);
        EXPECT_EQ(store->m_FrameBufferSettings.bBufferWrapped, c.emptied ? 0u : c.wrapped);
    }
    // The flag belongs to the application object, which outlives this test, and the last row
    // leaves it at 1.
    TheApp().m_bBufferFileLoaded = 0;
}

// The main window's services with its buffer save and clear recorded; the save is cancelled or done as told.
class BufferMainWindow : public IMainFrameServices {
public:
    QObject *FrameObject() override { return nullptr; }
    void SetPaneText(int, const QString &) override {}
    bool HasProgressBar() const override { return false; }
    void CreateProgressBar(uint32_t) override {}
    void SetProgressPos(int) override {}
    int OnBufferProgressReset(uint32_t, uint32_t) override { return 0; }
    int OnSetOffline(uint32_t, uint32_t) override { return 0; }
    void SendHotKeyFrames(TftFrameNode *) override {}
    void SendOneShotHotKeyFrames(TftFrameNode *) override {}
    void SendPeriodicHotKeyFrames(TftFrameNode *) override {}
    bool CanAssignHotKey(const QString &) const override { return true; }
    void OnClearBuffer() override {}
    // Only counts the call and empties nothing, so a record count of 0 afterwards is the work of
    // other code on the OK path.
    void ClearBuffer() override { ++clears; }
    void SaveBuffer() override
    {
        ++saves;
        // Written on each save, so a cancel from an earlier attempt does not make a later,
        // completed save look cancelled.
        cancelled = cancelSave ? 1 : 0;
        if (!cancelSave)
            g_bBufferUnsaved = 0;
    }
    uint32_t &BufferSaveCancelled() override { return cancelled; }
    uint32_t &PlaybackWrapSeen() override { return wrapSeen; }
    uint32_t PlaybackLastScheduler() const override { return 0; }
    void StartPlayback() override {}
    void ResetPlayback() override {}
    bool cancelSave = false;
    int saves = 0, clears = 0;
    uint32_t cancelled = 0, wrapSeen = 0;
};

// Yes to the save question of a resized buffer: a save that is cancelled, or no window that could save, keeps
// the frames and the dialog open; a save that is done empties the buffer and stores the settings.
TEST_F(BuffCnfgDialogTest, YesToTheSaveQuestionEmptiesTheBufferOnlyAfterASave)
{
    // Rebuilds the same starting point before each of the three attempts: a resized buffer with 10
    // unsaved records, and Yes as the queued answer.
    const auto unsavedResized = [this] {
        g_nFrameStoreCapacity = 65000;
        g_nStoreStopIndex = 10;
        g_nKeptRecordCount = 10;
        g_bBufferUnsaved = 1;
        SetSize(QStringLiteral("20"));
        Messages().Clear();
        Messages().QueueAnswer(platform::AnswerYes);
    };
    // Kept so that the services in place before can be put back at the end.
    IMainFrameServices *before = GetMainFrameServices();
    SetMainFrameServices(nullptr);
    unsavedResized();
    EXPECT_FALSE(dlg->OnOK()) << "no window to save with";
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63294});
    EXPECT_EQ(g_nKeptRecordCount, 10u);
    EXPECT_EQ(g_bBufferUnsaved, 1u);
    EXPECT_EQ(g_bBufferConfigured, 0u);

    BufferMainWindow main;
    SetMainFrameServices(&main);
    main.cancelSave = true;
    unsavedResized();
    EXPECT_FALSE(dlg->OnOK()) << "the save was cancelled";
    EXPECT_EQ(main.saves, 1);
    // The clear must wait for the outcome of the save; clearing first would lose the frames when
    // the save is cancelled.
    EXPECT_EQ(main.clears, 0);
    EXPECT_EQ(g_nKeptRecordCount, 10u);
    EXPECT_EQ(g_bBufferConfigured, 0u);

    main.cancelSave = false;
    unsavedResized();
    EXPECT_TRUE(dlg->OnOK());
    // The counters run on from the cancelled attempt: this is the second save but the first clear.
    EXPECT_EQ(main.saves, 2);
    EXPECT_EQ(main.clears, 1);
    EXPECT_EQ(g_nKeptRecordCount, 0u);
    EXPECT_EQ(g_nStoreStopIndex, 0u);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity, 20000u);
    // main is a local object, so its pointer must not stay registered after the test. The checks
    // above are EXPECTs, which do not leave the function, so a failed one still reaches this line.
    SetMainFrameServices(before);
}

} // namespace


// The older trigger configuration dialog's block of a binary configuration: stored as the file holds it, the
// working copy made from it with the texts the previous configuration left, and its trigger-kind texts deciding
// the trigger of a triggered capture.
#include "BinaryConfigTestSupport.h"

#include "monitoring/BufferConfiguration.h"
#include "app/MonitoringFlags.h"

namespace {

using namespace binary_config_test;

class TriggerDialogLoad : public BinaryConfigTest {
protected:
    void SetUp() override
    {
        BinaryConfigTest::SetUp();
        g_TriggerDialogState = TriggerDialogState();
        for (int i = 0; i < 32; ++i)
            g_TriggerDialogState.saved.anWords[i] = g_TriggerDialogState.work.anWords[i] = -1;
        g_TriggerDialogState.astrTexts[0] = QStringLiteral("P4"); // left by the previous configuration
        g_TriggerDialogState.astrTexts[1] = QStringLiteral("P5");
        g_AppliedTriggerKinds = g_TriggerDialogKinds = TriggerKindTexts();
        g_bFrameTriggerOn = g_bTimeoutTriggerOn = g_bEventTriggerOn = 0;
    }

    // Every field of the block distinct.
    static Image WithBlock(const char *version)
    {
        Image im = FullImage(version);
        TriggerDialogBlock &d = im.features.triggerDialog;
        for (int i = 0; i < 32; ++i)
            d.anWords[i] = 1000 + i;
        for (int i = 0; i < 8; ++i)
            d.anSettings[i] = 2000 + i;
        d.bConfirmed = 1;
        d.astrTexts[0] = QStringLiteral("0");
        d.astrTexts[1] = QStringLiteral("1");
        d.astrTexts[2] = QStringLiteral("E");
        d.bTriggeredStorageActive = 1;
        for (int i = 0; i < 4; ++i)
            d.anCommandCodes[i] = 3000 + i;
        im.features.astrTriggerDialogTexts[0] = QStringLiteral("T4");
        im.features.astrTriggerDialogTexts[1] = QStringLiteral("T5");
        im.features.nTriggerDialogWord = 0x41;
        return im;
    }
};

TEST_F(TriggerDialogLoad, TheBlockIsStoredAndTheWorkingCopyMadeFromIt)
{
    ASSERT_EQ(LoadImage(WithBlock("ver2.9")), BinaryLoadResult::Loaded);
    const TriggerDialogState &t = g_TriggerDialogState;
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(t.saved.anWords[i], 1000 + i) << i;
        EXPECT_EQ(t.work.anWords[i], 1000 + i) << i;
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(t.saved.anSettings[i], 2000 + i) << i;
        EXPECT_EQ(t.work.anSettings[i], 2000 + i) << i;
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t.anCommandCodes[i], 3000 + i) << i;
    EXPECT_EQ(t.bConfirmed, 1u);
    EXPECT_EQ(t.bTriggeredStorageActive, 1u);
    // The three texts are the trigger-kind texts, in the order frame, frame on time-out, event.
    EXPECT_EQ(g_AppliedTriggerKinds.strFrameTrigger, QStringLiteral("0"));
    EXPECT_EQ(g_AppliedTriggerKinds.strTimeoutTrigger, QStringLiteral("1"));
    EXPECT_EQ(g_AppliedTriggerKinds.strEventTrigger, QStringLiteral("E"));
    EXPECT_EQ(g_TriggerDialogKinds.strFrameTrigger, QStringLiteral("0"));
    EXPECT_EQ(g_TriggerDialogKinds.strTimeoutTrigger, QStringLiteral("1"));
    EXPECT_EQ(g_TriggerDialogKinds.strEventTrigger, QStringLiteral("E"));
    // The working copy's two further texts are those the previous configuration left; this file's come later.
    EXPECT_EQ(t.astrWorkTexts[0], QStringLiteral("P4"));
    EXPECT_EQ(t.astrWorkTexts[1], QStringLiteral("P5"));
    EXPECT_EQ(t.astrTexts[0], QStringLiteral("T4"));
    EXPECT_EQ(t.astrTexts[1], QStringLiteral("T5"));
    EXPECT_EQ(t.nDialogWord, 0x41u);
    EXPECT_EQ(t.nMainFrameDialogWord, 0x41u);
}

TEST_F(TriggerDialogLoad, AnOlderFileWithoutTheBlockKeepsTheDialogAndTakesItsTextsAndWord)
{
    g_AppliedTriggerKinds.strEventTrigger = QStringLiteral("1");
    ASSERT_EQ(LoadImage(WithBlock("ver2.8")), BinaryLoadResult::Loaded);
    const TriggerDialogState &t = g_TriggerDialogState;
    EXPECT_EQ(t.saved.anWords[0], -1);
    EXPECT_EQ(t.work.anWords[31], -1);
    EXPECT_EQ(t.bConfirmed, 0u);
    EXPECT_EQ(t.anCommandCodes[3], 0);
    EXPECT_EQ(g_AppliedTriggerKinds.strEventTrigger, QStringLiteral("1"));
    EXPECT_EQ(t.astrWorkTexts[0], QString());
    EXPECT_EQ(t.astrTexts[0], QStringLiteral("T4"));
    EXPECT_EQ(t.astrTexts[1], QStringLiteral("T5"));
    EXPECT_EQ(t.nDialogWord, 0x41u);
    EXPECT_EQ(t.nMainFrameDialogWord, 0x41u);
}

// A triggered capture of the loaded file takes its trigger from the file's trigger-kind texts.
TEST_F(TriggerDialogLoad, TheKindTextsChooseTheTriggerOfATriggeredCapture)
{
    struct Case {
        const char *frame, *timeout, *event;
        uint32_t bFrame, bTimeout, bEvent;
    };
    for (const Case &c : {Case{"1", "1", "0", 1, 0, 0}, Case{"0", "1", "1", 0, 1, 0}, Case{"0", "0", "1", 0, 0, 1},
                          Case{"0", "0", "0", 0, 0, 0}}) {
        g_bFrameTriggerOn = g_bTimeoutTriggerOn = g_bEventTriggerOn = 0;
        Image im = WithBlock("ver3.0");
        im.features.strContinuous = QStringLiteral("0");
        im.features.strTriggered = QStringLiteral("1");
        im.features.triggerDialog.astrTexts[0] = QString::fromLatin1(c.frame);
        im.features.triggerDialog.astrTexts[1] = QString::fromLatin1(c.timeout);
        im.features.triggerDialog.astrTexts[2] = QString::fromLatin1(c.event);
        ASSERT_EQ(LoadImage(im), BinaryLoadResult::Loaded);
        EXPECT_EQ(g_bFrameTriggerOn, c.bFrame) << c.frame << c.timeout << c.event;
        EXPECT_EQ(g_bTimeoutTriggerOn, c.bTimeout) << c.frame << c.timeout << c.event;
        EXPECT_EQ(g_bEventTriggerOn, c.bEvent) << c.frame << c.timeout << c.event;
    }
}

} // namespace

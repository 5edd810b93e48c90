/*
 * Exercises COzmSFPMgr against the shared application object: a status message goes into a linked
 * list and, while the status view is open, also to that view. The other tests cover the texts for
 * elapsed time, pin changes, language names and system errors. The list tail, the last pin state
 * and the time reference are global, so what one call leaves there shapes the next result. The
 * exact line counts hold only when a test begins with an empty list.
 */
#include "framework/OzmSFPMgr.h"

#include "TestMain.h"
#include "app/TavorlinApp.h"
#include "app/StringListNode.h"
#include "framework/StatusViewSink.h"
#include "framework/ViewMgr.h"

#include <gtest/gtest.h>

namespace {

COzmSFPMgr *U()
{
    return COzmSFPMgr::GetInstance();
}

struct StatusRecorder : IStatusViewSink {
    QStringList lines;
    void AppendInfoLine(const QString &text) override { lines << text; }
    void SetChannelCounts(const QString &, const QString &) override {}
};

QStringList ListLines()
{
    QStringList out;
    const CTavorlinApp &app = TheApp();
    // The head node carries no message, so the walk starts at its successor and an empty list
    // gives an empty result.
    for (const StringListNode *n = app.m_pInfoLineHead->pNext; n != nullptr; n = n->pNext)
        out << n->strText;
    return out;
}

TEST(InfoLines, KeptInOrderAndShownWhileTheStatusViewIsOpen)
{
    ASSERT_NE(TheApp().m_pInfoLineHead, nullptr);
    // An empty list is one blank node that is both head and tail, so the first append already has
    // a node to link to.
    EXPECT_EQ(TheApp().m_pInfoLineHead, TheApp().m_pInfoLineTail);
    EXPECT_TRUE(TheApp().m_pInfoLineHead->strText.isEmpty());
    U()->AppendStatusMessage(QStringLiteral("first"));
    U()->AppendStatusMessage(QStringLiteral("second"));
    StatusRecorder status;
    CViewMgr *v = CViewMgr::GetInstance();
    v->m_pStatusView = &status;
    // The view pointer alone is not enough: with the flag still clear, this text reaches the list
    // but not the recorder.
    U()->AppendStatusMessage(QStringLiteral("not shown: flag clear"));
    v->m_bStatusViewOpen = 1;
    U()->AppendStatusMessage(QStringLiteral("third"));
    EXPECT_EQ(status.lines, QStringList({QStringLiteral("third")}));
    EXPECT_EQ(ListLines(), QStringList({QStringLiteral("first"), QStringLiteral("second"),
                                        QStringLiteral("not shown: flag clear"), QStringLiteral("third")}));
    EXPECT_EQ(TheApp().m_pInfoLineTail->strText, QStringLiteral("third"));
    EXPECT_EQ(TheApp().m_nInfoLineCount, 4u);
}

TEST(InfoLines, HundredThousandLinesStayLinear)
{
    // Appending at the tail costs the same at any length; a walk from the head for each line would
    // add up to about 5 billion steps.
    for (int i = 0; i < 100000; ++i)
        U()->AppendStatusMessage(QString::number(i));
    EXPECT_EQ(TheApp().m_nInfoLineCount, 100000u);
    EXPECT_EQ(TheApp().m_pInfoLineTail->strText, QStringLiteral("99999"));
    int n = 0;
    for (const StringListNode *p = TheApp().m_pInfoLineHead->pNext; p != nullptr; p = p->pNext)
        ASSERT_EQ(p->strText, QString::number(n++));
    EXPECT_EQ(n, 100000);
}

TEST(InfoLines, ElapsedTime)
{
    struct Case {
        uint32_t reference, stamp;
        const char *text;
    };
    // One tick is 10 microseconds and the text reads
    // hours:minutes:seconds:milliseconds:microseconds, so 360000000 ticks make one hour. The
    // difference is unsigned 32-bit: stamp 4 against reference 5 wraps to 4294967295 ticks, which
    // is 42949.67295 s or 11:55:49:672:950.
    const Case cases[] = {{1000, 1000, "00:00:00:000:000"},   {1000, 1001, "00:00:00:000:010"},
                          {0, 360000000, "01:00:00:000:000"}, {0, 123456789, "00:20:34:567:890"},
                          {5, 4, "11:55:49:672:950"},         {0, 99, "00:00:00:000:990"}};
    for (const Case &c : cases) {
        g_dwTimeReference = c.reference;
        EXPECT_EQ(U()->FormatElapsedTime(c.stamp), QString::fromLatin1(c.text)) << c.stamp;
    }
}

TEST(InfoLines, DigitalPinChanges)
{
    CTavorlinApp &app = TheApp();
    app.m_bDigPin1Reported = 1;
    app.m_bDigPin2Reported = 1;
    // Bit 0 is pin 1 and bit 1 is pin 2. Each call compares with the state stored by the one
    // before, so the order matters: from 3 to 1 pin 2 falls, then 0x102 counts as 2, so pin 1
    // falls and pin 2 rises.
    EXPECT_EQ(U()->FormatDigitalPinChange(3), QStringLiteral("DigPin#1 no change, DigPin#2 no change"));
    EXPECT_EQ(U()->FormatDigitalPinChange(1), QStringLiteral("DigPin#1 no change, DigPin#2 high to low"));
    EXPECT_EQ(U()->FormatDigitalPinChange(0x102), QStringLiteral("DigPin#1 high to low, DigPin#2 low to high"));
    EXPECT_EQ(U()->FormatDigitalPinChange(3), QStringLiteral("DigPin#1 low to high, DigPin#2 no change"));
    app.m_bDigPin1Reported = 0;
    EXPECT_EQ(U()->FormatDigitalPinChange(1), QStringLiteral("DigPin#2 high to low"));
    // With neither pin reported the text is empty, yet the state is still stored for the next
    // comparison.
    app.m_bDigPin2Reported = 0;
    EXPECT_TRUE(U()->FormatDigitalPinChange(2).isEmpty());
    EXPECT_EQ(app.m_wLastDigitalPins, 2);
    // Only the low byte is the pin state: a report of 0xFFFF is kept as 0xFF, not as "no earlier report".
    app.m_bDigPin1Reported = 1;
    U()->FormatDigitalPinChange(0xFFFF);
    EXPECT_EQ(U()->FormatDigitalPinChange(0), QStringLiteral("DigPin#1 high to low"));
}

TEST(InfoLines, TheFirstReportOfARunIsMeasuredAgainstItself)
{
    // No earlier report (as after Monitoring Start): low pins are no change, not a fall from the unset 0xFFFF.
    CTavorlinApp &app = TheApp();
    app.m_bDigPin1Reported = 1;
    app.m_bDigPin2Reported = 1;
    app.m_wLastDigitalPins = 0xFFFF;
    EXPECT_EQ(U()->FormatDigitalPinChange(0), QStringLiteral("DigPin#1 no change, DigPin#2 no change"));
    EXPECT_EQ(app.m_wLastDigitalPins, 0);
    EXPECT_EQ(U()->FormatDigitalPinChange(2), QStringLiteral("DigPin#1 no change, DigPin#2 low to high"));
}

TEST(InfoLines, LanguageNames)
{
    // Language and country must both fit: Swiss German falls back to English.
    EXPECT_EQ(COzmSFPMgr::LanguageNameFor(QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("German"));
    EXPECT_EQ(COzmSFPMgr::LanguageNameFor(QLocale(QLocale::German, QLocale::Switzerland)), QStringLiteral("English"));
    EXPECT_EQ(COzmSFPMgr::LanguageNameFor(QLocale(QLocale::Japanese, QLocale::Japan)), QStringLiteral("Japanese"));
    EXPECT_EQ(COzmSFPMgr::LanguageNameFor(QLocale(QLocale::French, QLocale::France)), QStringLiteral("English"));
    EXPECT_FALSE(U()->GetSystemLanguageName().isEmpty());
}

TEST(InfoLines, SystemErrorMessage)
{
    testing_support::Messages().QueueAnswer(platform::AnswerOk);
    EXPECT_EQ(U()->ShowSystemError(2, QStringLiteral("Error launching pdf \"x.")), platform::AnswerOk);
    ASSERT_EQ(testing_support::Messages().Count(), 1);
    const platform::MessageRequest &r = testing_support::Messages().Requests().last();
    // The system's wording for code 2 depends on the platform, so the test fixes just the frame
    // around it and, by the length, that the brackets are not empty.
    EXPECT_TRUE(r.text.startsWith(QStringLiteral("Error launching pdf \"x.\n\nSystem Message=[")));
    EXPECT_TRUE(r.text.endsWith(u']'));
    EXPECT_GT(r.text.size(), QStringLiteral("Error launching pdf \"x.\n\nSystem Message=[]").size());
    EXPECT_EQ(r.caption, QStringLiteral("Tavorlin"));
    EXPECT_EQ(r.flags, unsigned(platform::MsgOk));
    U()->ShowSystemError(0, QStringLiteral("t"));
    EXPECT_EQ(testing_support::Messages().LastText(), QStringLiteral("t\n\nSystem Message=[]"));
}

} // namespace

// A box or a dialog takes Return, Enter or Escape only from a key pressed while it is open: the auto-repeat of a
// key held down since before it opened does nothing to it, nor does a separate press made before it opened that
// the window system hands over after, the next press answers it. Keys go through the window system's queue, as a
// user's do, stamped with the window system's time where the case is about when they were made; the clock the
// gate reads is the test's own, so that no case waits for time to pass.
#include "platform/ui/DialogKeyGate.h"

#include "QueuedKeyPress.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Lets every queued event through; a bounded number of passes (each pass delivers what is queued).
void Deliver()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

struct GateCase {
    const char *name;
    int key;
    const char *text;
    bool box;        // a message box (else a dialog with a line edit, as a file dialog has)
    int answer;      // what the press answers
};

const GateCase kGateCases[] = {
    {"BoxReturn", Qt::Key_Return, "\r", true, QMessageBox::Yes},
    {"BoxEnter", Qt::Key_Enter, "\r", true, QMessageBox::Yes},
    {"BoxEscape", Qt::Key_Escape, "\x1b", true, QMessageBox::No},
    {"DialogReturn", Qt::Key_Return, "\r", false, QDialog::Accepted},
    {"DialogEscape", Qt::Key_Escape, "\x1b", false, QDialog::Rejected},
};

class DialogKeyGateTable : public testing::TestWithParam<int> {};

TEST_P(DialogKeyGateTable, AHeldKeyDoesNothingAndTheNextPressAnswers)
{
    const GateCase &c = kGateCases[GetParam()];
    platform::InstallDialogKeyGate();
    std::unique_ptr<QDialog> window;
    if (c.box) {
        auto *box = new QMessageBox(QMessageBox::Question, QStringLiteral("Tavorlin"), QStringLiteral("Go on?"),
                                    QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::No);
        window.reset(box);
    } else {
        window = std::make_unique<QDialog>();
        auto *edit = new QLineEdit(window.get());
        auto *ok = new QPushButton(QStringLiteral("OK"), window.get());
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, window.get(), &QDialog::accept);
        edit->setFocus();
    }
    int finished = -1;
    QObject::connect(window.get(), &QDialog::finished, [&finished](int r) { finished = r; });
    window->open();
    Deliver();
    ASSERT_TRUE(window->isVisible());
    for (int repeat = 0; repeat < 3; ++repeat) {
        ASSERT_TRUE(testing_support::QueueKeyPress(window->windowHandle(), c.key, QString::fromLatin1(c.text),
                                                   Qt::NoModifier, true));
        Deliver();
    }
    EXPECT_TRUE(window->isVisible()) << "a held key answered the window";
    EXPECT_EQ(finished, -1);
    ASSERT_TRUE(testing_support::QueueKeyPress(window->windowHandle(), c.key, QString::fromLatin1(c.text)));
    Deliver();
    EXPECT_FALSE(window->isVisible()) << "the press made while the window was open did not answer it";
    EXPECT_EQ(finished, c.answer);
}

// The window's kind and key as above, and when each key was made and arrived. Times are milliseconds from the
// case's start on the gate's clock; a stamp is the window system's time of the same moment (its clock reads
// kBase at the case's start), so an event stamped s arriving at a came a − s after it was made.
constexpr int64_t kMinute = 60 * 1000;

struct Stamped {
    int64_t at;    // arrival on the gate's clock
    int64_t stamp; // made, on the window system's clock (relative to kBase); kNoTime: none given
    bool sent = false; // sent by the program itself, not handed over by the window system
};
constexpr int64_t kNoTime = INT64_MIN;

struct TimingCase {
    const char *name;
    uint32_t base;                // the window system's time at the case's start
    std::vector<Stamped> learnt;  // input before the window opens, to another window
    int64_t shownAt;
    Stamped press;                // the answering key's press (its release comes with it)
    bool zeroStamp;               // the press carries no window-system time
    bool refused;
    int64_t activatedAt = -1;     // when the program first takes the window's activation (-1: as it is shown)
};

const TimingCase kTimingCases[] = {
    {"MadeBeforeItOpened", 1000, {{0, 0}}, 100, {300, 50}, false, true},
    {"MadeAfterItOpened", 1000, {{0, 0}}, 100, {300, 150}, false, false},
    {"MadeJustBeforeWithinTheClocksRounding", 1000, {{0, 0}}, 100, {300, 98}, false, false},
    {"MadeJustBeforeTheRounding", 1000, {{0, 0}}, 100, {300, 97}, false, true},
    {"NoWindowSystemTime", 1000, {{0, 0}}, 100, {300, 50}, true, false},
    {"NothingLearntYet", 1000, {}, 100, {300, 50}, false, false},
    {"WindowSystemTimeWrapsBetween", 0xffffffffu - 59, {{0, 0}}, 100, {300, 80}, false, true},
    {"WindowSystemTimeWrapsBeforeTheFreshPress", 0xffffffffu - 250, {{0, 0}}, 100, {300, 50}, false, true},
    {"AHeldEventAfterAPromptOneKeepsTheOffset", 5000, {{0, 0}, {10, -490}}, 100, {300, 50}, false, true},
    {"APromptEventAfterAHeldOneTellsTheOffset", 5000, {{0, -500}, {10, 10}}, 100, {300, 50}, false, true},
    {"TheSpanBeforeIsRemembered", 1000, {{0, 0}}, 6 * kMinute, {6 * kMinute + 200, 6 * kMinute - 100}, false, true},
    {"APromptEventOfThisSpanTellsTheOffset", 5000, {{0, -1000}, {6 * kMinute, 6 * kMinute}}, 6 * kMinute + 100,
     {6 * kMinute + 300, 6 * kMinute + 50}, false, true},
    {"OlderInputIsForgotten", 1000, {{0, 0}}, 11 * kMinute, {11 * kMinute + 200, 11 * kMinute - 100}, false, false},
    {"MadeWhileTheProgramWasStillBusyAfterShowingIt", 1000, {{0, 0}}, 100, {300, 150}, false, true, 200},
    {"MadeOnceTheProgramReachedIt", 1000, {{0, 0}}, 100, {300, 200}, false, false, 200},
    // A key with no window-system time tells nothing of that clock (here it would seem the fastest of all).
    {"AKeyWithNoTimeTellsNothing", 0xffffffffu - 59, {{0, kNoTime}, {0, 0}}, 100, {300, 150}, false, false},
    // A key the program sends itself tells nothing either, whatever time it carries.
    {"AKeyTheProgramSendsTellsNothing", 1000, {{0, 0}, {0, 10000, true}}, 100, {300, 150}, false, false},
    {"AKeyASpanLaterStartsTheNextSpan", 1000, {{0, 0}, {5 * kMinute, 5 * kMinute}}, 10 * kMinute + 100,
     {10 * kMinute + 300, 10 * kMinute + 50}, false, true},
    {"RememberedUpToTwoSpans", 1000, {{0, 0}}, 10 * kMinute - 100, {10 * kMinute - 1, 10 * kMinute - 200}, false, true},
    {"ForgottenAfterTwoSpans", 1000, {{0, 0}}, 10 * kMinute - 100, {10 * kMinute, 10 * kMinute - 200}, false, false},
};

// The gate's clock reads kOrigin + g_now: a program's clock is never near 0.
constexpr int64_t kOrigin = 40000000;
int64_t g_now = 0;
int64_t TestClock()
{
    return kOrigin + g_now;
}

// Every Return, Enter or Escape event that reaches a widget.
class KeyRecorder : public QObject {
public:
    using QObject::QObject;
    int seen = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
                ++seen;
        }
        return false;
    }
};

class DialogKeyTimingTable : public testing::TestWithParam<std::tuple<int, int>> {
protected:
    void SetUp() override
    {
        platform::InstallDialogKeyGate();
        platform::SetDialogKeyGateClock(TestClock);
    }
    void TearDown() override { platform::SetDialogKeyGateClock(nullptr); }
};

std::unique_ptr<QDialog> MakeWindow(const GateCase &c)
{
    if (c.box) {
        auto *box = new QMessageBox(QMessageBox::Question, QStringLiteral("Tavorlin"), QStringLiteral("Go on?"),
                                    QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::No);
        return std::unique_ptr<QDialog>(box);
    }
    auto window = std::make_unique<QDialog>();
    auto *edit = new QLineEdit(window.get());
    auto *ok = new QPushButton(QStringLiteral("OK"), window.get());
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, window.get(), &QDialog::accept);
    edit->setFocus();
    return window;
}

TEST_P(DialogKeyTimingTable, APressMadeBeforeTheWindowOpenedDoesNothingAndTheNextOneAnswers)
{
    const GateCase &c = kGateCases[std::get<0>(GetParam())];
    const TimingCase &t = kTimingCases[std::get<1>(GetParam())];
    const auto ws = [&t](int64_t stamp) { return static_cast<unsigned long>(uint32_t(t.base + stamp)); };
    const QString text = QString::fromLatin1(c.text);
    QWidget other;
    other.show();
    Deliver();
    for (const Stamped &e : t.learnt) {
        if (e.sent) {
            g_now = e.at;
            QKeyEvent sent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            sent.setTimestamp(ws(e.stamp));
            QCoreApplication::sendEvent(&other, &sent);
            continue;
        }
        ASSERT_TRUE(testing_support::QueueStampedKey(other.windowHandle(), QEvent::KeyPress,
                                                     e.stamp == kNoTime ? 0 : ws(e.stamp), Qt::Key_X,
                                                     QStringLiteral("x")));
        g_now = e.at;
        Deliver();
    }
    g_now = t.shownAt;
    std::unique_ptr<QDialog> window = MakeWindow(c);
    int finished = -1;
    QObject::connect(window.get(), &QDialog::finished, [&finished](int r) { finished = r; });
    window->open();
    g_now = t.activatedAt < 0 ? t.shownAt : t.activatedAt;
    Deliver();
    ASSERT_EQ(QApplication::activeWindow(), window.get());
    ASSERT_TRUE(window->isVisible());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    KeyRecorder recorder;
    QApplication::focusWidget()->installEventFilter(&recorder);

    const unsigned long stamp = t.zeroStamp ? 0 : ws(t.press.stamp);
    ASSERT_TRUE(testing_support::QueueStampedKey(window->windowHandle(), QEvent::KeyPress, stamp, c.key, text));
    ASSERT_TRUE(testing_support::QueueStampedKey(window->windowHandle(), QEvent::KeyRelease, stamp, c.key, text));
    g_now = t.press.at;
    Deliver();
    if (!t.refused) {
        EXPECT_FALSE(window->isVisible()) << "the press did not answer the window";
        EXPECT_EQ(finished, c.answer);
        return;
    }
    EXPECT_TRUE(window->isVisible()) << "a press made before the window opened answered it";
    EXPECT_EQ(finished, -1);
    EXPECT_EQ(recorder.seen, 0) << "the press or its release reached the window";
    ASSERT_TRUE(testing_support::QueueStampedKey(window->windowHandle(), QEvent::KeyPress, ws(t.press.at), c.key, text));
    Deliver();
    EXPECT_FALSE(window->isVisible()) << "the press made while the window was open did not answer it";
    EXPECT_EQ(finished, c.answer);
}

INSTANTIATE_TEST_SUITE_P(Windows, DialogKeyTimingTable,
                         testing::Combine(testing::Range(0, int(std::size(kGateCases))),
                                          testing::Range(0, int(std::size(kTimingCases)))),
                         [](const testing::TestParamInfo<std::tuple<int, int>> &info) {
                             return std::string(kGateCases[std::get<0>(info.param)].name) + "_" +
                                    kTimingCases[std::get<1>(info.param)].name;
                         });

INSTANTIATE_TEST_SUITE_P(Windows, DialogKeyGateTable, testing::Range(0, int(std::size(kGateCases))),
                         [](const testing::TestParamInfo<int> &info) { return std::string(kGateCases[info.param].name); });

// Outside boxes and dialogs a held key goes on as it did: a line edit of a main window gets every repeat.
TEST(DialogKeyGate, AHeldKeyStillReachesOtherWindows)
{
    platform::InstallDialogKeyGate();
    QWidget top;
    auto *edit = new QLineEdit(&top);
    int returns = 0;
    QObject::connect(edit, &QLineEdit::returnPressed, [&returns] { ++returns; });
    top.show();
    edit->setFocus();
    Deliver();
    for (int repeat = 0; repeat < 3; ++repeat) {
        ASSERT_TRUE(testing_support::QueueKeyPress(top.windowHandle(), Qt::Key_Return, QStringLiteral("\r"),
                                                   Qt::NoModifier, true));
        Deliver();
    }
    EXPECT_EQ(returns, 3);
}

// A window where Return answers nothing (no default button) shows what reaches it: a press made before it opened
// and its release do not, the next press and its release do, and so does every press after.
TEST(DialogKeyGate, ARefusedPressTakesItsReleaseWithItAndNothingMore)
{
    platform::InstallDialogKeyGate();
    platform::SetDialogKeyGateClock(TestClock);
    QWidget other;
    other.show();
    g_now = 0;
    ASSERT_TRUE(testing_support::QueueStampedKey(other.windowHandle(), QEvent::KeyPress, 9000, Qt::Key_X,
                                                 QStringLiteral("x")));
    Deliver();
    QDialog dialog;
    auto *edit = new QLineEdit(&dialog);
    g_now = 100;
    dialog.open();
    edit->setFocus();
    Deliver();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    KeyRecorder recorder;
    edit->installEventFilter(&recorder);
    const auto typed = [&dialog](unsigned long stamp) {
        EXPECT_TRUE(testing_support::QueueStampedKey(dialog.windowHandle(), QEvent::KeyPress, stamp, Qt::Key_Return,
                                                     QStringLiteral("\r")));
        EXPECT_TRUE(testing_support::QueueStampedKey(dialog.windowHandle(), QEvent::KeyRelease, stamp + 5,
                                                     Qt::Key_Return, QStringLiteral("\r")));
    };
    g_now = 300;
    typed(9050);
    Deliver();
    EXPECT_EQ(recorder.seen, 0) << "the press made before the window opened, or its release, reached it";
    g_now = 310;
    typed(9300);
    Deliver();
    EXPECT_EQ(recorder.seen, 2) << "the press made while the window was open, or its release, did not reach it";
    g_now = 400;
    typed(9400);
    Deliver();
    EXPECT_EQ(recorder.seen, 4);
    // A refused press's release is its own: Enter pressed and let go meanwhile reaches the window.
    ASSERT_TRUE(testing_support::QueueStampedKey(dialog.windowHandle(), QEvent::KeyPress, 9050, Qt::Key_Return,
                                                 QStringLiteral("\r")));
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        ASSERT_TRUE(testing_support::QueueStampedKey(dialog.windowHandle(), type, 9400, Qt::Key_Enter,
                                                     QStringLiteral("\r")));
    ASSERT_TRUE(testing_support::QueueStampedKey(dialog.windowHandle(), QEvent::KeyRelease, 9055, Qt::Key_Return,
                                                 QStringLiteral("\r")));
    Deliver();
    EXPECT_EQ(recorder.seen, 6);
    // Other keys go through whatever their time.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        ASSERT_TRUE(testing_support::QueueStampedKey(dialog.windowHandle(), type, 9010, Qt::Key_A, QStringLiteral("a")));
    Deliver();
    platform::SetDialogKeyGateClock(nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("a"));
    EXPECT_TRUE(dialog.isVisible());
}

// A window closed and opened again is open from its new opening: a press made while it was closed does nothing.
TEST(DialogKeyGate, AWindowOpenedAgainIsOpenFromTheNewOpening)
{
    platform::InstallDialogKeyGate();
    platform::SetDialogKeyGateClock(TestClock);
    QWidget other;
    other.show();
    g_now = 0;
    ASSERT_TRUE(testing_support::QueueStampedKey(other.windowHandle(), QEvent::KeyPress, 8000, Qt::Key_X,
                                                 QStringLiteral("x")));
    Deliver();
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tavorlin"), QStringLiteral("Go on?"),
                    QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    g_now = 100;
    box.open();
    Deliver();
    box.hide();
    Deliver();
    g_now = 300;
    box.open();
    Deliver();
    ASSERT_TRUE(box.isVisible());
    ASSERT_TRUE(testing_support::QueueStampedKey(box.windowHandle(), QEvent::KeyPress, 8200, Qt::Key_Return,
                                                 QStringLiteral("\r")));
    g_now = 400;
    Deliver();
    EXPECT_TRUE(box.isVisible()) << "a press made while the box was closed answered it";
    ASSERT_TRUE(testing_support::QueueStampedKey(box.windowHandle(), QEvent::KeyPress, 8400, Qt::Key_Return,
                                                 QStringLiteral("\r")));
    Deliver();
    platform::SetDialogKeyGateClock(nullptr);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QMessageBox::Yes);
}

// Only the first activation after a window opens tells when the program reached it: a press made while it was up,
// and its window was left for another and taken again, still answers it.
TEST(DialogKeyGate, ALaterActivationOfTheWindowIsNoNewOpening)
{
    platform::InstallDialogKeyGate();
    platform::SetDialogKeyGateClock(TestClock);
    QWidget other;
    other.show();
    g_now = 0;
    ASSERT_TRUE(testing_support::QueueStampedKey(other.windowHandle(), QEvent::KeyPress, 7000, Qt::Key_X,
                                                 QStringLiteral("x")));
    Deliver();
    QDialog dialog; // beside the other window, which it does not block
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    g_now = 100;
    dialog.show();
    dialog.activateWindow();
    Deliver();
    ASSERT_EQ(QApplication::activeWindow(), &dialog);
    g_now = 200;
    other.activateWindow();
    Deliver();
    ASSERT_EQ(QApplication::activeWindow(), &other);
    g_now = 400;
    dialog.activateWindow();
    Deliver();
    ASSERT_EQ(QApplication::activeWindow(), &dialog);
    ASSERT_TRUE(testing_support::QueueStampedKey(dialog.windowHandle(), QEvent::KeyPress, 7300, Qt::Key_Return,
                                                 QStringLiteral("\r")));
    g_now = 500;
    Deliver();
    platform::SetDialogKeyGateClock(nullptr);
    EXPECT_FALSE(dialog.isVisible()) << "a press made while the window was up did not answer it";
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// A press made before a dialog opened still reaches the main window's own line edit while the box is up.
TEST(DialogKeyGate, AnEarlierPressStillReachesOtherWindows)
{
    platform::InstallDialogKeyGate();
    platform::SetDialogKeyGateClock(TestClock);
    QWidget top;
    auto *edit = new QLineEdit(&top);
    int returns = 0;
    QObject::connect(edit, &QLineEdit::returnPressed, [&returns] { ++returns; });
    top.show();
    edit->setFocus();
    g_now = 0;
    ASSERT_TRUE(testing_support::QueueStampedKey(top.windowHandle(), QEvent::KeyPress, 5000, Qt::Key_X,
                                                 QStringLiteral("x")));
    Deliver();
    g_now = 100;
    QDialog box; // open beside the main window, which it does not block
    box.show();
    Deliver();
    ASSERT_TRUE(box.isVisible());
    ASSERT_TRUE(testing_support::QueueStampedKey(top.windowHandle(), QEvent::KeyPress, 5050, Qt::Key_Return,
                                                 QStringLiteral("\r")));
    g_now = 300;
    Deliver();
    platform::SetDialogKeyGateClock(nullptr);
    EXPECT_EQ(returns, 1);
}

} // namespace

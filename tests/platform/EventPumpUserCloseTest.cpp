// A wait the user may end: input queued through the window system during it is held for the windows shown before
// it and handed on after it, in order; the title bar's close and Escape in a dialog end the wait at once, and every
// such wait after them until the program is idle again. The fake clock moves one millisecond per pass, so a wait
// that is not ended runs out its time-out and says so.
#include "platform/Clock.h"
#include "platform/EventPump.h"

#include "PumpUntil.h"
#include "QueuedKeyPress.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr uint32_t kCommandTimeoutMs = 2000;

QStringList g_log;

QString KeyName(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Escape ? QStringLiteral("Escape") : e->text();
}

class MainLike : public QWidget {
protected:
    void keyPressEvent(QKeyEvent *e) override { g_log << QStringLiteral("main key ") + KeyName(e); }
    void mousePressEvent(QMouseEvent *) override { g_log << QStringLiteral("main click"); }
    void closeEvent(QCloseEvent *e) override
    {
        g_log << QStringLiteral("main close");
        e->ignore(); // stays open for the next case
    }
};

class DialogLike : public QDialog {
public:
    explicit DialogLike(QWidget *parent) : QDialog(parent) {}
    void reject() override
    {
        g_log << QStringLiteral("dialog ends");
        QDialog::reject();
    }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        g_log << QStringLiteral("dialog key ") + KeyName(e);
        QDialog::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent *e) override
    {
        g_log << QStringLiteral("dialog close");
        QDialog::closeEvent(e);
    }
};

class UserCloseWait : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::Install(&m_clock);
        m_main.resize(200, 100);
        m_main.show();
        m_menuKey = new QAction(&m_main);
        m_menuKey->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F));
        m_main.addAction(m_menuKey);
        QObject::connect(m_menuKey, &QAction::triggered, [] { g_log << QStringLiteral("menu key"); });
        m_dialog = new DialogLike(&m_main);
        m_dialog->resize(100, 60);
        ShowDialog();
        Settle();
        g_log.clear();
    }
    void TearDown() override
    {
        Settle();
        Clock::Install(nullptr);
        g_log.clear();
    }
    void ShowDialog()
    {
        if (!m_dialog->isVisible())
            m_dialog->show();
        Settle();
    }
    void Activate(QWidget *w)
    {
        QApplication::setActiveWindow(w);
        w->windowHandle()->requestActivate();
        Settle();
    }
    static void Settle()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
    // A wait for the device's answer that never comes.
    static PumpResult Wait()
    {
        PumpOptions o;
        o.endOnUserClose = true;
        return PumpUntil([] { return false; }, kCommandTimeoutMs, o);
    }
    // The program's event loop once the command is over: it runs until the log holds count lines (a bound of
    // real time fails the test), then a few more passes show that nothing came twice.
    static void IdleUntil(int count)
    {
        EXPECT_TRUE(testing_support::IdleLoopUntil([count] { return g_log.size() >= count; }))
            << "the held input never arrived: " << g_log.join(QStringLiteral(", ")).toStdString();
        Settle();
    }
    FakeClock m_clock;
    MainLike m_main;
    DialogLike *m_dialog = nullptr;
    QAction *m_menuKey = nullptr;
};

struct Input {
    const char *what;
    std::function<bool(QWindow *main, QWindow *dialog)> queue;
};

const Input kCloseMain{"the main window's close", [](QWindow *m, QWindow *) {
                           return testing_support::QueueCloseRequest(m);
                       }};
const Input kCloseDialog{"the dialog's close", [](QWindow *, QWindow *d) {
                             return testing_support::QueueCloseRequest(d);
                         }};
const Input kEscapeDialog{"Escape in the dialog", [](QWindow *, QWindow *d) {
                              return testing_support::QueueKeyPress(d, Qt::Key_Escape, QString());
                          }};
const Input kEscapeMain{"Escape in the main window", [](QWindow *m, QWindow *) {
                            return testing_support::QueueKeyPress(m, Qt::Key_Escape, QString());
                        }};
const Input kKeyMain{"a key in the main window", [](QWindow *m, QWindow *) {
                         return testing_support::QueueKeyPress(m, Qt::Key_A, QStringLiteral("a"));
                     }};
const Input kClickMain{"a click in the main window", [](QWindow *m, QWindow *) {
                           return testing_support::QueueClick(m, QPointF(20, 20));
                       }};
const Input kMenuKeyMain{"the menu key in the main window", [](QWindow *m, QWindow *) {
                             return testing_support::QueueKeyPress(m, Qt::Key_F, QStringLiteral("f"), Qt::AltModifier);
                         }};

TEST_F(UserCloseWait, EachInputIsHeldAndHandedOnAfterTheWaitOnlyACloseOrADialogsEscapeEndsIt)
{
    const struct Case {
        std::vector<Input> inputs;
        PumpResult result;
        QStringList after; // what the windows are told once the command is over, in order
    } cases[] = {
        {{kCloseMain}, PumpResult::Interrupted, {"main close"}},
        {{kCloseDialog}, PumpResult::Interrupted, {"dialog close", "dialog ends"}},
        {{kEscapeDialog}, PumpResult::Interrupted, {"dialog key Escape", "dialog ends"}},
        {{kEscapeMain}, PumpResult::TimedOut, {"main key Escape"}},
        {{kClickMain}, PumpResult::TimedOut, {"main click"}},
        {{kMenuKeyMain}, PumpResult::TimedOut, {"menu key"}},
        {{kKeyMain, kClickMain, kEscapeMain}, PumpResult::TimedOut, {"main key a", "main click", "main key Escape"}},
        {{kKeyMain, kCloseMain, kClickMain}, PumpResult::Interrupted, {"main key a", "main close", "main click"}},
    };
    for (const Case &c : cases) {
        std::string what;
        for (const Input &i : c.inputs)
            what += std::string(i.what) + "; ";
        SCOPED_TRACE(what);
        ShowDialog();
        Activate(&m_main);
        g_log.clear();
        for (const Input &i : c.inputs)
            ASSERT_TRUE(i.queue(m_main.windowHandle(), m_dialog->windowHandle()));
        const uint32_t start = m_clock.tickMs();
        EXPECT_EQ(Wait(), c.result);
        if (c.result == PumpResult::Interrupted) {
            EXPECT_EQ(m_clock.tickMs() - start, 0u) << "the wait went on after the pass that brought the close";
        }
        EXPECT_EQ(g_log, QStringList()) << "a window's handler ran inside the wait";
        IdleUntil(int(c.after.size()));
        EXPECT_EQ(g_log, c.after);
        EXPECT_FALSE(UserCloseInForce());
    }
}

// A sequence of commands: once the user has closed a window, the next wait ends at once; once the program has
// been idle again a wait waits out its time (twice over, so that nothing is left in force by the first round).
TEST_F(UserCloseWait, TheNextWaitEndsAtOnceUntilTheProgramIsIdleAgain)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        g_log.clear();
        ASSERT_TRUE(testing_support::QueueCloseRequest(m_main.windowHandle()));
        EXPECT_EQ(Wait(), PumpResult::Interrupted);
        EXPECT_TRUE(UserCloseInForce());
        const uint32_t start = m_clock.tickMs();
        EXPECT_EQ(Wait(), PumpResult::Interrupted) << "the second command of the sequence waited";
        EXPECT_EQ(m_clock.tickMs(), start) << "the second wait made a pass";
        // A wait that the user cannot end is not cut short.
        int passes = 0;
        EXPECT_EQ(PumpUntil([&] { return ++passes > 5; }, kCommandTimeoutMs), PumpResult::Satisfied);
        // A modal window's loop inside a pump (a box a handler shows during a command, a progress dialog's
        // own loop) is no idle program.
        for (const bool modalShown : {false, true}) {
            PumpOptions progress;
            progress.modalWindowShown = modalShown;
            PumpUntil(
                [&] {
                    QEventLoop inner;
                    QTimer::singleShot(0, &inner, &QEventLoop::quit);
                    inner.exec();
                    return true;
                },
                kCommandTimeoutMs, progress);
            EXPECT_TRUE(UserCloseInForce()) << modalShown;
        }
        // An answer that is there already is taken.
        PumpOptions o;
        o.endOnUserClose = true;
        EXPECT_EQ(PumpUntil([] { return true; }, kCommandTimeoutMs, o), PumpResult::Satisfied);
        EXPECT_EQ(g_log, QStringList());
        IdleUntil(1);
        EXPECT_EQ(g_log, QStringList{QStringLiteral("main close")});
        EXPECT_FALSE(UserCloseInForce());
        const uint32_t again = m_clock.tickMs();
        EXPECT_EQ(Wait(), PumpResult::TimedOut);
        EXPECT_GE(m_clock.tickMs() - again, kCommandTimeoutMs);
    }
}

// A box that the command shows after its cut wait (its time-out message): the close waits until the box has
// gone, so the close question never comes over it; the program's own close of a window during the wait is no
// user's close.
TEST_F(UserCloseWait, TheCloseWaitsForABoxShownAfterTheWaitAndTheProgramsOwnCloseGoesThrough)
{
    ASSERT_TRUE(testing_support::QueueCloseRequest(m_main.windowHandle()));
    EXPECT_EQ(Wait(), PumpResult::Interrupted);
    QDialog box(&m_main);
    box.setModal(true);
    box.show();
    Settle();
    {
        // The box's own loop idles: the close stays held.
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    EXPECT_EQ(g_log, QStringList()) << "the close reached its window while the box was up";
    EXPECT_FALSE(UserCloseInForce()) << "an idle loop ends the close's hold on later waits";
    box.hide();
    IdleUntil(1);
    EXPECT_EQ(g_log, QStringList{QStringLiteral("main close")});

    // The program closes the dialog from a posted call during the wait: the dialog closes then, the wait goes on.
    g_log.clear();
    ShowDialog();
    PostCall(m_dialog, [this] { m_dialog->close(); });
    int passes = 0;
    PumpOptions o;
    o.endOnUserClose = true;
    EXPECT_EQ(PumpUntil([&] { return ++passes > 20; }, kCommandTimeoutMs, o), PumpResult::Satisfied);
    EXPECT_EQ(g_log, (QStringList{QStringLiteral("dialog close"), QStringLiteral("dialog ends")}));
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_FALSE(UserCloseInForce());
}

// A window shown during the wait (a box a socket's handler opens) takes its own input; a close of it ends nothing.
TEST_F(UserCloseWait, AWindowShownDuringTheWaitTakesItsOwnInput)
{
    std::unique_ptr<DialogLike> late;
    int passes = 0;
    PumpOptions o;
    o.endOnUserClose = true;
    const PumpResult r = PumpUntil(
        [&] {
            ++passes;
            if (passes == 2) {
                late = std::make_unique<DialogLike>(nullptr);
                late->resize(80, 40);
                late->show();
                EXPECT_TRUE(testing_support::QueueKeyPress(late->windowHandle(), Qt::Key_B, QStringLiteral("b")));
                EXPECT_TRUE(testing_support::QueueCloseRequest(late->windowHandle()));
            }
            return passes > 40;
        },
        kCommandTimeoutMs, o);
    EXPECT_EQ(r, PumpResult::Satisfied);
    EXPECT_EQ(g_log, (QStringList{QStringLiteral("dialog key b"), QStringLiteral("dialog close"),
                                  QStringLiteral("dialog ends")}));
    EXPECT_FALSE(UserCloseInForce());
}

// A dialog run modally (a command started from it) closed by its title bar, and a window of no widget: each ends
// the wait and is told of its close once after it.
TEST_F(UserCloseWait, AModalDialogsOwnCloseAndAPlainWindowsCloseEndTheWait)
{
    m_dialog->hide();
    DialogLike modal(&m_main);
    modal.setModal(true);
    modal.resize(80, 40);
    modal.show();
    Settle();
    ASSERT_TRUE(testing_support::QueueCloseRequest(modal.windowHandle()));
    EXPECT_EQ(Wait(), PumpResult::Interrupted);
    EXPECT_EQ(g_log, QStringList());
    IdleUntil(2);
    EXPECT_EQ(g_log, (QStringList{QStringLiteral("dialog close"), QStringLiteral("dialog ends")}));
    EXPECT_FALSE(modal.isVisible());

    class PlainWindow : public QWindow {
    public:
        int closes = 0;

    protected:
        void closeEvent(QCloseEvent *e) override
        {
            ++closes;
            g_log << QStringLiteral("plain close");
            e->ignore();
        }
    } plain;
    plain.resize(40, 40);
    plain.show();
    Settle();
    g_log.clear();
    ASSERT_TRUE(testing_support::QueueCloseRequest(&plain));
    EXPECT_EQ(Wait(), PumpResult::Interrupted);
    EXPECT_EQ(plain.closes, 0);
    IdleUntil(1);
    EXPECT_EQ(g_log, QStringList{QStringLiteral("plain close")});
    EXPECT_TRUE(plain.isVisible());
}

// A modal window up during the command (its progress dialog, or a box shown after a wait that held input back)
// blocks the main window, and the window system drops a blocked window's close: the close given during the command
// is kept, ends a wait the user may end, and reaches the main window once, after the modal window has gone. A close
// given while only the user's own dialog is up, with no command waiting, stays the window system's.
struct BlockedCloseCase {
    const char *name;
    bool progressShownByTheCommand; // else the box comes after a wait that held the input back
    bool endOnUserClose;
    PumpResult result;
};

class BlockedCloseTable : public UserCloseWait, public ::testing::WithParamInterface<BlockedCloseCase> {};

TEST_P(BlockedCloseTable, TheCloseReachesTheMainWindowOnceTheModalWindowHasGone)
{
    const BlockedCloseCase &c = GetParam();
    m_dialog->hide();
    QDialog modal(&m_main);
    modal.setModal(true);
    modal.resize(80, 40);
    int passes = 0;
    PumpOptions o;
    o.endOnUserClose = c.endOnUserClose;
    o.modalWindowShown = c.progressShownByTheCommand;
    if (c.progressShownByTheCommand) {
        modal.show();
        Settle();
    }
    const PumpResult r = PumpUntil(
        [&] {
            if (++passes == 2) {
                EXPECT_TRUE(testing_support::QueueCloseRequest(m_main.windowHandle()));
            }
            return passes > 40;
        },
        kCommandTimeoutMs, o);
    EXPECT_EQ(r, c.result);
    if (!c.progressShownByTheCommand) {
        modal.show(); // the box the command shows after its wait
        TakeHeldInput(modal.windowHandle());
    }
    Settle();
    {
        QEventLoop loop; // the box's (or the progress dialog's) own loop idles: the close stays kept
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    EXPECT_EQ(g_log, QStringList()) << "the close reached the main window while the modal window was up";
    modal.hide();
    IdleUntil(1);
    EXPECT_EQ(g_log, QStringList{QStringLiteral("main close")});
    EXPECT_FALSE(UserCloseInForce());
}

INSTANTIATE_TEST_SUITE_P(
    Waits, BlockedCloseTable,
    ::testing::Values(BlockedCloseCase{"ProgressDialogPass", true, false, PumpResult::Satisfied},
                      BlockedCloseCase{"ProgressDialogAndAnEndableWait", true, true, PumpResult::Satisfied},
                      BlockedCloseCase{"BoxAfterAPlainWait", false, false, PumpResult::Satisfied}),
    [](const ::testing::TestParamInfo<BlockedCloseCase> &i) { return std::string(i.param.name); });

// With a modal window up and an endable wait running, the blocked main window's close ends the wait at once.
TEST_F(UserCloseWait, ABlockedWindowsCloseEndsAWaitTheUserMayEnd)
{
    m_dialog->hide();
    DialogLike modal(&m_main);
    modal.setModal(true);
    modal.resize(80, 40);
    modal.show();
    Settle();
    g_log.clear();
    ASSERT_TRUE(testing_support::QueueCloseRequest(m_main.windowHandle()));
    const uint32_t start = m_clock.tickMs();
    EXPECT_EQ(Wait(), PumpResult::Interrupted);
    EXPECT_LT(m_clock.tickMs() - start, kCommandTimeoutMs);
    EXPECT_EQ(g_log, QStringList());
    modal.hide();
    IdleUntil(1);
    EXPECT_EQ(g_log, QStringList{QStringLiteral("main close")});
}

// No command waits: a close of the window the user's own dialog blocks is the window system's to drop.
TEST_F(UserCloseWait, ABlockedWindowsCloseWithNoCommandWaitingIsNotKept)
{
    PumpPending(); // a command has run before: the keeper is in place
    m_dialog->hide();
    QDialog modal(&m_main);
    modal.setModal(true);
    modal.resize(80, 40);
    modal.show();
    Settle();
    ASSERT_TRUE(testing_support::QueueCloseRequest(m_main.windowHandle()));
    Settle();
    modal.hide();
    Settle();
    {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    EXPECT_EQ(g_log, QStringList());
}

// Only a window that the modal window blocks has its close kept: a window opened over the modal window, and a
// window that a window-modal dialog does not block (it blocks its own parents), are told of their close at once,
// during the command; the window-modal dialog's parent has its close kept until the dialog has gone.
TEST_F(UserCloseWait, OnlyTheClosesOfBlockedWindowsAreKept)
{
    m_dialog->hide();
    DialogLike windowModal(&m_main);
    windowModal.setWindowModality(Qt::WindowModal);
    windowModal.resize(80, 40);
    windowModal.show();
    DialogLike over(&windowModal); // a box the command's dialog opened over itself
    over.setWindowModality(Qt::WindowModal);
    over.resize(60, 30);
    over.show();
    class Other : public QWidget {
    protected:
        void closeEvent(QCloseEvent *e) override
        {
            g_log << QStringLiteral("other close");
            e->ignore();
        }
    } other;
    other.resize(50, 50);
    other.show();
    Settle();
    g_log.clear();
    int passes = 0;
    PumpOptions o;
    o.modalWindowShown = true;
    PumpUntil(
        [&] {
            if (++passes == 2) {
                EXPECT_TRUE(testing_support::QueueCloseRequest(m_main.windowHandle()));
                EXPECT_TRUE(testing_support::QueueCloseRequest(other.windowHandle()));
                EXPECT_TRUE(testing_support::QueueCloseRequest(over.windowHandle()));
            }
            return passes > 40;
        },
        kCommandTimeoutMs, o);
    g_log << QStringLiteral("the command is over");
    over.hide();
    windowModal.hide();
    IdleUntil(5);
    EXPECT_EQ(g_log, (QStringList{QStringLiteral("other close"), QStringLiteral("dialog close"),
                                  QStringLiteral("dialog ends"), QStringLiteral("the command is over"),
                                  QStringLiteral("main close")}));
}

// An application-modal progress dialog with a window of its own open over it (not modal): that window is told of
// its close at once; the main window's close waits for the dialog to go.
TEST_F(UserCloseWait, AWindowOverTheModalOneIsToldOfItsCloseAtOnce)
{
    m_dialog->hide();
    QDialog progress(&m_main);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.resize(80, 40);
    progress.show();
    DialogLike details(&progress);
    details.resize(60, 30);
    details.show();
    Settle();
    g_log.clear();
    int passes = 0;
    PumpOptions o;
    o.modalWindowShown = true;
    PumpUntil(
        [&] {
            if (++passes == 2) {
                EXPECT_TRUE(testing_support::QueueCloseRequest(m_main.windowHandle()));
                EXPECT_TRUE(testing_support::QueueCloseRequest(details.windowHandle()));
            }
            return passes > 40;
        },
        kCommandTimeoutMs, o);
    g_log << QStringLiteral("the command is over");
    progress.hide();
    IdleUntil(4);
    EXPECT_EQ(g_log, (QStringList{QStringLiteral("dialog close"), QStringLiteral("dialog ends"),
                                  QStringLiteral("the command is over"), QStringLiteral("main close")}));
}

} // namespace

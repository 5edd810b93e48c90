#pragma once
// The windows the writer commands are given in: a view of the main window opened by its menu command, a command
// of a view's context menu or a button of it, and a modal dialog whose button is clicked once while it waits.
#include "QueuedKeyPress.h"

#include "automation/ui/UcsMain.h"
#include "diagnostics/ui/DiagResponseWindowUi.h"
#include "diagnostics/ui/RespView.h"
#include "filters/ui/RxFrmFltTable.h"
#include "monitor/ui/Scrollist.h"
#include "monitor/ui/TavorlinView.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "mainframe/ConfigFilePath.h"
#include "mainframe/MainFrameState.h"
#include "platform/TimerHost.h"
#include "shell/MainFrame.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/TransmitView.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace writer_windows {

// The views and dialogs of the commands, registered as the program's start registers them.
inline void RegisterWindows()
{
    RegisterOfflineBufferView();
    RegisterScrollingMonitorView();
    RegisterFilterTableDialog();
    RegisterUcsMainDialog();
    RegisterTransmitView();
    InstallDiagResponseWindow();
    RegisterRespView();
}

// The answer for the modal windows the row's command opens that are not file dialogs (none, unless set).
inline std::function<bool(QWidget *)> &OwnWindows()
{
    static std::function<bool(QWidget *)> own;
    return own;
}

// The names typed into the file dialogs, where the row's command asks for other names than its source's and its
// target's (none: it writes a file named before, unasked).
inline std::optional<QStringList> &TypedNames()
{
    static std::optional<QStringList> names;
    return names;
}

// The titles of the file dialogs the row's command shows, in their order, where the row names them.
inline std::optional<QStringList> &ExpectedTitles()
{
    static std::optional<QStringList> titles;
    return titles;
}

// The target's path in the shared folder, as the run is given it.
inline QString SharedPath(const char *file)
{
    return QString::fromLocal8Bit(qgetenv("TAVORLIN_RIGHTS_ROOT")) + QStringLiteral("/shared/") + QLatin1String(file);
}

// The enabled button of a window named text (its mnemonic included), or nullptr with the failure said.
inline QAbstractButton *ButtonOf(QWidget *window, const QString &text)
{
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (b->text() == text) {
            EXPECT_TRUE(b->isEnabled()) << text.toStdString() << " is disabled";
            return b->isEnabled() ? b : nullptr;
        }
    ADD_FAILURE() << "no button " << text.toStdString() << " in " << window->metaObject()->className();
    return nullptr;
}

// The command of a menu named text, given as a user chooses it (disabled: the failure is said, nothing done).
inline void Choose(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions())
        if (a->text() == text) {
            EXPECT_TRUE(a->isEnabled()) << text.toStdString() << " is disabled";
            a->trigger();
            return;
        }
    ADD_FAILURE() << "no command " << text.toStdString() << " in " << menu->title().toStdString();
}

// Every file name the program keeps for what it saved or loaded, and whether the buffer is unsaved: a refused
// save leaves each of them as it was (no name of a file that was not written is taken).
inline QStringList KeptNames()
{
    const CTavorlinApp &app = TheApp();
    const CTavorlinAppTransmit &tx = TheAppTransmit();
    // A blank name is no name.
    const auto named = [](const char *what, const QString &name) {
        return QLatin1String(what) + QLatin1Char(' ') + name.trimmed();
    };
    return {named("configuration", g_pszConfigFilePath),
            named("configuration name", app.m_strConfigName),
            named("configuration base", app.m_strConfigBaseName),
            named("filter table", app.m_strRftFilePath),
            named("script", app.m_strUcsFilePath),
            named("transmit table", app.m_strTftFileName),
            named("transmit table opened", tx.m_strTftOpenedPath),
            named("transmit table title", tx.m_strTftTitle),
            named("buffer file", app.m_strBufferFilePath),
            named("data file", app.m_strDataFilePath),
            named("diagnostic configuration", app.m_strDiagConfigPath),
            QStringLiteral("buffer unsaved ") + QString::number(g_bBufferUnsaved)};
}

// The main window's close, which a refused save stops: the program stays open with its changes unsaved.
inline void CloseIsStopped(CMainFrame *frame)
{
    EXPECT_FALSE(frame->OnCloseRequest()) << "the close went on";
    EXPECT_FALSE(platform::TimerHost::Main().IsTimerActive(TIMER_CLOSE_FRAME)) << "the close went on";
}

// The main window's menu command id chosen as a user chooses it: the menu's opening brings its states up to date.
inline void MenuCommand(CMainFrame *frame, int id)
{
    frame->UpdateCommandStates();
    QAction *action = frame->Action(uint32_t(id));
    ASSERT_NE(action, nullptr) << "no command " << id;
    EXPECT_TRUE(action->isEnabled()) << "command " << id << " is disabled";
    action->trigger();
}

// The view of type View the main window's menu command id opened.
template <class View>
View *Opened(CMainFrame *frame, int id)
{
    MenuCommand(frame, id);
    View *view = frame->findChild<View *>();
    EXPECT_NE(view, nullptr) << "command " << id << " opened no view";
    return view;
}

// The modal dialog of type Dialog the command opens: its button named text clicked once, as soon as it waits;
// once that click's work is done (its own dialogs and boxes answered; the button, as nothing was saved, still
// offered), the dialog is ended (Cancel's result, with
// nothing the command did undone). Set as the row's own windows.
template <class Dialog>
void ClickInDialog(const QString &text)
{
    struct Steps {
        bool clicked = false, done = false, ended = false;
    };
    auto steps = std::make_shared<Steps>();
    OwnWindows() = [text, steps](QWidget *window) {
        if (dynamic_cast<Dialog *>(window) == nullptr)
            return false;
        auto *dialog = qobject_cast<QDialog *>(window);
        if (!steps->clicked) {
            steps->clicked = true;
            QPointer<QAbstractButton> button = ButtonOf(window, text);
            QMetaObject::invokeMethod(
                window,
                [button, text, steps] {
                    if (button) {
                        button->click();
                        // Nothing was saved: the command stays offered.
                        EXPECT_TRUE(button && button->isEnabled()) << text.toStdString() << " no longer offered";
                    }
                    steps->done = true;
                },
                Qt::QueuedConnection);
        } else if (steps->done && !steps->ended && dialog != nullptr) {
            steps->ended = true;
            QMetaObject::invokeMethod(dialog, [dialog] { dialog->done(QDialog::Rejected); }, Qt::QueuedConnection);
        }
        return true;
    };
}

} // namespace writer_windows

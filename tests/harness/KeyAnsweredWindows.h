#pragma once
// Real modal windows (the program's message boxes and its dialogs) answered as a user answers them: once the
// window's event loop waits for input, a key is queued for it in the window system's queue, the road a key the
// user presses takes (so whatever keeps input from a window keeps this key from it as well). For the test
// executables that link the user interface.
#include "PumpUntil.h"
#include "QueuedKeyPress.h"

#include "platform/MessageService.h"
#include "platform/ui/MessageBoxes.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace testing_support {

// The text a modal window is named by: a box's text, a dialog's title.
inline QString TextOfWindow(const QWidget *w)
{
    if (const auto *box = qobject_cast<const QMessageBox *>(w))
        return box->text();
    return w->windowTitle();
}

class KeyAnsweredWindows : public QObject {
public:
    // key(window, visit) is asked each time the modal window waits for input (visit 0 the first time), until it
    // gives the key that answers it (Qt::Key_Return, Qt::Key_Escape); 0 lets it wait on (the test may act on it
    // meanwhile). Real message boxes are shown for the keeper's life.
    explicit KeyAnsweredWindows(std::function<int(QWidget *, int)> key) : m_key(std::move(key)) { Begin(); }
    // The key that answers the modal window named text, the first time it waits.
    explicit KeyAnsweredWindows(const std::function<int(const QString &)> &key)
        : m_key([key](QWidget *w, int) { return key(TextOfWindow(w)); })
    {
        Begin();
    }
    void Begin()
    {
        platform::InstallMessageBoxes();
        m_pScripted = platform::MessageService::Responder();
        platform::MessageService::SetResponder(nullptr);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { OnIdle(); });
        // A window that never takes its key would leave the test waiting: past the bound the test fails and
        // every modal window is ended.
        m_bound.setSingleShot(true);
        connect(&m_bound, &QTimer::timeout, this, [this] { GiveUp(); });
        m_bound.start(kSafetyBoundMs);
        qApp->installEventFilter(this);
    }
    ~KeyAnsweredWindows() override
    {
        qApp->removeEventFilter(this);
        platform::MessageService::SetResponder(m_pScripted);
    }
    // The modal windows in the order they waited for input, by their text.
    const QStringList &Seen() const { return m_seen; }
    // The modal windows in the order they went (answered, or ended by the program), by their text.
    const QStringList &Closed() const { return m_closed; }
    // The bound was passed: a window never took its key (the test has failed).
    bool GaveUp() const { return m_bGaveUp; }

private:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            for (auto &v : m_visits)
                if (v.first == watched && v.second >= 0) {
                    m_closed << TextOfWindow(v.first);
                    v.second = -1; // closed: counted once
                }
        if (event->type() == QEvent::KeyPress)
            for (Keyed &k : m_keyed)
                if (!k.window.isNull() && watched == k.window->windowHandle())
                    k.delivered = true;
        return false;
    }
    void OnIdle()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (w == nullptr || w->windowHandle() == nullptr || !w->isVisible())
            return;
        for (Keyed &k : m_keyed) {
            if (k.window != w)
                continue;
            // A key that a window opened over it took from it (the window it was queued for was blocked when it
            // was handed over) is pressed again once the window waits on.
            if (!k.delivered && ++k.idles >= 2) {
                k.idles = 0;
                Press(w, k.key);
            }
            return;
        }
        auto it = std::find_if(m_visits.begin(), m_visits.end(), [w](const auto &v) { return v.first == w; });
        if (it == m_visits.end()) {
            m_seen << TextOfWindow(w);
            it = m_visits.insert(m_visits.end(), {QPointer<QWidget>(w), 0});
        }
        if (it->second < 0)
            return;
        const int key = m_key(w, it->second++);
        if (key == 0)
            return;
        m_keyed.push_back({w, key});
        Press(w, key);
    }
    static void Press(QWidget *w, int key)
    {
        const QString typed = key == Qt::Key_Return ? QStringLiteral("\r")
                              : key == Qt::Key_Escape ? QStringLiteral("\x1b")
                                                      : QString();
        QueueKeyPress(w->windowHandle(), key, typed);
    }
    void GiveUp()
    {
        m_bGaveUp = true;
        ADD_FAILURE() << "a modal window never took its key; seen: " << m_seen.join(QStringLiteral(" | ")).toStdString();
        while (QWidget *w = QApplication::activeModalWidget()) {
            if (auto *d = qobject_cast<QDialog *>(w))
                d->done(QDialog::Rejected);
            else
                w->hide();
        }
    }

    std::function<int(QWidget *, int)> m_key;
    std::vector<std::pair<QPointer<QWidget>, int>> m_visits; // how often each window waited, -1 once it went

    platform::MessageResponder *m_pScripted = nullptr;
    struct Keyed {
        QPointer<QWidget> window;
        int key = 0;
        bool delivered = false;
        int idles = 0;
    };
    std::vector<Keyed> m_keyed;
    QStringList m_seen;
    QStringList m_closed;
    QTimer m_bound;
    bool m_bGaveUp = false;
};

} // namespace testing_support

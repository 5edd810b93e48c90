#pragma once
// The program's own file dialogs answered as a user answers them: each dialog, once it waits for input, has the
// next name typed into its name field and Return pressed through the window system's queue (an empty name is
// Escape, the dialog's Cancel). Made, it puts the program's dialog in place of any scripted chooser. Another modal
// window is offered to the caller's hand first (the command's own dialog, driven by the test); one it does not take
// is unexpected. For the test executables that link the user interface.
#include "QueuedKeyPress.h"

#include "app/FileChooser.h"
#include "framework/ui/controls/FolderDialog.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <utility>

namespace testing_support {

class TypedFileDialogs : public QObject {
public:
    // own(window) is asked each time a modal window other than a file dialog waits for input; true: it is the
    // caller's (answered by it, now or later).
    explicit TypedFileDialogs(const QStringList &names, std::function<bool(QWidget *)> own = {})
        : m_names(names), m_own(std::move(own))
    {
        SetFileChooser(nullptr);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { OnIdle(); });
    }
    // The titles of the dialogs answered, in their order.
    const QStringList &Titles() const { return m_titles; }
    // Names not typed yet.
    int Left() const { return int(m_names.size()); }

private:
    void OnIdle()
    {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dlg = qobject_cast<CFolderDialog *>(modal);
        if (dlg == nullptr) {
            if (modal != nullptr && m_own && m_own(modal))
                return;
            // Another window the test did not expect: named among the titles and closed, so that the test fails
            // on what it saw rather than waiting.
            if (auto *other = qobject_cast<QDialog *>(modal); other != nullptr && other->isVisible()) {
                m_titles << QStringLiteral("unexpected: ") + other->windowTitle();
                other->done(QDialog::Rejected);
            }
            return;
        }
        if (!dlg->isVisible() || dlg->windowHandle() == nullptr || dlg == m_answered)
            return;
        m_answered = dlg;
        m_titles << dlg->windowTitle();
        const QString name = m_names.isEmpty() ? QString() : m_names.takeFirst();
        if (name.isEmpty()) {
            QueueKeyPress(dlg->windowHandle(), Qt::Key_Escape, QStringLiteral("\x1b"));
            return;
        }
        if (QLineEdit *edit = dlg->FileNameEdit()) {
            edit->setFocus();
            edit->setText(name);
        }
        QueueKeyPress(dlg->windowHandle(), Qt::Key_Return, QStringLiteral("\r"));
    }

    QStringList m_names;
    std::function<bool(QWidget *)> m_own;
    QStringList m_titles;
    QPointer<CFolderDialog> m_answered;
};

} // namespace testing_support

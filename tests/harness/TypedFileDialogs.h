#pragma once
// The program's own file dialogs answered as a user answers them: each dialog, once it waits for input, has the
// next name typed into its name field and Return pressed through the window system's queue (an empty name is
// Escape, the dialog's Cancel). Made, it puts the program's dialog in place of any scripted chooser. Any other modal
// dialog is offered to others, when given, each time it waits: true when the test answers it (or lets it run, as a
// progress window); else it is named among the titles as unexpected and closed. For the test executables that link
// the user interface.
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
    explicit TypedFileDialogs(const QStringList &names, std::function<bool(QDialog *)> others = {})
        : m_names(names), m_others(std::move(others))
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
            // Another window the test did not expect: named among the titles and closed, so that the test fails
            // on what it saw rather than waiting.
            if (auto *other = qobject_cast<QDialog *>(modal); other != nullptr && other->isVisible()) {
                if (m_others && m_others(other))
                    return;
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
    std::function<bool(QDialog *)> m_others;
    QStringList m_titles;
    QPointer<CFolderDialog> m_answered;
};

} // namespace testing_support

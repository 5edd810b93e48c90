#include "platform/MessageService.h"

#include "platform/ResString.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QThread>

namespace platform {
namespace {

MessageResponder *g_responder = nullptr;

QMessageBox::StandardButton ButtonOf(int answer)
{
    switch (answer) {
    case AnswerOk: return QMessageBox::Ok;
    case AnswerCancel: return QMessageBox::Cancel;
    case AnswerAbort: return QMessageBox::Abort;
    case AnswerRetry: return QMessageBox::Retry;
    case AnswerIgnore: return QMessageBox::Ignore;
    case AnswerYes: return QMessageBox::Yes;
    case AnswerNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

int AnswerOfButton(int button, unsigned flags)
{
    switch (button) {
    case QMessageBox::Ok: return AnswerOk;
    case QMessageBox::Cancel: return AnswerCancel;
    case QMessageBox::Abort: return AnswerAbort;
    case QMessageBox::Retry: return AnswerRetry;
    case QMessageBox::Ignore: return AnswerIgnore;
    case QMessageBox::Yes: return AnswerYes;
    case QMessageBox::No: return AnswerNo;
    default: {
        // Closed without a button: the box's escape answer.
        const QList<int> answers = AnswersOf(flags);
        if (answers.contains(AnswerCancel))
            return AnswerCancel;
        if (answers.size() == 1)
            return answers.first();
        return answers.contains(AnswerNo) ? AnswerNo : answers.last();
    }
    }
}

int ShowReal(const MessageRequest &request)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(request.caption.isEmpty() ? MessageService::DefaultCaption() : request.caption);
    box.setText(request.text);
    switch (request.flags & MsgIconMask) {
    case MsgIconError: box.setIcon(QMessageBox::Critical); break;
    case MsgIconQuestion: box.setIcon(QMessageBox::Question); break;
    case MsgIconWarning: box.setIcon(QMessageBox::Warning); break;
    case MsgIconInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    const QList<int> answers = AnswersOf(request.flags);
    QList<QAbstractButton *> buttons;
    for (int a : answers)
        buttons.append(box.addButton(ButtonOf(a)));
    const int def = int((request.flags & MsgDefMask) >> 8);
    if (def < buttons.size())
        box.setDefaultButton(static_cast<QPushButton *>(buttons[def]));
    box.exec();
    return AnswerOfButton(box.standardButton(box.clickedButton()), request.flags);
}

int Dispatch(const MessageRequest &request)
{
    if (g_responder)
        return g_responder->Answer(request);
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // Headless use: nobody can answer, so take the box's first answer.
        return AnswersOf(request.flags).first();
    }
    return ShowReal(request);
}

} // namespace

QList<int> AnswersOf(unsigned flags)
{
    switch (flags & MsgButtonMask) {
    case MsgOkCancel: return {AnswerOk, AnswerCancel};
    case MsgAbortRetryIgnore: return {AnswerAbort, AnswerRetry, AnswerIgnore};
    case MsgYesNoCancel: return {AnswerYes, AnswerNo, AnswerCancel};
    case MsgYesNo: return {AnswerYes, AnswerNo};
    case MsgRetryCancel: return {AnswerRetry, AnswerCancel};
    default: return {AnswerOk};
    }
}

int MessageService::ShowRequest(const MessageRequest &request)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        int answer = AnswerCancel;
        QMetaObject::invokeMethod(
            app, [&] { answer = Dispatch(request); }, Qt::BlockingQueuedConnection);
        return answer;
    }
    return Dispatch(request);
}

int MessageService::Show(const QString &text, unsigned flags, const QString &caption)
{
    MessageRequest r;
    r.text = text;
    r.caption = caption;
    r.flags = flags;
    return ShowRequest(r);
}

int MessageService::ShowId(unsigned id, unsigned flags, const QString &caption)
{
    MessageRequest r;
    r.text = ResString(id);
    r.caption = caption;
    r.stringId = id;
    r.flags = flags;
    return ShowRequest(r);
}

void MessageService::SetResponder(MessageResponder *responder)
{
    g_responder = responder;
}

MessageResponder *MessageService::Responder()
{
    return g_responder;
}

QString MessageService::DefaultCaption()
{
    return QStringLiteral("Tavorlin");
}

int ScriptedResponder::Answer(const MessageRequest &request)
{
    m_requests.append(request);
    const QList<int> offered = AnswersOf(request.flags);
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    if (m_fallback != 0 && offered.contains(m_fallback))
        return m_fallback;
    return offered.first();
}

QStringList ScriptedResponder::Texts() const
{
    QStringList t;
    for (const MessageRequest &r : m_requests)
        t.append(r.text);
    return t;
}

QList<unsigned> ScriptedResponder::Ids() const
{
    QList<unsigned> ids;
    for (const MessageRequest &r : m_requests)
        ids.append(r.stringId);
    return ids;
}

} // namespace platform

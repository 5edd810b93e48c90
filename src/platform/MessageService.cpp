/*
 * Turns each message request into one answer code. Show and ShowId fill a request and pass it to
 * ShowRequest, which moves the call to the application's thread when needed and hands it to
 * Dispatch. Dispatch asks the installed responder first, then the presenter, and otherwise picks
 * the first answer AnswersOf lists. ScriptedResponder draws on the same list when its queue is
 * empty.
 */
#include "platform/MessageService.h"

#include "platform/ResString.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace platform {
namespace {

MessageResponder *g_responder = nullptr;
MessageResponder *g_presenter = nullptr; // the user interface's real message boxes

int Dispatch(const MessageRequest &request)
{
    if (g_responder)
        return g_responder->Answer(request);
    if (g_presenter == nullptr) {
        // Headless use: nobody can answer, so take the box's first answer.
        return AnswersOf(request.flags).first();
    }
    return g_presenter->Answer(request);
}

} // namespace

QList<int> AnswersOf(unsigned flags)
{
    // The mask drops icon and default-button bits: 0x123 gives 0x3, so Yes, No, Cancel. Unknown
    // sets fall back to OK, so the list is never empty and first() is valid on it.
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
        // Blocks the worker until the lambda has run, which keeps the captured references alive;
        // the application's thread must be handling events and must not be waiting for this
        // worker.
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

void MessageService::SetBoxPresenter(MessageResponder *presenter)
{
    g_presenter = presenter;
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
    // A queued answer is returned even if the box does not offer it; only the fallback is checked.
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

// Same order as Texts(); a message shown by text alone gives 0.
QList<unsigned> ScriptedResponder::Ids() const
{
    QList<unsigned> ids;
    for (const MessageRequest &r : m_requests)
        ids.append(r.stringId);
    return ids;
}

} // namespace platform

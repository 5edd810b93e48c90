#pragma once
// Message boxes. All code shows its messages through here; the real service shows a QMessageBox, tests install a
// scripted responder that records every message and answers from a queue.
#include <QList>
#include <QQueue>
#include <QString>

namespace platform {

// Button sets, icons and default button, combinable as one flags word.
enum MsgFlags : unsigned {
    MsgOk = 0x0,
    MsgOkCancel = 0x1,
    MsgAbortRetryIgnore = 0x2,
    MsgYesNoCancel = 0x3,
    MsgYesNo = 0x4,
    MsgRetryCancel = 0x5,
    MsgButtonMask = 0xF,
    MsgIconError = 0x10,
    MsgIconQuestion = 0x20,
    MsgIconWarning = 0x30,
    MsgIconInformation = 0x40,
    MsgIconMask = 0xF0,
    MsgDefButton1 = 0x000,
    MsgDefButton2 = 0x100,
    MsgDefButton3 = 0x200,
    MsgDefMask = 0xF00,
};

// The answer a message box returns.
enum MsgAnswer : int {
    AnswerOk = 1,
    AnswerCancel = 2,
    AnswerAbort = 3,
    AnswerRetry = 4,
    AnswerIgnore = 5,
    AnswerYes = 6,
    AnswerNo = 7,
};

struct MessageRequest {
    QString text;
    QString caption;
    unsigned stringId = 0; // 0 when the text was not taken from the string table
    unsigned flags = MsgOk;
};

class MessageResponder {
public:
    virtual ~MessageResponder() = default;
    virtual int Answer(const MessageRequest &request) = 0;
};

// The answers a button set offers, first one first (the default answer of an unattended box).
QList<int> AnswersOf(unsigned flags);

class MessageService {
public:
    // Shows text; returns the answer. Callable from any thread: a worker's call runs on the UI thread.
    static int Show(const QString &text, unsigned flags = MsgOk, const QString &caption = QString());
    // Shows string id of the string table.
    static int ShowId(unsigned id, unsigned flags = MsgOk, const QString &caption = QString());
    // Shows a request as it is (text, caption, id, flags).
    static int ShowRequest(const MessageRequest &request);

    // Installs a responder in place of real message boxes (not owned); nullptr restores real boxes.
    static void SetResponder(MessageResponder *responder);
    static MessageResponder *Responder();
    // Installs the user interface's real message boxes (not owned); without them no box is shown and each call
    // answers the box's first answer.
    static void SetBoxPresenter(MessageResponder *presenter);

    // The caption used when none is given.
    static QString DefaultCaption();
};

// Test responder: records every request and answers from a queue; with an empty queue it answers the first
// button of the box (or the fallback answer, when one is set and the box offers it).
class ScriptedResponder : public MessageResponder {
public:
    int Answer(const MessageRequest &request) override;

    void QueueAnswer(int answer) { m_answers.enqueue(answer); }
    void SetFallback(int answer) { m_fallback = answer; }
    void Clear()
    {
        m_requests.clear();
        m_answers.clear();
        m_fallback = 0;
    }

    const QList<MessageRequest> &Requests() const { return m_requests; }
    QStringList Texts() const;
    QList<unsigned> Ids() const;
    int Count() const { return int(m_requests.size()); }
    QString LastText() const { return m_requests.isEmpty() ? QString() : m_requests.last().text; }

private:
    QList<MessageRequest> m_requests;
    QQueue<int> m_answers;
    int m_fallback = 0;
};

} // namespace platform

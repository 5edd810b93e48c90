#include "platform/ui/MessageBoxes.h"

#include "platform/EventPump.h"
#include "platform/MessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <vector>

namespace platform {
namespace {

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

// A window that goes by itself (the splash screen on its timer, a pop-up, a tool tip) is no owner for a box: the
// box would be destroyed with it while the user still reads it. The box then belongs to the window that the
// transient one stands over, or to none.
bool GoesByItself(const QWidget *w)
{
    const Qt::WindowType type = w->windowType();
    return type == Qt::SplashScreen || type == Qt::Popup || type == Qt::ToolTip;
}

QWidget *OwnerOfBox()
{
    QWidget *w = QApplication::activeModalWidget();
    if (w == nullptr)
        w = QApplication::activeWindow();
    while (w != nullptr && GoesByItself(w))
        w = w->parentWidget() != nullptr ? w->parentWidget()->window() : nullptr;
    return w;
}

// One box at a time. A message with nothing to choose that comes while one of these boxes is the window the user
// answers (from a posted call, a timer or a socket that its event loop delivered) waits until that box has been
// answered: the question asked first is answered first. A choice cannot wait, its caller needs the answer: its box
// opens over the other one.
std::vector<MessageRequest> g_waiting;
std::vector<QPointer<QWidget>> g_boxes; // the boxes open, innermost last

int ShowReal(const MessageRequest &request)
{
    // Held by a guard: should the owner still go while the box is open, the box goes with it and the answer is
    // the one of a box closed without a button.
    QPointer<QMessageBox> guard = new QMessageBox(OwnerOfBox());
    QMessageBox &box = *guard;
    g_boxes.emplace_back(guard.data());
    struct Closed {
        ~Closed() { g_boxes.pop_back(); }
    } closed;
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
    // The box is up before anything that waits in the queue runs: a posted call, a timer or a socket that opens
    // a window of its own opens it over the box, and the box is the question the user answers first.
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    // A key pressed while a command held the input back was meant for the window it was pressed in, not for this
    // box: the box must not take it for its answer.
    TakeHeldInput(box.windowHandle());
    if (guard.isNull())
        return AnswerOfButton(QMessageBox::NoButton, request.flags);
    // Ended meanwhile (its owner closed it): the box is not shown again.
    if (guard->isVisible())
        guard->exec();
    if (guard.isNull())
        return AnswerOfButton(QMessageBox::NoButton, request.flags);
    const int answer = AnswerOfButton(guard->standardButton(guard->clickedButton()), request.flags);
    delete guard.data();
    return answer;
}

// The window the user answers now is the innermost of the open boxes (not a dialog opened over it).
bool ABoxIsAnsweredNow()
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal != nullptr && !g_boxes.empty() && g_boxes.back() == modal;
}

class MessageBoxPresenter : public MessageResponder {
public:
    int Answer(const MessageRequest &request) override
    {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
            // Headless use: nobody can answer, so take the box's first answer.
            return AnswersOf(request.flags).first();
        }
        if (AnswersOf(request.flags).size() == 1 && ABoxIsAnsweredNow()) {
            g_waiting.push_back(request);
            return AnswersOf(request.flags).first();
        }
        const int answer = ShowReal(request);
        // The outermost box has been answered: the messages that waited for it come now, in their order.
        while (g_boxes.empty() && !g_waiting.empty()) {
            const MessageRequest next = g_waiting.front();
            g_waiting.erase(g_waiting.begin());
            ShowReal(next);
        }
        return answer;
    }
};

MessageBoxPresenter s_presenter;

} // namespace

void InstallMessageBoxes()
{
    MessageService::SetBoxPresenter(&s_presenter);
}

} // namespace platform

#include "database/import/VectorCancelCheck.h"

#include "app/TavorlinApp.h"
#include "platform/MessageService.h"

bool VectorParseCancelled()
{
    auto &app = TheApp();
    if (!app.m_bCancelRequested)
        return false;
    // Cleared before the question, so that a Cancel pressed again while it is shown is not lost with a No.
    app.m_bCancelRequested = 0;
    const int answer = platform::MessageService::ShowId(63778, platform::MsgYesNo | platform::MsgIconQuestion,
                                                        QStringLiteral("Tavorlin"));
    if (answer == platform::AnswerYes) {
        app.m_bCancelRequested = 1;
        return true;
    }
    return false;
}

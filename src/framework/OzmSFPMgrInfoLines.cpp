// Information lines of the status view, elapsed times, system error messages, digital pin changes and the name of
// the system's language.
#include "framework/OzmSFPMgr.h"

#include "app/TavorlinApp.h"
#include "app/StringListNode.h"
#include "framework/StatusViewSink.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameState.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"

#include <cstring>

uint32_t g_dwTimeReference = 0;

namespace {
void ResetTimeReference()
{
    g_dwTimeReference = 0;
}
// The initializer is there for its side effect: it registers the reset while static objects are
// being set up.
const bool s_reg = platform::RegisterGlobalsReset(&ResetTimeReference);

const QString kCaption = QStringLiteral("Tavorlin");
} // namespace

// The view receives the line only while it is open, but the application's list grows on every
// call. The nodes are allocated here and belong to that list.
void COzmSFPMgr::AppendStatusMessage(const QString &text)
{
    CViewMgr *views = CViewMgr::GetInstance();
    if (views->m_bStatusViewOpen != 0 && views->m_pStatusView != nullptr)
        views->m_pStatusView->AppendInfoLine(text);

    CTavorlinApp &app = TheApp();
    auto *node = new StringListNode;
    node->strText = text;
    // The first call puts a node without text at the head, so the tail can be extended without a
    // special case. The first real line is therefore at m_pInfoLineHead->pNext, and the count
    // leaves the placeholder out.
    if (app.m_pInfoLineTail == nullptr) {
        app.m_pInfoLineHead = app.m_pInfoLineTail = new StringListNode;
    }
    app.m_pInfoLineTail->pNext = node;
    app.m_pInfoLineTail = node;
    ++app.m_nInfoLineCount;
}

void InfoLine(const QString &text)
{
    IStatusViewSink *status = CViewMgr::GetInstance()->m_pStatusView;
    if (CViewMgr::GetInstance()->m_bStatusViewOpen != 0 && status != nullptr)
        status->AppendInfoLine(text);
    AppendMessageListLine(text);
}

QString COzmSFPMgr::FormatElapsedTime(uint32_t timeStamp) const
{
    // Unsigned subtraction stays right across one wrap of the counter: a reference of 0xFFFFFFF0
    // and a stamp of 0x10 give 32 units.
    const uint32_t d = timeStamp - g_dwTimeReference;
    const uint32_t seconds = d / 100000;
    // The fields are hours, minutes, seconds, milliseconds and microseconds. A difference of
    // 366112345 units is 3661 seconds and prints as 01:01:01:123:450.
    return QString::asprintf("%02d%c%02d%c%02d%c%03d%c%03d", int(seconds / 3600), ':', int(seconds / 60 % 60), ':',
                             int(seconds % 60), ':', int(d / 100 % 1000), ':', int((d % 100) * 10));
}

int COzmSFPMgr::ShowSystemError(uint32_t errorCode, const QString &text)
{
    // The system's own description of the code; none for 0.
    QString description;
    if (errorCode != 0)
        description = QString::fromLocal8Bit(std::strerror(int(errorCode))).left(1000);
    // The two-argument form of arg fills both places in one pass, so a %2 inside the caller's text
    // is not replaced.
    const QString message = QStringLiteral("%1\n\nSystem Message=[%2]").arg(text, description);
    return platform::MessageService::Show(message, platform::MsgOk, kCaption);
}

QString COzmSFPMgr::FormatDigitalPinChange(uint32_t pinState)
{
    CTavorlinApp &app = TheApp();
    const uint32_t now = pinState & 0xFF;
    // 0xFFFF marks that no state has been seen yet; a stored state is at most 0xFF and cannot
    // collide with it. The first call compares the pins with themselves and reports no change.
    if (app.m_wLastDigitalPins == 0xFFFF)
        app.m_wLastDigitalPins = uint16_t(now);
    const uint32_t before = app.m_wLastDigitalPins;

    // Going from 0x1 to 0x2 with both pins reported gives "DigPin#1 high to low, DigPin#2 low to
    // high".
    auto describe = [&](uint32_t bit, const char *pin) {
        const bool isSet = (now & bit) != 0;
        const bool wasSet = (before & bit) != 0;
        const char *change =
            isSet ? (wasSet ? " no change" : " low to high") : (wasSet ? " high to low" : " no change");
        return QString::fromLatin1(pin) + QString::fromLatin1(change);
    };

    QString text;
    if (app.m_bDigPin1Reported != 0)
        text = describe(0x1, "DigPin#1");
    if (app.m_bDigPin2Reported != 0) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += describe(0x2, "DigPin#2");
    }
    // Stored even when neither pin is reported, so the next call compares with the latest state.
    app.m_wLastDigitalPins = uint16_t(now);
    return text;
}

QString COzmSFPMgr::LanguageNameFor(const QLocale &locale)
{
    // German needs the territory Germany as well, so a German locale for Austria falls through to
    // English, while Japanese is accepted for any territory.
    if (locale.language() == QLocale::German && locale.territory() == QLocale::Germany)
        return QStringLiteral("German");
    if (locale.language() == QLocale::Japanese)
        return QStringLiteral("Japanese");
    return QStringLiteral("English");
}

QString COzmSFPMgr::GetSystemLanguageName() const
{
    return LanguageNameFor(QLocale::system());
}

/*
 * Checks a typed or loaded buffer size in thousands of frames, builds the size lists and writes
 * the confirmed choice to the data store, the application and the storage-mode flags.
 * CheckSizeText judges typed text and LoadedSizeK a size from a configuration;
 * ApplyBufferConfiguration multiplies the size by 1000 to get the capacity. Before storing a
 * setting it may call ClearBufferWithPrompt, which answers through the frame's m_bKeepBuffer: 1
 * ends the apply with no setting stored. The state lives in globals that ResetBufferConfiguration
 * returns to their start values.
 */
#include "monitoring/BufferConfiguration.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameServices.h"
#include "mainframe/MainFrameState.h"
#include "app/CaptureTimeBase.h"
#include "app/MonitoringFlags.h"
#include "monitoring/MonitoringFrameHooks.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"

#include <QCoreApplication>

BufferSettingsImage g_BufferSettings;
TriggerKindTexts g_TriggerDialogKinds;
TriggerKindTexts g_AppliedTriggerKinds;
TriggerDialogState g_TriggerDialogState;
uint32_t g_bBufferConfigured = 0;
uint32_t g_bRestoreTriggerSettings = 0;
uint32_t g_bBufferConfirmedSinceLoad = 0;
uint32_t g_nTriggerTimeoutMs = 0;
uint32_t g_nTriggerDialogTimeoutMs = 55;

namespace {
// Repeats the initial values of the globals above, so a changed start value, such as the 55 ms
// time-out, has to be changed in both places.
void ResetBufferConfiguration()
{
    g_BufferSettings = BufferSettingsImage();
    g_TriggerDialogKinds = TriggerKindTexts();
    g_AppliedTriggerKinds = TriggerKindTexts();
    g_TriggerDialogState = TriggerDialogState();
    g_bBufferConfigured = 0;
    g_bRestoreTriggerSettings = 0;
    g_bBufferConfirmedSinceLoad = 0;
    g_nTriggerTimeoutMs = 0;
    g_nTriggerDialogTimeoutMs = 55;
}
// The constant exists for its initialiser, which registers the reset during static initialisation.
const bool s_reg = platform::RegisterGlobalsReset(&ResetBufferConfiguration);

// The context name is part of the translation lookup; under another name the existing translations
// would no longer be found.
QString Tr(const char *text)
{
    return QCoreApplication::translate("CBuffCnfg", text);
}

// The number at the start of a text as the C library reads it: leading blanks, a sign, then digits; saturated
// far above every limit, so a number too large for 32 bits still counts as too large.
int64_t LeadingNumber(const QString &text)
{
    int i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    int64_t v = 0;
    // Clamping after each digit keeps v at 2^40 or less, so v * 10 cannot overflow 64 bits however
    // long the text is.
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        v = std::min<int64_t>(v * 10 + (text[i].unicode() - '0'), int64_t(1) << 40);
    return negative ? -v : v;
}

// An empty text passes, because no character fails; callers therefore test for empty first.
bool AllDigits(const QString &text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The unsigned number the mode switches read: the digits of the text, 0 when it is not a number.
uint32_t UnsignedNumber(const QString &text)
{
    if (text.isEmpty() || !AllDigits(text))
        return 0;
    const int64_t v = LeadingNumber(text);
    return v > 0xFFFFFFFFll ? 0xFFFFFFFFu : uint32_t(v);
}

} // namespace

namespace buffer_config {

// The order of the tests decides the message. The limits look at the leading number before the
// digits are checked, so in Clear mode "20000x" is AboveMax, while "20x" is NotDigits. "000" is
// Zero, and "-5" is NotDigits with 0 in value. The value is written even when the check fails, so
// it must not be taken as proof of a good size.
SizeCheck CheckSizeText(const QString &text, bool append, uint32_t *value)
{
    const int64_t v = LeadingNumber(text);
    if (value != nullptr)
        *value = v < 0 ? 0 : v > 0xFFFFFFFFll ? 0xFFFFFFFFu : uint32_t(v);
    if (text.isEmpty())
        return SizeCheck::Empty;
    if (!append && v > int64_t(kMaxSizeK))
        return SizeCheck::AboveMax;
    if (append && v > int64_t(kMaxAppendSizeK))
        return SizeCheck::AboveAppendMax;
    bool zeros = true;
    for (QChar c : text)
        zeros = zeros && c == QLatin1Char('0');
    if (zeros)
        return SizeCheck::Zero;
    if (!AllDigits(text))
        return SizeCheck::NotDigits;
    return SizeCheck::Ok;
}

QString SizeCheckMessage(SizeCheck check)
{
    switch (check) {
    case SizeCheck::Empty:
    case SizeCheck::NotDigits: return Tr("Enter Proper values .");
    case SizeCheck::AboveMax: return Tr("Maximum Buffer size should be 10000K");
    case SizeCheck::AboveAppendMax: return Tr("Maximum Buffer size should be 65K in append mode.");
    case SizeCheck::Zero: return Tr("Minimum Buffer size should be 1K.");
    case SizeCheck::Ok: break;
    }
    return QString();
}

uint32_t LoadedSizeK(uint64_t sizeK, bool append)
{
    if (sizeK == 0)
        return kDefaultSizeK;
    // The comparison uses all 64 bits before the size is narrowed; cut to 32 bits first,
    // 4294967297 would pass as 1. In Append mode 65 is accepted, and 66 shows the message and
    // gives 65.
    const SizeCheck check = sizeK > (append ? kMaxAppendSizeK : kMaxSizeK)
                                ? (append ? SizeCheck::AboveAppendMax : SizeCheck::AboveMax)
                                : SizeCheck::Ok;
    if (check == SizeCheck::Ok)
        return uint32_t(sizeK);
    platform::MessageService::Show(SizeCheckMessage(check), platform::MsgOk);
    return kDefaultSizeK;
}

// Entry k - 1 holds the text of k, which the two selection functions below rely on. In Clear mode
// "10000" follows as entry 1200.
QStringList SizeList(bool append)
{
    QStringList list;
    const int last = append ? int(kMaxAppendSizeK) : 1200;
    list.reserve(last + 1);
    for (int k = 1; k <= last; ++k)
        list << QString::number(k);
    if (!append)
        list << QStringLiteral("10000");
    return list;
}

// Text that is not a number counts as 1 and selects entry 0. "500" selects entry 499, and 1201
// gives -1.
int ClearModeSelection(const QString &text)
{
    uint32_t n = UnsignedNumber(text);
    if (n == 0)
        n = 1;
    return n <= 1200 ? int(n) - 1 : -1;
}

// Whatever is not 1 to 64 falls to the last entry, "65": "30" gives 29, while "0", "200" and an
// empty text give 64.
int AppendModeSelection(const QString &text)
{
    const uint32_t n = UnsignedNumber(text);
    return (n >= 1 && n <= 64) ? int(n) - 1 : int(kMaxAppendSizeK) - 1;
}

// All three conditions must hold: the kept records reach the capacity, the buffer has wrapped and
// Fill Once is selected.
bool AppendRefused(bool fillOnceSelected)
{
    const uint32_t capacity = COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity;
    return g_nKeptRecordCount >= capacity && g_nBufferWraps != 0 && fillOnceSelected;
}

QString AppendRefusedMessage()
{
    return Tr("There is insufficient memory to allocate for buffer.  \nPlease choose lower buffer size");
}

// The main window's clear-buffer prompt: with unsaved frames Yes saves and clears, No clears, Cancel keeps
// the dialog open; without unsaved frames the buffer is cleared at once.
static void ClearBufferWithPrompt()
{
    MonitoringFrameHooks &hooks = TheMonitoringFrameHooks();
    CTavorlinAppFrame &frame = TheAppFrame();
    IMainFrameServices *main = GetMainFrameServices();
    // The installed hook takes precedence over the main frame's own clear. The counters and flags
    // are reset here in either case, so the checks on stored or unsaved frames see an empty buffer
    // afterwards.
    auto clear = [&] {
        if (hooks.clearBuffer)
            hooks.clearBuffer();
        else if (main != nullptr)
            main->ClearBuffer();
        g_nKeptRecordCount = 0;
        g_nStoreStopIndex = 0;
        g_nBufferWraps = 0;
        COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.bBufferWrapped = 0;
        g_bBufferUnsaved = 0;
    };
    if (g_bBufferUnsaved == 0) {
        clear();
        return;
    }
    const int answer = platform::MessageService::ShowId(63294, platform::MsgYesNoCancel | platform::MsgIconQuestion);
    if (answer == platform::AnswerNo) {
        clear();
        frame.m_bKeepBuffer = 0;
    } else if (answer == platform::AnswerYes) {
        // The two save routes report differently: after the hook, a cleared unsaved flag means
        // success; the main frame is asked whether the save was cancelled. With neither present,
        // saved stays false and the buffer is kept.
        bool saved = false;
        if (hooks.saveBuffer) {
            hooks.saveBuffer();
            saved = g_bBufferUnsaved == 0;
        } else if (main != nullptr) {
            main->SaveBuffer();
            saved = main->BufferSaveCancelled() == 0;
        }
        if (saved) {
            clear();
            frame.m_bKeepBuffer = 0;
        } else {
            frame.m_bKeepBuffer = 1; // the save did not happen
        }
    } else if (frame.m_bBufferDialogOpen != 0) {
        frame.m_bKeepBuffer = 1;
    }
}

bool ApplyBufferConfiguration(const Choice &c)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    FrameBufferSettings &fb = store->m_FrameBufferSettings;
    CTavorlinApp &app = TheApp();
    CTavorlinAppFrame &frame = TheAppFrame();
    // Cleared first, so that the test after the prompt sees this run's answer and not one left
    // from an earlier run.
    frame.m_bKeepBuffer = 0;

    uint32_t sizeK = 0;
    CheckSizeText(c.strSize, !c.bClear, &sizeK);
    const uint32_t built = g_nFrameStoreCapacity;
    // Relies on a size that already passed the check: the largest, 10000, gives 10000000 and fits
    // easily in 32 bits.
    const uint32_t wanted = sizeK * 1000u;
    // The prompt comes in two cases: the store's built capacity differs from the configured one
    // while frames are unsaved, or it differs from the wanted one while the store holds something.
    // With 65000 built, a size of 100 wants 100000 and prompts if the stop index is not 0, a
    // buffer file is loaded or the buffer wrapped.
    if ((built != fb.nCapacity && g_bBufferUnsaved != 0) ||
        (built != wanted && (g_nStoreStopIndex != 0 || app.m_bBufferFileLoaded != 0 || fb.bBufferWrapped != 0)))
        ClearBufferWithPrompt();
    // This must stay ahead of the writes below, or a cancelled prompt would leave half of the new
    // settings in force.
    if (frame.m_bKeepBuffer != 0)
        return false;

    frame.m_bBufferDialogOpen = 0;
    if (c.bFiltered)
        app.OnFilterOn();
    else
        app.OnFilterOff();
    app.m_bBufferFillClear = c.bClear ? 1 : 0;
    store->m_bPromptSaveBuffer = c.bPrompt ? 1 : 0;
    fb.nCapacity = wanted;
    app.m_wChangeMask |= 0x20;
    g_bRestoreTriggerSettings = 1;
    g_bBufferConfigured = 1;

    g_bBufferTriggered = c.bTriggered ? 1 : 0;
    store->m_bTriggeredCapture = g_bBufferTriggered;
    g_bFillOnce = c.bFillOnce ? 1 : 0;
    g_bContinuous = c.bContinuous ? 1 : 0;
    g_bStoreFilteredOnly = c.bFiltered ? 1 : 0;
    const QString one = QStringLiteral("1");
    const QString zero = QStringLiteral("0");
    g_BufferSettings.strTriggered = c.bTriggered ? one : zero;
    g_BufferSettings.strFillOnce = c.bFillOnce ? one : zero;
    g_BufferSettings.strContinuous = c.bContinuous ? one : zero;
    g_BufferSettings.strFiltered = c.bFiltered ? one : zero;
    g_BufferSettings.nSizeK = fb.nCapacity / 1000u;
    app.m_nBufferSizeK = g_BufferSettings.nSizeK;

    // The first apply after start or a configuration load keeps the applied kinds as they stand;
    // later ones take the dialog's texts. That is why the flag is set only at the end, after this
    // test.
    if (g_bBufferConfirmedSinceLoad != 0)
        g_AppliedTriggerKinds = g_TriggerDialogKinds;
    // The kinds are tried in the order frame, time-out, event, and the first text equal to "1"
    // decides which flag is set.
    if (g_bBufferTriggered == 1) {
        if (g_AppliedTriggerKinds.strFrameTrigger == one)
            g_bFrameTriggerOn = 1;
        else if (g_AppliedTriggerKinds.strTimeoutTrigger == one)
            g_bTimeoutTriggerOn = 1;
        else if (g_AppliedTriggerKinds.strEventTrigger == one)
            g_bEventTriggerOn = 1;
    } else {
        g_bFrameTriggerOn = 0;
        g_bTimeoutTriggerOn = 0;
        g_bEventTriggerOn = 0;
    }
    g_bBufferConfirmedSinceLoad = 1;
    return true;
}

} // namespace buffer_config

#pragma once
// The buffer configuration without its window: the check of the size text, the size lists of Clear and Append
// mode, and the apply function that writes the confirmed settings into the data store, the storage-mode flags
// and the application (shared by the dialog's OK and by applying a loaded configuration).
#include <QString>
#include <QStringList>

#include <cstdint>

// The four "1"/"0" texts and the size of the buffer settings, as the configuration file keeps them.
struct BufferSettingsImage {
    QString strFiltered = QStringLiteral("0");
    QString strFillOnce;
    QString strContinuous = QStringLiteral("1");
    QString strTriggered;
    uint32_t nSizeK = 65;
};

// The trigger-kind texts ("1"/"0") of the trigger configuration: as the dialog holds them, and as the last
// buffer OK applied them.
struct TriggerKindTexts {
    QString strFrameTrigger = QStringLiteral("0");
    QString strTimeoutTrigger = QStringLiteral("0");
    QString strEventTrigger = QStringLiteral("0");
};

// The words of the older trigger configuration dialog that a binary configuration carries; their meaning is the
// dialog's, so they are kept as stored. Its three texts are the trigger-kind texts above.
struct TriggerDialogWords {
    int32_t anWords[32] = {};
    int32_t anSettings[8] = {};
};

// The trigger configuration dialog's state as a binary configuration restores it: the copy as last confirmed
// (with g_AppliedTriggerKinds), the dialog's working copy (with g_TriggerDialogKinds and two further texts), the
// dialog's two texts of its own, its confirmed and triggered-storage flags, its four command codes and its word
// (which the main frame keeps a copy of).
struct TriggerDialogState {
    TriggerDialogWords saved;
    TriggerDialogWords work;
    QString astrWorkTexts[2];
    QString astrTexts[2];
    uint32_t bConfirmed = 0;
    uint32_t bTriggeredStorageActive = 0;
    int32_t anCommandCodes[4] = {};
    uint32_t nDialogWord = 0;
    uint32_t nMainFrameDialogWord = 0;
};

extern BufferSettingsImage g_BufferSettings;   // the application's copy (written by OK)
extern TriggerKindTexts g_TriggerDialogKinds;  // the trigger configuration dialog's current texts
extern TriggerKindTexts g_AppliedTriggerKinds; // the copy the buffer OK took
extern TriggerDialogState g_TriggerDialogState;
extern uint32_t g_bBufferConfigured; // an OK has been confirmed (the dialog then shows the copy)
extern uint32_t g_bRestoreTriggerSettings;
extern uint32_t g_bBufferConfirmedSinceLoad; // 0 at start and after a configuration load
extern uint32_t g_nTriggerTimeoutMs;         // the trigger configuration's time-out (55 to 15000 ms)
extern uint32_t g_nTriggerDialogTimeoutMs;

namespace buffer_config {

constexpr uint32_t kMaxSizeK = 10000;
constexpr uint32_t kMaxAppendSizeK = 65;

enum class SizeCheck { Ok, Empty, AboveMax, AboveAppendMax, Zero, NotDigits };

// The checks of OK in their order; value receives the number read (saturated, 0 when the text holds none).
SizeCheck CheckSizeText(const QString &text, bool append, uint32_t *value = nullptr);
// The message of a failed check (empty for Ok).
QString SizeCheckMessage(SizeCheck check);

// The size list: "1" to "1200" and "10000" in Clear mode, "1" to "65" in Append mode.
QStringList SizeList(bool append);
// The entry that switching to Clear (or Append) selects for the text in the size box; -1 for none.
int ClearModeSelection(const QString &text);
int AppendModeSelection(const QString &text);
// Append is refused for a full Fill Once buffer.
bool AppendRefused(bool fillOnceSelected);
QString AppendRefusedMessage();

// The size a configuration file brings (thousands of frames), checked as OK checks a typed size: 0 (no size)
// gives the default 65 without a word; a size beyond the limit of its fill mode shows OK's message and gives the
// default size, so a file never sets a capacity the dialog would refuse.
uint32_t LoadedSizeK(uint64_t sizeK, bool append);
constexpr uint32_t kDefaultSizeK = 65;

// What the dialog's controls hold at OK.
struct Choice {
    QString strSize;
    bool bClear = true;
    bool bPrompt = false;
    bool bFillOnce = false;
    bool bContinuous = true;
    bool bTriggered = false;
    bool bFiltered = false;
};

// OK after the size check (steps from the clear decision on): false when the user cancelled the save prompt
// (or the save) and nothing was stored.
bool ApplyBufferConfiguration(const Choice &choice);

} // namespace buffer_config

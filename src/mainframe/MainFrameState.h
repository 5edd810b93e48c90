#pragma once
// The state that the main frame, its child frames and the Global Options share with the rest of the program:
// change marks of the working configuration, the feature file switches the saves test, the kept placements of
// the child frames, the hot-key delay slots, the playback counters, the view walk of a configuration save and
// the options that the Global Options dialog shows. Plain words of 0 or 1 unless said otherwise; everything runs
// on the user-interface thread.
#include "platform/WindowPlacement.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <optional>

class TftFrameNode;
class QWidget;

// One kept placement of a child frame: set when its frame goes, applied when the view opens again in the run.
struct KeptPlacement {
    uint32_t bKept = 0;
    platform::WindowPlacement wp;
    uint32_t bMinimized = 0;
    uint32_t bMaximized = 0;
};

// The members of the application object that the main frame's saves, close sequence and options work on.
struct CTavorlinAppFrame {
    // ---- Change marks and feature files (the close sequence's two tests read them)
    uint32_t m_bSerialConfigChanged = 0;
    uint32_t m_bStatisticsChanged = 0;
    uint32_t m_bInPlaceRowsChanged = 0;
    uint32_t m_bFilterTableInUse = 0;
    uint32_t m_bViewSettingsChanged = 0;

    // ---- The view walk of a configuration save
    uint32_t m_nMinimizedViews = 0;
    uint32_t m_nRecordedViews = 0;
    uint32_t m_bViewRecorded = 0;
    QString m_strFocusedViewName;
    platform::WindowPlacement m_wpFocusedView;
    uint32_t m_nColumnCount = 0;
    uint32_t m_anColumnWidths[15] = {};
    QStringList m_astrSignalRows;
    QStringList m_astrViewPlacements; // the view rectangle snapshot: "," + "%04d %04d %04d %04d" per view

    // ---- Kept placements of the nine frames with an application record, by focus kind 0..7 and 8 = LIN
    KeptPlacement m_KeptPlacements[9];
    KeptPlacement m_SignalGraphKept[4];
    KeptPlacement m_LaunchFrameKept;
    uint32_t m_bLaunchFrameOpen = 0;

    // ---- Data store words used by the buffer, hot-key and options code
    uint32_t m_bKeepBuffer = 0;
    uint32_t m_bBufferDialogOpen = 0;
    int32_t m_nRunningHotKeySchedulers = 0;
    uint32_t m_bPlaybackContinuous = 0;
    uint32_t m_nStatisticsInterval = 1;
    uint32_t m_bAutoJumpHighSpeed = 0;
    uint32_t m_bJ1850HighSpeed4X = 0;

    // The diagnostic options that Global Options shows live in CDiagGlobalsMgr; the transmit options are also
    // read through here (the reading is defined beside them, in diagnostics/DiagTransmitOptions.cpp: only the
    // floors from the diagnostics up can read it).
    struct DiagTransmitOptions {
        operator uint8_t() const;
    } m_nTransmitOptions;
};

CTavorlinAppFrame &TheAppFrame();
// The kept placement of a view kind (the child frame's kind), null for a kind without one.
KeptPlacement *KeptPlacementOfKind(uint32_t viewKind);

// ---- Hot-key delay slots: slot i uses timer 6600 + i and remembers the row it sends when its timer fires.
constexpr int kHotKeySlots = 400;
constexpr unsigned TIMER_HOTKEY_FIRST = 6600;
constexpr unsigned TIMER_CLOSE_FRAME = 7070;
extern uint32_t g_nHotKeySlot;
extern uint32_t g_anHotKeyTimerId[kHotKeySlots];
extern uint32_t g_anHotKeySlotRow[kHotKeySlots]; // serial number of the row (0 none): rows can be freed
extern uint32_t g_bMonitoringStarted;
// Puts the slots back to their state at Monitoring Start.
void ResetHotKeySlots();

// ---- Buffer state
extern uint32_t g_bBufferEmpty;
extern uint32_t g_bClearBufferAsking;
extern uint32_t g_bStopWhenBufferFull;

// ---- Playback
extern uint32_t g_bPlaybackRestart;
extern uint32_t g_nPlaybackReadIndex;
extern uint32_t g_bPlaybackMorePending;
extern uint32_t g_nPlaybackStep;
extern uint32_t g_nPlaybackFramesSent;
extern uint32_t g_bPlaybackStopRequested;

// The playback view as the main frame drives it.
class IPlaybackView {
public:
    virtual ~IPlaybackView() = default;
    virtual void SetStartStopText(const QString &text) = 0;
    virtual void EnableStartStop(bool on) = 0;
    virtual void SetFramesSent(const QString &text) = 0;
    // The view's Stop Playback (its button 2002).
    virtual void StopPlayback() = 0;
    // The start / stop button's text when the view is the playback form itself; none for any other view.
    virtual std::optional<QString> FormStartStopText() const { return std::nullopt; }
};
extern IPlaybackView *g_pPlaybackView;

// ---- Views of a configuration save, placement of a reopened view, language
extern uint32_t g_bSavingViews;
extern QString g_strPendingPlacement;
extern uint32_t g_bPendingMinimized;
extern uint32_t g_bPendingMaximized;
extern uint32_t g_bViewLayoutChanged;
extern uint32_t g_nViewLayoutCount;
extern uint32_t g_bNonEnglishUi;
extern std::atomic<uint32_t> g_bMergeRunning; // the merge worker runs (written by it, read by the user interface)

// Appends a line to the application's list of Information lines only (the view is not written; InfoLine in
// framework/OzmSFPMgr.h writes both).
void AppendMessageListLine(const QString &text);

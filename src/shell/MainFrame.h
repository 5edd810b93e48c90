#pragma once
// The main window: an MDI area for the views' child frames, the menus, the toolbar and the eight-pane status bar,
// the program's timers and the messages of the device link, hot-key transmission, buffer clear and save,
// playback, configuration save, the close sequence and the language switch. Each command is a QAction with its
// id; its enabled and checked states follow the command's update handler whenever the menus are refreshed.
#include "device/sinks/MainFrameDeviceEvents.h"
#include "framework/ui/MainWindowCommands.h"
#include "mainframe/MainFrameServices.h"
#include "mainframe/MainFrameSink.h"
#include "shell/DocTemplate.h"
#include "shell/PersistentFrame.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <QTranslator>

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QProgressBar;
class QTimer;
class QToolBar;
class CXMLSaveLoad;
struct CCmdUI;

class CMainFrame : public QMainWindow,
                   public IMdiHost,
                   public IMainFrameSink,
                   public IMainFrameDeviceEvents,
                   public IMainFrameServices,
                   public IMainWindowCommands {
    Q_OBJECT
public:
    using Handler = std::function<void()>;
    using UpdateHandler = std::function<void(CCmdUI *)>;

    explicit CMainFrame(QWidget *parent = nullptr);
    ~CMainFrame() override;

    // IMdiHost
    QWidget *OpenChildFrame(CDocTemplate &tmpl, CTavorlinDoc *doc, QWidget *view) override;
    void ActivateChildFrame(QWidget *frame) override;

    QMdiArea *MdiArea() const { return m_pMdi; }
    QMenu *TransmitMenu() const { return m_pTransmitMenu; }
    QMenu *SignalMenu() const { return m_pSignalMenu; }
    QObject *FrameObject() override { return this; }
    uint32_t &BufferSaveCancelled() override { return m_bBufferSaveCancelled; }
    uint32_t &PlaybackWrapSeen() override { return m_bPlaybackWrapSeen; }
    uint32_t PlaybackLastScheduler() const override { return m_nPlaybackLastScheduler; }
    QToolBar *ToolBar() const { return m_pToolBar; }
    // The action of a command id (null when the main window has none).
    QAction *Action(uint32_t id) const override { return m_actions.value(id); }
    // Runs every update handler and applies the states it set.
    void UpdateCommandStates() override;
    void SetCopyEnabled(bool enabled) override { m_bCopyEnabled = enabled ? 1 : 0; }
    // Runs the command's handler as a menu choice does.
    void Trigger(uint32_t id);

    // Clears the five state words and the two texts of the fifty in-place monitor rows.
    void ResetInPlaceRowState();
    // Brings the window to the front, restored when it was minimised (a second start asks for it).
    void BringToFront();

    // ---- Status bar: pane 0 message, 1 monitoring state, 5 tester present, 6 fill level, 7 progress bar.
    // Panes 2 to 4 (keyboard lock states) are kept as empty indexes: the desktop shows those itself.
    void SetPaneText(int pane, const QString &text) override;
    QString PaneText(int pane) const;
    bool HasProgressBar() const override { return m_pProgress != nullptr; }
    void CreateProgressBar(uint32_t capacity) override;
    void SetProgressPos(int percent) override;
    int ProgressPos() const;
    QProgressBar *ProgressBar() const { return m_pProgress; }

    // ---- Timers and messages of the device link
    void OnTimer(unsigned id);
    int OnSchedulerSequenceStep(uint32_t, uint32_t);
    int OnMainFramePing(uint32_t, uint32_t) { return 1; }
    int OnProgramBlockTrigger(uint32_t, uint32_t);
    int OnSerialRxChar(uint32_t byte, uint32_t port);
    int OnBufferProgress(uint32_t value, uint32_t total);
    int OnBufferProgressReset(uint32_t = 0, uint32_t = 0) override;
    int OnSetOffline(uint32_t = 0, uint32_t = 0) override;
    void OnSerialPortConfiguration();

    // IMainFrameDeviceEvents
    void OnProgramBlockTrigger() override { OnProgramBlockTrigger(0, 0); }
    void OnSchedulerSequenceStep() override { OnSchedulerSequenceStep(0, 0); }
    // Copies the bytes into the serial port's queue before it returns (the sender's buffer may go at once).
    void OnSerialTxData(const uint8_t *bytes, uint32_t length) override;
    void SendHotKeyFrames(TftFrameNode *row) override;
    // IMainFrameSink
    void SetTriggerRecordIndex(uint32_t index) override { m_nTriggerRecordIndex = index; }
    void ClearPlaybackWrapMark() override { m_bPlaybackWrapSeen = 0; }
    void SetTesterPresentPane(bool popOut, const QString &text) override;

    // ---- Hot-key transmission of transmit table rows
    void SendOneShotHotKeyFrames(TftFrameNode *row) override;
    // The row of serial number serial after its associated frame's delay, when it is still in the list.
    void SendDelayedHotKeyRow(uint32_t serial);
    void SendPeriodicHotKeyFrames(TftFrameNode *row) override;
    // The row's data bytes in a new 100-byte buffer (at most 72 data bytes; byte 99 is 0x20 for no data).
    static uint8_t *BuildHotKeyFrameData(const TftFrameNode *row);
    static uint8_t *BuildHotKeyFrameData(const QString &dataText);
    bool CanAssignHotKey(const QString &key) const override;
    void RebuildTransmitRowList();
    // Hexadecimal identifier text (blanks trimmed, any case); false for a text with other characters.
    static bool ParseIdentifierText(const QString &text, uint32_t *value);

    // ---- Buffer
    void OnClearBuffer() override;
    void ClearBuffer() override;
    void OnUpdateClearBuffer(CCmdUI *cmd) const;
    void SaveBuffer() override;

    // ---- Playback
    void StartPlayback() override;
    // The device ended a playback scheduler: the next one begins, or the load has run.
    int OnPlaybackStep();
    // Every scheduler of a load has run: the next load, the next turn of Play Continuous, or the end.
    void EndPlaybackLoad();
    // The end of a Play Once pass (or of a start that found nothing to play): the view stops the playback.
    void FinishPlaybackPass();
    // The playback's counters and read position as a next start needs them.
    void ResetPlayback() override;

    // ---- Configuration save, view layout and close
    void OnSaveConfiguration();
    // False (after a message) when the file could not be written.
    bool SaveConfigurationOnExit(const QString &path);
    void SaveViewPlacements();
    void CheckViewLayoutChanged();
    void OnUpdateSaveConfiguration(CCmdUI *cmd) const;
    // The close request: true when the frame closes (the close timer was started).
    bool OnCloseRequest();
    // The two tests of the close sequence: the unsaved marks and the changed marks.
    static bool HasUnsavedMarks();
    static bool IsConfigurationChanged();
    // The unsaved test of the load's save question: the unsaved marks or a confirmed frame trigger image.
    static bool IsConfigurationUnsaved();
    // The child frames in stacking order, the front one first.
    QList<CPersistentFrame *> FramesFrontToBack() const;

    // ---- Languages
    void OnLanguageEnglish();
    void OnLanguageGerman();
    void OnLanguageJapanese();
    // Retranslates the menus, toolbar, panes and title after a language change.
    void RetranslateUi();

    // ---- Context menu, help, copy and paste, window arrangement
    void OnEditCopy();
    void OnEditPaste();
    bool OnWindowArrange(uint32_t id);
    QMenu *BuildContextMenu();
    // Runs operation (an invokable of the dialog) on the active dialog when it is of class className.
    bool ForwardToDialog(const char *className, const char *operation);
    // Edit Frame (33150) by the identifier combo that opened the menu.
    static void OnUpdateDiagMenuEditFrame(CCmdUI *cmd);
    void OnHelpInfo();
    // Alt+R: the Reset of the statistics view while it is the active view.
    void OnStatisticsReset();

    // The most device schedulers periodic hot-key frames may hold, and the settings text it came from.
    uint32_t m_nMaxSchedulers = 32;
    QString m_szMaxSchedulers;

    struct InPlaceRowState {
        uint32_t anState[5] = {};
        char aszText[2][25] = {};
    };
    InPlaceRowState m_aInPlaceRows[50];

    uint32_t m_nPlaybackLastScheduler = 0;
    uint32_t m_nPlaybackBatchCount = 0;
    uint32_t m_bPlaybackWrapSeen = 0;
    uint32_t m_nPlaybackOldest = 0;     // store position a playback of a wrapped store began at
    uint32_t m_nPlaybackLastFrames = 0; // frames in the last scheduler of the current load
    uint32_t m_nPlaybackEnd = 0;        // store position behind the last record a playback plays
    uint32_t m_bBufferSaveCancelled = 0;
    uint32_t m_bProgressCreated = 0;
    uint32_t m_nTriggerRecordIndex = 0;
    uint32_t m_bCopyEnabled = 0;
    uint32_t m_bCopiedLinesHeld = 0;
    QStringList m_astrCopiedLines;
    uint32_t m_bEnglishSelected = 1;
    uint32_t m_bForeignSelected = 0;

protected:
    void closeEvent(QCloseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    QAction *AddCommand(QMenu *menu, uint32_t id, const char *text, Handler handler, UpdateHandler update = nullptr,
                        bool checkable = false);
    void BuildMenus();
    void BuildToolBar();
    void AddForwardedCommands();
    void AddAccelerators();
    // The handlers and enable rules of Create New Database, Convert, Merge and Virtual Device(s).
    void ConnectDatabaseCommands();
    void BuildStatusBar();
    void SetLanguage(uint32_t language);
    // Makes inner (null for English) the running translation, behind the recorder of the texts shown.
    void InstallRecordingTranslator(std::unique_ptr<QTranslator> inner);
    bool SaveCore(CXMLSaveLoad &xml);
    // Sends the data bytes of one prepared row (one-shot rule).
    void TransmitOneShot(TftFrameNode *row);

    QMdiArea *m_pMdi = nullptr;
    QToolBar *m_pToolBar = nullptr;
    QList<QLabel *> m_panes;
    QProgressBar *m_pProgress = nullptr;
    QTimer *m_pUpdateTimer = nullptr;
    QHash<uint32_t, QAction *> m_actions;
    QHash<uint32_t, QByteArray> m_texts; // untranslated text of each command
    QHash<uint32_t, Handler> m_handlers;
    QHash<uint32_t, UpdateHandler> m_updates;
    QList<QPair<QMenu *, QByteArray>> m_menus;
    QMenu *m_pTransmitMenu = nullptr; // the active transmit frame table view's commands
    QMenu *m_pSignalMenu = nullptr;   // the active signal monitor view's commands
    std::unique_ptr<QTranslator> m_pTranslator;
    bool m_bClosing = false;
};

// The program's main window while it exists, else null.
CMainFrame *GetMainFrame();

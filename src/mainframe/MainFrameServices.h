#pragma once
// What monitoring control, the hot keys and the buffer configuration ask of the main window: its status bar
// panes and fill-level bar, its buffer commands, its hot-key transmissions and its offline step. The main frame
// implements it and installs itself while it exists; without a main frame there is none.
#include <QString>

#include <cstdint>

class QObject;
class TftFrameNode;

class IMainFrameServices {
public:
    virtual ~IMainFrameServices() = default;
    // The main window as the receiver of queued calls (they are dropped when it goes first).
    virtual QObject *FrameObject() = 0;
    virtual void SetPaneText(int pane, const QString &text) = 0;
    virtual bool HasProgressBar() const = 0;
    virtual void CreateProgressBar(uint32_t capacity) = 0;
    virtual void SetProgressPos(int percent) = 0;
    virtual int OnBufferProgressReset(uint32_t = 0, uint32_t = 0) = 0;
    virtual int OnSetOffline(uint32_t = 0, uint32_t = 0) = 0;
    virtual void SendHotKeyFrames(TftFrameNode *row) = 0;
    virtual void SendOneShotHotKeyFrames(TftFrameNode *row) = 0;
    virtual void SendPeriodicHotKeyFrames(TftFrameNode *row) = 0;
    virtual bool CanAssignHotKey(const QString &key) const = 0;
    virtual void OnClearBuffer() = 0;
    virtual void ClearBuffer() = 0;
    virtual void SaveBuffer() = 0;
    // The main frame's words of the buffer save and of the playback engine.
    virtual uint32_t &BufferSaveCancelled() = 0;
    virtual uint32_t &PlaybackWrapSeen() = 0;
    virtual uint32_t PlaybackLastScheduler() const = 0;
    // The playback view's Start and Stop: a playback of the store begins; the playback's counters and read
    // position are set as a next start needs them.
    virtual void StartPlayback() = 0;
    virtual void ResetPlayback() = 0;
};

void SetMainFrameServices(IMainFrameServices *services);
IMainFrameServices *GetMainFrameServices();

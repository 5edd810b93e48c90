#pragma once
// What code without windows writes into the main window: the trigger record index and the playback wrap mark
// (members of the main frame) and the tester-present pane of the status bar. The main frame implements it and
// installs itself; without a main frame the calls go nowhere.
#include <QString>

#include <cstdint>

class IMainFrameSink {
public:
    virtual ~IMainFrameSink() = default;
    // The frame store slot of the last stored frame that carries the trigger mark.
    virtual void SetTriggerRecordIndex(uint32_t index) = 0;
    // Clears the playback's wrap mark.
    virtual void ClearPlaybackWrapMark() = 0;
    // Pane 5 of the status bar: popOut selects the pop-out style, else the normal one.
    virtual void SetTesterPresentPane(bool popOut, const QString &text) = 0;
};

void SetMainFrameSink(IMainFrameSink *sink);
IMainFrameSink *GetMainFrameSink();

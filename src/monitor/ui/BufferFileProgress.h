#pragma once
// The progress of a long buffer file save or load: the wait dialog ("Please Wait...") with its bar, shown once an
// operation reports a step short of its end, and the windows kept painting between the steps. The operation runs
// on the user-interface thread; while it runs the event pump's rules hold (no user input, no deferred deletes),
// so nothing the user does reaches the store being written or read.
#include "monitor/bufferfiles/TavorlinViewCore.h"

#include <cstdint>

class CBufferFileProgress {
public:
    // The bar's steps: the operation's own count is scaled to this many.
    static constexpr int kBarSteps = 1000;

    CBufferFileProgress() = default;
    ~CBufferFileProgress() { End(); }
    CBufferFileProgress(const CBufferFileProgress &) = delete;
    CBufferFileProgress &operator=(const CBufferFileProgress &) = delete;

    // step done of steps. The first report short of the end shows the dialog; every change of the bar lets the
    // windows paint.
    void Report(uint64_t step, uint64_t steps);
    // Hides the dialog (when this object showed it).
    void End();

    bool Shown() const { return m_bShown; }

private:
    bool m_bShown = false;
    int m_nBar = -1;
};

// A writer on its own (the main frame's buffer export, the scrolling monitor's Save) that shows its progress.
class CBufferFileWriter : public CTavorlinViewCore {
public:
    const CBufferFileProgress &Progress() const { return m_progress; }

protected:
    void ReportProgress(uint64_t step, uint64_t steps) override { m_progress.Report(step, steps); }

private:
    CBufferFileProgress m_progress;
};

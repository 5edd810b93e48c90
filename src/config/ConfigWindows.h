#pragma once
// What loading and creating a configuration asks of the windows: the views it closes, opens, minimizes and
// stacks, the main window's language, title, buffer and saved placements, and the question whether the present
// configuration has unsaved changes. The user interface installs it at start-up; each step does nothing without a
// main window (or without the view it names).
#include "platform/WindowPlacement.h"

#include <QString>

class IConfigWindows {
public:
    virtual ~IConfigWindows() = default;
    virtual void CloseAllViews() = 0;
    // 1 German, 2 Japanese, anything else English.
    virtual void ApplyLanguage(int language) = 0;
    virtual void CheckViewLayoutChanged() = 0;
    // The main frame's "unsaved" and then its "changed" question (the second only when the first holds).
    virtual bool ConfigurationUnsavedAndChanged() = 0;
    // A minimized main window shown normally again.
    virtual void RestoreMinimizedMainWindow() = 0;
    virtual void SaveConfiguration() = 0;
    virtual void ClearBuffer() = 0;
    virtual void SaveViewPlacements() = 0;
    // The view of the document name; false (and the active kind's view marked closed) when there is none.
    virtual bool OpenMonitorView(const QString &docName) = 0;
    // The frame of the view kind (0 scrolling ... 7 playback) minimized when it exists.
    virtual void MinimizeFrameOfKind(int kind) = 0;
    // A graph view, only when this program has a view for the document name.
    virtual void OpenGraphView(const QString &docName) = 0;
    // The document's view, when its template exists.
    virtual void OpenDocumentView(const QString &docName) = 0;
    // Whether a document template of that name exists (a view the load can reopen).
    virtual bool HasViewTemplate(const QString &docName) = 0;
    virtual void SetConfigurationFileName() = 0;
    // False when no stacking place was kept for any view.
    virtual bool RestoreViewZOrder() = 0;
    virtual void SetMainWindowTitle(const QString &title) = 0;

    // The frames whose placement the configuration carries in their own elements.
    enum class PlacedFrame { SignalGraph, StatisticsGraph, DiagnosticResponse, LinInformation };
    // The current placement of that frame (graph: 0..3) while it is open; false when it is not.
    virtual bool OpenFramePlacement(PlacedFrame frame, int graph, platform::WindowPlacement *wp)
    {
        (void)frame;
        (void)graph;
        (void)wp;
        return false;
    }
    // That frame (graph: 0..3) minimized when it is open.
    virtual void MinimizeFrame(PlacedFrame frame, int graph)
    {
        (void)frame;
        (void)graph;
    }
    // Display > Diagnostic View: opens the diagnostic response view, which takes the placement stored for it.
    virtual void OpenDiagnosticView() {}
    // The entry boxes of the dialogs take hexadecimal digits from now on (after the frame trigger was set).
    virtual void UseHexadecimalEntry() {}
};

void SetConfigWindows(IConfigWindows *windows);
IConfigWindows *GetConfigWindows();

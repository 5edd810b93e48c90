/*
 * Carries out on the live windows what the configuration code asks for through IConfigWindows.
 * InstallConfigWindows hands over one shared object, whose calls go to the main frame, the
 * application object, the document templates or the global frame pointers. Most calls do nothing
 * when the window they need does not exist, so a caller need not check first. Frames are addressed
 * in two ways: by a kind number for the plain views, and by PlacedFrame with a graph index for the
 * others.
 */
#include "shell/ConfigWindowsUi.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "config/ConfigPlacements.h"
#include "config/ConfigWindows.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "shell/DocTemplate.h"
#include "shell/MainFrame.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

QWidget *FrameOfKind(int kind)
{
    // The table is filled anew on each call, so it holds the frame pointers of this moment; a
    // static table would keep pointers to frames closed since. Kind 4 gives the status frame,
    // while -1 and 8 give null, as does a kind whose frame is not open.
    QWidget *const frames[8] = {g_pScrollingFrame, g_pInPlaceFrame,    g_pSignalFrame,   g_pOfflineFrame,
                                g_pStatusFrame,    g_pStatisticsFrame, g_pTransmitFrame, g_pPlaybackFrame};
    return kind >= 0 && kind < 8 ? frames[kind] : nullptr;
}

class CConfigWindows : public IConfigWindows {
public:
    void CloseAllViews() override
    {
        CMainFrame *main = GetMainFrame();
        if (main == nullptr)
            return;
        // Each frame goes at once, not at the next turn of the event loop: a frame going later would clear the
        // open flags and placements that the configuration's readers set meanwhile.
        // (A frame's close takes its delete-on-close mark and posts the deletion: the mark is read before.)
        for (QMdiSubWindow *w : main->MdiArea()->subWindowList()) {
            // close() may already destroy the frame, so the guard is asked before the delete;
            // without it the frame could be deleted twice.
            QPointer<QMdiSubWindow> frame(w);
            const bool deleteOnClose = w->testAttribute(Qt::WA_DeleteOnClose);
            // A frame that refuses to close stays open, and one without the delete-on-close mark
            // is closed but not deleted.
            if (w->close() && deleteOnClose && !frame.isNull())
                delete frame.data();
        }
    }
    void ApplyLanguage(int language) override
    {
        CMainFrame *main = GetMainFrame();
        if (main == nullptr)
            return;
        // Only 1 and 2 have a case of their own; 0 or an unknown number such as 7 selects English.
        switch (language) {
        case 1: main->OnLanguageGerman(); break;
        case 2: main->OnLanguageJapanese(); break;
        default: main->OnLanguageEnglish(); break;
        }
    }
    void CheckViewLayoutChanged() override
    {
        if (CMainFrame *main = GetMainFrame())
            main->CheckViewLayoutChanged();
    }
    bool ConfigurationUnsavedAndChanged() override
    {
        return CMainFrame::IsConfigurationUnsaved() && CMainFrame::IsConfigurationChanged();
    }
    void RestoreMinimizedMainWindow() override
    {
        CMainFrame *main = GetMainFrame();
        // The test keeps a maximised main window as it is: showNormal() would take that state from
        // it.
        if (main != nullptr && main->isMinimized())
            main->showNormal();
    }
    void SaveConfiguration() override
    {
        if (CMainFrame *main = GetMainFrame())
            main->OnSaveConfiguration();
    }
    void ClearBuffer() override
    {
        if (CMainFrame *main = GetMainFrame())
            main->ClearBuffer();
    }
    void SaveViewPlacements() override
    {
        if (CMainFrame *main = GetMainFrame())
            main->SaveViewPlacements();
    }
    bool OpenMonitorView(const QString &docName) override { return TheApp().OpenMonitorView(docName); }
    void MinimizeFrameOfKind(int kind) override
    {
        if (QWidget *f = FrameOfKind(kind))
            f->showMinimized();
    }
    void OpenGraphView(const QString &docName) override
    {
        // Without a registered factory the template would still open a frame, with an empty
        // placeholder widget in it. This check opens nothing instead; OpenDocumentView makes no
        // such check.
        if (HasViewFactory(docName))
            OpenDocumentView(docName);
    }
    void OpenDocumentView(const QString &docName) override
    {
        // An empty or unknown name finds no template, and then nothing opens.
        if (CDocTemplate *t = FindDocTemplate(docName))
            t->OpenDocumentFile();
    }
    bool HasViewTemplate(const QString &docName) override
    {
        // Looks in the application's own list, not through FindDocTemplate, so the answer is about
        // the templates held there.
        const auto &templates = TheApp().m_DocTemplates;
        return std::any_of(templates.begin(), templates.end(),
                           [&](CDocTemplate *t) { return t->GetDocName() == docName; });
    }
    void SetConfigurationFileName() override { TheApp().SetConfigurationFileName(); }
    bool RestoreViewZOrder() override { return TheApp().RestoreViewZOrder(); }
    void SetMainWindowTitle(const QString &title) override
    {
        if (QWidget *main = TheApp().m_pMainWnd)
            main->setWindowTitle(title);
    }
    // The graph index counts only for SignalGraph, where 0 to 3 are valid and 4 gives null; the
    // other frames ignore it.
    static QWidget *FrameOf(PlacedFrame frame, int graph)
    {
        switch (frame) {
        case PlacedFrame::SignalGraph:
            return graph >= 0 && graph < 4 ? CViewMgr::GetInstance()->m_apSignalGraphFrames[graph] : nullptr;
        case PlacedFrame::StatisticsGraph: return g_pStatGraphFrame;
        case PlacedFrame::DiagnosticResponse: return g_pDiagRespFrame;
        case PlacedFrame::LinInformation: return g_pLinInfoFrame;
        }
        return nullptr;
    }
    bool OpenFramePlacement(PlacedFrame frame, int graph, platform::WindowPlacement *wp) override
    {
        // The cast gives null both for a frame that is not open and for one that is no
        // CPersistentFrame. In either case the answer is false and *wp is left as the caller had
        // it.
        auto *f = qobject_cast<CPersistentFrame *>(FrameOf(frame, graph));
        if (f == nullptr)
            return false;
        *wp = f->Placement();
        return true;
    }
    void UseHexadecimalEntry() override { g_bHexEntryMode = 1; }
    void MinimizeFrame(PlacedFrame frame, int graph) override
    {
        if (QWidget *w = FrameOf(frame, graph))
            w->showMinimized();
    }
    void OpenDiagnosticView() override
    {
        // Has to run before g_pDiagRespFrame is read, so that a frame opened by this call is the
        // one that gets the placement.
        TheApp().OnDiagnosticView();
        auto *f = qobject_cast<CPersistentFrame *>(g_pDiagRespFrame);
        CMainFrame *main = GetMainFrame();
        if (f == nullptr || main == nullptr)
            return;
        // The stored placement, unless another child window is maximised.
        QMdiSubWindow *active = main->MdiArea()->activeSubWindow();
        // The diagnostic frame itself does not count here: if it is the active one and maximised,
        // it still gets its stored placement.
        if (active != nullptr && active != f && active->isMaximized())
            return;
        f->SetPlacement(FramePlacementOf(COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.wpDiagnosticView));
    }
};

} // namespace

void InstallConfigWindows()
{
    // Static, so the pointer handed over stays valid after this function returns; a second call
    // installs the same object again.
    static CConfigWindows s_windows;
    SetConfigWindows(&s_windows);
}

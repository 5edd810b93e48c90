#include "config/ui/ConfigWindowsUi.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "app/ui/DocTemplate.h"
#include "config/ConfigWindows.h"
#include "mainframe/ui/MainFrame.h"

#include <QMdiArea>
#include <QWidget>

#include <algorithm>

namespace {

QWidget *FrameOfKind(int kind)
{
    QWidget *const frames[8] = {g_pScrollingFrame, g_pInPlaceFrame,    g_pSignalFrame,   g_pOfflineFrame,
                                g_pStatusFrame,    g_pStatisticsFrame, g_pTransmitFrame, g_pPlaybackFrame};
    return kind >= 0 && kind < 8 ? frames[kind] : nullptr;
}

class CConfigWindows : public IConfigWindows {
public:
    void CloseAllViews() override
    {
        if (CMainFrame *main = GetMainFrame())
            main->MdiArea()->closeAllSubWindows();
    }
    void ApplyLanguage(int language) override
    {
        CMainFrame *main = GetMainFrame();
        if (main == nullptr)
            return;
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
        if (HasViewFactory(docName))
            OpenDocumentView(docName);
    }
    void OpenDocumentView(const QString &docName) override
    {
        if (CDocTemplate *t = FindDocTemplate(docName))
            t->OpenDocumentFile();
    }
    bool HasViewTemplate(const QString &docName) override
    {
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
};

} // namespace

void InstallConfigWindows()
{
    static CConfigWindows s_windows;
    SetConfigWindows(&s_windows);
}

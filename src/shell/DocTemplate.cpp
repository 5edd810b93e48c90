/*
 * Keeps the table of document templates and opens a view from one of them. A template makes the
 * document, then the view registered under its document name, and gives both to the MDI host,
 * which puts them in a child frame. SetMdiHost has to come before the first opening, since without
 * a host nothing opens. InstallDocTemplateOpener lets other code open views by name and activate
 * frames without knowing the templates or the host.
 */
#include "shell/DocTemplate.h"

#include "app/AppCoreGlobals.h"
#include "mainframe/TavorlinDoc.h"
#include "platform/ProgramGlobals.h"

#include <QWidget>

namespace {
// Not owned here: replacing or resetting the host only changes the pointer.
IMdiHost *s_host = nullptr;

void ResetRegistryHost()
{
    s_host = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetRegistryHost);
} // namespace

void SetMdiHost(IMdiHost *host)
{
    s_host = host;
}

IMdiHost *GetMdiHost()
{
    return s_host;
}

CDocTemplate::CDocTemplate(uint32_t resourceId, const QString &frameClass, const QString &viewClass,
                           const QString &docName, uint32_t viewKind)
    : m_nResourceId(resourceId), m_strFrameClass(frameClass), m_strViewClass(viewClass), m_strDocName(docName),
      m_nViewKind(viewKind)
{
}

QWidget *CDocTemplate::OpenDocumentFile()
{
    // Tested before anything is allocated, so there is nothing to release on this path.
    if (s_host == nullptr)
        return nullptr;
    auto *doc = new CTavorlinDoc;
    doc->OnNewDocument();
    QWidget *view = MakeRegisteredView(m_strDocName, doc);
    // No view is registered under this name: an empty widget carrying the view class as its object
    // name takes its place, so the frame still opens.
    if (view == nullptr) {
        view = new QWidget;
        view->setObjectName(m_strViewClass);
    }
    QWidget *frame = s_host->OpenChildFrame(*this, doc, view);
    // The host made no frame, so view and document are still ours to delete, the view first
    // because it was made with the document.
    if (frame == nullptr) {
        delete view;
        delete doc;
    }
    return frame;
}

std::vector<std::unique_ptr<CDocTemplate>> &AllDocTemplates()
{
    static std::vector<std::unique_ptr<CDocTemplate>> all;
    return all;
}

std::vector<CDocTemplate *> CreateDocTemplates()
{
    auto &all = AllDocTemplates();
    // The templates are made on the first call only. Later calls return a new vector with the same
    // pointers, which the list in AllDocTemplates owns.
    if (all.empty()) {
        struct Row {
            uint32_t res;
            const char *frame, *view, *doc;
            uint32_t kind;
        };
        // Creation order.
        static const Row kRows[] = {
            {131, "CChildFrm1", "CInPlaceView", "InPlaceView", 2},
            {132, "CChildFrm2", "CSignalView", "SignalView", 4},
            {148, "CChildFrm3", "CTavorlinView", "OfflineBufferView", 3},
            {154, "CChildFrm4", "CStatusView", "StatusView", 5},
            {155, "CChildFrm5", "CStatisticsView", "StatisticsView", 6},
            {163, "CChildFrm6", "CTransmitView", "TransmitView", 7},
            {185, "CChildFrame7", "CPlayback", "Playback", 9},
            {130, "CChildFrame", "CScrollist", "ScrollingView", 1},
            {459, "CChildFrm10", "CSignalGraph", "SignalGraph1", 15},
            {459, "CChildFrm11", "CSignalGraph", "SignalGraph2", 16},
            {459, "CChildFrm12", "CSignalGraph", "SignalGraph3", 17},
            {459, "CChildFrm13", "CSignalGraph", "SignalGraph4", 18},
            {459, "CChildFrm14", "CStatistics_Graph", "StatisticsGraph", 13},
            {227, "CChildDiagLaunch", "CLaunchServicesView", "LaunchServicesView", 12},
            {227, "CDiagRespChild", "CRespView", "DiagnosticView", 10},
            {153, "CChildFrameResp", "CSignalDisplayDlg", "SignalDisplay", 14},
            {497, "CChildLinInfoView", "CLinFrmInfoFormView", "LinFrmInfoView", 19},
        };
        for (const Row &r : kRows)
            all.push_back(std::make_unique<CDocTemplate>(
                r.res, QString::fromLatin1(r.frame), QString::fromLatin1(r.view), QString::fromLatin1(r.doc), r.kind));
    }
    // Registration order: launch services, diagnostic response, signal display, LIN frame information, then
    // the in-place monitor through the statistics graph, and the scrolling monitor last.
    static const int kOrder[] = {13, 14, 15, 16, 0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 7};
    std::vector<CDocTemplate *> out;
    for (int i : kOrder)
        out.push_back(all[size_t(i)].get());
    return out;
}

CDocTemplate *FindDocTemplate(const QString &docName)
{
    if (docName.isEmpty())
        return nullptr;
    // The document name is the key, compared exactly and with case. The resource id could not
    // serve, as 459 stands in five rows.
    for (CDocTemplate *t : CreateDocTemplates()) {
        if (t->GetDocName() == docName)
            return t;
    }
    return nullptr;
}

void InstallDocTemplateOpener()
{
    SetNamedViewOpener([](const QString &docName) -> QWidget * {
        CDocTemplate *t = FindDocTemplate(docName);
        return t != nullptr ? t->OpenDocumentFile() : nullptr;
    });
    SetViewFrameActivator([](QWidget *frame) {
        // The host is fetched at each activation, so it may be set or replaced after the
        // installation; with none set the call does nothing.
        if (IMdiHost *host = GetMdiHost())
            host->ActivateChildFrame(frame);
    });
}

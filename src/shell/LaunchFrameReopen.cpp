#include "shell/LaunchFrameReopen.h"

#include "diagnostics/ui/LaunchServicesReopen.h"
#include "shell/DocTemplate.h"
#include "shell/MainFrame.h"
#include "shell/PersistentFrame.h"

namespace {
constexpr uint32_t kLaunchFrameKind = 12;

void CloseAndOpenLaunchFrame()
{
    if (CMainFrame *main = GetMainFrame()) {
        for (CPersistentFrame *f : main->FramesFrontToBack()) {
            if (f->ViewKind() == kLaunchFrameKind)
                delete f;
        }
    }
    if (CDocTemplate *t = FindDocTemplate(QStringLiteral("LaunchServicesView")))
        t->OpenDocumentFile();
}
} // namespace

void InstallLaunchFrameReopen()
{
    SetLaunchServicesReopen(&CloseAndOpenLaunchFrame);
}

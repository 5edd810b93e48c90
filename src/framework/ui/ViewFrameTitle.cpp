#include "framework/ui/ViewFrameTitle.h"

#include "app/AppCoreGlobals.h"
#include "framework/ui/ViewFrame.h"
#include "mainframe/TavorlinDoc.h"

#include <QWidget>

void RetitleViewFrame(QWidget *view, uint32_t viewKind)
{
    QWidget *parent = view != nullptr ? view->parentWidget() : nullptr;
    if (parent == nullptr)
        return;
    auto *frame = dynamic_cast<IViewFrame *>(parent);
    if (frame == nullptr || frame->Document() == nullptr) {
        parent->setWindowTitle(CTavorlinDoc::TitleBase(viewKind));
        return;
    }
    // The document titles the kind being refreshed; the kind of the view being made stays as it was.
    const uint32_t kept = g_nCurrentViewKind;
    g_nCurrentViewKind = viewKind;
    frame->Document()->SetTitle(QString());
    g_nCurrentViewKind = kept;
}

#include "diagnostics/gmlan/ui/GmlanSetupPage.h"

#include <QKeyEvent>

CGmlanSetupPage::CGmlanSetupPage(QWidget *parent) : CDiagSetupPage(parent) {}

void CGmlanSetupPage::OnOK()
{
    if (Host() != nullptr)
        Host()->OnServiceDlgOK();
}

void CGmlanSetupPage::OnCancel()
{
    if (Host() != nullptr)
        Host()->OnServiceDlgClose();
}

void CGmlanSetupPage::WatchHandOverControls()
{
    if (QWidget *first = FirstInputControl())
        first->installEventFilter(this);
    if (QWidget *last = LastInputControl(); last != nullptr && last != FirstInputControl())
        last->installEventFilter(this);
}

bool CGmlanSetupPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && Host() != nullptr) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier) != 0;
        QWidget *target = nullptr;
        if (tab && back && watched == FirstInputControl())
            target = Host()->ServiceListControl();
        else if (tab && !back && watched == LastInputControl())
            target = Host()->OkControl();
        if (target != nullptr) {
            target->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return true;
        }
    }
    return CDiagSetupPage::eventFilter(watched, event);
}

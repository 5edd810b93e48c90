/*
 * Filters the key presses of the controls given to WatchKeys; a true result consumes the key, a
 * false one leaves it to Qt's usual handling. The first and last controls are asked for at each
 * Tab, so the page's edges may move with its state.
 */
#include "diagnostics/obd/ui/ObdSetupPage.h"

#include <QKeyEvent>

void CObdSetupPage::WatchKeys(QWidget *control)
{
    control->installEventFilter(this);
}

bool CObdSetupPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return CDiagSetupPage::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool shift = (key->modifiers() & Qt::ShiftModifier) != 0;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Qt usually reports Shift+Tab as Key_Backtab; Key_Tab with Shift is treated the same.
        const bool back = key->key() == Qt::Key_Backtab || shift;
        QWidget *own = back ? FirstInputControl() : LastInputControl();
        if (watched != own || Host() == nullptr)
            return false;
        QWidget *target = back ? Host()->ServiceListControl() : Host()->OkControl();
        if (target != nullptr)
            target->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (Host() != nullptr)
            Host()->OnServiceDlgOK();
        return true;
    case Qt::Key_Escape:
        // Consumed, because a QDialog that receives Escape closes.
        return true;
    default:
        return false;
    }
}

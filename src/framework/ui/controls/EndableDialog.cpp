/*
 * Ends a dialog whether or not it is shown: the result is always recorded, but done() is called
 * only for a visible window.
 */
#include "framework/ui/controls/EndableDialog.h"

void CEndableDialog::EndDialog(int result)
{
    m_nResult = result;
    m_bClosed = true;
    if (isVisible())
        done(result == IDOK ? QDialog::Accepted : QDialog::Rejected);
}

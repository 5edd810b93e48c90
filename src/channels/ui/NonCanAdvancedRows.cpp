#include "channels/ui/NonCanAdvancedRows.h"

// The J1850, LIN and IO dialogs are not built yet: no row opens a dialog.
bool OpenNonCanAdvancedRow(int nRow, int nChannelIndex, QWidget *pParent)
{
    (void)nRow;
    (void)nChannelIndex;
    (void)pParent;
    return false;
}

#include "channels/ui/NonCanAdvancedRows.h"

#include "channels/ui/NonCanAdvancedPaths.h"

bool OpenNonCanAdvancedRow(int nRow, int nChannelIndex, QWidget *pParent)
{
    if (nChannelIndex < 0)
        return false;
    return RunNonCanAdvancedPath(nRow, uint32_t(nChannelIndex), pParent);
}

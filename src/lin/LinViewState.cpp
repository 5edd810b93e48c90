#include "lin/LinViewState.h"

#include "platform/ProgramGlobals.h"

int g_nLinChannel = -1;
uint8_t g_bLinPanelsCreated = 0;
LinTreeItemKind g_nLinSelKind = kLinItemChannel;
QString g_strLinSelText;
QString g_strLinRootText;
QString g_strLinFrameId;
QString g_strLinProtectedId;
QString g_strLinFrameLength;
QString g_strLinNad;
int g_bPublisherEmulated = 0;
int g_bMasterEmulated = 0;

namespace {
void ResetLinViewState()
{
    g_nLinChannel = -1;
    g_bLinPanelsCreated = 0;
    g_nLinSelKind = kLinItemChannel;
    g_strLinSelText.clear();
    g_strLinRootText.clear();
    g_strLinFrameId.clear();
    g_strLinProtectedId.clear();
    g_strLinFrameLength.clear();
    g_strLinNad.clear();
    g_bPublisherEmulated = 0;
    g_bMasterEmulated = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetLinViewState);
} // namespace

#include "automation/FrRespEditState.h"

// Cleared with the rest of the responder's state by the responder dialog's reset of the program-wide values.
uint32_t g_bFrameResponderDlgOpen = 0;
int g_nFrRespEditRow = 0;
QString g_strFrRespEditMode;
uint32_t g_bFrRespEditExisting = 0;
uint32_t g_nFrRespEditLevel = 0;
uint32_t g_nResponderPatternMode = 0;
QString g_strResponderNibbleStates;

#include "database/ParamEditorGlobals.h"

#include "platform/ProgramGlobals.h"

QString g_strStateEditorMode;
QString g_strStateEditorSource;
int32_t g_nBitMapParamId = 0;
int g_nBitMapLength = 0;
QString g_strBitMapParamId;
int32_t g_nSavedParamId = 0;
int32_t g_nIntpListId = 0;
QString g_strIntpListId;
int g_nIntpSignalLength = 0;
QString g_strInitialFill;
QString g_strInPlaceEditLock;

namespace {

void ResetParamEditorGlobals()
{
    g_strStateEditorMode.clear();
    g_strStateEditorSource.clear();
    g_nBitMapParamId = 0;
    g_nBitMapLength = 0;
    g_strBitMapParamId.clear();
    g_nSavedParamId = 0;
    g_nIntpListId = 0;
    g_strIntpListId.clear();
    g_nIntpSignalLength = 0;
    g_strInitialFill.clear();
    g_strInPlaceEditLock.clear();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetParamEditorGlobals);

} // namespace

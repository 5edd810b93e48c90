#include "diagnostics/DiagResponsePadding.h"

#include "app/AppSettings.h"

bool ResponsePaddingOn()
{
    return ReadResponsePadding(AppIni());
}

#include "database/AddSignalDataTypes.h"

#include "app/AppSettings.h"
#include "platform/ProgramGlobals.h"

int g_bIncludeBitMapSignals = 0;

namespace {
void ResetIncludeBitMapSignals()
{
    g_bIncludeBitMapSignals = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetIncludeBitMapSignals);
} // namespace

QStringList AddSignalDataTypeList()
{
    g_bIncludeBitMapSignals = ReadIncludeBitmapSignals(AppIni()) ? 1 : 0;
    QStringList types = {QStringLiteral("ASC"), QStringLiteral("SNM"), QStringLiteral("SFP"), QStringLiteral("BMP"),
                         QStringLiteral("ENM"), QStringLiteral("BCD"), QStringLiteral("UNM"), QStringLiteral("BLN")};
    types.sort();
    if (g_bIncludeBitMapSignals == 0)
        types.removeAll(QStringLiteral("BMP"));
    return types;
}

int AddSignalFullPosition(int shownPosition)
{
    return g_bIncludeBitMapSignals == 0 && shownPosition >= 3 ? shownPosition + 1 : shownPosition;
}

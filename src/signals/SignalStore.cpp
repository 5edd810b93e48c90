#include "signals/SignalStore.h"

#include "app/DeviceAndChannelState.h"
#include "device/sinks/SignalGraphFrames.h"
#include "platform/ProgramGlobals.h"
#include "signals/SignalMonitorRows.h"
#include "signals/SignalViewFrames.h"

#include <algorithm>
#include <vector>

DbSignalRecord *g_apDbSignalHead[12] = {};
DbSignalRecord *g_apDbSignalCursor[12] = {};
DbSignalRecord *g_apDbSignalSpare[12] = {};
QStringList g_astrSignalViewTexts;
int g_anSignalValid[50] = {};
uint32_t g_bSignalColumnsSaved = 0;
int g_anSignalColumnWidths[8] = {240, 100, 100, 180, 65, 0, 0, 0};

namespace {
const char *const kProtocolNames[8] = {
    "CAN - STD", "CAN - EXT", "J1850 - 1H (VPWM)", "J1850 - 3H (VPWM)", "J1850 - 3H (PWM)", "J1939",
    "LIN_1x",    "LIN_2x"};

void ResetSignalStore()
{
    FreeDbSignalLists();
    g_astrSignalViewTexts.clear();
    for (int &v : g_anSignalValid)
        v = 0;
    g_bSignalColumnsSaved = 0;
    const int widths[8] = {240, 100, 100, 180, 65, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        g_anSignalColumnWidths[i] = widths[i];
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetSignalStore);
} // namespace

DbSignalRecord *AppendDbSignal(int c, const DbSignalRecord &record)
{
    if (c < 0 || c >= 12)
        return nullptr;
    if (g_apDbSignalHead[c] == nullptr)
        g_apDbSignalHead[c] = g_apDbSignalSpare[c] = g_apDbSignalCursor[c] = new DbSignalRecord;
    DbSignalRecord *filled = g_apDbSignalSpare[c];
    *filled = record;
    filled->pNext = new DbSignalRecord;
    g_apDbSignalSpare[c] = g_apDbSignalCursor[c] = filled->pNext;
    return filled;
}

void FreeDbSignalLists()
{
    for (int c = 0; c < 12; ++c) {
        DbSignalRecord *r = g_apDbSignalHead[c];
        while (r != nullptr) {
            DbSignalRecord *next = r->pNext;
            delete r;
            r = next;
        }
        g_apDbSignalHead[c] = g_apDbSignalCursor[c] = g_apDbSignalSpare[c] = nullptr;
    }
}

bool RemoveDbSignal(int c, const QString &label, int row)
{
    if (c < 0 || c >= 12)
        return false;
    DbSignalRecord *prev = nullptr;
    for (DbSignalRecord *r = g_apDbSignalHead[c]; r != nullptr && r->pNext != nullptr; prev = r, r = r->pNext) {
        if (r->strFrameSignalAcronym != label || r->nRowNo != row)
            continue;
        (prev != nullptr ? prev->pNext : g_apDbSignalHead[c]) = r->pNext;
        if (g_apDbSignalCursor[c] == r)
            g_apDbSignalCursor[c] = r->pNext;
        delete r;
        return true;
    }
    return false;
}

void RenumberRowsAfterDelete(int deletedRow)
{
    if (deletedRow < 0)
        return;
    for (int c = 0; c < 12; ++c) {
        for (DbSignalRecord *r = g_apDbSignalHead[c]; r != nullptr && r->pNext != nullptr; r = r->pNext)
            if (r->nRowNo > deletedRow)
                --r->nRowNo;
        for (AddedSignalEntry *e = DecodeCaches().apAdded[c]; e != nullptr; e = e->pNext)
            if (e->nRowNo > deletedRow)
                --e->nRowNo;
    }
}

uint32_t SignalChannelOfName(const QString &name)
{
    for (uint32_t c = 0; c < 12; ++c)
        if (g_astrChannelNames[c] == name)
            return c + 1;
    return 0;
}

uint32_t SignalProtocolCode(const QString &name)
{
    for (uint32_t i = 0; i < 8; ++i)
        if (name == QLatin1String(kProtocolNames[i]))
            return i + 1;
    return 0;
}

QString SignalProtocolName(uint32_t code)
{
    return code >= 1 && code <= 8 ? QString::fromLatin1(kProtocolNames[code - 1]) : QString();
}

void RebuildSignalRowTables(const std::vector<SignalRowKey> &rows)
{
    const int count = std::min<int>(int(rows.size()), int(kSignalGraphFrames));
    g_nSignalGraphFrameCount = uint32_t(count);
    for (SignalGraphFrame &f : g_aSignalGraphFrames)
        f = SignalGraphFrame();
    for (SignalViewFrame &f : g_aSignalViewFrames)
        f = SignalViewFrame();
    DbSignalRecord *dbCursor[12];
    AddedSignalEntry *manualCursor[12];
    for (int c = 0; c < 12; ++c) {
        dbCursor[c] = g_apDbSignalHead[c];
        manualCursor[c] = DecodeCaches().apAdded[c];
    }
    for (int r = 0; r < count; ++r) {
        uint32_t channel = SignalChannelOfName(rows[size_t(r)].strChannel);
        if (channel == 0)
            channel = 1;
        const int c = int(channel) - 1;
        uint32_t id = 0, protocol = 0, embeddedFlag = 0, embeddedId = 0;
        bool found = false;
        if (!rows[size_t(r)].bManual) {
            DbSignalRecord *rec = dbCursor[c];
            if (rec != nullptr && rec->pNext != nullptr) {
                id = rec->nFrameId;
                protocol = rec->nProtocol;
                embeddedFlag = rec->bEmbeddedIdPresent != 0 ? 1 : 0;
                embeddedId = embeddedFlag != 0 ? rec->nEmbeddedId : 0;
                dbCursor[c] = rec->pNext;
                found = true;
            }
        } else if (AddedSignalEntry *e = manualCursor[c]) {
            id = e->nFrameId;
            protocol = e->nProtocol;
            embeddedFlag = e->nEmbeddedId != 0 ? 1 : 0;
            embeddedId = e->nEmbeddedId;
            manualCursor[c] = e->pNext;
            found = true;
        }
        if (!found)
            continue; // such a row never matches a frame
        SignalGraphFrame &slot = g_aSignalGraphFrames[r];
        slot.nIdentifier = id;
        slot.nProtocol = protocol;
        slot.nChannel = channel;
        slot.bFirstByteTest = embeddedFlag;
        slot.nFirstByteValue = embeddedId;
        g_aSignalViewFrames[r].nIdentifier = id;
        g_aSignalViewFrames[r].nProtocol = protocol;
        g_aSignalViewFrames[r].nChannel = channel;
    }
}

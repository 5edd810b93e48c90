/*
 * Keeps the per-channel lists of database signals, edits the application's manual lists and turns
 * both into the fixed per-row tables. Records come in through the append functions and leave by
 * row, with or without a label; the renumber functions then shift the stored row numbers to follow
 * the view. RebuildSignalRowTables pairs rows with records by position, so both kinds of list have
 * to be in row order when it runs, which the two sort functions provide.
 */
#include "signals/SignalStore.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "device/sinks/SignalGraphFrames.h"
#include "platform/ProgramGlobals.h"
#include "app/SignalMonitorRows.h"

#include <algorithm>
#include <vector>

// A null head means that the channel has no list yet. Otherwise the spare is the last node and the
// only one with a null pNext, which is how the loops below recognise it.
DbSignalRecord *g_apDbSignalHead[12] = {};
DbSignalRecord *g_apDbSignalCursor[12] = {};
DbSignalRecord *g_apDbSignalSpare[12] = {};
int g_anSignalColumnWidths[8] = {240, 100, 100, 180, 65, 0, 0, 0};
QStringList g_astrSignalMonitorCells;
int g_nSignalMonitorRows = 0;
uint32_t g_nSignalRowsEdition = 0;

namespace {
// Entry i has protocol code i + 1, so J1939 at index 5 is code 6. Records store these codes, so
// the order has to stay.
const char *const kProtocolNames[8] = {
    "CAN - STD", "CAN - EXT", "J1850 - 1H (VPWM)", "J1850 - 3H (VPWM)", "J1850 - 3H (PWM)", "J1939",
    "LIN_1x",    "LIN_2x"};

void ResetSignalStore()
{
    FreeDbSignalLists();
    g_astrSignalMonitorCells.clear();
    g_nSignalMonitorRows = 0;
    const int widths[8] = {240, 100, 100, 180, 65, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        g_anSignalColumnWidths[i] = widths[i];
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetSignalStore);

bool ValidChannel(int c)
{
    return c >= 0 && c < 12;
}

QString ManualLabel(const ManualSignalRecord &r)
{
    return r.strSignalAcronym + QStringLiteral("<>") + r.strFrameAcronym;
}
} // namespace

// Fills the old spare in place instead of inserting a node: a list holding only spare S becomes S,
// now the signal, followed by a new spare, and the head stays the same. The list owns the returned
// record; an index outside 0 to 11 gives null.
DbSignalRecord *AppendDbSignal(int c, const DbSignalRecord &record)
{
    if (!ValidChannel(c))
        return nullptr;
    if (g_apDbSignalHead[c] == nullptr)
        g_apDbSignalHead[c] = g_apDbSignalSpare[c] = g_apDbSignalCursor[c] = new DbSignalRecord;
    DbSignalRecord *filled = g_apDbSignalSpare[c];
    *filled = record;
    // The assignment above also copied the caller's pNext, so the link has to be set after it.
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

void ResetDbSignalListsToSpares()
{
    FreeDbSignalLists();
    for (int c = 0; c < 12; ++c)
        g_apDbSignalHead[c] = g_apDbSignalCursor[c] = g_apDbSignalSpare[c] = new DbSignalRecord;
}

namespace {
// Removes the first match only. The loop stops before the spare, so a removed record has a
// successor: the spare pointer needs no update and the cursor never becomes null here.
template <typename Pred>
bool RemoveDbIf(int c, Pred pred)
{
    if (!ValidChannel(c))
        return false;
    DbSignalRecord *prev = nullptr;
    for (DbSignalRecord *r = g_apDbSignalHead[c]; r != nullptr && r->pNext != nullptr; prev = r, r = r->pNext) {
        if (!pred(*r))
            continue;
        (prev != nullptr ? prev->pNext : g_apDbSignalHead[c]) = r->pNext;
        if (g_apDbSignalCursor[c] == r)
            g_apDbSignalCursor[c] = r->pNext;
        delete r;
        return true;
    }
    return false;
}

template <typename Pred>
bool RemoveManualIf(int c, Pred pred)
{
    if (!ValidChannel(c))
        return false;
    // A reference, so that removing the first record changes the application's own head. This list
    // ends in null without a spare, so the cursor becomes null when it stood on the last record
    // and that one goes.
    ManualSignalRecord *&head = TheApp().m_apManualSignalHead[c];
    ManualSignalRecord *prev = nullptr;
    for (ManualSignalRecord *r = head; r != nullptr; prev = r, r = r->pNext) {
        if (!pred(*r))
            continue;
        (prev != nullptr ? prev->pNext : head) = r->pNext;
        if (TheApp().m_apManualSignalCursor[c] == r)
            TheApp().m_apManualSignalCursor[c] = r->pNext;
        delete r;
        return true;
    }
    return false;
}
} // namespace

bool RemoveDbSignal(int c, const QString &label, int row)
{
    return RemoveDbIf(c, [&](const DbSignalRecord &r) { return r.strFrameSignalAcronym == label && r.nRowNo == row; });
}

bool RemoveDbSignalAtRow(int c, int row)
{
    return RemoveDbIf(c, [&](const DbSignalRecord &r) { return r.nRowNo == row; });
}

// Relinks the nodes instead of copying them, so pointers to records stay valid. Rows 4, 1, 3
// become 1, 3, 4 and then the spare; records with equal rows keep their order.
void SortDbSignalList(int c)
{
    if (!ValidChannel(c) || g_apDbSignalHead[c] == nullptr)
        return;
    std::vector<DbSignalRecord *> records;
    DbSignalRecord *r = g_apDbSignalHead[c];
    for (; r->pNext != nullptr; r = r->pNext)
        records.push_back(r);
    DbSignalRecord *spare = r;
    std::stable_sort(records.begin(), records.end(),
                     [](const DbSignalRecord *a, const DbSignalRecord *b) { return a->nRowNo < b->nRowNo; });
    records.push_back(spare);
    for (size_t i = 0; i + 1 < records.size(); ++i)
        records[i]->pNext = records[i + 1];
    g_apDbSignalHead[c] = records.front();
    g_apDbSignalSpare[c] = spare;
}

int DbSignalCount(int c)
{
    int n = 0;
    if (ValidChannel(c))
        for (const DbSignalRecord *r = g_apDbSignalHead[c]; r != nullptr && r->pNext != nullptr; r = r->pNext)
            ++n;
    return n;
}

ManualSignalRecord *AppendManualSignal(int c, const ManualSignalRecord &record)
{
    if (!ValidChannel(c))
        return nullptr;
    auto *added = new ManualSignalRecord(record);
    // Drops the link copied from the caller's record, which would otherwise chain foreign nodes
    // into this list.
    added->pNext = nullptr;
    ManualSignalRecord **link = &TheApp().m_apManualSignalHead[c];
    while (*link != nullptr)
        link = &(*link)->pNext;
    *link = added;
    return added;
}

bool RemoveManualSignal(int c, const QString &label, int row)
{
    return RemoveManualIf(c, [&](const ManualSignalRecord &r) {
        return (label.isEmpty() || ManualLabel(r) == label) && r.nRowNo == row;
    });
}

void SortManualSignalList(int c)
{
    if (!ValidChannel(c))
        return;
    std::vector<ManualSignalRecord *> records;
    for (ManualSignalRecord *r = TheApp().m_apManualSignalHead[c]; r != nullptr; r = r->pNext)
        records.push_back(r);
    if (records.empty())
        return;
    std::stable_sort(records.begin(), records.end(),
                     [](const ManualSignalRecord *a, const ManualSignalRecord *b) { return a->nRowNo < b->nRowNo; });
    for (size_t i = 0; i < records.size(); ++i)
        records[i]->pNext = i + 1 < records.size() ? records[i + 1] : nullptr;
    TheApp().m_apManualSignalHead[c] = records.front();
}

namespace {
// Passes each row number by reference so that the callers can change it. Spares are left out and
// keep row -1.
template <typename Fn>
void ForEachRecord(Fn fn)
{
    for (int c = 0; c < 12; ++c) {
        for (DbSignalRecord *r = g_apDbSignalHead[c]; r != nullptr && r->pNext != nullptr; r = r->pNext)
            fn(r->nRowNo);
        for (ManualSignalRecord *e = TheApp().m_apManualSignalHead[c]; e != nullptr; e = e->pNext)
            fn(e->nRowNo);
    }
}
} // namespace

// With row 2 deleted, rows 0, 1, 3, 4 become 0, 1, 2, 3. The deleted row's own record is not
// removed here; if it stayed, it would share row 2 with the one that moved up.
void RenumberRowsAfterDelete(int deletedRow)
{
    if (deletedRow < 0)
        return;
    ForEachRecord([deletedRow](int32_t &row) {
        if (row > deletedRow)
            --row;
    });
}

// With row 2 inserted, rows 0, 1, 2, 3 become 0, 1, 3, 4. The record for the new row has to be
// added after this call, or it would be moved as well.
void RenumberRowsForInsert(int insertedRow)
{
    if (insertedRow < 0)
        return;
    ForEachRecord([insertedRow](int32_t &row) {
        if (row >= insertedRow)
            ++row;
    });
}

uint32_t SignalChannelOfName(const QString &name)
{
    for (uint32_t c = 0; c < 12; ++c)
        if (g_astrChannelNames[c] == name)
            return c + 1;
    return 0;
}

// Differs from SignalChannelOfName only when names repeat: if channels 2 and 5 are called the
// same, this gives 5 and the other 2.
uint32_t SignalLastChannelOfName(const QString &name)
{
    uint32_t found = 0;
    for (uint32_t c = 0; c < 12; ++c)
        if (g_astrChannelNames[c] == name)
            found = c + 1;
    return found;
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

QString DfFormatPart(const QString &df)
{
    const int colon = df.indexOf(QLatin1Char(':'));
    return colon < 0 ? df : df.left(colon);
}

// "A:B:3" gives the digits "3" here and the format "A" in DfFormatPart; "A" and "A:" both give
// "6".
QString DfDigitsPart(const QString &df)
{
    const int colon = df.lastIndexOf(QLatin1Char(':'));
    const QString digits = colon < 0 ? QString() : df.mid(colon + 1);
    return digits.isEmpty() ? QStringLiteral("6") : digits;
}

int DefaultDisplayFormat(uint32_t dataTypeId)
{
    switch (dataTypeId) {
    case 2: return 6;
    case 3: return 4;
    case 4: return 1;
    case 5: return 1;
    case 6: return 5;
    case 7: return 6;
    case 8: return 4;
    case 9: return 5;
    default: return 0;
    }
}

void RebuildSignalRowTables(const std::vector<SignalRowKey> &rows)
{
    CTavorlinApp &app = TheApp();
    const int count = std::min<int>(int(rows.size()), int(kSignalRowFrames));
    app.m_nSignalRows = uint32_t(count);
    // All tables are emptied in full, not just up to the new count, so that a shorter list leaves
    // no old keys behind.
    for (SignalRowFrame &f : g_aSignalRowFrames)
        f = SignalRowFrame();
    for (SignalRowMatch &m : app.m_aSignalRowMatch)
        m = SignalRowMatch();
    for (SignalGraphRow &g : app.m_aSignalGraphRows)
        g = SignalGraphRow();
    for (SignalNameRow &n : app.m_aSignalNameRows)
        n = SignalNameRow();
    // Each channel has its own position in both lists. Rows database, manual, database on channel
    // 1 take the first database record, the first manual one and then the second database record.
    DbSignalRecord *dbCursor[12];
    ManualSignalRecord *manualCursor[12];
    for (int c = 0; c < 12; ++c) {
        dbCursor[c] = g_apDbSignalHead[c];
        manualCursor[c] = app.m_apManualSignalHead[c];
    }
    for (int r = 0; r < count; ++r) {
        uint32_t channel = SignalChannelOfName(rows[size_t(r)].strChannel);
        if (channel == 0)
            channel = 1;
        const int c = int(channel) - 1;
        QString label;
        uint32_t id = 0, protocol = 0, embeddedFlag = 0, embeddedId = 0, paramId = 0;
        int32_t rowNo = -1;
        if (!rows[size_t(r)].bManual) {
            DbSignalRecord *rec = dbCursor[c];
            // More rows than records: the row still counts in m_nSignalRows, but its table entries
            // keep their defaults.
            if (rec == nullptr || rec->pNext == nullptr)
                continue; // such a row never matches a frame
            label = rec->strFrameSignalAcronym;
            id = rec->nFrameId;
            protocol = rec->nProtocol;
            // The flag becomes exactly 0 or 1, and without it the embedded id is 0 whatever the
            // record holds.
            embeddedFlag = rec->bEmbeddedIdPresent != 0 ? 1 : 0;
            embeddedId = embeddedFlag != 0 ? rec->nEmbeddedId : 0;
            rowNo = rec->nRowNo;
            paramId = rec->nParamId;
            dbCursor[c] = rec->pNext;
        } else {
            ManualSignalRecord *e = manualCursor[c];
            if (e == nullptr)
                continue;
            label = ManualLabel(*e);
            id = e->nFrameId;
            protocol = e->nProtocol;
            embeddedId = e->nEmbeddedId;
            rowNo = e->nRowNo;
            manualCursor[c] = e->pNext;
        }
        app.m_aSignalGraphRows[r].strName = label;
        app.m_aSignalGraphRows[r].nProtocolCode = protocol;
        app.m_aSignalGraphRows[r].nChannel = channel;
        app.m_aSignalNameRows[r] = SignalNameRow{label, protocol, channel};
        SignalRowFrame &slot = g_aSignalRowFrames[r];
        slot.nIdentifier = id;
        slot.nProtocol = protocol;
        slot.nChannel = channel;
        slot.bFirstByteTest = embeddedFlag;
        slot.nFirstByteValue = embeddedId;
        slot.nParamId = paramId;
        SignalRowMatch &match = app.m_aSignalRowMatch[r];
        match.nIdentifier = id;
        match.nProtocol = protocol;
        match.nChannel = channel;
        // The row number stored in the record, which can differ from the table index r.
        match.nRowNo = rowNo;
        match.bEmbeddedIdPresent = embeddedFlag;
        match.nEmbeddedId = embeddedId;
        match.nParamId = paramId;
    }
    // Counted after the tables are filled, so a reader that sees the new number finds the new
    // rows.
    ++g_nSignalRowsEdition;
}

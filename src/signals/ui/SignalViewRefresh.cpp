// Refresh of the signal monitor's rows against the channels' current databases.
#include "signals/ui/SignalView.h"
#include "database/PagePattern.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/TableQuery.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "signals/SignalStore.h"

namespace {
QString S(const char *text)
{
    return QString::fromLatin1(text);
}

// Each record comes back as one QVariantList whose values stand in the order of the columns
// argument, so callers pick them by position. The values fill the question marks of the filter in
// order.
std::vector<QVariantList> Query(const QString &source, const char *table, const QStringList &columns,
                                const char *filter, const QVariantList &values)
{
    CTableQuery q(source, S(table), columns);
    q.m_strFilter = S(filter);
    q.m_filterParams = values;
    q.ReadAll();
    return q.m_aRows;
}

// c counts from 0 and must stay below 12. Both conditions have to hold: for c = 2 the channel
// needs its association entry set and bit value 4 present in the channel mask.
bool DatabaseInUse(int c)
{
    return COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[c] != 0 && (TheApp().m_nChannelMask & (1u << c)) != 0;
}

// The channel of a Channel text for this check: the last equal channel name; 0 for none.
uint32_t LastChannelOfName(const QString &name)
{
    uint32_t found = 0;
    for (uint32_t c = 0; c < 12; ++c)
        if (g_astrChannelNames[c] == name)
            found = c + 1;
    return found;
}
} // namespace

// OnRefresh does not repeat this test, and OnSelectSignal calls it directly after checking the row
// count alone.
bool CSignalView::CanRefresh() const
{
    return RowCount() > 0 && g_bOffline != 0;
}

// Expects an empty table, since rows are inserted from 0 upward and each record stores the row it
// received. A refused insert ends the rebuild, and the records after it keep their former row
// numbers.
void CSignalView::RebuildManualRows()
{
    int counter = 0;
    for (int c = 0; c < 12; ++c) {
        for (ManualSignalRecord *e = TheApp().m_apManualSignalHead[c]; e != nullptr; e = e->pNext) {
            QStringList cells(8);
            cells[Signal] = e->strSignalAcronym + QStringLiteral("<>") + e->strFrameAcronym;
            cells[Channel] = g_astrChannelNames[c];
            cells[Protocol] = SignalProtocolName(e->nProtocol);
            // Format number, colon, digits: data format 2 with the digits text "3" gives "2:3".
            cells[DF] = QString::asprintf("%d", int(e->nDataFormat)) + QLatin1Char(':') + e->strFractDisplay;
            cells[Manual] = QStringLiteral("1");
            if (!InsertRow(counter, cells))
                return;
            e->nRowNo = counter++;
        }
    }
}

// Looks the record up again by frame id and protocol, then checks that a parameter of the same
// name and data type still belongs to the frame's parameter map. A false result makes OnRefresh
// delete the row; the frame acronym may have been updated by then.
bool CSignalView::RecheckRecord(DbSignalRecord &record, const QString &source)
{
    const QVariantList key = {qlonglong(record.nFrameId), qlonglong(record.nProtocol)};
    const auto frames = Query(source, "CommandId", {S("Acronym"), S("EmbeddedIDFlag"), S("PrmMapID")},
                              "[MsgId] = ? AND [ProtocolId] = ?", key);
    if (frames.empty())
        return false;
    record.strFrameAcronym = frames[0][0].toString();
    qlonglong map = 0;
    // A frame without embedded ids names its parameter map itself; otherwise the map comes from
    // the record's embedded id.
    if (frames[0][1].toLongLong() == 0) {
        map = frames[0][2].toLongLong();
    } else if (record.bEmbeddedIdPresent != 0) {
        const auto emb =
            Query(source, "EmbeddedId", {S("PrmMapId")}, kFramePageFilter,
                  {key[0], key[1], PageBound(record.nEmbeddedId)});
        if (emb.empty())
            return false;
        map = emb[0][0].toLongLong();
    }
    const auto candidates = Query(source, "Parameters", {S("ParamId")}, "[ParameterName] = ? AND [DataTypeId] = ?",
                                  {record.strSignalName, qlonglong(record.nDataTypeId)});
    if (candidates.empty())
        return false;
    const auto details = Query(source, "ParameterMapDetails", {S("ParamId")}, "[PrmMapId] = ?", {map});
    // Several parameters can share name and data type, so the map decides. With candidates 7 and 9
    // and map entries 4, 9, 7, the result is 9, the first entry that is also a candidate.
    for (const QVariantList &d : details) {
        const qlonglong id = d[0].toLongLong();
        for (const QVariantList &cand : candidates) {
            if (cand[0].toLongLong() != id)
                continue;
            // The id may differ from the stored one, so the acronym is read again by the new id
            // and the combined label rebuilt from it.
            record.nParamId = uint32_t(id);
            const auto param = Query(source, "Parameters", {S("ParameterAcronym")}, "[ParamId] = ?", {id});
            if (!param.empty())
                record.strSignalAcronym = param[0][0].toString();
            record.strFrameSignalAcronym = record.strSignalAcronym + QStringLiteral("<>") + record.strFrameAcronym;
            return true;
        }
    }
    return false;
}

// Without a database in use, only manual rows are rebuilt. Otherwise each database row is checked
// against its record and is updated, left alone or deleted.
void CSignalView::OnRefresh()
{
    bool inUse[12] = {};
    bool anyInUse = false;
    const int channels = std::min<int>(TheApp().m_nChannelCount, 12);
    for (int c = 0; c < channels; ++c) {
        inUse[c] = DatabaseInUse(c);
        anyInUse = anyInUse || inUse[c];
    }
    if (!anyInUse) {
        // Only the signals added by hand remain, channel 1 first.
        m_aRows.clear();
        KeysChanged();
        m_pModel->Reset();
        TheApp().m_astrSignalViewTexts.clear();
        FreeDbSignalLists();
        RebuildManualRows();
        // The per-row tables follow the rows that are left, so no slot keeps the key of a removed row.
        RebuildRowTables();
        return;
    }

    m_bReloadRequested = 1;
    // Runs from the last row up, so that deleting row i does not shift the rows still to be
    // checked.
    for (int i = RowCount() - 1; i >= 0; --i) {
        const QString label = Cell(i, Signal);
        const uint32_t channel = LastChannelOfName(Cell(i, Channel));
        const uint32_t protocol = SignalProtocolCode(Cell(i, Protocol));
        if (channel == 0 || protocol == 0 || !Cell(i, Manual).isEmpty())
            continue;
        const int c = int(channel) - 1;
        bool keep = false;
        if (inUse[c]) {
            DbSignalRecord *record = nullptr;
            // The list ends in a spare record, recognised by its null pNext, which must not be
            // compared.
            for (DbSignalRecord *r = g_apDbSignalHead[c]; r != nullptr && r->pNext != nullptr; r = r->pNext)
                if (r->strFrameSignalAcronym == label && r->nProtocol == protocol) {
                    record = r;
                    break;
                }
            if (record == nullptr)
                continue; // not found: the row stays as it is
            try {
                keep = RecheckRecord(*record, QString::fromLatin1(CDbMgr::kSlotDsnNames[c]));
            } catch (const CDBException &e) {
                // A failing query ends the command; what was checked so far stands.
                platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
                return;
            }
            if (keep) {
                SetCell(i, Signal, record->strFrameSignalAcronym);
                continue;
            }
        }
        // The label is read before DeleteRow takes the cell away, because RemoveDbSignal still
        // needs it. A row also gets here when its channel's database is no longer in use.
        const QString text = Cell(i, Signal);
        DeleteRow(i);
        RemoveDbSignal(c, text, i);
        RenumberRowsAfterDelete(i);
    }
    TheApp().m_astrSignalViewTexts = KeptTexts();
    RebuildRowTables();
    if (g_bOffline != 0)
        TheApp().LoadDatabaseCaches();
}

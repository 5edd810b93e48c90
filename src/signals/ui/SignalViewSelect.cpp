// Select Signal: the choice of the selection dialog becomes the view's database rows and records.
#include "signals/ui/SignalView.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/TableQuery.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "signals/SignalSelection.h"
#include "signals/SignalStore.h"
#include "signals/ui/SignalMonitorDialogs.h"

namespace {
QString S(const char *text)
{
    return QString::fromLatin1(text);
}

// channel counts from 1 while the name table counts from 0. There is no range check here, so the
// caller has to keep channel within 1 to 12, as OnSelectSignal does.
std::vector<QVariantList> Query(uint32_t channel, const char *table, const QStringList &columns, const char *filter,
                                const QVariantList &values)
{
    CTableQuery q(S(CDbMgr::kSlotDsnNames[channel - 1]), S(table), columns);
    q.m_strFilter = S(filter);
    q.m_filterParams = values;
    q.ReadAll();
    return q.m_aRows;
}

qlonglong N(const QVariant &v)
{
    return v.toLongLong();
}
} // namespace

// Fills m_resolved in stages: the dialog's working record gives protocol and acronym, the
// parameter map leads to the frame, and an embedded id is tried when the frame is not found
// directly. AppendDbSignalRecord reads the result from m_resolved, so it has to follow before the
// next signal is resolved.
QString CSignalView::ResolveSelectedSignal(const QString &name, uint32_t paramId, uint32_t channel)
{
    ResolvedSignal &d = m_resolved;
    // Cleared first because AppendDbSignalRecord prefers a saved format over the row's DF cell;
    // otherwise the format of the previous signal could be applied to this one.
    d.strSavedFormat.clear();
    d.strSavedDigits.clear();
    if (channel >= 1 && channel <= 12)
        for (const SelWorkRecord *w = g_apSelWorkHead[channel - 1]; w != nullptr && w->pNext != nullptr; w = w->pNext) {
            if (w->strSignalName != name || w->nParamId != paramId)
                continue;
            // When several records match, the last one counts.
            d.nProtocol = w->nProtocol;
            d.strAcronym = w->strAcronym;
            d.nParamId = w->nParamId;
            d.strSavedFormat = w->strDispFormat;
            d.strSavedDigits = w->strFractDisplay;
            d.nEmbeddedId = w->nEmbeddedId;
        }
    d.nChannel = channel;
    const auto maps = Query(channel, "ParameterMapDetails", {S("PrmMapId")}, "[ParamId] = ?", {qlonglong(paramId)});
    // Only the first map that lists the parameter is followed; 0 stands for none.
    const qlonglong map = maps.empty() ? 0 : N(maps[0][0]);
    const QStringList frameColumns = {S("MsgId"), S("ProtocolId"), S("MsgName"), S("Acronym"), S("EmbeddedIDFlag")};
    bool resolved = false;
    const auto frames =
        Query(channel, "CommandId", frameColumns, "[PrmMapId] = ? AND [ProtocolId] = ?", {map, qlonglong(d.nProtocol)});
    if (!frames.empty()) {
        d.bEmbeddedIdFlag = uint32_t(N(frames[0][4]));
        d.nFrameId = uint32_t(N(frames[0][0]));
        // A frame whose embedded id flag is set does not count as resolved, since the signal then
        // has to be found through the EmbeddedId table.
        if (d.bEmbeddedIdFlag == 0) {
            d.strFrameAcronym = d.strSignalLabel = frames[0][3].toString();
            d.nProtocol = uint32_t(N(frames[0][1]));
            d.strFrameName = frames[0][2].toString();
            resolved = true;
        }
    }
    if (!resolved) {
        // A frame that carries the signal under one of its embedded ids.
        const auto emb = Query(channel, "EmbeddedId", {S("MsgId"), S("EmbeddedId")},
                               "[PrmMapId] = ? AND [ProtocolId] = ?", {map, qlonglong(d.nProtocol)});
        if (!emb.empty()) {
            d.nEmbeddedId = uint32_t(N(emb[0][1]));
            // The EmbeddedId row gives just the frame's id; name, acronym and flag come from the
            // CommandId row that owns it.
            const auto owner = Query(channel, "CommandId", frameColumns, "[MsgId] = ? AND [ProtocolId] = ?",
                                     {emb[0][0], qlonglong(d.nProtocol)});
            if (!owner.empty()) {
                d.strFrameAcronym = d.strSignalLabel = owner[0][3].toString();
                d.nFrameId = uint32_t(N(owner[0][0]));
                d.nProtocol = uint32_t(N(owner[0][1]));
                d.bEmbeddedIdFlag = uint32_t(N(owner[0][4]));
                d.strFrameName = owner[0][2].toString();
            }
        }
    }
    d.strSignalAcronym = d.strAcronym;
    // A signal "RPM" in the frame "ENG1" becomes "RPM<>ENG1". RecheckRecord builds labels in the
    // same form, and OnRefresh matches rows to records by this text.
    d.strLabel = d.strSignalLabel = d.strAcronym + QStringLiteral("<>") + d.strFrameAcronym;
    return d.strLabel;
}

// Combines the last resolved signal with the given name, row and data type. The row must already
// be in the table, because its DF cell may be read below.
void CSignalView::AppendDbSignalRecord(const QString &name, int row, uint32_t dataTypeId, uint32_t channel)
{
    if (channel < 1 || channel > 12)
        return;
    const ResolvedSignal &d = m_resolved;
    DbSignalRecord r;
    r.nParamId = d.nParamId;
    r.nFrameId = d.nFrameId;
    r.nProtocol = d.nProtocol;
    r.bEmbeddedIdPresent = d.bEmbeddedIdFlag;
    r.strFrameAcronym = d.strFrameAcronym;
    r.strSignalAcronym = d.strSignalAcronym;
    r.strFrameSignalAcronym = d.strSignalLabel;
    r.strFrameName = d.strFrameName;
    r.strSignalName = name;
    r.nChannelNo = channel;
    r.nRowNo = row;
    // A format saved in the dialog's working record wins, together with its digits. Otherwise both
    // parts come from the DF cell that OnSelectSignal has just filled.
    if (!d.strSavedFormat.isEmpty()) {
        r.strDispFormat = d.strSavedFormat;
        r.strFractDisplay = d.strSavedDigits;
    } else {
        const QString df = Cell(row, DF);
        r.strDispFormat = DfFormatPart(df);
        r.strFractDisplay = DfDigitsPart(df);
    }
    r.nEmbeddedId = d.nEmbeddedId;
    r.nDataTypeId = dataTypeId;
    AppendDbSignal(int(channel) - 1, r);
}

// Turns each chosen signal into a table row and a matching record in the channel's list, then
// places the manual rows after them. The working lists are released at the end whether the dialog
// was accepted or cancelled.
void CSignalView::OnSelectSignal()
{
    if (RowCount() > 0)
        OnRefresh(); // the dialog starts from current definitions
    const int result = SignalMonitorDialogs().RunSignalSelection(this);
    if (result == signal_dialogs::IDOK) {
        TheApp().m_bSignalListChanged = 1;
        TheApp().m_bConfigSaved = 0;
        // An oversized selection is turned down as a whole: no row is added, but the cleanup after
        // this block still runs.
        if (g_nSelSignalCount > kMaxRows) {
            platform::MessageService::Show(tr("More than 50 signals cannot be added for Signal Monitor."),
                                           platform::MsgOk | platform::MsgIconWarning);
        } else {
            try {
                for (int j = 0; j < g_nSelSignalCount; ++j) {
                    const QString name = g_astrSelSignalNames[j];
                    const uint32_t paramId = g_astrSelParamIds.value(j).toUInt();
                    // A position beyond the end of the list gives an empty value, which converts
                    // to 0 and is dropped by the channel check.
                    const uint32_t channel = g_astrSelChannelsCopy.value(j).toUInt();
                    if (channel < 1 || channel > 12)
                        continue;
                    const int c = int(channel) - 1;
                    const QString label = ResolveSelectedSignal(name, paramId, channel);
                    // Serves two purposes: it confirms that the parameter still exists and
                    // supplies the data type for the default format and the record.
                    const auto found =
                        Query(channel, "Parameters", {S("DataTypeId")}, "[ParameterAcronym] = ? AND [ParamId] = ?",
                              {m_resolved.strAcronym, qlonglong(paramId)});
                    if (found.empty())
                        continue; // no longer in the database: no row, no record
                    const uint32_t dataType = uint32_t(N(found[0][0]));
                    const int r = RowCount();
                    QStringList cells(8);
                    cells[Signal] = label;
                    cells[Channel] = g_astrChannelNames[c];
                    cells[Protocol] = SignalProtocolName(m_resolved.nProtocol);
                    QString df;
                    // A signal with the same label already in this channel's list passes its
                    // display format on to the new row.
                    for (const DbSignalRecord *e = g_apDbSignalHead[c]; e != nullptr && e->pNext != nullptr;
                         e = e->pNext)
                        if (e->strFrameSignalAcronym == label) {
                            df = e->strDispFormat + QLatin1Char(':') + e->strFractDisplay;
                            break;
                        }
                    // Without an earlier format, the data type's default is used. A default code
                    // of 2 without digits gives "2:", and code 0 leaves the format part empty.
                    QString format = DfFormatPart(df);
                    if (format.isEmpty()) {
                        const int code = DefaultDisplayFormat(dataType);
                        format = code != 0 ? QString::number(code) : QString();
                    }
                    cells[DF] = format + QLatin1Char(':') + DfDigitsPart(df);
                    // The row comes before the record, so a refused insert stops the loop without
                    // leaving a record that has no row.
                    if (!InsertRow(r, cells))
                        break;
                    if (dataType == 5)
                        AddBitMappedParamIds(name, channel);
                    AppendDbSignalRecord(name, r, dataType, channel);
                    // After the append, the spare record is again the end of the list, so the
                    // record pointing to it is the new one. Its format may come from the dialog: a
                    // cell made as "2:3" changes to "1:0" when the working record held "1" and
                    // "0".
                    const DbSignalRecord *added = g_apDbSignalSpare[c];
                    for (const DbSignalRecord *e = g_apDbSignalHead[c]; e != nullptr && e->pNext != nullptr;
                         e = e->pNext)
                        if (e->pNext == added)
                            SetCell(r, DF, e->strDispFormat + QLatin1Char(':') + e->strFractDisplay);
                }
            } catch (const CDBException &e) {
                // Signals added before the failing query stay, and the manual rows are still
                // placed below them.
                platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
            }
            AppendManualRowsBelow();
        }
    }
    // Must come after the loop, because ResolveSelectedSignal walks these working records.
    FreeSelWorkLists();
    ClearSelectionHandOver();
    RebuildRowTables();
    if (g_bOffline != 0 && RowCount() > 0)
        TheApp().LoadDatabaseCaches();
}

// Collects the parameters that the states of a bit-mapped signal refer to, going from the name to
// its parameters of data type 5 and from those to their TypeBitMapped rows. The list belongs to
// the application and is shared by all channels, so an id is added once.
void CSignalView::AddBitMappedParamIds(const QString &name, uint32_t channel)
{
    QStringList &ids = TheApp().m_astrBitMappedParamIds;
    const auto params =
        Query(channel, "Parameters", {S("ParamId")}, "[ParameterName] = ? AND [DataTypeId] = ?", {name, qlonglong(5)});
    for (const QVariantList &p : params) {
        const auto states = Query(channel, "TypeBitMapped", {S("ParamIdStateEncoded")}, "[ParamId] = ?", {p[0]});
        for (const QVariantList &s : states) {
            // Skipped before conversion, since a null would turn into parameter id 0.
            if (s[0].isNull())
                continue;
            // A state may name a parameter that the Parameters table does not hold; such ids are
            // left out.
            if (Query(channel, "Parameters", {S("ParamId")}, "[ParamId] = ?", {s[0]}).empty())
                continue;
            const QString text = QString::number(N(s[0]));
            if (!ids.contains(text))
                ids.append(text);
        }
    }
}

// Unlike RebuildManualRows, this adds to the rows already there: with four database rows present,
// the first manual signal gets row 4.
void CSignalView::AppendManualRowsBelow()
{
    // A negative count becomes 0 and adds nothing, and a count above 12 cannot run past the
    // channel arrays.
    const int channels = std::clamp<int>(TheApp().m_nChannelCount, 0, 12);
    for (int c = 0; c < channels; ++c) {
        for (ManualSignalRecord *e = TheApp().m_apManualSignalHead[c]; e != nullptr; e = e->pNext) {
            QStringList cells(8);
            cells[Signal] = e->strSignalAcronym + QStringLiteral("<>") + e->strFrameAcronym;
            cells[Channel] = g_astrChannelNames[c];
            cells[Protocol] = SignalProtocolName(e->nProtocol);
            cells[DF] = QString::asprintf("%d", int(e->nDataFormat)) + QLatin1Char(':') + e->strFractDisplay;
            cells[Manual] = QStringLiteral("1");
            const int row = RowCount();
            if (!InsertRow(row, cells))
                return;
            // Stored only after a successful insert, so the record names a row that exists.
            e->nRowNo = row;
        }
    }
}

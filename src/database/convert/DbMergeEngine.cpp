#include "database/convert/DbMergeEngine.h"

#include "database/MultiplexorPlaces.h"

#include "app/TavorlinApp.h"
#include "database/DatabaseInUse.h"
#include "database/PlainTables.h"
#include "database/Recordset.h"
#include "database/TableQuery.h"
#include "database/convert/DuplicateReport.h"
#include "database/convert/StoredNumbers.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

using platform::MessageService;
using platform::ResString;

namespace {

const QString kConversionDsn = QStringLiteral("DatabaseOnConvert0");

// The tables the load reads of a source before its parameters, with their columns in the order read.
const char *const kSourceTables[][2] = {
    {"DataTypes", "DataTypeId Description"},
    {"CommandId", "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag DiagFlag RTR_bit RepetationRate Comment PrmMapID "
                  "DataCount"},
    {"EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId EmbeddedDesc"},
    {"HeaderDetails", "ProtocolId StartBit LengthInBits Value Description"},
    {"Fun_extended_data", "Functional_ID Extended_ID EID_Description"},
};

// Every row of a table of kSourceTables, its columns in their order.
std::vector<QVariantList> ReadTable(const char *table)
{
    for (const auto &t : kSourceTables) {
        if (std::strcmp(t[0], table) != 0)
            continue;
        CTableQuery query(kConversionDsn, QString::fromLatin1(table), QString::fromLatin1(t[1]).split(QLatin1Char(' ')));
        query.ReadAll();
        return std::move(query.m_aRows);
    }
    return {};
}

bool HasList(int32_t protocolId)
{
    return protocolId >= 1 && protocolId <= CDbMergeEngine::kProtocolLists;
}

// An identifier stored as anything but a whole number (a text, a real, NULL) as it is stored; empty for a number.
QString IdText(const QVariant &id)
{
    if (id.typeId() == QMetaType::LongLong)
        return {};
    return id.isNull() ? QStringLiteral("NULL") : id.toString();
}

} // namespace

const TableColumns &CDbMergeEngine::SourceColumns()
{
    static const TableColumns tables = [] {
        TableColumns list;
        for (const auto &t : kSourceTables)
            list.emplace_back(QString::fromLatin1(t[0]), QString::fromLatin1(t[1]).split(QLatin1Char(' ')));
        for (auto &t : CParameterSource::ReadColumns(true))
            list.push_back(std::move(t));
        return list;
    }();
    return tables;
}

CDbMergeEngine::CDbMergeEngine() = default;

CDbMergeEngine::~CDbMergeEngine()
{
    FreeAll();
}

void CDbMergeEngine::FreeAll()
{
    for (auto &list : m_aFrames)
        std::vector<ImportFrameNode>().swap(list);
    for (auto &ids : m_frameIds)
        ids.clear();
    for (auto &names : m_frameNames)
        names.clear();
    m_aIdUses.Clear();
    m_aNameUses.Clear();
    m_aAcronymUses.Clear();
    std::vector<MergedHeaderDetail>().swap(m_aHeaderDetails);
    std::vector<MergedVirtualDevice>().swap(m_aVirtualDevices);
    m_deviceIndex.clear();
    m_headerKeys.clear();
    std::vector<MergedFunctionalId>().swap(m_aFunctionalIds);
    m_functionalKeys.clear();
    m_astrSourcesRefused.clear();
    m_astrSourcesUnread.clear();
    m_nRowsLeftOut = 0;
    std::fill(std::begin(m_anItemsLeftOut), std::end(m_anItemsLeftOut), 0);
    m_devicesBeforeSource.clear();
    m_embeddedRows.clear();
    m_muxPlaces.clear();
    m_carriedRows.clear();
    m_source.Clear();
    std::vector<LeftOutFrame>().swap(m_aLeftOut);
    m_budget.Reset();
}

bool CDbMergeEngine::ConfirmTerminate()
{
    if (MessageService::Show(ResString(63718), platform::MsgYesNo | platform::MsgIconQuestion,
                             QStringLiteral("Tavorlin")) == platform::AnswerYes)
        return true;
    TheApp().m_bCancelRequested = 0;
    return false;
}

bool CDbMergeEngine::Checkpoint()
{
    if (m_beforeCheckpoint)
        m_beforeCheckpoint();
    const bool stop = TheApp().m_bCancelRequested != 0 && ConfirmTerminate();
    if (m_afterCheckpoint)
        m_afterCheckpoint();
    return stop;
}

int CDbMergeEngine::LoadDatabase(const QString &path, bool firstSource)
{
    CTavorlinApp &app = TheApp();
    if (Checkpoint())
        return 0;
    m_bSourceMerged = 1;
    m_bFirstSource = firstSource ? 1 : 0;
    m_strSourcePath = path;
    // A database that another program holds locked is intact: it is named as in use, not as of another format.
    if (DatabaseFileInUse(path)) {
        MessageService::Show(DatabaseInUseMessage(path), platform::MsgOk);
        m_bSourceMerged = 0;
        return -1;
    }
    if (!app.OpenConversionDataSource(path)) {
        m_bSourceMerged = 0;
        return -1;
    }
    // Every column read below is looked for in the schema first: a source without one is no signal database of
    // this program, which its message says (not the database's words for the first read that fails).
    try {
        if (!CTableKinds(kConversionDsn).FirstMissing(SourceColumns()).isEmpty()) {
            MessageService::ShowId(63823);
            m_bSourceMerged = 0;
            return -1;
        }
    } catch (const CDBException &e) {
        MessageService::Show(e.m_strError, platform::MsgOk);
        m_bSourceMerged = 0;
        return -1;
    }
    std::vector<SourceFrame> frames;
    std::vector<MergedHeaderDetail> details;
    QString order;
    // A source whose tables cannot all be read is one that does not open: its error is shown, nothing of it is
    // taken, and the merge goes on with the next.
    const auto unreadable = [&](const CDBException &e) {
        MessageService::Show(e.m_strError, platform::MsgOk);
        m_bSourceMerged = 0;
        return -1;
    };
    try {
        CTableQuery types(kConversionDsn, QStringLiteral("DataTypes"), {QStringLiteral("Description")});
        types.m_strFilter = QStringLiteral("[DataTypeId] = ?");
        types.m_filterParams = {10};
        types.ReadAll();
        if (!types.m_aRows.empty())
            order = types.m_aRows.front().value(0).toString();
    } catch (const CDBException &e) {
        return unreadable(e);
    }
    if (Checkpoint())
        return 0;
    if (!firstSource && order != m_strByteOrder) {
        MessageService::Show(ResString(63720) + QLatin1Char(' ') + path + QLatin1Char(' ') + ResString(63721),
                             platform::MsgOk);
        m_bSourceMerged = 0;
        m_astrSourcesRefused << path;
        return 1;
    }
    if (firstSource) {
        m_strByteOrder = order;
        g_strDbByteOrder = order;
    } else {
        COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
        store->m_astrMergeVirtualDevNames.clear();
        m_devicesBeforeSource.clear();
        for (const MergedVirtualDevice &d : m_aVirtualDevices) {
            store->m_astrMergeVirtualDevNames << d.strName;
            m_devicesBeforeSource.insert(d.strName);
        }
    }
    // Rows of the other tables whose numbers do not read whole, told after the source is read.
    StoredRowsLeftOut rowsLeftOut;
    // Frames whose multiplexor place cannot be told: merged with no place (no page shows), and named.
    QStringList notPlaced;
    try {
        const TableColumns &columns = SourceColumns();
        for (const QVariantList &r : ReadTable("CommandId")) {
            CStoredRow stored(r, columns[1].second);
            SourceFrame f;
            // An identifier that is no integer at all is named as stored; one beyond 32 bits, like every other
            // number beyond its field, leaves the frame out with the number named.
            f.strIdText = IdText(r[0]);
            f.lMsgId = f.strIdText.isEmpty() ? stored.Id32(0) : 0;
            f.lProtocolId = stored.Int32(1);
            f.strMsgName = r[2].toString();
            f.strAcronym = r[3].toString();
            f.bEmbeddedIdFlag = stored.Flag(4);
            f.bDiagFlag = stored.Flag(5);
            f.bRtrBit = stored.Flag(6);
            f.lRepetitionRate = stored.Int32(7);
            f.strComment = r[8].toString();
            f.lPrmMapId = stored.Int32(9);
            f.lDataCount = stored.Int32(10);
            f.strNumber = stored.Problem();
            int64_t key = 0;
            constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
            constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
            f.bKeysRead = f.bEmbeddedIdFlag == 1
                              ? !r[0].isNull() && ReadStoredInteger(r[0], kInt32Min, 0xFFFFFFFFll, &key) &&
                                    ReadStoredInteger(r[1], kInt32Min, kInt32Max, &key)
                              : ReadStoredInteger(r[9], kInt32Min, kInt32Max, &key);
            if (!f.strNumber.isEmpty() && f.strIdText.isEmpty() && f.strNumber.startsWith(QLatin1String("MsgId ")))
                f.strIdText = r[0].toString(); // the identifier that does not read, as stored
            // A frame's identifier has 29 bits at most: one beyond (4294967295, -1 as its 32 bits, 536870912)
            // names no frame of the bus, and is left out named rather than taken into an extended frame.
            if (f.strNumber.isEmpty() && f.strIdText.isEmpty() && f.lMsgId > 0x1FFFFFFFu) {
                f.strNumber = QStringLiteral("MsgId ") + r[0].toString();
                f.strIdText = r[0].toString();
            }
            frames.push_back(std::move(f));
        }
        // A source without frames adds nothing, not even its header details; a pending cancel request stays for
        // the worker's next question.
        if (frames.empty())
            return 1;
        m_embeddedRows.clear();
        m_muxPlaces.clear();
        for (const MuxPlaceRow &r : ReadMuxPlaceRows(kConversionDsn, &rowsLeftOut, &notPlaced))
            m_muxPlaces.insert({uint32_t(r.nMsgId), r.nProtocolId}, r.place);
        m_carriedRows.clear();
        for (const SourceFrame &f : frames)
            if (f.strNumber.isEmpty() && f.strIdText.isEmpty())
                m_carriedRows.insert({f.lMsgId, f.lProtocolId}, CarriedRows(f));
        for (const QVariantList &r : ReadTable("EmbeddedId")) {
            CStoredRow stored(r, columns[2].second);
            const uint32_t msgId = stored.Id32(0);
            const int32_t protocol = stored.Int32(1);
            const uint32_t embeddedId = stored.Id32(2);
            const int32_t prmMapId = stored.Int32(3);
            if (!stored.Whole()) {
                rowsLeftOut.Add(QStringLiteral("EmbeddedId"), stored);
                continue;
            }
            m_embeddedRows[{msgId, protocol}].push_back({embeddedId, prmMapId, r[4].toString()});
        }
        for (const QVariantList &r : ReadTable("HeaderDetails")) {
            CStoredRow stored(r, columns[3].second);
            MergedHeaderDetail d{stored.Int32(0), stored.Int32(1), stored.Int32(2), stored.Int32(3), r[4].toString()};
            if (stored.Whole())
                details.push_back(std::move(d));
            else
                rowsLeftOut.Add(QStringLiteral("HeaderDetails"), stored);
        }
        for (const QVariantList &r : ReadTable("Fun_extended_data")) {
            CStoredRow stored(r, columns[4].second);
            MergedFunctionalId row{stored.Int32(0), r[1].toString(), r[2].toString()};
            if (!stored.Whole()) {
                rowsLeftOut.Add(QStringLiteral("Fun_extended_data"), stored);
                continue;
            }
            if (!m_functionalKeys.contains({row.lFunctionalId, row.strExtendedId.toUpper()})) {
                m_functionalKeys.insert({row.lFunctionalId, row.strExtendedId.toUpper()});
                m_aFunctionalIds.push_back(std::move(row));
            } else {
                // The first row of a pair keeps it (identifiers compare without case); the second is named.
                rowsLeftOut.astrRows << QStringLiteral("Fun_extended_data %1 %2 (an earlier row has the pair)")
                                            .arg(row.lFunctionalId)
                                            .arg(row.strExtendedId);
            }
        }
        // Only the map rows the merged database keeps are copied and counted (the first signal of each start
        // position of a map), so that the limits count what the target will hold.
        m_source.Load(kConversionDsn, true, MapRows::Merged);
    } catch (const CDBException &e) {
        return unreadable(e);
    }
    // A signal's map row or a value text that does not read is left out on its own (the entry names it).
    m_source.CountRowsLeftOut(m_anItemsLeftOut);
    rowsLeftOut.astrRows += m_source.m_rowsLeftOut.astrRows;
    m_nRowsLeftOut += int(rowsLeftOut.astrRows.size());
    if (!rowsLeftOut.astrRows.isEmpty()) {
        m_bSourceMerged = 0;
        rowsLeftOut.Report(path);
    }
    m_nRowsLeftOut += int(notPlaced.size());
    if (!notPlaced.isEmpty()) {
        m_bSourceMerged = 0;
        ReportMuxNotPlaced(path, notPlaced);
    }
    // The map rows of the frames taken that hold a signal the merged database is without, named once per map.
    const auto reportRowsNotCopied = [&] {
        const QStringList &named = m_source.m_astrRowsNotCopied;
        if (named.isEmpty())
            return;
        m_nRowsLeftOut += int(named.size());
        m_bSourceMerged = 0;
        QStringList shown = named.mid(0, 10);
        if (named.size() > 10)
            shown << QStringLiteral("...");
        MessageService::Show(QCoreApplication::translate("CDbMergeEngine", "These signals of %1 are not merged: %2")
                                 .arg(path, shown.join(QStringLiteral(", "))),
                             platform::MsgOk | platform::MsgIconWarning);
    };
    int &width = app.m_nMergeTextWidth;
    for (const SourceFrame &row : frames) {
        m_nProtocolId = row.lProtocolId;
        // An identifier that is not a number would be read as frame 0 (and taken for a duplicate of it): the row
        // is left out and named, before it counts anywhere.
        if (!row.strNumber.isEmpty() || !row.strIdText.isEmpty()) {
            LeaveOut(row, row.strNumber.isEmpty() ? LeftOutReason::IdNotANumber : LeftOutReason::NumberNotWhole);
            ++m_nFrameRowCount;
            if (Checkpoint())
                return 0;
            continue;
        }
        if (firstSource) {
            m_aIdUses.Record(row.lMsgId, m_nProtocolId, path, &width);
            m_aNameUses.Record(row.strMsgName, m_nProtocolId, path, &width);
            m_aAcronymUses.Record(row.strAcronym, m_nProtocolId, path, &width);
            // The first source is taken whole but for its own repeats: of two frames of one identifier or name in
            // a protocol, the first keeps it and the second is left out and named, as a later source's would be.
            if (Repeats(row, false)) {
                app.m_bMergeDuplicatesFound = 1;
                LeaveOut(row, LeftOutReason::Repeated);
            } else if (!AddFrame(row)) {
                return 0;
            }
            ++m_nFrameRowCount;
            if (Checkpoint())
                return 0;
        } else {
            if (!AddFrameIfNew(row, path))
                return 0;
            if (Checkpoint())
                return 0;
            ++m_nFrameRowCount;
        }
    }
    reportRowsNotCopied();
    LoadHeaderDetails(firstSource, details);
    return 1;
}

bool CDbMergeEngine::AddFrameIfNew(const SourceFrame &row, const QString &path)
{
    if (Checkpoint())
        return false;
    const int32_t protocol = row.lProtocolId;
    int &width = TheApp().m_nMergeTextWidth;
    m_aIdUses.Record(row.lMsgId, protocol, path, &width);
    m_aNameUses.Record(row.strMsgName, protocol, path, &width);
    m_aAcronymUses.Record(row.strAcronym, protocol, path, &width);
    if (HasList(protocol) && !m_aFrames[protocol - 1].empty()) {
        if (Checkpoint())
            return false;
        if (Repeats(row, true)) {
            TheApp().m_bMergeDuplicatesFound = 1;
            LeaveOut(row, LeftOutReason::Repeated);
            return true;
        }
    }
    return AddFrame(row);
}

bool CDbMergeEngine::Repeats(const SourceFrame &row, bool blankNames) const
{
    // The acronym alone never makes a duplicate.
    const int32_t protocol = row.lProtocolId;
    if (!HasList(protocol))
        return false;
    if (m_frameIds[protocol - 1].contains(row.lMsgId))
        return true;
    return (blankNames || !row.strMsgName.trimmed().isEmpty()) && m_frameNames[protocol - 1].contains(row.strMsgName);
}

FrameKeyedRows CDbMergeEngine::CarriedRows(const SourceFrame &row) const
{
    FrameKeyedRows rows;
    const FrameKey key{row.lMsgId, row.lProtocolId};
    for (const FrameKeyedTable &table : FrameKeyedTables()) {
        // The pages are rebuilt under the maps the target gives them.
        if (table.bWithMaps)
            continue;
        if (table.strName != QLatin1String("Multiplexor")) {
            rows.emplace_back(table.strName, ReadFrameKeyedRows(kConversionDsn, key, table));
            continue;
        }
        // The place as the one reader of places tells it, so that the target holds one row a frame: a frame whose
        // place cannot be told takes the place of no data. A frame without pages, or with them at the first byte,
        // needs none.
        std::vector<QVariantList> own;
        const auto place = m_muxPlaces.constFind({row.lMsgId, row.lProtocolId});
        if (row.bEmbeddedIdFlag == 1 && place != m_muxPlaces.cend() && !place->IsFirstByte())
            own.push_back({qlonglong(row.lMsgId), row.lProtocolId, int(place->nStartBit), int(place->nLength),
                           int(place->bMotorola)});
        rows.emplace_back(table.strName, std::move(own));
    }
    return rows;
}

bool CDbMergeEngine::AddFrame(const SourceFrame &row)
{
    if (Checkpoint())
        return false;
    if (!HasList(row.lProtocolId)) {
        LeaveOut(row, LeftOutReason::NoProtocolList);
        return true;
    }
    // A frame without a name is listed (its name and identifier still make duplicates), but the database keeps
    // no such frame: it is named here rather than lost without a word when the target is written. Nothing of it
    // is copied, and it takes nothing of the record limits: they count what the target will hold.
    const bool unnamed = row.strMsgName.trimmed().isEmpty();
    if (unnamed)
        LeaveOut(row, LeftOutReason::NoName);
    // Counted before anything of it is copied: frames that share one parameter map get a copy each.
    if (!unnamed && !m_budget.Take(RecordsOf(row), row.strMsgName.trimmed())) {
        LeaveOut(row, LeftOutReason::OverLimit);
        return true;
    }
    const int32_t protocol = row.lProtocolId;
    std::vector<ImportFrameNode> &list = m_aFrames[protocol - 1];
    ImportFrameNode node;
    node.lMsgId = row.lMsgId;
    node.strMsgName = row.strMsgName;
    node.strAcronym = row.strAcronym;
    node.bDiagFrame = row.bDiagFlag;
    node.lProtocolId = protocol;
    node.bEmbeddedIds = row.bEmbeddedIdFlag;
    node.carried = m_carriedRows.value({row.lMsgId, protocol});
    node.bRtr = row.bRtrBit;
    node.lDataCount = row.lDataCount;
    node.lRepetitionRate = row.lRepetitionRate;
    node.strComment = row.strComment;
    list.push_back(std::move(node));
    m_frameIds[protocol - 1].insert(row.lMsgId);
    m_frameNames[protocol - 1].insert(row.strMsgName);
    if (unnamed)
        return true;
    // The frame is kept without the signals of its maps that the merged database drops: each is named with its
    // map and counted for every frame that holds it.
    for (const int32_t map : MapsOf(row))
        m_source.CountRowsNotCopied(map, m_anItemsLeftOut, true);
    const size_t at = list.size() - 1;
    const auto stop = [this] { return Checkpoint(); };
    if (row.bEmbeddedIdFlag == 1) {
        const auto rows = m_embeddedRows.constFind({row.lMsgId, protocol});
        if (rows == m_embeddedRows.cend())
            return true;
        for (const EmbeddedRow &entry : *rows) {
            const uint32_t embeddedId = entry.lEmbeddedId;
            const int32_t prmMapId = entry.lPrmMapId;
            if (Checkpoint())
                return false;
            list[at].aEmbeddedIds.push_back(EmbeddedIdNode{embeddedId, {}, entry.strDescription});
            const size_t group = list[at].aEmbeddedIds.size() - 1;
            const uint32_t id = embeddedId;
            if (!m_source.CopyMap(prmMapId, list[at].aEmbeddedIds[group].aSignals, stop, false,
                                  [this, &list, at, id](const ImportSignalNode &s, int32_t paramId) {
                                      CopyVirtualDeviceSignal(list[at], id, true, s, paramId);
                                  }))
                return false;
        }
        return true;
    }
    return m_source.CopyMap(row.lPrmMapId, list[at].aSignals, stop, false,
                            [this, &list, at](const ImportSignalNode &s, int32_t paramId) {
                                CopyVirtualDeviceSignal(list[at], 0, false, s, paramId);
                            });
}

qsizetype CDbMergeEngine::RecordsOf(const SourceFrame &row) const
{
    qsizetype n = 1;
    if (row.bEmbeddedIdFlag == 1) {
        const auto rows = m_embeddedRows.constFind({row.lMsgId, row.lProtocolId});
        if (rows != m_embeddedRows.cend())
            for (const auto &entry : *rows)
                n += 1 + m_source.RecordsOfMap(entry.lPrmMapId);
        return n;
    }
    return n + m_source.RecordsOfMap(row.lPrmMapId);
}

void CDbMergeEngine::LeaveOut(const SourceFrame &row, LeftOutReason reason)
{
    m_aLeftOut.push_back(
        LeftOutFrame{m_strSourcePath, row.lMsgId, row.strIdText, row.lProtocolId, row.strMsgName, reason,
                     row.strNumber});
    m_bSourceMerged = 0;
    ++m_anItemsLeftOut[kItemFrame];
    // The signals go with it as the copy would have taken them, and those no copy takes: those of its groups'
    // maps for a frame of embedded identifiers, else those of its own map. A frame whose keys do not read holds
    // nothing that can be found: it counts alone.
    if (!row.bKeysRead)
        return;
    for (const int32_t map : MapsOf(row)) {
        int signalCount = 0, valueCount = 0;
        m_source.ItemsOfMap(map, &signalCount, &valueCount);
        m_anItemsLeftOut[kItemSignal] += signalCount;
        m_anItemsLeftOut[kItemValue] += valueCount;
        m_source.CountRowsNotCopied(map, m_anItemsLeftOut, false);
    }
}

std::vector<int32_t> CDbMergeEngine::MapsOf(const SourceFrame &row) const
{
    if (row.bEmbeddedIdFlag != 1)
        return {row.lPrmMapId};
    std::vector<int32_t> maps;
    const auto rows = m_embeddedRows.constFind({row.lMsgId, row.lProtocolId});
    if (rows != m_embeddedRows.cend())
        for (const auto &entry : *rows)
            maps.push_back(entry.lPrmMapId);
    return maps;
}

bool CDbMergeEngine::HoldsAnyFrame() const
{
    for (const auto &list : m_aFrames)
        for (const ImportFrameNode &f : list)
            if (!f.strMsgName.trimmed().isEmpty())
                return true;
    return false;
}

void CDbMergeEngine::ReportLeftOutFrames(bool namesRepeated) const
{
    QStringList entries;
    int count = 0;
    for (const LeftOutFrame &f : m_aLeftOut) {
        if (f.reason == LeftOutReason::OverLimit || (f.reason == LeftOutReason::Repeated && !namesRepeated))
            continue;
        if (++count > 10)
            continue;
        const QString protocol = MergeProtocolName(f.lProtocolId);
        const QString id =
            !f.strIdText.isEmpty()
                ? QLatin1Char('"') + f.strIdText + QLatin1Char('"')
                : QStringLiteral("%1").arg(f.lMsgId, MergeIdDigits(f.lProtocolId), 16, QLatin1Char('0')).toUpper();
        const QString name = f.strMsgName.trimmed().isEmpty()
                                 ? QCoreApplication::translate("CDbMergeEngine", "without a name")
                                 : QLatin1Char('"') + f.strMsgName + QLatin1Char('"');
        entries << QCoreApplication::translate("CDbMergeEngine", "Frame Id %1 %2 of protocol %3 in %4: %5")
                       .arg(id, name, protocol.isEmpty() ? QString::number(f.lProtocolId) : protocol, f.strPath,
                            f.reason == LeftOutReason::NoName
                                ? QCoreApplication::translate("CDbMergeEngine", "a frame needs a name")
                            : f.reason == LeftOutReason::Repeated
                                ? QCoreApplication::translate("CDbMergeEngine",
                                                              "an earlier frame of its protocol has its identifier "
                                                              "or name")
                            : f.reason == LeftOutReason::IdNotANumber
                                ? QCoreApplication::translate("CDbMergeEngine", "its identifier is not a number")
                            : f.reason == LeftOutReason::NumberNotWhole
                                ? QCoreApplication::translate("CDbMergeEngine",
                                                              "its stored %1 is no whole number of its field")
                                      .arg(f.strNumber)
                                : QCoreApplication::translate("CDbMergeEngine", "its protocol has no frame list"));
    }
    if (count > 10)
        entries << QStringLiteral("...");
    if (count > 0)
        MessageService::Show(QCoreApplication::translate("CDbMergeEngine", "These frames are not merged:") +
                                 QStringLiteral("\n") + entries.join(QLatin1Char('\n')),
                             platform::MsgOk | platform::MsgIconWarning);
    m_budget.Report();
}

void CDbMergeEngine::CopyVirtualDeviceSignal(const ImportFrameNode &frame, uint32_t embeddedId, bool embedded,
                                             const ImportSignalNode &signal, int32_t paramId)
{
    QString name;
    const int rows = m_source.DeviceRowsOf(paramId, &name);
    if (rows == 0)
        return;
    // A device keeps the signals of the source that brought it first.
    if (m_bFirstSource == 0 && m_devicesBeforeSource.contains(name))
        return;
    auto found = m_deviceIndex.constFind(name);
    if (found == m_deviceIndex.cend()) {
        found = m_deviceIndex.insert(name, m_aVirtualDevices.size());
        m_aVirtualDevices.push_back(MergedVirtualDevice{name, {}});
    }
    MergedVirtualDevice &device = m_aVirtualDevices[*found];
    for (int i = 0; i < rows; ++i)
        device.aSignals.push_back(MergedDeviceSignal{int32_t(frame.lMsgId), int32_t(embeddedId), embedded ? 1 : 0,
                                                     signal.strName, frame.lProtocolId});
}

void CDbMergeEngine::LoadHeaderDetails(bool firstSource, const std::vector<MergedHeaderDetail> &rows)
{
    // The description is not part of a row's key.
    const auto key = [](const MergedHeaderDetail &d) {
        return std::array<int32_t, 4>{d.lProtocolId, d.lStartBit, d.lLengthInBits, d.lValue};
    };
    for (const MergedHeaderDetail &d : rows) {
        const bool known = m_headerKeys.count(key(d)) != 0;
        if (!firstSource && known)
            continue;
        m_headerKeys.insert(key(d));
        m_aHeaderDetails.push_back(d);
    }
}

/*
 * Loads a source's parameter tables into hashes keyed by their ids, then answers copies and counts
 * from those hashes alone. Load must have returned true before copies or counts are asked for, and
 * under MapRows::Merged it also marks the map rows that copies skip. Copying and counting walk the
 * same joins: map row to parameter, then by data type to scaling, units, value texts, bit fields
 * or delimiters. A change to one walk has to be made in the other, or the totals no longer match
 * the copies. CRecordBudget keeps the running total that decides which frames still fit.
 */
#include "database/convert/ParameterSource.h"

#include "database/TableQuery.h"

#include <QSet>

#include <cstring>
#include <iterator>
#include <limits>
#include "platform/MessageService.h"
#include "platform/ResString.h"

namespace {

// Every row of the named columns of a table, in the order the database returns them, asking stop (when given)
// before each row; false when it chose to stop.
bool ReadTable(const QString &source, const char *table, const QStringList &columns,
               const std::function<bool()> &stop, std::vector<QVariantList> *rows)
{
    CTableQuery query(source, QString::fromLatin1(table), columns);
    const bool whole = query.ReadAll(stop);
    *rows = std::move(query.m_aRows);
    // The rows are handed over on a stop as well, so a caller has to look at the result before it
    // uses them.
    return whole;
}

// A name's place in the string is the column index Load reads it by, so reordering names means
// renumbering the reads. Names are parted by exactly one space.
QStringList Columns(const char *names)
{
    return QString::fromLatin1(names).split(QLatin1Char(' '));
}

// The tables Load reads, with their columns; the virtual-device tables last.
const char *const kReadTables[][2] = {
    {"ParameterMapDetails", "PrmMapId StartByte StartBit ParamId"},
    {"Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId ParameterComment"},
    {"TypeScaled", "ParamId Resolution Offset LowerLimit UpperLimit DefaultValue SignedFlag UnitId"},
    {"TypeSFP", "ParamId UnitId"},
    {"Units", "UnitID UnitDescript"},
    {"TypeStateEncoded", "ParamId InterpListId"},
    {"Interpretations", "InterpListId Value Interpretation"},
    {"TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded"},
    {"VirtualDevSig", "VirtualDevId ParamId"},
    {"VirtualDevMap", "VirtualDevId VirtualDevName"},
};
// ReadColumns cuts this many entries off the end of kReadTables: of its 10 tables, 8 remain
// without virtual devices. A table added behind these two would be cut in their stead.
constexpr size_t kVirtualDeviceTables = 2;

QStringList ColumnsOf(const char *table)
{
    for (const auto &t : kReadTables)
        if (std::strcmp(t[0], table) == 0)
            return Columns(t[1]);
    return {};
}

// A key's first row is the one the look-ups find.
template <class T>
void InsertFirst(QHash<int32_t, T> &hash, int32_t key, T value)
{
    // QHash::insert replaces the value of a key it already holds, so without this test the last
    // row would win.
    if (!hash.contains(key))
        hash.insert(key, std::move(value));
}

} // namespace

// TypeAsciiDelimited is not among the tables named here, because a source may lack it; Load looks
// for it itself.
TableColumns CParameterSource::ReadColumns(bool withVirtualDevices)
{
    TableColumns tables;
    const size_t count = std::size(kReadTables) - (withVirtualDevices ? 0 : kVirtualDeviceTables);
    for (size_t i = 0; i < count; ++i)
        tables.emplace_back(QString::fromLatin1(kReadTables[i][0]), Columns(kReadTables[i][1]));
    return tables;
}

void CParameterSource::Clear()
{
    *this = CParameterSource();
}

bool CParameterSource::Load(const QString &source, bool withVirtualDevices, MapRows rows, const Checkpoint &stop)
{
    Clear();
    // Each table's rows with their numbers read whole: a row holding one that is no whole number of its field is
    // left out and named, never linked by its low bits. Once stop chose to stop, nothing more is read or touched
    // (its answer may have cleared this source).
    bool stopped = false;
    // Reads one table and hands each row to take. The flag outlives the call, so after a stop the
    // later table calls fall through without reading.
    const auto each = [&](const char *table, const QStringList &columns, const auto &take) {
        if (stopped)
            return;
        std::vector<QVariantList> read;
        if (!ReadTable(source, table, columns, stop, &read)) {
            stopped = true;
            return;
        }
        for (const QVariantList &r : read) {
            CStoredRow row(r, columns);
            take(row, r);
            // Asked after take, because it is take's own reads that find a bad number. Each take
            // must therefore read all its numbers before it tests Whole and stores anything.
            if (!row.Whole())
                m_rowsLeftOut.Add(QString::fromLatin1(table), row);
        }
    };
    const auto table = [&](const char *name, const auto &take) { each(name, ColumnsOf(name), take); };
    table("ParameterMapDetails", [&](CStoredRow &row, const QVariantList &) {
        // Several rows may share a PrmMapId: they are appended, so a map keeps its signals in row
        // order, which later settles which of two signals at one position stays.
        const MapRow map{row.Int32(1), row.Int32(2), row.Int32(3)};
        const int32_t prmMapId = row.Int32(0);
        if (row.Whole())
            m_maps[prmMapId].push_back(map);
    });
    table("Parameters", [&](CStoredRow &row, const QVariantList &r) {
        // A signal is 1 to 512 bits long (the largest frame holds 64 bytes); 0 is a row of no length.
        const Param param{r[1].toString(), r[2].toString(), row.Int32In(3, 0, 512), row.Int32(4), r[5].toString()};
        const int32_t paramId = row.Int32(0);
        if (row.Whole()) {
            InsertFirst(m_params, paramId, param);
            return;
        }
        // The map rows of a parameter that does not read hold a signal all the same, which no copy takes: they
        // are named and counted by the ParamId they link by.
        int64_t id = 0, type = 0;
        // Only reached for a row that failed, for instance one with a length of 600. It is kept
        // aside if its ParamId reads and no earlier good row has that id. A good row that follows
        // can still enter m_params, so look-ups must try m_params before m_unreadParams.
        if (ReadStoredInteger(r[0], std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), &id) &&
            !m_params.contains(int32_t(id))) {
            Param unread;
            unread.strName = r[1].toString();
            if (ReadStoredInteger(r[4], std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                                  &type))
                unread.lDataTypeId = int32_t(type);
            InsertFirst(m_unreadParams, int32_t(id), unread);
        }
    });
    table("TypeScaled", [&](CStoredRow &row, const QVariantList &r) {
        // The five doubles are converted without a check: a value that does not convert becomes 0
        // and the row stays. Only SignedFlag, UnitId and ParamId can cause it to be left out.
        const Scaled scaled{r[1].toDouble(), r[2].toDouble(), r[3].toDouble(), r[4].toDouble(), r[5].toDouble(),
                            row.Flag(6), row.Int32(7)};
        const int32_t paramId = row.Int32(0);
        if (row.Whole())
            InsertFirst(m_scaled, paramId, scaled);
    });
    table("TypeSFP", [&](CStoredRow &row, const QVariantList &) {
        const int32_t paramId = row.Int32(0), unitId = row.Int32(1);
        if (row.Whole())
            InsertFirst(m_sfpUnits, paramId, unitId);
    });
    table("Units", [&](CStoredRow &row, const QVariantList &r) {
        const int32_t unitId = row.Int32(0);
        if (row.Whole())
            InsertFirst(m_units, unitId, r[1].toString());
    });
    table("TypeStateEncoded", [&](CStoredRow &row, const QVariantList &) {
        const int32_t paramId = row.Int32(0), listId = row.Int32(1);
        if (row.Whole())
            InsertFirst(m_stateLists, paramId, listId);
    });
    table("Interpretations", [&](CStoredRow &row, const QVariantList &r) {
        const int32_t listId = row.Int32(0);
        // A list has one row per text, so the rows are gathered under the list id and not reduced
        // to the first.
        if (row.Whole())
            m_interps[listId].push_back(ImportValueNode{r[1].toDouble(), r[2].toString()});
    });
    table("TypeBitMapped", [&](CStoredRow &row, const QVariantList &) {
        const int32_t paramId = row.Int32(0);
        const BitRow bit{row.Int32(1), row.Int32(2)};
        if (row.Whole())
            m_bitRows[paramId].push_back(bit);
    });
    // Needed before the schema question below, which would otherwise go to the source after the
    // user chose to stop.
    if (stopped)
        return false;
    const TableColumns delimiters{{QStringLiteral("TypeAsciiDelimited"), Columns("ParamID Delimeter")}};
    // FirstMissing gives an empty answer when the table and both its columns are there. Otherwise
    // m_delimiters stays empty and loading goes on.
    if (CTableKinds(source).FirstMissing(delimiters).isEmpty())
        each("TypeAsciiDelimited", delimiters[0].second, [&](CStoredRow &row, const QVariantList &r) {
            const int32_t paramId = row.Int32(0);
            if (row.Whole())
                m_delimiters[paramId].append(r[1].toString());
        });
    if (stopped)
        return false;
    // Has to follow both the map rows and the parameters, since it judges each row by its
    // parameter's data type, and to precede the early return for loads without virtual devices.
    if (rows == MapRows::Merged)
        MarkRowsTheMergeDrops();
    if (!withVirtualDevices)
        return true;
    table("VirtualDevSig", [&](CStoredRow &row, const QVariantList &) {
        const int32_t deviceId = row.Int32(0), paramId = row.Int32(1);
        if (row.Whole())
            m_deviceSignals[paramId].push_back(deviceId);
    });
    table("VirtualDevMap", [&](CStoredRow &row, const QVariantList &r) {
        const int32_t deviceId = row.Int32(0);
        if (row.Whole())
            InsertFirst(m_deviceNames, deviceId, r[1].toString());
    });
    // Only the two device tables can have set the flag since the last test.
    return !stopped;
}

// Clears bTaken on the rows a merge leaves out and keeps them in the list, so that CopyMap can
// still report them and CountRowsNotCopied can count them. Each map is judged alone, so the order
// in which the hash gives the maps does not matter.
void CParameterSource::MarkRowsTheMergeDrops()
{
    QSet<quint64> starts; // of the map's rows kept so far
    for (auto map = m_maps.begin(); map != m_maps.end(); ++map) {
        starts.clear();
        for (MapRow &row : *map) {
            const auto param = m_params.constFind(row.lParamId);
            if (param == m_params.cend())
                continue; // copied by no one, and its place stays free
            // The merged database writes no signal of another data type; its place stays free as well.
            if (!IsWrittenDataType(param->lDataTypeId)) {
                row.bTaken = false;
                continue;
            }
            // Byte and bit share one key, the byte in the upper half: byte 2, bit 4 gives
            // 0x0000000200000004. The cast to quint32 comes first so that a negative start bit is
            // not sign-extended over the byte's half.
            const quint64 start = quint64(quint32(row.lStartByte)) << 32 | quint32(row.lStartBit);
            if (starts.contains(start))
                row.bTaken = false;
            else
                starts.insert(start);
        }
    }
}

// Joins each map row with its parameter and appends the result behind whatever into already holds.
// Unlike in Load, stop is called without a test here and in the helpers, so it must hold a
// function.
bool CParameterSource::CopyMap(int32_t prmMapId, std::vector<ImportSignalNode> &into, const Checkpoint &stop,
                               bool extraCheckpoints, const SignalCopied &copied) const
{
    if (stop())
        return false;
    const auto rows = m_maps.constFind(prmMapId);
    // An unknown map is a map without signals, not a failure; false is kept for a stop.
    if (rows == m_maps.cend())
        return true;
    for (const MapRow &row : *rows) {
        if (stop())
            return false;
        const auto param = m_params.constFind(row.lParamId);
        if (param == m_params.cend())
            continue; // a map row of a parameter the database does not hold
        if (extraCheckpoints && stop())
            return false;
        ImportSignalNode s;
        s.strName = param->strName;
        s.strAcronym = param->strAcronym;
        s.nDataType = param->lDataTypeId;
        s.nStartByte = row.lStartByte;
        s.nStartBit = row.lStartBit;
        s.nLengthInBits = param->lLengthInBits;
        s.strComment = param->strComment;
        // The signal is handed on with its name, place and length, but its type details are never
        // looked up and it is not appended.
        if (!row.bTaken) {
            if (copied)
                copied(s, row.lParamId);
            continue;
        }
        // Linked before its details are read: a stop inside them leaves the list whole.
        into.push_back(std::move(s));
        // The local signal has been moved from, so from here on the work is done on the element in
        // the list.
        const size_t at = into.size() - 1;
        // A stop in here leaves this signal in the list with the details it got so far, and copied
        // is not called for it.
        if (!CopyTypeDetails(into[at], row.lParamId, stop, extraCheckpoints))
            return false;
        if (copied)
            copied(into[at], row.lParamId);
    }
    return true;
}

// Goes from the parameter to its list id and from there to the texts: with ParamId 7 on list 3,
// the rows of list 3 are appended. A missing link at either step means no texts and still returns
// true.
bool CParameterSource::CopyValues(int32_t paramId, std::vector<ImportValueNode> &into, const Checkpoint &stop,
                                  bool extraCheckpoints) const
{
    const auto list = m_stateLists.constFind(paramId);
    if (list == m_stateLists.cend())
        return true;
    const auto values = m_interps.constFind(*list);
    if (values == m_interps.cend())
        return true;
    for (const ImportValueNode &v : *values) {
        if (stop())
            return false;
        // With the extra questions on, stop is thus asked twice for each text.
        if (extraCheckpoints && stop())
            return false;
        into.push_back(v);
    }
    return true;
}

bool CParameterSource::CopyTypeDetails(ImportSignalNode &s, int32_t paramId, const Checkpoint &stop,
                                       bool extraCheckpoints) const
{
    if (stop())
        return false;
    // The branch follows the signal's own data type, so nDataType must be set before the call.
    // Detail rows of another type for the same ParamId are ignored.
    switch (s.nDataType) {
    case kTypeSnm:
    case kTypeUnm: {
        if (extraCheckpoints && stop())
            return false;
        const auto scaled = m_scaled.constFind(paramId);
        if (scaled == m_scaled.cend())
            return true;
        s.dResolution = scaled->dResolution;
        s.dOffset = scaled->dOffset;
        s.dUpperLimit = scaled->dUpperLimit;
        s.dLowerLimit = scaled->dLowerLimit;
        s.dDefaultValue = scaled->dDefaultValue;
        s.bSigned = scaled->bSigned;
        // A UnitId without a Units row gives an empty text here, and the scaling is kept.
        s.strUnit = m_units.value(scaled->lUnitId);
        return true;
    }
    case kTypeSfp: {
        if (extraCheckpoints && stop())
            return false;
        const auto unit = m_sfpUnits.constFind(paramId);
        if (unit != m_sfpUnits.cend())
            s.strUnit = m_units.value(*unit);
        return true;
    }
    case kTypeEnm:
    case kTypeBln:
        if (extraCheckpoints && stop())
            return false;
        return CopyValues(paramId, s.aValues, stop, extraCheckpoints);
    case kTypeBmp: {
        if (extraCheckpoints && stop())
            return false;
        const auto bits = m_bitRows.constFind(paramId);
        if (bits == m_bitRows.cend())
            return true;
        for (const BitRow &b : *bits) {
            if (stop())
                return false;
            // Appended before it is filled, so a stop among its texts leaves the field in the
            // signal. The reference stays good because nothing else is added to the list until the
            // next round.
            s.aBitFields.push_back(BitFieldNode{});
            BitFieldNode &field = s.aBitFields.back();
            field.nStartBitNumber = b.lStartBitNumber;
            // If the encoded parameter is not held, the field keeps its start bit and gets no
            // name, length or type. Its texts are still looked up below, as they hang on the id
            // alone.
            const auto param = m_params.constFind(b.lParamIdStateEncoded);
            if (param != m_params.cend()) {
                field.signal.strName = param->strName;
                field.signal.strAcronym = param->strAcronym;
                field.signal.nLengthInBits = param->lLengthInBits;
                field.signal.nDataType = param->lDataTypeId;
            }
            if (!CopyValues(b.lParamIdStateEncoded, field.signal.aValues, stop, extraCheckpoints))
                return false;
        }
        return true;
    }
    case kTypeAsc:
    case kTypeBcd:
        // Taken in one assignment without asking stop; a parameter without delimiter rows gets an
        // empty list.
        s.aDelimiters = m_delimiters.value(paramId);
        return true;
    default:
        return true; // packet and codes without a type have no details
    }
}

// Only the device of the first row counts: rows for devices 5, 8, 5 give 2 with the name of device
// 5. When the result is 0, deviceName is left as it was.
int CParameterSource::DeviceRowsOf(int32_t paramId, QString *deviceName) const
{
    const auto rows = m_deviceSignals.constFind(paramId);
    if (rows == m_deviceSignals.cend() || rows->empty())
        return 0;
    const int32_t device = rows->front();
    const auto name = m_deviceNames.constFind(device);
    if (name == m_deviceNames.cend())
        return 0; // a signal of a device the database does not name
    *deviceName = *name;
    int n = 0;
    for (int32_t d : *rows)
        n += d == device ? 1 : 0;
    return n;
}

// Follows the same two links as CopyValues, so its result is the number of texts that method would
// append.
qsizetype CParameterSource::RecordsOfValues(int32_t paramId) const
{
    const auto list = m_stateLists.constFind(paramId);
    if (list == m_stateLists.cend())
        return 0;
    const auto values = m_interps.constFind(*list);
    return values == m_interps.cend() ? 0 : qsizetype(values->size());
}

// An enumerated signal with 4 texts makes 1 + 4 = 5 records. A bit-mapped one with two fields of 2
// texts each makes 1 + (1 + 2) + (1 + 2) = 7, so a map of both gives 12.
qsizetype CParameterSource::RecordsOfMap(int32_t prmMapId) const
{
    // The cached count holds as long as the tables and the bTaken marks do. Clear drops it with
    // the rest, and anything else that changed them would have to empty m_mapRecords too.
    const auto known = m_mapRecords.constFind(prmMapId);
    if (known != m_mapRecords.cend())
        return *known;
    qsizetype n = 0;
    const auto rows = m_maps.constFind(prmMapId);
    if (rows != m_maps.cend()) {
        // As CopyMap and CopyTypeDetails copy them.
        for (const MapRow &row : *rows) {
            const auto param = m_params.constFind(row.lParamId);
            if (param == m_params.cend() || !row.bTaken)
                continue;
            ++n;
            switch (param->lDataTypeId) {
            case kTypeEnm:
            case kTypeBln: n += RecordsOfValues(row.lParamId); break;
            case kTypeAsc:
            case kTypeBcd: n += m_delimiters.value(row.lParamId).size(); break;
            case kTypeBmp: {
                const auto bits = m_bitRows.constFind(row.lParamId);
                if (bits == m_bitRows.cend())
                    break;
                for (const BitRow &b : *bits)
                    n += 1 + RecordsOfValues(b.lParamIdStateEncoded);
                break;
            }
            default: break;
            }
        }
    }
    m_mapRecords.insert(prmMapId, n);
    return n;
}

// The kind is told by the table name that starts an entry; the space in the prefix keeps a longer
// table name from matching. Entries of the Parameters table are passed over, since
// CountRowsNotCopied counts the signals behind them through their map rows.
void CParameterSource::CountRowsLeftOut(int (&items)[kItemKinds]) const
{
    for (const QString &entry : m_rowsLeftOut.astrRows) {
        if (entry.startsWith(QLatin1String("ParameterMapDetails ")))
            ++items[kItemSignal];
        else if (entry.startsWith(QLatin1String("Interpretations ")))
            ++items[kItemValue];
    }
}

// Counts texts only. A bit-mapped signal with two fields of 2 texts gives 4, where RecordsOfMap
// also counts the signal and both fields and gets 7. Delimiter rows are no value texts and add
// nothing.
int CParameterSource::ValuesOfSignal(int32_t paramId, int32_t dataType) const
{
    switch (dataType) {
    case kTypeEnm:
    case kTypeBln: return int(RecordsOfValues(paramId));
    case kTypeBmp: {
        const auto bits = m_bitRows.constFind(paramId);
        if (bits == m_bitRows.cend())
            return 0;
        int n = 0;
        for (const BitRow &b : *bits)
            n += int(RecordsOfValues(b.lParamIdStateEncoded));
        return n;
    }
    default: return 0;
    }
}

void CParameterSource::ItemsOfMap(int32_t prmMapId, int *signalCount, int *valueCount) const
{
    *signalCount = 0;
    *valueCount = 0;
    const auto rows = m_maps.constFind(prmMapId);
    if (rows == m_maps.cend())
        return;
    // As CopyMap and CopyTypeDetails copy them.
    for (const MapRow &row : *rows) {
        // The same test as in RecordsOfMap. The rows it skips for an unread parameter or a cleared
        // bTaken are the ones CountRowsNotCopied counts, so no signal falls into both totals.
        const auto param = m_params.constFind(row.lParamId);
        if (param == m_params.cend() || !row.bTaken)
            continue;
        ++*signalCount;
        *valueCount += ValuesOfSignal(row.lParamId, param->lDataTypeId);
    }
}

void CParameterSource::CountRowsNotCopied(int32_t prmMapId, int (&items)[kItemKinds], bool name) const
{
    const auto rows = m_maps.constFind(prmMapId);
    if (rows == m_maps.cend())
        return;
    // Only the naming happens once per map. The counts are added on each call, so two frames
    // sharing a map count its rows twice and list them once.
    const bool naming = name && !m_mapsNamed.contains(prmMapId);
    if (naming)
        m_mapsNamed.insert(prmMapId);
    for (const MapRow &row : *rows) {
        const Param *param = nullptr;
        QString why;
        if (const auto kept = m_params.constFind(row.lParamId); kept != m_params.cend()) {
            if (row.bTaken)
                continue;
            param = &*kept;
            // Tests the data type first, as MarkRowsTheMergeDrops does: a row of an unwritten type
            // was dropped for that, even if its position was taken too.
            why = IsWrittenDataType(param->lDataTypeId)
                      ? QStringLiteral("an earlier signal of its map starts at that byte and bit")
                      : QStringLiteral("data type %1 is not stored").arg(param->lDataTypeId);
        } else if (const auto unread = m_unreadParams.constFind(row.lParamId); unread != m_unreadParams.cend()) {
            param = &*unread;
            why = QStringLiteral("its Parameters row %1 does not read").arg(row.lParamId);
        } else {
            continue; // a row of no parameter holds no signal
        }
        ++items[kItemSignal];
        // For an unread parameter the data type is 0 unless its stored value could be read, and
        // the texts are counted for that type.
        items[kItemValue] += ValuesOfSignal(row.lParamId, param->lDataTypeId);
        if (naming)
            m_astrRowsNotCopied << QStringLiteral("ParameterMapDetails %1 %2 %3 \"%4\" (%5)")
                                       .arg(prmMapId)
                                       .arg(row.lStartByte)
                                       .arg(row.lStartBit)
                                       .arg(param->strName, why);
    }
}

// The frame's own limit is tested first, so a refused frame lands in one list only. A refused
// frame adds nothing to the total, so a smaller one may still fit: with 990000 taken of 1000000, a
// frame of 20000 is refused and a following one of 5000 brings the total to 995000. A frame that
// reaches a limit exactly is taken.
bool CRecordBudget::Take(qsizetype records, const QString &name)
{
    if (records > m_limits.nFrameRecords) {
        m_oversized << name;
        return false;
    }
    if (m_nTaken + records > m_limits.nRunRecords) {
        m_overRun << name;
        return false;
    }
    m_nTaken += records;
    return true;
}

// Starts a new run; the limits in m_limits stay as they were set.
void CRecordBudget::Reset()
{
    m_nTaken = 0;
    m_oversized.clear();
    m_overRun.clear();
}

void CRecordBudget::Report() const
{
    // Eleven names show as the first ten followed by "...", while exactly ten show without it.
    const auto list = [](const QStringList &names) {
        QStringList shown = names.mid(0, 10);
        if (names.size() > 10)
            shown << QStringLiteral("...");
        return shown.join(QStringLiteral(", "));
    };
    using platform::MessageService;
    if (!m_oversized.isEmpty())
        MessageService::ShowRequest({platform::ResString(64800).arg(m_limits.nFrameRecords).arg(list(m_oversized)),
                                     QString(), 64800, platform::MsgOk});
    if (!m_overRun.isEmpty())
        MessageService::ShowRequest({platform::ResString(64801).arg(m_limits.nRunRecords).arg(list(m_overRun)),
                                     QString(), 64801, platform::MsgOk});
}

#pragma once
// The parameter tables of one source database, read once each and kept by key, and the copy of a parameter map
// into signal records that the merge and the conversion share: one signal per ParameterMapDetails row of the map
// (in row order) with its Parameters definition, then its data-type details (scaling and unit, unit, value texts,
// bit fields or the delimiter rows of a text or BCD signal). Units and value lists travel as text, copied for each signal that uses them. A key's first row
// is the one taken; a look-up that finds no row gives zero or empty values, and a map row whose parameter has no
// Parameters row is left out. The merge takes only the map rows the merged database keeps (MapRows).
#include "database/PlainTables.h"
#include "database/convert/StoredNumbers.h"
#include "database/import/ImportModel.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

// What one merge or conversion copies at most, in records (a frame, an embedded-identifier group, a signal, a bit
// field, a value text and a delimiter row each): the import's limits, for one frame and for the whole run. A frame whose copy
// would pass either is counted before anything of it is copied, named, and left out; the rest goes on. Sources
// whose frames share one parameter map get a copy of the map for each frame (each frame of the target owns its
// map, which its signal editor changes), so the limits are what bounds the copies.
struct CopyLimits {
    static constexpr qsizetype kFrameRecords = 65536;
    static constexpr qsizetype kRunRecords = 1000000;
    qsizetype nFrameRecords = kFrameRecords;
    qsizetype nRunRecords = kRunRecords;
};

// The records a run has taken against its limits, and the frames it left out for them.
class CRecordBudget {
public:
    // Takes a frame of records records named name: true when it fits, else the name is listed and false.
    bool Take(qsizetype records, const QString &name);
    void Reset();
    // Tells the user which frames were left out (the import's messages, at most ten names each).
    void Report() const;
    bool LeftOutAny() const { return !m_oversized.isEmpty() || !m_overRun.isEmpty(); }

    CopyLimits m_limits;
    qsizetype m_nTaken = 0;
    QStringList m_oversized; // frames larger than a frame may be
    QStringList m_overRun;   // frames that no longer fitted the run

};

// Which rows of a map the copies take, and their counts count. Every: each row whose parameter the source holds
// (a channel database of the conversion keeps them all). Merged: of those, the rows the merged signal database
// keeps, as its writer keeps them (Generation::Signal and AddParameter in DatabaseGeneration.cpp): a signal of a
// data type it writes (text to boolean) whose start byte and bit no row of the map kept before it; the first of a
// start position is the one kept, and a row of another data type takes no position.
enum class MapRows { Every, Merged };

class CParameterSource {
public:
    // The question of a cancel request at a checkpoint: true when the user chose to stop.
    using Checkpoint = std::function<bool()>;
    // Called for each map row of a parameter the source holds, in row order: the signal and its source ParamId
    // (for a row the copy takes, after its data-type details; see CopyMap for the others).
    using SignalCopied = std::function<void(const ImportSignalNode &signal, int32_t paramId)>;

    // Reads the tables through the data source; withVirtualDevices also reads VirtualDevSig and VirtualDevMap;
    // rows says which map rows the copies take. TypeAsciiDelimited is read when the source has it as a plain
    // table with both columns (it is not required of a source: without it there are no delimiters to lose). A
    // table that cannot be read raises CDBException. stop, when given, is asked before each row read: false when
    // it chose to stop (the source is then to be cleared, nothing of it used).
    bool Load(const QString &dataSource, bool withVirtualDevices, MapRows rows, const Checkpoint &stop = nullptr);
    // The rows Load left out for a stored number that is no whole number of its field (a key beyond 32 bits would
    // otherwise link a signal to another map or parameter).
    StoredRowsLeftOut m_rowsLeftOut;
    // Adds to items, by kind, the rows of m_rowsLeftOut that are a signal's map row or a value text, each left out
    // on its own (its entry names it).
    void CountRowsLeftOut(int (&items)[kItemKinds]) const;
    // The tables and columns Load reads (for the check of a source's schema before anything is read).
    static TableColumns ReadColumns(bool withVirtualDevices);
    void Clear();

    // Appends the signals of map prmMapId to into (of the rows Load's MapRows takes). extraCheckpoints adds the
    // conversion's further questions (before each record, at each data-type branch and before each value text).
    // copied is called also for a row the copy does not take, with a signal of its name and place but no details
    // that is not appended: the merged database finds a virtual device's signals by name in the frame's map, so
    // such a row still brings the device rows it brought before. False when stopped: what was appended so far
    // stays.
    bool CopyMap(int32_t prmMapId, std::vector<ImportSignalNode> &into, const Checkpoint &stop,
                 bool extraCheckpoints, const SignalCopied &copied = {}) const;
    // Completes signal (data type and the map row's ParamId) with its details; false when stopped.
    bool CopyTypeDetails(ImportSignalNode &signal, int32_t paramId, const Checkpoint &stop,
                         bool extraCheckpoints) const;

    // The records a copy of map prmMapId makes (its signals, their bit fields and value texts), without copying:
    // of the rows CopyMap takes.
    qsizetype RecordsOfMap(int32_t prmMapId) const;
    // The signals and value texts a copy of map prmMapId holds (of the rows CopyMap takes; the value texts of a
    // bit field count with its signal), without copying.
    void ItemsOfMap(int32_t prmMapId, int *signalCount, int *valueCount) const;
    // Adds to items the signals (with their value texts) of map prmMapId that its rows hold but no copy takes: a
    // row whose Parameters row does not read, and under MapRows::Merged a row the merged database drops (its start
    // position taken by an earlier row of the map, or a data type it does not store). With name, each such row is
    // named in m_astrRowsNotCopied the first time its map is named ("ParameterMapDetails map byte bit "name"
    // (why)"); a frame left out names only itself.
    void CountRowsNotCopied(int32_t prmMapId, int (&items)[kItemKinds], bool name) const;
    mutable QStringList m_astrRowsNotCopied;

    // The virtual device of a parameter: the device of its first VirtualDevSig row and how many rows name that
    // device for it; 0 when it has none or the device has no VirtualDevMap row.
    int DeviceRowsOf(int32_t paramId, QString *deviceName) const;

    struct Param {
        QString strName;
        QString strAcronym;
        int32_t lLengthInBits = 0;
        int32_t lDataTypeId = 0;
        QString strComment;
    };
    struct MapRow {
        int32_t lStartByte = 0;
        int32_t lStartBit = 0;
        int32_t lParamId = 0;
        bool bTaken = true; // false: a row the merged database drops, which a copy under MapRows::Merged skips
    };
    struct Scaled {
        double dResolution = 0.0, dOffset = 0.0, dLowerLimit = 0.0, dUpperLimit = 0.0, dDefaultValue = 0.0;
        int bSigned = 0;
        int32_t lUnitId = 0;
    };
    struct BitRow {
        int32_t lStartBitNumber = 0;
        int32_t lParamIdStateEncoded = 0;
    };

    QHash<int32_t, std::vector<MapRow>> m_maps;
    QHash<int32_t, Param> m_params;
    // The Parameters rows that do not read, by the ParamId they hold: their name and data type as far as they read.
    QHash<int32_t, Param> m_unreadParams;
    QHash<int32_t, Scaled> m_scaled;
    QHash<int32_t, int32_t> m_sfpUnits;
    QHash<int32_t, QString> m_units;
    QHash<int32_t, int32_t> m_stateLists;
    QHash<int32_t, std::vector<ImportValueNode>> m_interps;
    QHash<int32_t, std::vector<BitRow>> m_bitRows;
    // ParamID -> its TypeAsciiDelimited rows in row order; a source without that table holds none.
    QHash<int32_t, QStringList> m_delimiters;
    QHash<int32_t, std::vector<int32_t>> m_deviceSignals; // ParamId -> VirtualDevId of each row
    QHash<int32_t, QString> m_deviceNames;
    mutable QHash<int32_t, qsizetype> m_mapRecords; // RecordsOfMap, counted once per map

private:
    // Marks the rows of every map that the merged database drops (MapRows::Merged).
    void MarkRowsTheMergeDrops();
    qsizetype RecordsOfValues(int32_t paramId) const;
    // The value texts a copy of a signal of dataType holds (of a bit field's members too).
    int ValuesOfSignal(int32_t paramId, int32_t dataType) const;
    mutable QSet<int32_t> m_mapsNamed; // the maps whose rows not copied are named
    bool CopyValues(int32_t paramId, std::vector<ImportValueNode> &into, const Checkpoint &stop,
                    bool extraCheckpoints) const;
};

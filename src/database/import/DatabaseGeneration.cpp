// Database generation: the importer's frame lists become the rows of a signal database, made from the template of
// the chosen byte order (or appended to the database bound to the conversion data source). All rows of one call
// go into the database in one transaction; every key is the one the database gives the row. Into a database the
// call has made, the rows of each table are collected and go in together (one statement per few hundred rows
// instead of one per row); into any other, each row goes in through its table's prepared insert.
#include "database/import/DbImporter.h"

#include "database/MultiplexorPlaces.h"

#include "app/TavorlinApp.h"
#include "database/CmdIdGen.h"
#include "database/DataSourceRegistry.h"
#include "database/DatabaseInUse.h"
#include "database/DatabaseFiles.h"
#include "database/Recordset.h"
#include "database/SlotFrameRecordsets.h"
#include "database/SlotParameterRecordsets.h"
#include "database/SlotTypeRecordsets.h"
#include "app/ImportProgress.h"
#include "database/import/StoredDoubles.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/FileCopy.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "platform/SafeSave.h"
#include "platform/WriteTarget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <charconv>
#include <cmath>
#include <algorithm>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using platform::MessageService;
using platform::ResString;

// The value as its six-decimal text reads back (both conversions exact, as the C library's "%.6f" and strtod).
double SixDecimals(double value)
{
    if (!std::isfinite(value))
        return QString::asprintf("%.6f", value).toDouble();
    // Without the text where the millionths are plain: below 2^50 the product is off the exact one by at most
    // 1/8, so a product within 1/4 of a whole number r has r as the exact value's six-decimal rounding, and the
    // text of r millionths reads back as r / 1e6 (both exact doubles, the quotient correctly rounded).
    const double millionths = value * 1e6;
    if (std::fabs(millionths) < 0x1p50) {
        const double whole = std::nearbyint(millionths);
        if (std::fabs(millionths - whole) < 0.25)
            return whole / 1e6;
    }
    // The widest fixed text of a double: 309 digits, the point, six decimals and the sign.
    char text[330];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    if (written.ec != std::errc())
        return QString::asprintf("%.6f", value).toDouble();
    double read = 0.0;
    std::from_chars(text, written.ptr, read);
    return read;
}

// A resolution keeps its six decimals unless they would change it by more than one part in a million: a real
// factor below the sixth decimal (4E-09) would otherwise become 0 and every value would decode as the offset.
double StoredResolution(double value)
{
    const double rounded = SixDecimals(value);
    if (value != 0.0 && std::fabs(rounded - value) > 1e-6 * std::fabs(value))
        return value;
    return rounded;
}

namespace {

const QString kConversionDsn = QStringLiteral("DatabaseOnConvert0");

// Thrown by a cancel checkpoint when the user confirmed the cancel (the database is already gone).
struct ImportCancelled {};

QString TemplateOfByteOrder(const QString &byteOrder)
{
    if (byteOrder == QLatin1String("DU-Vavezar"))
        return TemplateNameOfByteOrder(1);
    if (byteOrder == QLatin1String("Intel"))
        return TemplateNameOfByteOrder(2);
    if (byteOrder == QLatin1String("Motorola"))
        return TemplateNameOfByteOrder(3);
    return QString();
}

// The template as a new database file. A target that is not there yet is written in place without a sync of its
// own: the commit of the run syncs the file with its rows, and a failed run removes it. A file already there is
// replaced only by a complete copy.
TemplateCopy CopyTemplateForGeneration(const QString &folder, const QString &templateName, const QString &target)
{
    if (platform::EntryExists(target))
        return CopyTemplateDatabase(folder, templateName, target);
    QFile source(QDir(folder).filePath(templateName));
    if (!source.exists())
        return TemplateCopy::Missing;
    if (!source.open(QIODevice::ReadOnly))
        return TemplateCopy::Failed;
    // Made here and now by the system's bytes of its name (a folder whose name is no UTF-8 included).
    const int handle = ::open(platform::NativePath(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    QFile out;
    if (handle < 0)
        return TemplateCopy::Failed;
    if (!out.open(handle, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        platform::RemoveFile(target);
        return TemplateCopy::Failed;
    }
    if (!platform::CopyFileData(source, out)) {
        out.close();
        platform::RemoveFile(target);
        return TemplateCopy::Failed;
    }
    out.close();
    return TemplateCopy::Copied;
}

// The file a run that replaces an existing database writes first: beside it (the same file system, so that the
// finished file takes the target's place in one step), not there yet.
QString GenerationTemporaryPath(const QString &target)
{
    return platform::DatabaseTemporaryPath(target, QStringLiteral("importing"));
}

// The file a link of to leads to is replaced, and keeps its mode.
bool ReplaceFile(const QString &from, const QString &to, QString *why)
{
    return platform::ReplaceFileWith(from, to, why);
}

} // namespace

// The start positions (byte, bit) taken in the parameter map being written. A map is written in one stretch, by
// the signals of its frame or embedded entry, and never again once the next one begins, so only the current map's
// positions are kept: a flat list, which a frame's few dozen signals search faster than a tree is built.
class MapPositions {
public:
    bool Taken(int32_t map, int startByte, int startBit) const
    {
        return map == m_nMap && std::find(m_aTaken.begin(), m_aTaken.end(), Key(startByte, startBit)) != m_aTaken.end();
    }
    void Take(int32_t map, int startByte, int startBit)
    {
        if (map != m_nMap) {
            m_nMap = map;
            m_aTaken.clear();
        }
        m_aTaken.push_back(Key(startByte, startBit));
    }

private:
    static uint64_t Key(int startByte, int startBit) { return uint64_t(uint32_t(startByte)) << 32 | uint32_t(startBit); }

    int32_t m_nMap = 0;
    std::vector<uint64_t> m_aTaken;
};

// The state of one GenerateDatabase call.
struct CDbImporter::Generation {
    CDbImporter &im;
    CTavorlinApp &app;
    QString unitNone;
    QHash<QString, int32_t> units;                     // unit text (case counts) -> UnitID of its first row
    MapPositions positions;                            // the start positions taken in the map being written
    int lost = 0;                                      // rows not written
    QString firstError;                                // the database's text of the first refused row
    bool rowRefused = false;                           // the last row put was itself refused by the database
    QStringList refusedFrames;                         // "0x200 Door": the frames of which a row was refused
    // In a database this run has just made, the run is the only writer of its tables until the commit: the rows
    // of each table are collected and go in together (Append), a write whenever a set has collected
    // kRowsPerWrite of them and the rest at the end, so that the room they wait in stays small.
    bool collect = false;
    static constexpr int kRowsPerWrite = 512;
    // The sets whose collected rows were refused: their later rows are lost as well, never written under keys
    // other than the ones handed out for them.
    std::vector<const CRecordset *> refused;

    Generation(CDbImporter &importer) : im(importer), app(TheApp()), unitNone(ResString(64100)) {}

    void Checkpoint()
    {
        if (app.m_bCancelRequested != 0 && im.ConfirmCancelImport() == 1)
            throw ImportCancelled{};
    }

    // Inserts the set's row; false when it was refused (counted) or skipped because a key it needs is missing.
    bool Put(CRecordset *set, bool skip, int32_t *key = nullptr)
    {
        rowRefused = false;
        if (skip || (!refused.empty() && std::find(refused.begin(), refused.end(), set) != refused.end())) {
            ++lost;
            return false;
        }
        try {
            const int64_t k = collect ? set->Append() : set->Insert();
            if (key != nullptr)
                *key = int32_t(k);
        } catch (const CDBException &e) {
            if (firstError.isEmpty())
                firstError = e.m_strError;
            ++lost;
            rowRefused = true;
            return false;
        }
        return !collect || set->AppendedRows() < kRowsPerWrite || WriteWaiting(set);
    }

    // The rows the set has collected into its table; false when they were refused (counted as not written).
    bool WriteWaiting(CRecordset *set)
    {
        const int waiting = set->AppendedRows();
        try {
            set->WriteAppended();
            return true;
        } catch (const CDBException &e) {
            if (firstError.isEmpty())
                firstError = e.m_strError;
            lost += waiting;
            refused.push_back(set);
            return false;
        }
    }

    // The collected rows of every set into their tables.
    void WriteCollected()
    {
        CRecordset *const sets[] = {app.m_pConvParamMapGen,    app.m_pConvCmdIdGen,       app.m_pConvEmbIdGen,
                                    app.m_pConvParametersGen,  app.m_pConvParamMapDetGen, app.m_pConvUnitsGen,
                                    app.m_pConvTypScaledGen,   app.m_pConvTypSfpGen,      app.m_pConvInterpListGen,
                                    app.m_pConvTypStateEncoGen, app.m_pConvInterpretationsGen,
                                    app.m_pConvTypBitMapGen,   app.m_pConvFunExtDataGen,
                                    app.m_pConvTypAsciiDeLimitGen};
        for (CRecordset *set : sets)
            if (set != nullptr && set->AppendedRows() > 0)
                WriteWaiting(set);
    }

    // Opens the set afresh with its sort and without a filter; a set only to append to receives rows and reads
    // none.
    static void Reopen(CRecordset *set, const QString &sort = QString(), bool onlyToAppend = false)
    {
        if (set->IsOpen())
            set->Close();
        set->m_strFilter.clear();
        set->m_filterParams.clear();
        set->m_strSort = sort;
        if (onlyToAppend)
            set->OpenForAppend();
        else
            set->Open();
    }
    // The sets the rows go through. In a database this run has just made from the template the tables are
    // empty and only receive rows, so those sets read nothing; the units are read in every case.
    void OpenSets(bool fresh)
    {
        if (app.m_pConvCmdIdGen == nullptr || app.m_pConvParametersGen == nullptr ||
            app.m_pConvParamMapDetGen == nullptr || app.m_pConvTypScaledGen == nullptr ||
            app.m_pConvUnitsGen == nullptr || app.m_pConvTypSfpGen == nullptr || app.m_pConvInterpListGen == nullptr ||
            app.m_pConvTypStateEncoGen == nullptr || app.m_pConvTypBitMapGen == nullptr ||
            app.m_pConvInterpretationsGen == nullptr || app.m_pConvEmbIdGen == nullptr ||
            app.m_pConvParamMapGen == nullptr || app.m_pConvFunExtDataGen == nullptr ||
            app.m_pConvTypAsciiDeLimitGen == nullptr)
            app.ResetConversionRecordsets();
        auto open = [fresh](CRecordset *set, const QString &sort = QString()) { Reopen(set, sort, fresh); };
        open(app.m_pConvCmdIdGen, QStringLiteral("[PrmMapId]"));
        open(app.m_pConvParametersGen, QStringLiteral("[ParamId]"));
        open(app.m_pConvParamMapDetGen);
        open(app.m_pConvTypScaledGen);
        Reopen(app.m_pConvUnitsGen);
        open(app.m_pConvTypSfpGen);
        open(app.m_pConvInterpListGen, QStringLiteral("[InterpListId]"));
        open(app.m_pConvTypStateEncoGen);
        open(app.m_pConvTypBitMapGen);
        open(app.m_pConvInterpretationsGen);
        open(app.m_pConvEmbIdGen);
        open(app.m_pConvParamMapGen);
        open(app.m_pConvTypAsciiDeLimitGen);
        // The units the database already holds: the first row of each text counts, as a walk from the first row
        // finds it.
        for (CUnitsGen *u = app.m_pConvUnitsGen; !u->IsEOF(); u->MoveNext())
            if (!units.contains(u->m_UnitDescript))
                units.insert(u->m_UnitDescript, u->m_UnitID);
    }

    void StepProgress()
    {
        if (im.m_pProgress != nullptr && im.m_pProgress->HasWindow())
            im.m_pProgress->StepIt();
    }

    bool AddParameterMap(bool skip, int32_t *map)
    {
        CParamMapGen *maps = app.m_pConvParamMapGen;
        maps->m_PrmMapId = 0;
        maps->m_PrmMapDescription = QStringLiteral("GenPrmID");
        return Put(maps, skip, map);
    }

    void Frame(const ImportFrameNode &frame)
    {
        if (frame.strMsgName.trimmed().isEmpty())
            return;
        Checkpoint();
        StepProgress();
        bool skip = false;
        int32_t map = 0;
        if (frame.bEmbeddedIds == 0) {
            skip = !AddParameterMap(false, &map);
            im.m_lPrmMapId = map;
        }
        CCmdIdGen *cmd = app.m_pConvCmdIdGen;
        cmd->m_MsgId = int32_t(frame.lMsgId);
        cmd->m_ProtocolId = frame.lProtocolId;
        cmd->m_MsgName = frame.strMsgName;
        cmd->m_Acronym = frame.strAcronym;
        cmd->m_Comment = frame.strComment;
        cmd->m_DataCount = frame.lDataCount;
        cmd->m_RepetationRate = frame.lRepetitionRate;
        cmd->m_DiagFlag = frame.bDiagFrame != 0;
        cmd->m_EmbeddedIDFlag = frame.bEmbeddedIds != 0;
        cmd->m_PrmMapID = frame.bEmbeddedIds != 0 ? 0 : map;
        cmd->m_RTR_bit = frame.bRtr != 0;
        // Without its row the frame's signals would hang under a map no frame names.
        skip = !Put(cmd, skip) || skip;
        if (rowRefused)
            NameRefused(frame);
        Checkpoint();
        if (frame.bEmbeddedIds != 0 && !frame.muxPlace.IsFirstByte())
            PutMuxPlace(frame, skip);
        PutCarried(frame, skip);
        if (frame.bEmbeddedIds != 0) {
            for (const EmbeddedIdNode &entry : frame.aEmbeddedIds) {
                Checkpoint();
                int32_t entryMap = 0;
                bool entrySkip = !AddParameterMap(skip, &entryMap);
                im.m_lPrmMapId = entryMap;
                // Every entry has its row, 0 as well: without it the entry's signals would hang under a map
                // that nothing reaches.
                CEmbIdGen *emb = app.m_pConvEmbIdGen;
                emb->m_MsgId = int32_t(frame.lMsgId);
                emb->m_ProtocolId = frame.lProtocolId;
                emb->m_EmbeddedId = int32_t(entry.lEmbeddedId);
                emb->m_PrmMapId = entryMap;
                emb->m_EmbeddedDesc = entry.strDescription;
                entrySkip = !Put(emb, entrySkip) || entrySkip;
                for (const ImportSignalNode &signal : entry.aSignals)
                    Signal(frame, signal, entryMap, entrySkip);
            }
        } else {
            for (const ImportSignalNode &signal : frame.aSignals)
                Signal(frame, signal, map, skip);
        }
    }

    // The frame, as the message of the rows not written names it: "0x200 Door".
    void NameRefused(const ImportFrameNode &frame)
    {
        refusedFrames.append(QStringLiteral("0x") + QString::number(frame.lMsgId, 16).toUpper() + QLatin1Char(' ') +
                             frame.strMsgName);
    }

    // The place the frame's pages are read from, beside its row: without it they would be told apart by the first
    // byte, so a refused place counts as a row not written.
    void PutMuxPlace(const ImportFrameNode &frame, bool skip)
    {
        if (skip) {
            ++lost;
            return;
        }
        try {
            WriteMuxPlaceRow(kConversionDsn, MuxPlaceRow{int32_t(frame.lMsgId), frame.lProtocolId, frame.muxPlace});
        } catch (const CDBException &e) {
            if (firstError.isEmpty())
                firstError = e.m_strError;
            ++lost;
            NameRefused(frame);
        }
    }

    // The rows a merged frame takes from its source into every frame-keyed table, beside its row and in the same
    // transaction; each row refused counts as a row not written.
    void PutCarried(const ImportFrameNode &frame, bool skip)
    {
        int rows = 0;
        for (const auto &table : frame.carried)
            rows += int(table.second.size());
        if (rows == 0)
            return;
        if (skip) {
            lost += rows;
            return;
        }
        try {
            WriteFrameKeyedRows(kConversionDsn, {frame.lMsgId, frame.lProtocolId}, frame.carried);
        } catch (const CDBException &e) {
            if (firstError.isEmpty())
                firstError = e.m_strError;
            lost += rows;
            NameRefused(frame);
        }
    }

    enum class Placed { Written, Duplicate, Lost };

    // The parameter row of the signal and its position in the map. Duplicate: another parameter of the map
    // already starts at that byte and bit (the signal is filed as a duplicate and nothing of it is written);
    // Lost: the parameter row could not be written (or is skipped).
    Placed AddParameter(const ImportFrameNode &frame, const ImportSignalNode &signal, int32_t map, bool skip,
                        int32_t *paramId)
    {
        if (!skip && positions.Taken(map, signal.nStartByte, signal.nStartBit)) {
            // An enumerated signal's texts are the source's; other types' lists may be made up (FALSE, TRUE).
            im.RecordDuplicateSignal(frame.lMsgId, signal.strName, frame.strMsgName,
                                     signal.nDataType == kTypeEnm ? int(signal.aValues.size()) : 0);
            return Placed::Duplicate;
        }
        CParametersGen *params = app.m_pConvParametersGen;
        params->m_ParamId = 0;
        params->m_ParameterName = signal.strName;
        params->m_ParameterAcronym = signal.strAcronym;
        params->m_DataTypeId = im.m_nCurDataType;
        params->m_ParameterComment = signal.strComment;
        params->m_LengthInBits = signal.nLengthInBits;
        const bool written = Put(params, skip, paramId);
        CParamMapDetGen *details = app.m_pConvParamMapDetGen;
        details->m_PrmMapId = map;
        details->m_StartByte = signal.nStartByte;
        details->m_StartBit = signal.nStartBit;
        details->m_ParamId = written ? *paramId : 0;
        if (Put(details, !written))
            positions.Take(map, signal.nStartByte, signal.nStartBit);
        if (!written)
            return Placed::Lost;
        im.m_lParamId = *paramId;
        return Placed::Written;
    }

    // The UnitID of the unit text, its row added when no row holds it yet; false when it could not be added.
    bool Unit(const QString &text, int32_t *unitId)
    {
        const auto it = units.constFind(text);
        if (it != units.constEnd()) {
            *unitId = *it;
            return true;
        }
        CUnitsGen *u = app.m_pConvUnitsGen;
        u->m_UnitID = 0;
        u->m_UnitDescript = text;
        if (!Put(u, false, unitId))
            return false;
        units.insert(text, *unitId);
        return true;
    }

    // An interpretation list for the parameter with its values.
    void StateEncoded(const QString &description, int32_t paramId, const std::vector<ImportValueNode> &values,
                      bool skip)
    {
        CInterpListGen *list = app.m_pConvInterpListGen;
        list->m_InterpListId = 0;
        list->m_Description = description;
        int32_t listId = 0;
        skip = !Put(list, skip, &listId) || skip;
        Checkpoint();
        CTypStateEncoGen *state = app.m_pConvTypStateEncoGen;
        state->m_ParamID = paramId;
        state->m_InterpListId = listId;
        Put(state, skip);
        for (const ImportValueNode &value : values) {
            Checkpoint();
            CInterpretationsGen *interp = app.m_pConvInterpretationsGen;
            interp->m_InterpListId = listId;
            interp->m_Value = value.dValue;
            interp->m_Interpretation = value.strText;
            Put(interp, skip);
        }
    }

    void Signal(const ImportFrameNode &frame, const ImportSignalNode &signal, int32_t map, bool skip)
    {
        Checkpoint();
        const QString &unit = signal.strUnit.isEmpty() ? unitNone : signal.strUnit;
        im.m_nCurDataType = signal.nDataType;
        if (!IsWrittenDataType(signal.nDataType))
            return;
        int32_t paramId = 0;
        const Placed placed = AddParameter(frame, signal, map, skip, &paramId);
        if (placed == Placed::Duplicate)
            return;
        // Without the parameter's key its other rows are counted as lost, never written under another key.
        skip = placed == Placed::Lost;
        switch (signal.nDataType) {
        case kTypeSnm:
        case kTypeUnm: {
            int32_t unitId = 0;
            const bool unitOk = skip || Unit(unit, &unitId);
            Checkpoint();
            CTypScaledGen *scaled = app.m_pConvTypScaledGen;
            scaled->m_ParamId = paramId;
            scaled->m_Resolution = StoredResolution(signal.dResolution);
            scaled->m_Offset = SixDecimals(signal.dOffset);
            scaled->m_LowerLimit = SixDecimals(signal.dLowerLimit);
            scaled->m_UpperLimit = SixDecimals(signal.dUpperLimit);
            scaled->m_UserLowerLimit = scaled->m_LowerLimit;
            scaled->m_UserUpperLimit = scaled->m_UpperLimit;
            scaled->m_DefaultValue = SixDecimals(signal.dDefaultValue);
            scaled->m_SignedFlag = signal.bSigned != 0;
            scaled->m_UnitId = unitId;
            Put(scaled, skip || !unitOk);
            break;
        }
        case kTypeSfp: {
            int32_t unitId = 0;
            const bool unitOk = skip || Unit(unit, &unitId);
            Checkpoint();
            CTypSfpGen *sfp = app.m_pConvTypSfpGen;
            sfp->m_ParamId = paramId;
            sfp->m_UnitId = unitId;
            Put(sfp, skip || !unitOk);
            break;
        }
        case kTypeEnm:
        case kTypeBln: StateEncoded(signal.strName, paramId, signal.aValues, skip); break;
        case kTypeBmp:
            for (const BitFieldNode &field : signal.aBitFields)
                Member(paramId, field, skip);
            break;
        case kTypeAsc:
        case kTypeBcd:
            // Only a merged signal has them: its source's rows, now under the signal's new key.
            for (const QString &delimiter : signal.aDelimiters) {
                Checkpoint();
                CTypAsciiDeLimitGen *delimited = app.m_pConvTypAsciiDeLimitGen;
                delimited->m_ParamID = paramId;
                delimited->m_Delimeter = delimiter;
                Put(delimited, skip);
            }
            break;
        default: break;
        }
    }

    void Member(int32_t bitMappedId, const BitFieldNode &field, bool skip)
    {
        Checkpoint();
        CParametersGen *params = app.m_pConvParametersGen;
        params->m_ParamId = 0;
        params->m_ParameterName = field.signal.strName;
        params->m_ParameterAcronym = field.signal.strAcronym;
        params->m_ParameterComment = field.signal.strComment;
        params->m_LengthInBits = field.signal.nLengthInBits;
        params->m_DataTypeId = kTypeEnm;
        int32_t memberId = 0;
        skip = !Put(params, skip, &memberId) || skip;
        Checkpoint();
        CTypBitMapGen *bits = app.m_pConvTypBitMapGen;
        bits->m_ParamId = bitMappedId;
        bits->m_StartBitNumber = field.nStartBitNumber;
        bits->m_ParamIdStateEncoded = memberId;
        Put(bits, skip);
        StateEncoded(field.signal.strName, memberId, field.signal.aValues, skip);
    }

    // Written into a database this run has just made: its table only receives the rows.
    void FunctionalIds()
    {
        CFunExtDataGen *fun = app.m_pConvFunExtDataGen;
        Reopen(fun, QString(), true);
        for (qsizetype i = 0; i < im.m_astrFunctionalIds.size(); ++i) {
            fun->m_Functional_ID = int32_t(im.m_astrFunctionalIds[i].toUInt(nullptr, 16));
            fun->m_Extended_ID = QStringLiteral("FE");
            fun->m_EID_Description = im.m_astrFunctionalIdNames.value(i);
            Put(fun, false);
        }
    }
};

bool CDbImporter::BeginOnNewDatabase(const QString &path)
{
    CTavorlinApp &app = TheApp();
    if (!app.BindConversionDataSource(path))
        return false;
    // The run's transaction begins before the check, so that the check, the sets and the rows share its one
    // connection (the file is opened and its schema read once). A database this run has just made from the
    // template keeps its journal in memory: a failed or cancelled run removes the file anyway, and the commit
    // syncs it once instead of once per journal step.
    try {
        m_pTransaction = std::make_unique<CDbTransaction>(kConversionDsn, TransactionJournal::InMemory);
    } catch (const CDBException &) {
        // A file that is not a database of this program is told as such; any other refusal as the write's own.
        if (!app.CheckConversionDataSource())
            return false;
        throw;
    }
    if (!app.CheckConversionDataSource()) {
        m_pTransaction.reset();
        return false;
    }
    return true;
}

int CDbImporter::GenerateDatabase(const QString &targetPath)
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    m_strTargetPath = targetPath;
    app.m_bImportBusy = 1;
    app.m_bCancelRequested = 0;
    bool created = false;
    const bool haveFrames = m_nCurFrame < m_aFrames.size();
    const bool append = m_bCreateAlways == 0 && m_bFromUef == 0 && m_bFromLdf == 0;
    const bool create = !append && (haveFrames || m_bCreateAlways != 0);
    // A database already at the target stays as it is until the new one is complete: the run writes a file beside
    // it, which a cancel or a failure removes and only a run that wrote every row puts in its place.
    // A link that leads to no file yet is written as every save writes it: the new file goes where it points.
    const QString writePath = create && platform::EntryExists(targetPath)
                                  ? GenerationTemporaryPath(targetPath)
                                  : targetPath;
    const bool replacing = writePath != targetPath;
    if (replacing)
        m_strTargetPath = writePath;
    else if (!create && platform::EntryExists(targetPath))
        m_strTargetPath.clear(); // rows added to the user's own database: a cancel rolls them back, the file stays
    // The sets and the data source let go of the file written, and (when it is not the target) the file goes.
    const auto releaseWritten = [&]() {
        CloseRecordsets();
        if (app.m_pConvFunExtDataGen != nullptr && app.m_pConvFunExtDataGen->IsOpen())
            app.m_pConvFunExtDataGen->Close();
        CDataSourceRegistry &sources = CDataSourceRegistry::Instance();
        if (sources.FilePath(kConversionDsn) == writePath)
            sources.Remove(kConversionDsn);
    };
    auto fail = [&]() {
        m_pTransaction.reset();
        if (replacing && platform::EntryExists(writePath)) {
            releaseWritten();
            platform::RemoveFile(writePath);
        }
        if (replacing)
            m_strTargetPath = targetPath;
        app.m_bImportBusy = 0;
        return 0;
    };
    // Only a regular file or a new name takes a database: a FIFO would hang the first read, a device node or a
    // folder would be written into or replaced.
    if (!platform::MayWriteTarget(targetPath)) {
        MessageService::ShowId(63312);
        return fail();
    }
    // Nor one whose journal, WAL or shared-memory name is taken by no regular file: the database library would
    // open that too.
    if (const QString refusal = DatabaseOpenRefusal(targetPath); !refusal.isEmpty()) {
        MessageService::Show(refusal, platform::MsgOk);
        return fail();
    }
    // Nor a file this user's open for writing would not reach, or another user's: the rename that replaces it needs
    // only the folder's permission.
    if (const QString why = replacing ? platform::ReplaceRefusal(targetPath) : QString(); !why.isEmpty()) {
        MessageService::ShowRequest(DatabaseWriteFailure(targetPath, why));
        return fail();
    }
    // What runs before this one that were ended part way left beside the target goes.
    if (replacing)
        platform::RemoveDatabaseLeftovers(targetPath, QStringLiteral("importing"));
    Generation gen(*this);
    try {
        if (create) {
            const QString templateName = TemplateOfByteOrder(g_strDbByteOrder);
            if (templateName.isEmpty()) {
                MessageService::ShowId(63312);
                return fail();
            }
            switch (CopyTemplateForGeneration(app.TemplateFolder(), templateName, writePath)) {
            case TemplateCopy::Missing:
                MessageService::Show(WithTemplateFolder(templateName.toUpper() + QLatin1Char(' ') + ResString(63305),
                                                        app.TemplateFolder()));
                return fail();
            case TemplateCopy::Failed: MessageService::ShowId(63312); return fail();
            case TemplateCopy::Copied: break;
            }
            created = true;
            if (!BeginOnNewDatabase(writePath)) {
                // Nothing goes into a file that is not a database of this program.
                platform::RemoveFile(writePath);
                return fail();
            }
        }
        const bool functionalIds = created && (m_bWriteFunctionalIds != 0 || m_strSource == QLatin1String("DBC"));
        if (!m_pTransaction && (haveFrames || functionalIds))
            m_pTransaction = std::make_unique<CDbTransaction>(kConversionDsn, TransactionJournal::OnDisk);
        gen.collect = created;
        if (haveFrames) {
            gen.Checkpoint();
            gen.OpenSets(created);
            gen.Checkpoint();
            for (size_t i = m_nCurFrame; i < m_aFrames.size(); ++i)
                gen.Frame(m_aFrames[i]);
        }
        if (functionalIds) {
            store->m_bDbGenerated = 1;
            gen.FunctionalIds();
        }
        if (gen.collect)
            gen.WriteCollected();
        if (m_pTransaction) {
            m_pTransaction->Commit();
            m_pTransaction.reset();
        }
    } catch (const ImportCancelled &) {
        // The confirmed cancel has removed the file written (the temporary one when a database was there).
        if (replacing)
            m_strTargetPath = targetPath;
        return 0;
    } catch (const CDBException &e) {
        m_pTransaction.reset();
        if (created) {
            // A database this run made holds nothing of worth when the run fails, and with its journal in memory
            // a commit cut short may have left it unreadable: it goes, as after a cancel.
            releaseWritten();
            platform::RemoveFile(writePath);
        }
        // The program's message for the user; the database library's text goes to the error log.
        MessageService::ShowId(63312);
        LogDatabaseError(e.m_strError);
        return fail();
    }
    if (store->m_bErrorLogEnabled != 0 && !store->m_strErrorLogPath.isEmpty()) {
        if (m_strSource == QLatin1String("DBC"))
            WriteVectorErrorLog();
        else if (m_strSource == QLatin1String("UEF"))
            WriteImportErrorLog(targetPath);
    }
    if (m_bMergeDone != 0 && m_bMoreToFollow != 0)
        m_bMergeDone = 0;
    else if (m_pProgress != nullptr && m_pProgress->HasWindow() && m_bMoreToFollow == 0)
        g_strDbByteOrder.clear();
    FreeImportLists();
    app.m_bImportBusy = 0;
    // The caller's part of the database goes into the file written, before it replaces anything.
    if (gen.lost == 0 && m_fnCompleteDatabase && !m_fnCompleteDatabase()) {
        if (replacing)
            return fail();
        return 0;
    }
    if (replacing && gen.lost == 0) {
        releaseWritten();
        if (QString why; !ReplaceFile(writePath, targetPath, &why)) {
            MessageService::ShowRequest(DatabaseWriteFailure(targetPath, why));
            return fail();
        }
        m_strTargetPath = targetPath;
        // What the caller writes next (virtual devices, header details) goes into the database in its place.
        RegisterDataSourceFor(kConversionDsn, targetPath);
    }
    if (gen.lost > 0) {
        // The database library's text of the first refused row goes to the error log, not to the user.
        // The frames a refused row belongs to are named; the merge names its target, not the file it writes first.
        const QString shown = m_strShownTarget.isEmpty() ? targetPath : m_strShownTarget;
        MessageService::Show(
            gen.refusedFrames.isEmpty()
                ? QCoreApplication::translate("CDbImporter", "%1 rows could not be written to the database \"%2\".")
                      .arg(gen.lost)
                      .arg(shown)
                : QCoreApplication::translate("CDbImporter", "%1 rows could not be written to the database \"%2\". "
                                                             "The database refused rows of these frames: %3.")
                      .arg(gen.lost)
                      .arg(shown, gen.refusedFrames.join(QStringLiteral(", "))));
        LogDatabaseError(gen.firstError);
        // Rows that could not be written make the run a failure: a database that was there stays as it was.
        if (replacing)
            fail();
        return 0;
    }
    return 1;
}

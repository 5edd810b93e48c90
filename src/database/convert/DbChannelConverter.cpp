#include "database/convert/DbChannelConverter.h"

#include <QSet>

#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DatabaseInUse.h"
#include "database/PlainTables.h"
#include "database/Recordset.h"
#include "database/TableQuery.h"
#include "database/convert/ChannelDatabaseWriter.h"
#include "database/convert/MergeWorker.h"
#include "database/DatabaseFiles.h"
#include "database/convert/StoredNumbers.h"
#include "app/ImportProgress.h"
#include "database/SlotTypeRecordsets.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "platform/SafeSave.h"
#include "platform/WriteTarget.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>


namespace {

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

} // namespace

bool ConversionTargetsDistinct(const QStringList &targets, const QString &source)
{
    QStringList seen;
    // A target that is the source would replace the database being converted.
    if (!source.isEmpty())
        seen << source;
    for (const QString &target : targets) {
        if (target.isEmpty())
            continue;
        // One file by any name (a link, also one to a file not there yet, "sub/../"), and two names of the files
        // the writes reach that differ in letter case only.
        const QString resolved = platform::WrittenFilePath(target);
        for (const QString &earlier : seen)
            if (platform::SameFile(earlier, target) ||
                platform::WrittenFilePath(earlier).compare(resolved, Qt::CaseInsensitive) == 0)
                return false;
        seen << target;
    }
    return true;
}

CDbChannelConverter::~CDbChannelConverter()
{
    FreeChannelFrameLists();
    CloseLegacyRecordsets();
    FreeWorkFrameList();
}

void CDbChannelConverter::FreeChannelFrameLists()
{
    for (auto &list : m_aChannelFrames)
        std::vector<ConvFrameNode>().swap(list);
}

void CDbChannelConverter::CloseLegacyRecordsets()
{
    m_source.Clear();
}

void CDbChannelConverter::FreeWorkFrameList()
{
    std::vector<ConvFrameNode>().swap(m_aWorkFrames);
}

bool CDbChannelConverter::ConfirmCancel()
{
    if (platform::MessageService::Show(platform::ResString(63718), platform::MsgYesNo | platform::MsgIconQuestion,
                                       QStringLiteral("Tavorlin")) == platform::AnswerYes) {
        FreeChannelFrameLists();
        CloseLegacyRecordsets();
        FreeWorkFrameList();
        // The request is answered: nothing of it is left for whatever runs next.
        TheApp().m_bCancelRequested = 0;
        return true;
    }
    TheApp().m_bCancelRequested = 0;
    return false;
}

int32_t CDbChannelConverter::AddUnit(CUnitsGen &units, const QString &unit)
{
    units.m_UnitID = 0;
    units.m_UnitDescript = unit.isEmpty() ? QStringLiteral("None") : unit;
    return int32_t(units.Insert());
}

bool CDbChannelConverter::Checkpoint()
{
    return TheApp().m_bCancelRequested != 0 && ConfirmCancel();
}

namespace {

// A warning of entries left out: the lead, then the first ten of them (then "...").
void ShowFirstTen(const QString &lead, const QStringList &entries)
{
    QStringList shown = entries.mid(0, 10);
    if (entries.size() > 10)
        shown << QStringLiteral("...");
    platform::MessageService::Show(lead + QLatin1Char(' ') + shown.join(QStringLiteral(", ")),
                                   platform::MsgOk | platform::MsgIconWarning);
}

} // namespace

bool CDbChannelConverter::Convert(IImportProgress *progress)
{
    CTavorlinApp &app = TheApp();
    FreeChannelFrameLists();
    CloseLegacyRecordsets();
    FreeWorkFrameList();
    app.m_bCancelRequested = 0;
    app.m_nConvertedFrameCount = 0;
    m_budget.Reset();
    m_astrLeftOut.clear();
    m_nFramesLeftOut = 0;
    std::fill(std::begin(m_anItemsLeftOut), std::end(m_anItemsLeftOut), 0);
    m_channelsLeftOut.clear();
    if (Checkpoint())
        return false;
    if (progress != nullptr)
        progress->SetCaption(QCoreApplication::translate("CDbChannelConverter", "Database File Conversion..."));
    const QString source = QStringLiteral("Tavorlin");
    // A source another program holds locked is intact: it is named, with what to do, not taken for another format.
    const QString sourcePath = CDataSourceRegistry::Instance().FilePath(source);
    if (!sourcePath.isEmpty() && DatabaseFileInUse(sourcePath)) {
        platform::MessageService::Show(DatabaseLockedMessage(sourcePath), platform::MsgOk);
        CloseLegacyRecordsets();
        return false;
    }
    std::vector<QVariantList> rows;
    // Rows of the other tables whose numbers do not read whole, told with the frames left out.
    StoredRowsLeftOut rowsLeftOut;
    QStringList pairsRepeated;
    // The reads of a large source take long: a Cancel is asked about before the next row, not once all is read.
    const auto stop = [this] { return Checkpoint(); };
    try {
        // Nothing of a table is read before the schema shows it a plain table with every column read below.
        const CTableKinds kinds(source);
        if (!kinds.NoneOtherThanPlain(AllChannelDatabaseTables()) || !kinds.FirstMissing(SourceColumns()).isEmpty()) {
            platform::MessageService::ShowId(63823);
            CloseLegacyRecordsets();
            return false;
        }
        CTableQuery types(source, QStringLiteral("DataTypes"), {QStringLiteral("Description")});
        types.m_strFilter = QStringLiteral("[DataTypeID] = ?");
        types.m_filterParams = {10};
        types.ReadAll();
        const QString order = types.m_aRows.empty() ? QString() : types.m_aRows.front().value(0).toString();
        COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
        // The tag is compared exactly; any other text leaves the byte order as it was.
        if (order == QLatin1String("DU-Vavezar"))
            store->m_nConvertByteOrder = 1;
        else if (order == QLatin1String("Intel"))
            store->m_nConvertByteOrder = 2;
        else if (order == QLatin1String("Motorola"))
            store->m_nConvertByteOrder = 3;
        // The columns the schema check looked for, in this order.
        CTableQuery frames(source, QStringLiteral("CommandId"), SourceColumns()[1].second);
        if (!frames.ReadAll(stop))
            return false;
        rows = std::move(frames.m_aRows);
        if (!rows.empty()) {
            CTableQuery embedded(source, QStringLiteral("EmbeddedId"), SourceColumns()[2].second);
            if (!embedded.ReadAll(stop))
                return false;
            // A second read of the same converter starts from none: the groups are the source's once.
            m_embeddedRows.clear();
            for (const QVariantList &r : embedded.m_aRows) {
                CStoredRow stored(r, SourceColumns()[2].second);
                const uint32_t msgId = stored.Id32(0);
                const int32_t channel = stored.Int32(1);
                const int ecan = stored.Flag(2);
                // Kept as its 32 bits, in either form the writers store it.
                const int32_t embeddedId = int32_t(stored.Id32(3));
                const int32_t prmMapId = stored.Int32(4);
                if (!stored.Whole()) {
                    rowsLeftOut.Add(QStringLiteral("EmbeddedId"), stored);
                    continue;
                }
                m_embeddedRows[{msgId, channel}].push_back({ecan, embeddedId, prmMapId});
            }
            if (!m_source.Load(source, false, MapRows::Every, stop))
                return false;
            m_source.CountRowsLeftOut(m_anItemsLeftOut);
            rowsLeftOut.astrRows += m_source.m_rowsLeftOut.astrRows;
        }
        m_aFunctionalIds.clear();
        const TableColumns functional{{QStringLiteral("Fun_extended_data"),
                                       {QStringLiteral("Functional_ID"), QStringLiteral("Extended_ID"),
                                        QStringLiteral("EID_Description")}}};
        if (!rows.empty() && kinds.FirstMissing(functional).isEmpty()) {
            CTableQuery ids(source, functional[0].first, functional[0].second);
            if (!ids.ReadAll(stop))
                return false;
            QSet<std::pair<int32_t, QString>> seen;
            for (const QVariantList &r : ids.m_aRows) {
                CStoredRow stored(r, functional[0].second);
                MergedFunctionalId row{stored.Int32(0), r[1].toString(), r[2].toString()};
                if (!stored.Whole()) {
                    rowsLeftOut.Add(functional[0].first, stored);
                    continue;
                }
                if (seen.contains({row.lFunctionalId, row.strExtendedId.toUpper()})) {
                    // The first row of a pair keeps it (identifiers compare without case); the second is named.
                    pairsRepeated << QStringLiteral("Fun_extended_data %1 %2 (an earlier row has the pair)")
                                         .arg(row.lFunctionalId)
                                         .arg(row.strExtendedId);
                    continue;
                }
                seen.insert({row.lFunctionalId, row.strExtendedId.toUpper()});
                m_aFunctionalIds.push_back(std::move(row));
            }
        }
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError, platform::MsgOk);
        CloseLegacyRecordsets();
        return false;
    }
    if (Checkpoint())
        return false;
    if (rows.empty()) {
        platform::MessageService::Show(
            QCoreApplication::translate("CDbChannelConverter", "Database file is empty."), platform::MsgOk);
        CloseLegacyRecordsets();
        return true;
    }
    if (progress != nullptr) {
        progress->SetRange(0, app.m_nLegacyFrameCount == -1 ? 300 : std::max(app.m_nLegacyFrameCount, int(rows.size())));
        progress->SetStep(1);
        progress->SetPos(0);
    }
    QStringList textIds; // frames whose identifier is not a number: left out
    QStringList numbersNotWhole; // frames with another stored number that is no whole number of its field
    for (const QVariantList &r : rows) {
        if (Checkpoint())
            return false;
        if (progress != nullptr && progress->HasWindow())
            progress->StepIt();
        if (r[0].typeId() != QMetaType::LongLong) {
            // A text for an identifier would be read as frame 0.
            const QString id = r[0].isNull() ? QStringLiteral("NULL") : QLatin1Char('"') + r[0].toString() + QLatin1Char('"');
            const QString name = r[1].toString().trimmed();
            textIds << (name.isEmpty() ? id : QLatin1Char('"') + name + QStringLiteral("\" (") + id + QLatin1Char(')'));
            // It holds the signals of its map when its map column reads; a frame of embedded identifiers finds its
            // groups by its identifier, so it holds none that can be found.
            CStoredRow stored(r, SourceColumns()[1].second);
            ConvFrameNode f;
            f.bEmbeddedIdFlag = stored.Flag(5);
            int64_t map = 0;
            const bool mapReads = ReadStoredInteger(r[10], kInt32Min, kInt32Max, &map);
            CountLeftOut(f, int32_t(map), f.bEmbeddedIdFlag != 1 && mapReads);
            ++app.m_nConvertedFrameCount;
            continue;
        }
        CStoredRow stored(r, SourceColumns()[1].second);
        ConvFrameNode f;
        f.lMsgId = stored.Id32(0);
        f.strMsgName = r[1].toString();
        f.strAcronym = r[2].toString();
        f.bDiagFlag = stored.Flag(3);
        f.nChannelNo = stored.Int32(4);
        f.bEmbeddedIdFlag = stored.Flag(5);
        f.bEcanFlag = stored.Flag(6);
        f.lDataCount = stored.Int32(7);
        f.lRepetitionRate = stored.Int32(8);
        f.strComment = r[9].toString();
        f.bRtrBit = stored.Flag(11);
        const int32_t prmMapId = stored.Int32(10);
        if (!stored.Whole()) {
            // An identifier beyond 32 bits would be taken for another frame's, a channel or map for another's.
            const QString name = f.strMsgName.trimmed();
            numbersNotWhole << (name.isEmpty() ? stored.Problem()
                                               : QLatin1Char('"') + name + QStringLiteral("\" (") + stored.Problem() +
                                                     QLatin1Char(')'));
            // What it holds goes with it when the keys that find it read.
            int64_t key = 0;
            const bool keysRead = f.bEmbeddedIdFlag == 1
                                      ? ReadStoredInteger(r[0], kInt32Min, 0xFFFFFFFFll, &key) &&
                                            ReadStoredInteger(r[4], kInt32Min, kInt32Max, &key)
                                      : ReadStoredInteger(r[10], kInt32Min, kInt32Max, &key);
            CountLeftOut(f, prmMapId, keysRead);
            ++app.m_nConvertedFrameCount;
            continue;
        }
        if (!AddFrame(f, prmMapId))
            return false;
    }
    if (!textIds.isEmpty()) {
        QStringList shown = textIds.mid(0, 10);
        if (textIds.size() > 10)
            shown << QStringLiteral("...");
        platform::MessageService::Show(
            QCoreApplication::translate("CDbChannelConverter",
                                        "These frames are not converted: their identifier is not a number: %1")
                .arg(shown.join(QStringLiteral(", "))),
            platform::MsgOk | platform::MsgIconWarning);
    }
    if (!numbersNotWhole.isEmpty()) {
        QStringList shown = numbersNotWhole.mid(0, 10);
        if (numbersNotWhole.size() > 10)
            shown << QStringLiteral("...");
        platform::MessageService::Show(
            QCoreApplication::translate("CDbChannelConverter",
                                        "These frames are not converted: a stored number of theirs is no whole "
                                        "number of its field: %1")
                .arg(shown.join(QStringLiteral(", "))),
            platform::MsgOk | platform::MsgIconWarning);
    }
    // The map rows of the frames taken that hold a signal no copy takes, named once per map.
    const QStringList rowsNotCopied = m_source.m_astrRowsNotCopied;
    if (!rowsNotCopied.isEmpty())
        ShowFirstTen(QCoreApplication::translate("CDbChannelConverter", "These signals of %1 are not converted:")
                         .arg(sourcePath),
                     rowsNotCopied);
    if (!m_channelsLeftOut.isEmpty())
        ShowFirstTen(QCoreApplication::translate("CDbChannelConverter",
                                                 "These frames are not converted: their channel is not 1 to 12:"),
                     m_channelsLeftOut);
    if (!pairsRepeated.isEmpty())
        ShowFirstTen(QCoreApplication::translate("CDbChannelConverter", "These rows of %1 are not converted:")
                         .arg(sourcePath),
                     pairsRepeated);
    rowsLeftOut.Report(sourcePath);
    m_budget.Report();
    for (const QStringList *frames : {&textIds, &numbersNotWhole, &m_channelsLeftOut, &m_budget.m_oversized,
                                      &m_budget.m_overRun}) {
        m_astrLeftOut += *frames;
        m_nFramesLeftOut += int(frames->size());
    }
    m_astrLeftOut += rowsLeftOut.astrRows + pairsRepeated + rowsNotCopied;
    CloseLegacyRecordsets();
    return true;
}

const TableColumns &CDbChannelConverter::SourceColumns()
{
    static const TableColumns tables = [] {
        // DataTypes, CommandId and EmbeddedId stand first, in this order: the read pass takes its columns here.
        const char *const kTables[][2] = {
            {"DataTypes", "DataTypeID Description"},
            {"CommandId", "MsgId MsgName Acronym DiagFlag ChannelNo EmbeddedIdFlag ECANFLAG DataCount RepetitionRate "
                          "Comment PrmMapId RTR_bit"},
            {"EmbeddedId", "MsgId ChannelNo ECANFLAG EmbeddedID PrmMapID"},
        };
        TableColumns list;
        for (const auto &t : kTables)
            list.emplace_back(QString::fromLatin1(t[0]), QString::fromLatin1(t[1]).split(QLatin1Char(' ')));
        for (auto &t : CParameterSource::ReadColumns(false))
            list.push_back(std::move(t));
        return list;
    }();
    return tables;
}

bool CDbChannelConverter::AddFrame(const ConvFrameNode &row, int32_t prmMapId)
{
    ++TheApp().m_nConvertedFrameCount;
    if (Checkpoint())
        return false;
    const int32_t channel = row.nChannelNo;
    if (channel < 1 || channel > kChannels) {
        // No channel database takes it: named with the channel it gives.
        m_channelsLeftOut << (row.strMsgName.trimmed().isEmpty() ? QStringLiteral("0x") + QString::number(row.lMsgId, 16).toUpper()
                                                                 : QLatin1Char('"') + row.strMsgName + QLatin1Char('"')) +
                                 QStringLiteral(" (channel %1)").arg(channel);
        CountLeftOut(row, prmMapId);
        return true;
    }
    if (Checkpoint())
        return false;
    std::vector<ConvFrameNode> &list = m_aChannelFrames[channel - 1];
    if (!list.empty() && Checkpoint())
        return false;
    // Counted before anything of it is copied, as the copy below takes it: frames that share one parameter map
    // get a copy each.
    qsizetype records = 1;
    const auto embedded = m_embeddedRows.constFind({row.lMsgId, channel});
    if (row.bEmbeddedIdFlag != 1)
        records += m_source.RecordsOfMap(prmMapId);
    else if (embedded != m_embeddedRows.cend())
        for (const auto &[ecan, embeddedId, groupMap] : *embedded)
            if (ecan == row.bEcanFlag)
                records += 1 + m_source.RecordsOfMap(groupMap);
    const QString name = row.strMsgName.trimmed().isEmpty()
                             ? QStringLiteral("0x") + QString::number(row.lMsgId, 16).toUpper()
                             : row.strMsgName;
    if (!m_budget.Take(records, name)) {
        CountLeftOut(row, prmMapId);
        return true;
    }
    list.push_back(row);
    // Kept without the signals of its maps that no copy takes: each is named with its map and counted for every
    // frame that holds it.
    for (const int32_t map : MapsOf(row, prmMapId))
        m_source.CountRowsNotCopied(map, m_anItemsLeftOut, true);
    const size_t at = list.size() - 1;
    const auto stop = [this] { return Checkpoint(); };
    if (row.bEmbeddedIdFlag == 1) {
        const auto rows = m_embeddedRows.constFind({row.lMsgId, channel});
        if (rows == m_embeddedRows.cend())
            return true;
        for (const auto &[ecan, embeddedId, groupMap] : *rows) {
            // A row of the same identifier and channel but the other identifier kind belongs to the other frame.
            if (ecan != row.bEcanFlag)
                continue;
            list[at].aGroups.push_back(EmbeddedIdNode{uint32_t(embeddedId), {}, {}});
            const size_t g = list[at].aGroups.size() - 1;
            if (!m_source.CopyMap(groupMap, list[at].aGroups[g].aSignals, stop, true))
                return false;
        }
        return true;
    }
    return m_source.CopyMap(prmMapId, list[at].aSignals, stop, true);
}

void CDbChannelConverter::CountLeftOut(const ConvFrameNode &row, int32_t prmMapId, bool keysRead)
{
    ++m_anItemsLeftOut[kItemFrame];
    if (!keysRead)
        return;
    for (const int32_t map : MapsOf(row, prmMapId)) {
        int signalCount = 0, valueCount = 0;
        m_source.ItemsOfMap(map, &signalCount, &valueCount);
        m_anItemsLeftOut[kItemSignal] += signalCount;
        m_anItemsLeftOut[kItemValue] += valueCount;
        m_source.CountRowsNotCopied(map, m_anItemsLeftOut, false);
    }
}

std::vector<int32_t> CDbChannelConverter::MapsOf(const ConvFrameNode &row, int32_t prmMapId) const
{
    if (row.bEmbeddedIdFlag != 1)
        return {prmMapId};
    // As the copy takes them: the groups of the frame's identifier, channel and identifier kind.
    std::vector<int32_t> maps;
    const auto embedded = m_embeddedRows.constFind({row.lMsgId, row.nChannelNo});
    if (embedded != m_embeddedRows.cend())
        for (const auto &[ecan, embeddedId, groupMap] : *embedded)
            if (ecan == row.bEcanFlag)
                maps.push_back(groupMap);
    return maps;
}

namespace {

// A signal of the working list: value texts only for state-encoded and boolean signals, the bit fields of a
// bit-mapped one.
ImportSignalNode WorkingSignal(const ImportSignalNode &s, bool inGroup)
{
    ImportSignalNode c = s;
    if (s.nDataType != kTypeBmp)
        c.aBitFields.clear();
    if (s.nDataType != kTypeEnm && s.nDataType != kTypeBln)
        c.aValues.clear();
    if (inGroup)
        c.dDefaultValue = (c.dUpperLimit + c.dLowerLimit) / 2;
    return c;
}

} // namespace

bool CDbChannelConverter::CopyChannelFrames(const std::vector<ConvFrameNode> &frames)
{
    if (Checkpoint())
        return false;
    m_aWorkFrames.clear();
    m_aWorkFrames.reserve(frames.size());
    for (const ConvFrameNode &f : frames) {
        if (Checkpoint())
            return false;
        ConvFrameNode w = f;
        w.aGroups.clear();
        w.aSignals.clear();
        if (Checkpoint())
            return false;
        if (f.bEmbeddedIdFlag == 0) {
            for (const ImportSignalNode &s : f.aSignals) {
                if (Checkpoint())
                    return false;
                w.aSignals.push_back(WorkingSignal(s, false));
            }
        } else {
            for (const EmbeddedIdNode &g : f.aGroups) {
                if (Checkpoint())
                    return false;
                EmbeddedIdNode copy{g.lEmbeddedId, {}, g.strDescription};
                for (const ImportSignalNode &s : g.aSignals) {
                    if (Checkpoint())
                        return false;
                    copy.aSignals.push_back(WorkingSignal(s, true));
                }
                w.aGroups.push_back(std::move(copy));
            }
        }
        m_aWorkFrames.push_back(std::move(w));
    }
    return true;
}

namespace {

// The copies of the template the write pass fills, one beside each target; removed unless they replaced them.
struct TemporaryTargets {
    QString paths[CDbChannelConverter::kChannels];
    ~TemporaryTargets()
    {
        for (const QString &p : paths)
            if (!p.isEmpty())
                platform::RemoveFile(p);
    }
};

QString TemporaryBeside(const QString &target)
{
    return platform::DatabaseTemporaryPath(target, QStringLiteral("converting"));
}

} // namespace

bool CDbChannelConverter::EveryFrameLeftOut() const
{
    if (m_nFramesLeftOut == 0)
        return false;
    for (const std::vector<ConvFrameNode> &frames : m_aChannelFrames)
        if (!frames.empty())
            return false;
    return true;
}

bool CDbChannelConverter::WriteChannelDatabases(IImportProgress *progress)
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const QStringList targets = store->m_astrConvertTargets;
    // Every frame left out (the read pass named each): empty databases would take the targets' places.
    if (EveryFrameLeftOut()) {
        const QString nothing = QCoreApplication::translate("CDbChannelConverter",
                                                            "No frame of the database can be converted: every one was "
                                                            "left out, and no database was written.");
        const QString leftOut = ItemsLeftOutText(m_anItemsLeftOut, true);
        platform::MessageService::Show(leftOut.isEmpty() ? nothing : nothing + QStringLiteral("\n\n") + leftOut,
                                       platform::MsgOk | platform::MsgIconWarning);
        return false;
    }
    TemporaryTargets temporary;
    // Only a regular file or a new name is replaced, and that before anything is written; a target whose journal,
    // WAL or shared-memory name is taken by no regular file could not be opened once converted.
    for (int c = 0; c < kChannels; ++c) {
        if (targets.value(c).isEmpty())
            continue;
        if (!platform::MayWriteTarget(targets.value(c))) {
            platform::MessageService::ShowId(63312);
            return false;
        }
        if (const QString refusal = DatabaseOpenRefusal(targets.value(c)); !refusal.isEmpty()) {
            platform::MessageService::Show(refusal, platform::MsgOk);
            return false;
        }
        // Every target is one this user may replace before the first is: none is replaced when one is not.
        if (const QString why = platform::ReplaceRefusal(targets.value(c)); !why.isEmpty()) {
            platform::MessageService::ShowRequest(DatabaseWriteFailure(targets.value(c), why));
            return false;
        }
    }
    // A channel with frames but no target is left out, and named.
    QStringList withoutTarget;
    for (int c = 0; c < kChannels; ++c)
        if (targets.value(c).isEmpty() && !m_aChannelFrames[c].empty()) {
            withoutTarget << QCoreApplication::translate("CDbChannelConverter", "channel %1 (%n frame(s))", nullptr,
                                                         int(m_aChannelFrames[c].size()))
                                 .arg(c + 1);
            m_nFramesLeftOut += int(m_aChannelFrames[c].size());
            // The frames were copied: their signals and value texts go with them as they are held.
            const auto held = [this](const std::vector<ImportSignalNode> &signalNodes) {
                for (const ImportSignalNode &s : signalNodes) {
                    ++m_anItemsLeftOut[kItemSignal];
                    m_anItemsLeftOut[kItemValue] += int(s.aValues.size());
                    for (const BitFieldNode &b : s.aBitFields)
                        m_anItemsLeftOut[kItemValue] += int(b.signal.aValues.size());
                }
            };
            for (const ConvFrameNode &f : m_aChannelFrames[c]) {
                ++m_anItemsLeftOut[kItemFrame];
                held(f.aSignals);
                for (const EmbeddedIdNode &g : f.aGroups)
                    held(g.aSignals);
            }
        }
    if (!withoutTarget.isEmpty()) {
        m_astrLeftOut += withoutTarget;
        platform::MessageService::Show(
            QCoreApplication::translate("CDbChannelConverter",
                                        "These channels are not converted: no target database is given for them: %1")
                .arg(withoutTarget.join(QStringLiteral(", "))),
            platform::MsgOk | platform::MsgIconWarning);
    }
    bool anyTarget = false;
    QStringList unfinished;
    for (int c = 0; c < kChannels; ++c)
        if (!targets.value(c).isEmpty()) {
            // What conversions ended part way left beside the target goes. Every new file is complete before the
            // first takes its target's place, so a leftover is a run ended while the files took their places (or
            // before): some targets may hold that run's result and others the file before it.
            if (platform::RemoveDatabaseLeftovers(targets.value(c), QStringLiteral("converting")) > 0)
                unfinished << targets.value(c);
            temporary.paths[c] = TemporaryBeside(targets.value(c));
            anyTarget = true;
        }
    if (!unfinished.isEmpty())
        platform::MessageService::Show(
            QCoreApplication::translate("CDbChannelConverter",
                                        "An earlier conversion ended part way beside %1: the channels' databases of "
                                        "that conversion may be out of step. This conversion writes each of them "
                                        "anew.")
                .arg(unfinished.join(QStringLiteral(", "))),
            platform::MsgOk | platform::MsgIconWarning);
    // The template copies go to the temporary files; the copy reports a failure itself.
    QStringList copies(kChannels, QString());
    for (int c = 0; c < kChannels; ++c)
        copies[c] = temporary.paths[c];
    store->m_astrConvertTargets = copies;
    const QString lastPath = app.m_strLastDatabasePath;
    const bool copied = !anyTarget || app.CopyEmbeddedIdTemplate();
    store->m_astrConvertTargets = targets;
    app.m_strLastDatabasePath = lastPath; // a copy is no database of the user's yet
    if (!copied)
        return false;
    if (progress != nullptr) {
        progress->SetRange(0, std::max(1, app.m_nConvertedFrameCount));
        progress->SetStep(1);
        progress->SetPos(0);
    }
    const QString dataSource = QStringLiteral("DatabaseOnConvert0");
    const auto stop = [this] { return Checkpoint(); };
    try {
        for (int c = 0; c < kChannels; ++c) {
            if (m_aChannelFrames[c].empty() || temporary.paths[c].isEmpty())
                continue;
            if (!CDataSourceRegistry::Instance().Register(dataSource, temporary.paths[c]))
                return false;
            FreeWorkFrameList();
            if (!CopyChannelFrames(m_aChannelFrames[c]))
                return false;
            CChannelDatabaseWriter writer(dataSource);
            if (!writer.WriteChannelFrames(m_aWorkFrames, stop, progress))
                return false;
            writer.WriteFunctionalIds(m_aFunctionalIds);
            writer.Commit();
        }
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError, platform::MsgOk);
        return false;
    }
    // Every channel is written: the copies take the targets' places.
    for (int c = 0; c < kChannels; ++c) {
        if (temporary.paths[c].isEmpty())
            continue;
        // The file a target's link leads to is replaced, and keeps its mode.
        if (QString why; !platform::ReplaceFileWith(temporary.paths[c], targets.value(c), &why)) {
            platform::MessageService::ShowRequest(DatabaseWriteFailure(targets.value(c), why));
            return false;
        }
        temporary.paths[c].clear();
        app.m_strLastDatabasePath = targets.value(c);
    }
    // As an import ends: what was left out, by kind, under the closing words.
    const QString done = QCoreApplication::translate("CDbChannelConverter", "Database file conversion successful.");
    const QString leftOut = ItemsLeftOutText(m_anItemsLeftOut, true);
    platform::MessageService::Show(leftOut.isEmpty() ? done : done + QStringLiteral("\n\n") + leftOut,
                                   platform::MsgOk);
    return true;
}

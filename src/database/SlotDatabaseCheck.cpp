#include "database/SlotDatabaseCheck.h"

#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/MultiplexorPlaces.h"
#include "database/PlainTables.h"
#include "database/TableQuery.h"
#include "database/import/UefRunNote.h"
#include "database/convert/StoredNumbers.h"
#include "platform/MessageService.h"

#include <QCoreApplication>

#include <optional>

namespace {

bool Opens(CTableQuery &set)
{
    try {
        set.Open();
        return true;
    } catch (const CDBException &) {
        return false;
    }
}

// The texts belong to the Associate Database(s) dialog, whose translations hold them.
QString Tr(const char *text)
{
    return QCoreApplication::translate("CAssociateDatabase", text);
}

} // namespace

QStringList FramesWithTextIds(const QString &source)
{
    // Only the rows in question are read: the identifier stored as anything but a whole number.
    CTableQuery frames(source, QStringLiteral("CommandId"), {QStringLiteral("MsgName"), QStringLiteral("MsgId")});
    frames.m_nOpenType = CRecordset::snapshot;
    frames.m_strFilter = QStringLiteral("typeof([MsgId]) <> 'integer'");
    frames.ReadAll();
    QStringList names;
    for (const QVariantList &r : frames.m_aRows) {
        const QString name = r[0].toString().trimmed();
        const QString id = r[1].isNull() ? QStringLiteral("NULL") : QLatin1Char('"') + r[1].toString() + QLatin1Char('"');
        names << (name.isEmpty() ? Tr("identifier %1").arg(id) : Tr("\"%1\" (identifier %2)").arg(name, id));
    }
    return names;
}

QStringList NumbersBeyond32Bits(const QString &source, const CTableKinds &kinds)
{
    // The numbers that tie rows together or name a frame: every reader takes them as 32 bits, so a wider one
    // would be cut onto another frame, parameter, map, list or unit. Both forms the writers use are 32 bits: -2^31
    // to 2^32 - 1. Other whole numbers (start bits, lengths, flags) have their own readers' limits.
    static const char *const kKeys[][2] = {
        {"CommandId", "MsgId ProtocolId PrmMapID"},
        {"EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId"},
        {"ParameterMapDetails", "PrmMapId ParamId"},
        {"Parameters", "ParamId DataTypeId"},
        {"Interpretations", "InterpListId"},
        {"TypeAsciiDelimited", "ParamID"},
        {"TypeBitMapped", "ParamId ParamIdStateEncoded"},
        {"TypeScaled", "ParamId UnitId"},
        {"TypeSFP", "ParamId UnitId"},
        {"TypeStateEncoded", "ParamID InterpListId"},
        {"Units", "UnitID"},
        {"DataTypes", "DataTypeId"},
        {"InterpList", "InterpListId"},
        {"ParameterMaps", "PrmMapId"},
        {"VirtualDevMap", "VirtualDevId"},
        {"VirtualDevSig", "VirtualDevId ParamId"},
        {"Fun_extended_data", "Functional_ID"},
    };
    QStringList rows;
    for (const auto &key : kKeys) {
        const QString table = QString::fromLatin1(key[0]);
        if (!kinds.IsPlain(table))
            continue;
        for (const QString &column : QString::fromLatin1(key[1]).split(QLatin1Char(' '))) {
            // Only the rows in question are read.
            CTableQuery query(source, table, {column});
            query.m_nOpenType = CRecordset::snapshot;
            query.m_strFilter = QStringLiteral("typeof([%1]) = 'integer' AND ([%1] < -2147483648 OR [%1] > 4294967295)")
                                    .arg(column);
            query.ReadAll();
            for (const QVariantList &r : query.m_aRows)
                rows << table + QLatin1Char(' ') + column + QLatin1Char(' ') + r[0].toString();
        }
    }
    return rows;
}

QString NumbersBeyond32BitsText(const QStringList &rows)
{
    QStringList shown = rows.mid(0, 10);
    if (rows.size() > 10)
        shown << QStringLiteral("...");
    return Tr("These rows hold a number wider than 32 bits: %1").arg(shown.join(QStringLiteral(", ")));
}

QString TextIdsText(const QStringList &frames)
{
    QStringList shown = frames.mid(0, 10);
    if (frames.size() > 10)
        shown << QStringLiteral("...");
    return Tr("These frames have an identifier that is not a number: %1").arg(shown.join(QStringLiteral(", ")));
}

QString SlotNotInFormatText()
{
    return Tr("The database you have selected is not in Tavorlin format.");
}

bool ValidateSlotDatabase(int slot)
{
    using platform::MessageService;
    CDbMgr *db = CDbMgr::GetInstance();
    const QString source = db->m_astrDsnNames.value(slot);
    const QString notFormat = SlotNotInFormatText();
    const QString oldFormat = Tr("The database you have selected is Old Tavorlin format. Convert the database file "
                                 "to use with the current version of Tavorlin.");
    const auto refuse = [&](const QString &text) {
        MessageService::Show(text, platform::MsgOk);
        db->DeleteRecordsets(slot);
        return false;
    };
    // The schema first: no row of a table is read before it is known to be a plain table.
    std::optional<CTableKinds> kinds;
    try {
        kinds.emplace(source);
    } catch (const CDBException &) {
        return refuse(notFormat);
    }
    CTableQuery units(source, QStringLiteral("Units"), {QStringLiteral("UnitID")});
    if (!kinds->IsPlain(QStringLiteral("Units")) || !Opens(units))
        return refuse(notFormat);
    CTableQuery parameters(source, QStringLiteral("Parameters"), {QStringLiteral("ParamId")});
    if (!kinds->IsPlain(QStringLiteral("Parameters")) || !Opens(parameters))
        return refuse(notFormat);
    // A database without the version table is one of the older form; one whose version table is not a plain
    // table is none of this program's.
    if (kinds->Has(QStringLiteral("TvlVersion")) && !kinds->IsPlain(QStringLiteral("TvlVersion")))
        return refuse(notFormat);
    CTableQuery version(source, QStringLiteral("TvlVersion"), {QStringLiteral("TvlVersion")});
    if (!Opens(version))
        return refuse(oldFormat);
    // The decoding reads these tables as soon as the channel is associated: a database that lacks one would only
    // fail there, with the database's own words.
    if (!kinds->AllPlain(DecodingTables()) || !kinds->NoneOtherThanPlain(ChannelDatabaseTables()))
        return refuse(notFormat);
    // The record sets bind every column of their table: a table without one would fail only when it is read, in
    // the database's own words. Checked from the schema, before any row.
    TableColumns present;
    for (const auto &table : ChannelDatabaseColumns())
        if (DecodingTables().contains(table.first) || kinds->Has(table.first))
            present.push_back(table);
    QStringList textIds;
    QStringList wide;
    try {
        if (!kinds->FirstMissing(present).isEmpty())
            return refuse(notFormat);
        textIds = FramesWithTextIds(source);
        wide = NumbersBeyond32Bits(source, *kinds);
    } catch (const CDBException &) {
        return refuse(notFormat);
    }
    // Every reader of the frame table takes the identifier as a number: a text there would read as frame 0.
    if (!textIds.isEmpty())
        return refuse(notFormat + QLatin1Char('\n') + TextIdsText(textIds));
    if (!wide.isEmpty())
        return refuse(notFormat + QLatin1Char('\n') + NumbersBeyond32BitsText(wide));
    const QString text =
        !version.IsEOF() && !version.m_aRows.empty() ? version.m_aRows.front().value(0).toString() : QString();
    if (text != QLatin1String("1.0")) {
        MessageService::Show(oldFormat, platform::MsgOk);
        return false;
    }
    // A multiplexor row that names no frame of the bus is not used by the decoding: the user is told which, once,
    // as the database is taken.
    StoredRowsLeftOut muxRows;
    QStringList notPlaced;
    try {
        ReadMuxPlaceRows(source, &muxRows, &notPlaced);
    } catch (const CDBException &) {
        return refuse(notFormat);
    }
    muxRows.Report(CDataSourceRegistry::Instance().FilePath(source));
    ReportMuxNotPlaced(CDataSourceRegistry::Instance().FilePath(source), notPlaced);
    // A subnet database beside the note of a UEF import that ended part way is taken as it is; the user is told
    // which of its neighbours are of that import and which of the one before.
    const QString earlier = uefnote::EarlierImportNotice(CDataSourceRegistry::Instance().FilePath(source));
    if (!earlier.isEmpty())
        MessageService::Show(earlier, platform::MsgOk | platform::MsgIconWarning);
    return true;
}

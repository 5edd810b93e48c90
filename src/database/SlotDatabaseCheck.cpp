#include "database/SlotDatabaseCheck.h"

#include "database/DbMgr.h"
#include "database/PlainTables.h"
#include "database/TableQuery.h"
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
    const QString text =
        !version.IsEOF() && !version.m_aRows.empty() ? version.m_aRows.front().value(0).toString() : QString();
    if (text != QLatin1String("1.0")) {
        MessageService::Show(oldFormat, platform::MsgOk);
        return false;
    }
    return true;
}

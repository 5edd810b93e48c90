#include "database/SlotDatabaseCheck.h"

#include "database/DbMgr.h"
#include "database/TableQuery.h"
#include "platform/MessageService.h"

#include <QCoreApplication>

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

bool ValidateSlotDatabase(int slot)
{
    using platform::MessageService;
    CDbMgr *db = CDbMgr::GetInstance();
    const QString source = db->m_astrDsnNames.value(slot);
    const QString notFormat = Tr("The database you have selected is not in Tavorlin format.");
    const QString oldFormat = Tr("The database you have selected is Old Tavorlin format. Convert the database file "
                                 "to use with the current version of Tavorlin.");
    CTableQuery units(source, QStringLiteral("Units"), {QStringLiteral("UnitID")});
    if (!Opens(units)) {
        MessageService::Show(notFormat, platform::MsgOk);
        db->DeleteRecordsets(slot);
        return false;
    }
    CTableQuery parameters(source, QStringLiteral("Parameters"), {QStringLiteral("ParamId")});
    if (!Opens(parameters)) {
        MessageService::Show(notFormat, platform::MsgOk);
        db->DeleteRecordsets(slot);
        return false;
    }
    CTableQuery version(source, QStringLiteral("TvlVersion"), {QStringLiteral("TvlVersion")});
    if (!Opens(version)) {
        MessageService::Show(oldFormat, platform::MsgOk);
        db->DeleteRecordsets(slot);
        return false;
    }
    const QString text =
        !version.IsEOF() && !version.m_aRows.empty() ? version.m_aRows.front().value(0).toString() : QString();
    if (text != QLatin1String("1.0")) {
        MessageService::Show(oldFormat, platform::MsgOk);
        return false;
    }
    return true;
}

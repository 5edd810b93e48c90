#include "database/SlotAttach.h"

#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/SlotByteOrder.h"
#include "platform/MessageService.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

bool DatabaseFileMayBeWritten(const QString &path, ReadOnlyDatabase readOnly)
{
    QFile f(path);
    if (readOnly == ReadOnlyDatabase::MakeWritable && f.exists() && !(f.permissions() & QFileDevice::WriteOwner))
        f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
    const QFileInfo info(path);
    // The read-only mark that the dialog would clear refuses the file here.
    if (readOnly == ReadOnlyDatabase::Refuse && info.exists() &&
        (!(f.permissions() & QFileDevice::WriteOwner) || !info.isWritable()))
        return false;
    // Opening the existing file for writing creates and truncates nothing.
    if (f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        f.close();
        return true;
    }
    // A missing file or another failure is passed over; only a file there that may not be written is refused.
    return !(info.exists() && !info.isWritable());
}

QString DatabaseAuthenticationText(const QString &name)
{
    return QCoreApplication::translate("CAssociateDatabase", "File ") + name +
           QCoreApplication::translate("CAssociateDatabase", " authentication failed. Please check user privileges. ");
}

bool AttachDatabaseFileToSlot(int slot, const QString &path, ReadOnlyDatabase readOnly)
{
    if (!DatabaseFileMayBeWritten(path, readOnly)) {
        platform::MessageService::Show(DatabaseAuthenticationText(path), platform::MsgOk);
        return false;
    }
    CDbMgr *db = CDbMgr::GetInstance();
    db->DeleteRecordsets(slot);
    db->CreateRecordsets(slot);
    CDataSourceRegistry::Instance().Register(db->m_astrDsnNames.value(slot), path);
    ReadSlotByteOrder(slot);
    return true;
}

#include "database/SlotAttach.h"

#include "database/DataSourceRegistry.h"
#include "database/DatabaseInUse.h"
#include "database/DbMgr.h"
#include "database/SlotByteOrder.h"
#include "platform/MessageService.h"
#include "platform/WriteTarget.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

WritableFileCheck &ReplacedCheck()
{
    static WritableFileCheck check;
    return check;
}

bool SystemLetsWrite(const QString &path)
{
    if (ReplacedCheck())
        return ReplacedCheck()(path);
    // Opening the existing file for writing creates and truncates nothing.
    QFile f(path);
    if (f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        f.close();
        return true;
    }
    // Another failure of the open is passed over; only a file that may not be written is refused.
    return QFileInfo(path).isWritable();
}

} // namespace

void SetWritableFileCheck(WritableFileCheck check)
{
    ReplacedCheck() = std::move(check);
}

bool DatabaseFileMayBeWritten(const QString &path, ReadOnlyDatabase readOnly)
{
    // A FIFO, a device node or a folder is never a database to write: nothing of it is opened or changed.
    if (!path.isEmpty() && platform::ExamineWriteTarget(path) == platform::WriteTargetKind::Refused)
        return false;
    QFile f(path);
    if (readOnly == ReadOnlyDatabase::MakeWritable && f.exists() && !(f.permissions() & QFileDevice::WriteOwner))
        f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
    const QFileInfo info(path);
    // A missing file is passed over: the callers test for it on their own.
    if (!info.exists())
        return true;
    // The read-only mark that the dialog would clear refuses the file here.
    if (readOnly == ReadOnlyDatabase::Refuse && !(f.permissions() & QFileDevice::WriteOwner))
        return false;
    return SystemLetsWrite(path);
}

QString DatabaseAuthenticationText(const QString &name)
{
    return QCoreApplication::translate("CAssociateDatabase", "File ") + name +
           QCoreApplication::translate("CAssociateDatabase", " authentication failed. Please check user privileges. ");
}

bool AttachDatabaseFileToSlot(int slot, const QString &path, ReadOnlyDatabase readOnly)
{
    // A database whose journal, WAL or shared-memory name is taken by no regular file is not opened at all.
    if (const QString refusal = DatabaseOpenRefusal(path); !refusal.isEmpty()) {
        platform::MessageService::Show(refusal, platform::MsgOk | platform::MsgIconError);
        return false;
    }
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

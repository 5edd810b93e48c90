// Binding a database slot to a file, checking a newly chosen file and choosing one with a row's "..." button.
#include "database/ui/AssociateDatabase.h"

#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DatabaseFiles.h"
#include "database/DbMgr.h"
#include "database/SlotAttach.h"
#include "database/SlotByteOrder.h"
#include "database/SlotDatabaseCheck.h"
#include "database/TableQuery.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/FolderDialog.h"
#include "platform/MessageService.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

using platform::MessageService;

namespace {

// The template databases of embedded identifiers, which are no signal databases of their own.
const char *const kTemplateDatabases[] = {"VXEMBID_GM.MDB", "VXEMBID_Int.MDB", "VXEMBID_Mot.MDB"};

QString AuthenticationText(const QString &name)
{
    return DatabaseAuthenticationText(name);
}

bool MayWrite(const QString &path)
{
    return DatabaseFileMayBeWritten(path, ReadOnlyDatabase::MakeWritable);
}

} // namespace

bool CAssociateDatabase::AttachDatabaseToSlot(int slot, const QString &path)
{
    return AttachDatabaseFileToSlot(slot, path, ReadOnlyDatabase::MakeWritable);
}

void CAssociateDatabase::OnBrowse(int row)
{
    if (row < 1 || row > kRows)
        return;
    m_abBrowseRequested[row - 1] = 1;
    BrowseAndAssociate();
}

// Steps of one "..." choice for slot k; a refused file binds the slot to its current database again.
void CAssociateDatabase::Choose(int k, const QString &source, const QString &current)
{
    CDbMgr *db = CDbMgr::GetInstance();
    CTavorlinApp &app = TheApp();
    const auto restore = [&] {
        if (!current.isEmpty())
            AttachDatabaseToSlot(k, current);
    };
    FileRequest request;
    request.bOpen = true;
    request.strDefaultExtension = QStringLiteral("mdb");
    request.strFileName = current;
    request.nFlags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    request.strFilter = QStringLiteral("Microsoft Access Database (*.mdb)|*.mdb||");
    request.strTitle = tr("Open Database");
    // The chooser starts where the databases go: the folder of the database chosen last, else the default path
    // (where the imports save theirs).
    request.strStartFolder =
        app.m_strPresentPath.isEmpty() ? COzmGlobalsMgr::GetInstance()->m_strDefaultFolder : app.m_strPresentPath;
    FileAnswer answer;
    if (!ChooseFile(request, &answer))
        return;
    const QString full = answer.strPathName.trimmed();
    const QString name = QFileInfo(full).fileName();
    if (QFileInfo(full).suffix().toUpper() != QLatin1String("MDB")) {
        MessageService::Show(tr("The file selected is not valid Access Database."), platform::MsgOk);
        restore();
        return;
    }
    app.m_strPresentPath = FolderOfPath(full);
    if (!MayWrite(full)) {
        MessageService::Show(AuthenticationText(name), platform::MsgOk);
        restore();
        return;
    }
    m_strChosenPath = full;
    if (!current.isEmpty() && current.toUpper() == full.toUpper()) {
        MessageService::Show(tr("Selected file is already opened"), platform::MsgOk);
        restore();
        return;
    }
    for (const char *t : kTemplateDatabases) {
        if (name.toUpper() == QString::fromLatin1(t).toUpper()) {
            MessageService::Show(tr("This file is a template for creating database. Create a database and try again."),
                                 platform::MsgOk);
            restore();
            return;
        }
    }
    CDataSourceRegistry::Instance().Register(source, full);
    db->DeleteRecordsets(k);
    db->CreateRecordsets(k);
    bool accepted = ValidateSlotDatabase(k);
    if (accepted) {
        // The byte order is read before the file is taken: a file whose order cannot be read is dropped like one
        // that fails the check, so the channel is never decoded with another database's byte order.
        try {
            ReadSlotByteOrder(k);
        } catch (const CDBException &e) {
            MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconWarning);
            accepted = false;
        }
    }
    if (accepted) {
        db->m_astrDbFileNames[k] = full;
        m_apPath[k]->setText(full);
    } else if (!current.isEmpty()) {
        m_apPath[k]->setText(current);
        AttachDatabaseToSlot(k, current);
    } else {
        CDataSourceRegistry::Instance().Remove(source);
        db->DeleteRecordsets(k);
    }
}

void CAssociateDatabase::BrowseAndAssociate()
{
    int k = 0;
    while (k < kRows && m_abBrowseRequested[k] == 0)
        ++k;
    if (k == kRows)
        return;
    CDbMgr *db = CDbMgr::GetInstance();
    const QString source = db->m_astrDsnNames.value(k).trimmed();
    const QString current = db->m_astrDbFileNames.value(k).trimmed();
    try {
        Choose(k, source, current);
    } catch (const CDBException &e) {
        // A database that cannot be read is reported; the dialog stays usable.
        MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconWarning);
    }
    for (uint32_t &f : m_abBrowseRequested)
        f = 0;
}

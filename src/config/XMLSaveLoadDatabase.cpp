// The AssociateDatabase element: per channel whether a signal database is associated and the database file, which
// the load attaches to the channel's database slot (found beside the configuration when it was moved with it).
#include "config/XMLSaveLoad.h"
#include "config/XmlElementKeys.h"
#include "config/XmlValues.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/SlotAttach.h"
#include "database/SlotDatabaseCheck.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/ConfigFilePath.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include "database/DatabaseInUse.h"
#include "platform/RegularFile.h"
#include <QCoreApplication>
#include <QFile>

namespace {

QString S(const char *text)
{
    return QString::fromLatin1(text);
}

using U = CXMLUtility;

bool CanRead(const QString &path)
{
    // Asked without opening: a FIFO named as a database would hang an open.
    return platform::IsReadableRegularFile(path);
}

// Binds the slot to the file when it is a signal database that may be written and whose byte order can be read.
// The file is taken as it is: a load never changes its permissions, so a read-only database is refused with the
// authentication message. A file that is not a signal database is refused with the message of its check; one whose
// byte order cannot be read with the error of that read, as the association dialog refuses it: its signals would
// be decoded with the channel's previous byte order. A refused file leaves the slot unbound.
bool AttachConfiguredDatabase(int slot, const QString &path)
{
    CDbMgr *db = CDbMgr::GetInstance();
    const QString source = db->m_astrDsnNames.value(slot);
    auto unbind = [&] {
        CDataSourceRegistry::Instance().Remove(source);
        db->DeleteRecordsets(slot);
    };
    QString orderError;
    bool orderRead = true;
    try {
        if (!AttachDatabaseFileToSlot(slot, path, ReadOnlyDatabase::Refuse)) {
            unbind();
            return false;
        }
    } catch (const CDBException &e) {
        // The check below comes first, as in the dialog: a file that is no database at all says so.
        orderRead = false;
        orderError = e.m_strError;
    }
    if (!ValidateSlotDatabase(slot)) {
        unbind();
        return false;
    }
    if (!orderRead) {
        platform::MessageService::Show(orderError, platform::MsgOk | platform::MsgIconWarning);
        unbind();
        return false;
    }
    return true;
}

} // namespace

bool CXMLSaveLoad::AttachChannelDatabase(int slot, const QString &path)
{
    return AttachConfiguredDatabase(slot, path);
}

void CXMLSaveLoad::WriteAssociateDatabase()
{
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const QStringList &paths = CDbMgr::GetInstance()->m_astrDbFileNames;
    XmlNode e = m_XmlUtility.AddChildElement(m_pDatabaseNode, S("AssociateDatabase"));
    const int count = std::clamp<int>(TheApp().m_nChannelCount, 0, 12);
    for (int c = 0; c < count; ++c) {
        XmlNode ch = m_XmlUtility.AddChildElement(e, S("Channel"));
        U::SetAttribute(ch, S("index"), FormatXmlInt(c));
        U::SetAttribute(ch, S("DBAssociatedChk"), FormatXmlBool(store->m_abChannelDbAssociated[c]));
        U::SetAttribute(ch, S("DBFileName"), paths.value(c));
    }
}

void CXMLSaveLoad::ReadAssociateDatabase()
{
    const XmlNode e = U::FindChildElement(m_pDatabaseNode, S("AssociateDatabase"));
    if (e.empty())
        return;
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CTavorlinApp &app = TheApp();
    QStringList &paths = CDbMgr::GetInstance()->m_astrDbFileNames;
    const int count = std::clamp<int>(app.m_nChannelCount, 0, 12);
    // A database that is missing or refused takes the association of its own channel only; the flags are
    // cleared after the last element, so the attribute order within an element does not matter.
    uint32_t failed = 0;
    // Each path goes to the slot of its element's index: the slot the database is attached to is the one that
    // names it at the next save, also when elements are missing or stand out of order.
    paths = QStringList(12);
    QStringList names, values;
    for (XmlNode ch = U::GetFirstChild(e); !ch.empty(); ch = U::GetNextSibling(ch)) {
        // The index first, wherever it stands. The slots are twelve: an element for another one is not read.
        int c = 0;
        if (ReadElementKey(ch, "index", 12, &c) != KeyRead::Slot)
            continue;
        U::GetAllAttributes(ch, names, values);
        for (int k = 0; k < names.size(); ++k) {
            const QString v = values[k].trimmed();
            if (names[k] == QLatin1String("DBAssociatedChk")) {
                store->m_abChannelDbAssociated[c] = ParseXmlValue(v, XVT_BOOL);
            } else if (names[k] == QLatin1String("DBFileName")) {
                QString path = v;
                bool refused = false;
                store->m_astrChannelDbFiles[c] = path;
                if (!path.isEmpty()) {
                    if (!CanRead(path))
                        path = RelocateFile(g_pszConfigFilePath, path);
                    app.m_bDatabaseFileOk = 1;
                    if (CanRead(path) && DatabaseFileInUse(path)) {
                        // Intact but locked by another program: said so, and its path is kept as for a missing
                        // file, so that the next save keeps the association.
                        platform::MessageService::Show(DatabaseInUseMessage(path));
                        g_bConfigModified = 1;
                        failed |= 1u << c;
                    } else if (CanRead(path)) {
                        app.m_bAttachingDatabase = 1;
                        refused = !AttachConfiguredDatabase(c, path);
                        app.m_bAttachingDatabase = 0;
                    } else {
                        platform::MessageService::Show(platform::ResString(63541) + path + S(" ") +
                                                       platform::ResString(63811));
                        // The association the file names is gone: the configuration no longer is what was saved.
                        g_bConfigModified = 1;
                        failed |= 1u << c;
                    }
                    if (refused)
                        failed |= 1u << c;
                }
                // A refused file leaves its slot without a database, as the association dialog does; a missing
                // one keeps its path for the next save.
                paths[c] = refused ? QString() : path;
            }
        }
    }
    for (int c = 0; c < count; ++c)
        if ((failed & (1u << c)) != 0)
            store->m_abChannelDbAssociated[c] = 0;
}

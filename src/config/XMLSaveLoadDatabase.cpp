// The AssociateDatabase element: per channel whether a signal database is associated and the database file, which
// the load attaches to the channel's database slot (found beside the configuration when it was moved with it).
#include "config/XMLSaveLoad.h"
#include "config/XmlValues.h"

#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/SlotByteOrder.h"
#include "database/SlotDatabaseCheck.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/ConfigFilePath.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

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
    QFile f(path);
    return f.open(QIODevice::ReadOnly);
}

// Binds the slot to the file when it is a signal database: makes the slot's record sets anew, points its data
// source at the file and reads its byte order. A file that is not one is refused for its channel with the
// message of the database association (the slot stays unbound); 0 only when the file may not be opened at all.
// The file is taken as it is: a load never changes its permissions, so a read-only database stays read-only.
int AttachDatabaseToSlot(int slot, const QString &path, bool *refused)
{
    *refused = false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (f.error() == QFileDevice::PermissionsError) {
            platform::MessageService::Show(
                QCoreApplication::translate("CAssociateDatabase", "File ") + path +
                QCoreApplication::translate("CAssociateDatabase",
                                            " authentication failed. Please check user privileges. "));
            return 0;
        }
    }
    f.close();
    CDbMgr *db = CDbMgr::GetInstance();
    const QString source = db->m_astrDsnNames.value(slot);
    db->DeleteRecordsets(slot);
    db->CreateRecordsets(slot);
    CDataSourceRegistry::Instance().Register(source, path);
    if (!ValidateSlotDatabase(slot)) {
        CDataSourceRegistry::Instance().Remove(source);
        db->DeleteRecordsets(slot);
        *refused = true;
        return 1;
    }
    // The decoders take the channel's byte order from its database; a database whose tag cannot be read keeps
    // the channel's previous byte order.
    try {
        ReadSlotByteOrder(slot);
    } catch (const CDBException &) {
    }
    return 1;
}

} // namespace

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
    QStringList &paths = CDbMgr::GetInstance()->m_astrDbFileNames;
    const int count = std::clamp<int>(TheApp().m_nChannelCount, 0, 12);
    auto clearAll = [&] {
        for (int c = 0; c < count; ++c)
            store->m_abChannelDbAssociated[c] = 0;
    };
    paths.clear();
    QStringList names, values;
    for (XmlNode ch = U::GetFirstChild(e); !ch.empty(); ch = U::GetNextSibling(ch)) {
        int c = 0;
        bool skip = false;
        U::GetAllAttributes(ch, names, values);
        for (int k = 0; k < names.size() && !skip; ++k) {
            const QString v = values[k].trimmed();
            if (names[k] == QLatin1String("index")) {
                const uint32_t index = ParseXmlValue(v, XVT_INT);
                // The slots are twelve: an element for another one is not read.
                skip = index >= 12;
                c = int(index % 12);
            } else if (names[k] == QLatin1String("DBAssociatedChk")) {
                store->m_abChannelDbAssociated[c] = ParseXmlValue(v, XVT_BOOL);
            } else if (names[k] == QLatin1String("DBFileName")) {
                QString path = v;
                bool refusedHere = false;
                store->m_astrChannelDbFiles[c] = path;
                if (!path.isEmpty()) {
                    if (!CanRead(path))
                        path = RelocateFile(g_pszConfigFilePath, path);
                    if (CanRead(path)) {
                        if (AttachDatabaseToSlot(c, path, &refusedHere) == 0)
                            clearAll();
                        else if (refusedHere)
                            store->m_abChannelDbAssociated[c] = 0;
                    } else {
                        platform::MessageService::Show(platform::ResString(63541) + path + S(" ") +
                                                       platform::ResString(63811));
                        clearAll();
                    }
                }
                // A refused file leaves its slot without a database, as the association dialog does.
                paths.append(refusedHere ? QString() : path);
            }
        }
    }
    while (paths.size() < 12)
        paths.append(QString());
    while (paths.size() > 12)
        paths.removeLast();
}

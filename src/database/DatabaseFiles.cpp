// Database files and data sources: Create New Database, the default database on "Tavorlin", the conversion
// database on "DatabaseOnConvert0", the template copies of the conversion and the lookup of a moved database.
#include "database/DatabaseFiles.h"
#include "app/AppCoreGlobals.h"
#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DatabaseGlobals.h"
#include "database/DbMgr.h"
#include "database/FixedRecordsets.h"
#include "database/PlainTables.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/ConfigFilePath.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "platform/SafeSave.h"
#include "platform/WriteTarget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using platform::MessageService;
using platform::ResString;

// Null until something assigns it. CacheFrameIds tests for that, so a conversion database opens
// normally without the callback.
void (*CTavorlinAppDatabase::s_pfnCacheFrameIds)() = nullptr;

namespace {
const QString kDefaultDsn = QStringLiteral("Tavorlin");
const QString kConversionDsn = QStringLiteral("DatabaseOnConvert0");
} // namespace

// The empty result is the callers' stop signal. CreateNewDatabase gives up on it, while
// CopyEmbeddedIdTemplate brings its code into the range 1 to 3 first and so does not need to test
// for it.
QString TemplateNameOfByteOrder(uint32_t code)
{
    switch (code) {
    case 1: return QStringLiteral("VXembid_GM.mdb");
    case 2: return QStringLiteral("VXembid_Int.mdb");
    case 3: return QStringLiteral("VXembid_Mot.mdb");
    default: return QString();
    }
}

QString FolderOfPath(const QString &path)
{
    // lastIndexOf gives -1 for a separator that does not occur, so the larger index is the last
    // separator of either kind. "C:\data/x.mdb" is cut before the slash and gives "C:\data";
    // "/x.mdb" is cut at 0 and gives an empty string, as a bare name does.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? QString() : path.left(cut);
}

platform::MessageRequest DatabaseWriteFailure(const QString &target, const QString &why)
{
    platform::MessageRequest request;
    request.text = ResString(63312);
    if (!why.isEmpty())
        request.text += QLatin1Char('\n') + platform::PrintablePath(target) + QStringLiteral(": ") + why;
    request.stringId = 63312;
    return request;
}

QString WithTemplateFolder(const QString &message, const QString &folder)
{
    return message + QLatin1Char(' ') +
           QCoreApplication::translate("CTavorlinApp", "It was looked for in %1.").arg(QDir::toNativeSeparators(folder));
}

// Missing is kept apart from Failed so that the callers can name the folder that was searched. The
// whole template is in memory before the target is touched, so a read failure cannot damage an
// existing target.
TemplateCopy CopyTemplateDatabase(const QString &folder, const QString &templateName, const QString &target)
{
    QFile source(QDir(folder).filePath(templateName));
    if (!source.exists())
        return TemplateCopy::Missing;
    if (!source.open(QIODevice::ReadOnly))
        return TemplateCopy::Failed;
    const QByteArray bytes = source.readAll();
    // readAll has no failure result of its own, it just returns the bytes it got. Without this
    // test a read that broke off would be saved as a shortened database.
    if (source.error() != QFileDevice::NoError)
        return TemplateCopy::Failed;
    // The copy is written beside the target and only then takes its place: a failed copy leaves the target as
    // it was.
    if (!platform::SaveFileBytes(target, bytes))
        return TemplateCopy::Failed;
    return TemplateCopy::Copied;
}

// The first source that is not empty wins: the member, then the environment variable, then the
// folder compiled in. Nothing is remembered, so each call looks at the sources again.
QString CTavorlinAppDatabase::TemplateFolder() const
{
    if (!m_strTemplateFolder.isEmpty())
        return m_strTemplateFolder;
    const QByteArray fromEnvironment = qgetenv("TAVORLIN_TEMPLATE_FOLDER");
    if (!fromEnvironment.isEmpty())
        return QString::fromLocal8Bit(fromEnvironment);
    return QStringLiteral(TAVORLIN_TEMPLATE_FOLDER);
}

// The three create commands differ only in the code they store. It must be stored before the call,
// because CreateNewDatabase takes no argument and reads the member.
void CTavorlinAppDatabase::OnCreateDbMotorolaForward()
{
    m_nNewDbByteOrder = 1;
    CreateNewDatabase();
}

void CTavorlinAppDatabase::OnCreateDbIntel()
{
    m_nNewDbByteOrder = 2;
    CreateNewDatabase();
}

void CTavorlinAppDatabase::OnCreateDbMotorolaBackward()
{
    m_nNewDbByteOrder = 3;
    CreateNewDatabase();
}

// Returns true only after the template has been copied to the chosen path. The refusals run from
// the cheapest test to the copy itself, and m_strLastDatabasePath and m_nDbByteOrder keep their
// former values on each of them. m_strPresentPath is different: it follows the chosen folder as
// soon as the extension is accepted.
bool CTavorlinAppDatabase::CreateNewDatabase()
{
    CTavorlinApp &app = TheApp();
    const uint32_t code = m_nNewDbByteOrder;
    const QString templateName = TemplateNameOfByteOrder(code);
    if (templateName.isEmpty())
        return false;
    FileRequest request;
    request.bOpen = false;
    request.strDefaultExtension = QStringLiteral("mdb");
    request.strFileName = QStringLiteral("*.mdb");
    request.nFlags = kDatabaseDialogFlags;
    request.strFilter = QStringLiteral("Microsoft Access Database (*.mdb)|*.mdb||");
    request.strTitle = ResString(63815);
    request.strStartFolder = COzmGlobalsMgr::GetInstance()->m_strDefaultFolder;
    FileAnswer answer;
    if (!ChooseFile(request, &answer))
        return false;
    const QString path = answer.strPathName;
    // Only the part after the last dot counts, in either case: "a.b.Mdb" passes and "a.mdb.bak" is
    // refused.
    if (QFileInfo(path).suffix().toUpper() != QLatin1String("MDB")) {
        MessageService::ShowId(63312);
        return false;
    }
    app.m_strPresentPath = FolderOfPath(path);
    // Keeps the command from writing over the template it is about to read. The text is compared
    // without regard to case, so with code 1 a path ending in "my_vxembid_gm.mdb" is refused too.
    if (path.toUpper().contains(templateName.toUpper())) {
        MessageService::ShowId(63816);
        return false;
    }
    // The database of any channel, by whatever name the dialog gives it (a link to it, "sub/../"): the file the
    // system's open of each name reaches decides, never the names' text.
    const QStringList &channels = CDbMgr::GetInstance()->m_astrDbFileNames;
    const auto held = std::find_if(channels.begin(), channels.end(),
                                   [&path](const QString &name) { return platform::SameFile(path, name.trimmed()); });
    if (held != channels.end()) {
        // The database is this program's own, on a channel: the message names the channel that holds it.
        const int channel = int(held - channels.begin()) + 1;
        // The list counts from 0 and the message from 1: a hit at position 2 reads "channel 3
        // holds it."
        MessageService::ShowRequest(
            {ResString(63817) + QStringLiteral(": ") +
                 QCoreApplication::translate("CTavorlinApp", "channel %1 holds it.").arg(channel),
             QString(), 63817, platform::MsgOk});
        return false;
    }
    switch (CopyTemplateDatabase(TemplateFolder(), templateName, path)) {
    case TemplateCopy::Missing:
        MessageService::Show(
            WithTemplateFolder(templateName.toUpper() + QLatin1Char(' ') + ResString(63305), TemplateFolder()));
        return false;
    case TemplateCopy::Failed: MessageService::ShowId(63312); return false;
    case TemplateCopy::Copied: break;
    }
    m_strLastDatabasePath = path;
    app.m_nDbByteOrder = code;
    // An unknown code has already left through the empty template name, so the last branch stands
    // for code 3 alone.
    const unsigned done = code == 1 ? 63819 : code == 2 ? 63833 : 63832;
    MessageService::Show(ResString(63818) + QLatin1Char(' ') + path + QLatin1Char(' ') + ResString(done),
                         platform::MsgOk, QStringLiteral("Tavorlin"));
    return true;
}

void CTavorlinAppDatabase::OnUpdateCreateDatabase(CCmdUI *cmd) const
{
    cmd->Enable(g_bOffline == 1);
}

// A path that is empty or cannot be read only clears the three flags; the fixed record sets and
// the data source stay as they are. Otherwise the old sets are deleted before the data source name
// moves to the new file, so that none stays open on the former one, and g_bDbPresent becomes 1
// only after Open has returned.
void CTavorlinAppDatabase::OpenDefaultDatabase(const QString &path)
{
    QFile probe(path);
    if (path.isEmpty() || !probe.open(QIODevice::ReadOnly)) {
        m_bDbFilePresent = 0;
        g_bDefaultDbOpen = 0;
        g_bDbPresent = 0;
        return;
    }
    m_bDbFilePresent = 1;
    probe.close();
    DeleteFixedRecordsets();
    RegisterDataSourceFor(kDefaultDsn, path);
    CreateFixedRecordsets(false);
    m_pCmdID->Open();
    g_bDbPresent = 1;
    g_bDefaultDbOpen = 0;
}

bool CTavorlinAppDatabase::OpenConversionDataSource(const QString &path)
{
    // The check runs only if the name could be bound; otherwise it would examine the database
    // bound before.
    return BindConversionDataSource(path) && CheckConversionDataSource();
}

bool CTavorlinAppDatabase::BindConversionDataSource(const QString &path)
{
    // The record sets are reset before the name is bound to another file, so that they do not
    // carry on with the former one.
    ResetConversionRecordsets();
    return RegisterDataSourceFor(kConversionDsn, path);
}

// A table of the wrong kind and a database error end the same way, with message 63823 and false,
// so the caller need not show a message for either.
bool CTavorlinAppDatabase::CheckConversionDataSource()
{
    try {
        // Nothing of a table is read before the schema shows it a plain table.
        if (!CTableKinds(kConversionDsn).NoneOtherThanPlain(ChannelDatabaseTables())) {
            MessageService::ShowId(63823);
            return false;
        }
        // A set still open would go on showing rows of an earlier open, so it is closed and read
        // afresh.
        if (m_pConvCmdIdGen->IsOpen())
            m_pConvCmdIdGen->Close();
        m_pConvCmdIdGen->Open();
    } catch (const CDBException &) {
        MessageService::ShowId(63823);
        return false;
    }
    // The open that proved the file a database of this program is the one that stays: closing it and opening
    // it again would read the same rows over a second connection.
    if (m_pConvCmdIdGen->IsOpen())
        CacheFrameIds();
    return true;
}

void CTavorlinAppDatabase::CacheFrameIds()
{
    if (s_pfnCacheFrameIds != nullptr)
        s_pfnCacheFrameIds();
}

bool CTavorlinAppDatabase::RegisterDataSource(int channel)
{
    // value() gives an empty path for a channel without an entry. Unlike BindConversionDataSource,
    // this way of binding does not reset the conversion record sets.
    const QString target = COzmGlobalsMgr::GetInstance()->m_astrConvertTargets.value(channel);
    return RegisterDataSourceFor(kConversionDsn, target);
}

// Stops at the first channel that fails. Targets copied before it stay replaced, so false does not
// mean that nothing has changed.
bool CTavorlinAppDatabase::CopyEmbeddedIdTemplate()
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // The correction is written back to the store, so later readers also find 1 in place of a code
    // such as 0 or 7.
    if (store->m_nConvertByteOrder < 1 || store->m_nConvertByteOrder > 3)
        store->m_nConvertByteOrder = 1;
    const QString templateName = TemplateNameOfByteOrder(store->m_nConvertByteOrder);
    // Both limits apply: the configured channel count and the fixed maximum. A channel without a
    // target is skipped and is no failure.
    for (int channel = 0; channel < app.m_nChannelCount && channel < kChannelCount; ++channel) {
        const QString target = store->m_astrConvertTargets.value(channel);
        if (target.isEmpty())
            continue;
        app.m_strPresentPath = FolderOfPath(target);
        switch (CopyTemplateDatabase(TemplateFolder(), templateName, target)) {
        case TemplateCopy::Missing:
            MessageService::Show(WithTemplateFolder(templateName + ResString(63305), TemplateFolder()));
            return false;
        case TemplateCopy::Failed: MessageService::ShowId(63312); return false;
        case TemplateCopy::Copied: break;
        }
        m_strLastDatabasePath = target;
    }
    return true;
}

QString CTavorlinAppDatabase::FindChannelDatabaseFile(const QString &reference, const QString &database)
{
    return RelocateFile(reference, database);
}

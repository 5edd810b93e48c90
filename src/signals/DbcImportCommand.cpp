// Database > Import Database > From Vector Database File (DBC): the source and target dialogs and their refusals,
// the parse pass, Import Options, the optional frame and signal wizard, the conversion pass, the result and the
// offer of the error log. The passes run on a worker beside the progress dialog; the dialogs are the user
// interface's (IDatabaseDialogs).
#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "database/ImportChecks.h"
#include "database/import/DbcImporter.h"
#include "app/ImportProgress.h"
#include "database/import/ImporterHolder.h"
#include "database/import/VectorTxtImporter.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "platform/WriteTarget.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::MessageService;
using platform::ResString;

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("CTavorlinApp", text);
}

enum class TargetAccess { Writable, Denied, Unreachable };

// How the user may write the target, checked on its full path. An existing file is opened for writing (without
// creating or truncating it): refused for lack of access (the user's own read-only file, another user's file) it
// is denied and kept as it is, its mode never changed; any other failure, above all a file not there yet, is
// left to the conversion pass.
TargetAccess CheckTargetAccess(const QString &path, QString *why)
{
    // A FIFO, a device node or a folder takes no database: nothing of it is opened or changed. A name the system
    // cannot reach at all (a folder on the way not there, a file named as a folder) is told with the system's reason.
    if (platform::ExamineWriteTarget(path) == platform::WriteTargetKind::Refused)
        return platform::ReachedFilePath(path, why).isEmpty() && !platform::IsAccessRefusal(*why)
                   ? TargetAccess::Unreachable
                   : TargetAccess::Denied;
    const QByteArray native = platform::NativePath(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0 && errno == ENOENT)
        return TargetAccess::Writable;
    const int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return TargetAccess::Writable;
    }
    return errno == EACCES || errno == EPERM ? TargetAccess::Denied : TargetAccess::Writable;
}

// One pass of the DBC parser on the worker: the parse (parse true) or the conversion.
bool RunDbcPass(IDatabaseDialogs *dialogs, CDbcImporter &dbc, bool parse, const QString &source, const QString &target)
{
    return dialogs->RunImportPass([&dbc, parse, source, target](IImportProgress *progress) {
        dbc.m_pProgress = progress;
        const int result = parse ? dbc.ParseFile(source, target) : dbc.RunImport(target);
        dbc.m_pProgress = nullptr;
        // The dialog keeps an end asked for before it is shown, so the end is asked for in any case.
        if (progress != nullptr)
            progress->End(result != 0);
    });
}

} // namespace

CDbcImporter &CTavorlinAppSignals::DbcImporter()
{
    return HeldDbcImporter();
}

void CTavorlinAppSignals::OnImportDbcFile()
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    app.m_bCancelRequested = 0;

    FileRequest open;
    open.bOpen = true;
    open.strDefaultExtension = QStringLiteral("dbc");
    open.strFileName = QStringLiteral("*.dbc");
    open.nFlags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    open.strFilter = Tr("Vector Database Files") + QStringLiteral(" (*.dbc)|*.dbc||");
    open.strTitle = ResString(63826);
    open.strStartFolder = store->m_strDefaultFolder;
    FileAnswer source;
    if (!ChooseFile(open, &source) || source.strPathName.isEmpty())
        return;
    const QString sourcePath = source.strPathName;

    FileRequest save;
    save.bOpen = false;
    save.strDefaultExtension = QStringLiteral("mdb");
    save.strFileName = QFileInfo(sourcePath).completeBaseName() + QStringLiteral(".mdb");
    save.nFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    save.strFilter = ResString(63825) + QStringLiteral(" (*.mdb)|*.mdb||");
    save.strTitle = ResString(63829);
    save.strStartFolder = store->m_strDefaultFolder;
    FileAnswer target;
    if (!ChooseFile(save, &target) || target.strPathName.isEmpty())
        return;
    const QString targetPath = target.strPathName;
    const QString targetName = QFileInfo(targetPath).fileName();

    QString unreachable;
    const TargetAccess access = CheckTargetAccess(targetPath, &unreachable);
    if (access == TargetAccess::Unreachable) {
        MessageService::Show(ResString(64962).arg(targetPath) + QLatin1Char(' ') + unreachable);
        return;
    }
    if (access == TargetAccess::Denied) {
        MessageService::Show(Tr("File %1 authentication failed. Please check user privileges. ").arg(targetName));
        return;
    }
    app.m_strImportSource = sourcePath;
    app.m_strImportTarget = targetPath;
    if (QFileInfo(sourcePath).suffix().toUpper() != QLatin1String("DBC")) {
        MessageService::ShowId(63309);
        return;
    }
    // The last-used folder would be the folder part of the bare file name, which has none.
    app.m_strPresentPath.clear();
    if (IsDatabaseInUse(targetPath, app.m_strLastDatabasePath)) {
        MessageService::ShowId(63657);
        return;
    }
    if (targetName.compare(QLatin1String("Default.mdb"), Qt::CaseInsensitive) == 0) {
        MessageService::ShowId(63313);
        return;
    }
    if (targetName.compare(QLatin1String("embid.mdb"), Qt::CaseInsensitive) == 0) {
        MessageService::ShowId(63286);
        return;
    }
    if (QFileInfo(targetPath).suffix().toUpper() != QLatin1String("MDB")) {
        MessageService::ShowId(63308);
        return;
    }
    if (IsEmptyImportSource(sourcePath)) {
        MessageService::ShowId(63314);
        return;
    }

    IDatabaseDialogs *dialogs = CTavorlinAppDatabase::DatabaseDialogs();
    if (dialogs == nullptr)
        return;
    store->m_bVectorImportIsDbc = 1;
    CDbcImporter &dbc = DbcImporter();
    CVectorTxtImporter &model = app.VectorTxtImporter();
    if (!RunDbcPass(dialogs, dbc, true, sourcePath, targetPath)) {
        // A parse stopped part-way leaves nothing for a later import.
        dbc.FreeFrames();
        return;
    }
    if (CTavorlinAppDatabase::RefuseImportOfNothing(sourcePath, dbc.pFrameHead != nullptr, dbc.ParseLeftOut())) {
        dbc.FreeFrames();
        return;
    }

    // The wizard shows and edits the parsed frames through the application's text importer.
    model.FreeLists();
    model.pFrameHead = dbc.pFrameHead;
    model.pFrameTail = dbc.pFrameTail;
    model.pCurSignal = nullptr;
    model.iFrameCount = dbc.iFrameCount;
    dbc.AssignDefaultDataTypes();

    const bool yes = dialogs->RunImportOptions();
    if (!yes && store->m_bImportOptionsAccepted == 1) {
        if (RunDbcPass(dialogs, dbc, false, sourcePath, targetPath)) {
            MessageService::Show(CTavorlinAppDatabase::WithLeftOutSignals(
                ResString(63825) + QLatin1Char(' ') + targetPath + ResString(63824), dbc.LeftOut()));
            CTavorlinAppDatabase::OfferErrorLog();
        }
    } else if (yes) {
        if (dialogs->RunDbcWizard(model, dbc)) {
            // Finish may have removed frames (duplicates), the first or the last among them.
            dbc.pFrameHead = model.pFrameHead;
            dbc.pFrameTail = model.pFrameTail;
            dbc.pCurSignal = nullptr;
            if (RunDbcPass(dialogs, dbc, false, sourcePath, targetPath)) {
                MessageService::Show(CTavorlinAppDatabase::WithLeftOutSignals(
                    ResString(63825) + QLatin1Char(' ') + targetPath + QLatin1Char(' ') + ResString(63780),
                    dbc.LeftOut()));
                CTavorlinAppDatabase::OfferErrorLog();
            }
        } else {
            CTavorlinAppDatabase::TellImportEnded(targetPath);
        }
    }
    // Whatever ended the command, the parsed frames are not kept for another one (the conversion frees them
    // itself; the text importer's head is cleared with them).
    dbc.FreeFrames();
}

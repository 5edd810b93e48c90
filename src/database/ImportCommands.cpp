// The Import Database commands: the source and target dialogs and their refusals, the parse pass, Import Options,
// the write pass, the result and the offer of the error log. The passes run on a worker beside the progress
// dialog; the dialogs are the user interface's (IDatabaseDialogs).
#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "database/DatabaseFiles.h"
#include "database/ImportChecks.h"
#include "database/import/DbImporter.h"
#include "database/import/ImportModel.h"
#include "app/ImportProgress.h"
#include "database/import/UefImport.h"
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
#include <unistd.h>

using platform::MessageService;
using platform::ResString;

namespace {

constexpr unsigned kImportDialogFlags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;

QString Tr(const char *text)
{
    return QCoreApplication::translate("CTavorlinApp", text);
}

// A target that is there is opened for writing (without creating or truncating it): false only when that is
// refused for lack of access; a target not there yet, or one that fails to open otherwise, is left to the write
// pass.
bool TargetAllowsWriting(const QString &path, QString *unreachable)
{
    // A FIFO, a device node or a folder takes no database: nothing of it is opened or changed. A name the system
    // cannot reach at all (a folder on the way not there, a file named as a folder) is told with the system's reason.
    const platform::WriteTargetKind kind = platform::ExamineWriteTarget(path);
    if (kind == platform::WriteTargetKind::Refused) {
        QString why;
        if (platform::ReachedFilePath(path, &why).isEmpty() && !platform::IsAccessRefusal(why))
            *unreachable = why.isEmpty() ? QStringLiteral(" ") : why;
        return false;
    }
    // A file this user may not write (its own read-only file, another user's file) is refused as it is: its
    // mode is never changed to let the import through.
    const QByteArray native = platform::NativePath(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    return errno != EACCES && errno != EPERM;
}

} // namespace

void CTavorlinAppDatabase::TellImportEnded(const QString &target)
{
    MessageService::Show(Tr("The import was ended: nothing was imported, and %1 is as it was.").arg(target));
}

QString CTavorlinAppDatabase::WithLeftOutSignals(const QString &message, const ImportLeftOutSignals &leftOut)
{
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const bool logWritten = store->m_bErrorLogEnabled == 1 && !store->m_strErrorLogPath.isEmpty();
    const QString leftOutText = LeftOutSignalsText(leftOut, logWritten);
    return leftOutText.isEmpty() ? message : message + QStringLiteral("\n\n") + leftOutText;
}

bool CTavorlinAppDatabase::RefuseImportOfNothing(const QString &source, bool anyFrameTaken,
                                                  const ImportLeftOutSignals &leftOut)
{
    if (anyFrameTaken || !leftOut.Any())
        return false;
    MessageService::Show(
        WithLeftOutSignals(Tr("No frame of %1 can be imported: every one was left out, and no database was written.")
                               .arg(QFileInfo(source).fileName()),
                           leftOut),
        platform::MsgOk | platform::MsgIconWarning);
    return true;
}

void CTavorlinAppDatabase::OfferErrorLog()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    if (store->m_bErrorLogEnabled != 1 || store->m_strErrorLogPath.isEmpty())
        return;
    if (ImportErrorLogNotWritten() == store->m_strErrorLogPath) {
        // No log to offer (the file named holds what it held before): the user learns now that it is not there.
        MessageService::Show(Tr("The error log could not be written to %1.").arg(store->m_strErrorLogPath));
        return;
    }
    if (MessageService::Show(Tr("Do you wish to see the error log?"), platform::MsgYesNo | platform::MsgIconQuestion) !=
        platform::AnswerYes)
        return;
    if (IDatabaseDialogs *dialogs = DatabaseDialogs())
        dialogs->OpenErrorLog(store->m_strErrorLogPath);
}

void CTavorlinAppDatabase::OnImportUefFile()
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->m_bErrorLogEnabled = 0;
    store->m_strErrorLogPath.clear();

    FileRequest open;
    open.bOpen = true;
    open.strDefaultExtension = QStringLiteral("uef");
    open.strFileName = QStringLiteral("*.uef");
    open.nFlags = kImportDialogFlags;
    open.strFilter = ResString(63831) + QStringLiteral(" (*.uef)|*.uef||");
    open.strTitle = ResString(63830);
    open.strStartFolder = store->m_strDefaultFolder;
    FileAnswer source;
    const bool chosen = ChooseFile(open, &source);
    m_bCancelRequested = 0;
    if (!chosen || source.strPathName.isEmpty())
        return;
    const QString sourcePath = source.strPathName;
    app.m_strPresentPath = FolderOfPath(sourcePath);
    if (QFileInfo(sourcePath).suffix().toUpper() != QLatin1String("UEF")) {
        MessageService::ShowId(63306);
        return;
    }
    if (IsEmptyImportSource(sourcePath)) {
        MessageService::ShowId(63307);
        return;
    }

    FileRequest save;
    save.bOpen = false;
    save.strDefaultExtension = QStringLiteral("mdb");
    save.strFileName = QFileInfo(sourcePath).completeBaseName() + QStringLiteral(".mdb");
    save.nFlags = kImportDialogFlags;
    save.strFilter = ResString(33092) + QStringLiteral("  (*.mdb)|*.mdb||");
    save.strTitle = ResString(63829);
    save.strStartFolder = store->m_strDefaultFolder;
    FileAnswer target;
    if (!ChooseFile(save, &target) || target.strPathName.isEmpty())
        return;
    const QString targetPath = target.strPathName;
    m_strImportSource = sourcePath;
    m_strImportTarget = targetPath;
    app.m_strPresentPath = FolderOfPath(targetPath);
    if (RefuseImportTarget(targetPath, m_strLastDatabasePath))
        return;

    IDatabaseDialogs *dialogs = DatabaseDialogs();
    if (dialogs == nullptr)
        return;
    CUefImport &uef = CUefImport::Instance();
    const bool parsed = dialogs->RunImportPass([&uef, sourcePath, targetPath](IImportProgress *progress) {
        uef.m_pProgress = progress;
        const int result = uef.ParseFile(sourcePath, targetPath);
        uef.m_pProgress = nullptr;
        // The dialog keeps an end asked for before it is shown, so the end is asked for in any case.
        if (progress != nullptr)
            progress->End(result != 0);
    });
    if (!parsed)
        return;

    // The parse left the dialog in its format-only form: OK (its No) imports, the close box ends the command.
    const bool yes = dialogs->RunImportOptions();
    if (!yes && store->m_bImportOptionsAccepted == 1) {
        // A file that names only Intel signals gives an Intel database, whatever format was picked.
        if (store->m_bByteOrderGiven == 1 && store->m_bMixedByteOrder == 0 &&
            !store->m_strImportByteOrder.toUpper().contains(QLatin1String("MOTOROLA")))
            g_strDbByteOrder = QStringLiteral("Intel");
        const bool written = dialogs->RunImportPass([&uef, targetPath](IImportProgress *progress) {
            uef.m_pProgress = progress;
            const int result = uef.RunImport(targetPath);
            uef.m_pProgress = nullptr;
            // The run ends a dialog that is already up; one not shown yet keeps this end until it is.
            if (progress != nullptr)
                progress->End(result != 0);
        });
        if (written) {
            // Every message of the source left out: no subnet's database was written, and the message says why.
            if (store->m_bDbGenerated == 1)
                MessageService::Show(WithLeftOutSignals(ResString(63828), uef.m_leftOut));
            else if (!RefuseImportOfNothing(sourcePath, false, uef.m_leftOut))
                MessageService::Show(Tr("Database not Generated Successfully."));
            OfferErrorLog();
        }
    }
    if (store->m_bByteOrderGiven == 1)
        store->m_bByteOrderGiven = 0;
}

void CTavorlinAppDatabase::OnImportVectorTxt()
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();

    FileRequest open;
    open.bOpen = true;
    open.strDefaultExtension = QStringLiteral("txt");
    open.strFileName = QStringLiteral("*.txt");
    open.nFlags = kImportDialogFlags;
    open.strFilter = Tr("Vector Database Files") + QStringLiteral(" (*.txt)|*.txt||");
    open.strTitle = ResString(63826);
    open.strStartFolder = store->m_strDefaultFolder;
    FileAnswer source;
    const bool chosen = ChooseFile(open, &source);
    m_bCancelRequested = 0;
    if (!chosen || source.strPathName.isEmpty())
        return;
    const QString sourcePath = source.strPathName;

    FileRequest save;
    save.bOpen = false;
    save.strDefaultExtension = QStringLiteral("mdb");
    save.strFileName = QFileInfo(sourcePath).completeBaseName() + QStringLiteral(".mdb");
    save.nFlags = kImportDialogFlags;
    save.strFilter = ResString(63825) + QStringLiteral(" (*.mdb)|*.mdb||");
    save.strTitle = ResString(63829);
    save.strStartFolder = store->m_strDefaultFolder;
    FileAnswer target;
    if (!ChooseFile(save, &target) || target.strPathName.isEmpty())
        return;
    const QString targetPath = target.strPathName;
    QString unreachable;
    if (!TargetAllowsWriting(targetPath, &unreachable)) {
        if (!unreachable.isEmpty()) {
            MessageService::Show(ResString(64962).arg(targetPath) + QLatin1Char(' ') + unreachable.trimmed());
            return;
        }
        MessageService::Show(
            Tr("File %1 authentication failed. Please check user privileges. ").arg(QFileInfo(targetPath).fileName()));
        return;
    }
    m_strImportSource = sourcePath;
    m_strImportTarget = targetPath;
    if (QFileInfo(sourcePath).suffix().toUpper() != QLatin1String("TXT")) {
        MessageService::ShowId(63309);
        return;
    }
    app.m_strPresentPath = FolderOfPath(targetPath);
    const QString targetName = QFileInfo(targetPath).fileName();
    if (IsDatabaseInUse(targetPath, m_strLastDatabasePath)) {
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

    IDatabaseDialogs *dialogs = DatabaseDialogs();
    if (dialogs == nullptr)
        return;
    store->m_bVectorImportIsDbc = 0;
    CVectorTxtImporter &txt = VectorTxtImporter();
    const bool parsed = dialogs->RunImportPass([&txt, sourcePath, targetPath](IImportProgress *progress) {
        txt.m_pProgress = progress;
        const int result = txt.ParseFile(sourcePath, targetPath);
        txt.m_pProgress = nullptr;
        // The dialog keeps an end asked for before it is shown, so the end is asked for in any case.
        if (progress != nullptr)
            progress->End(result != 0);
    });
    if (!parsed) {
        // A report read in part (cancelled) leaves nothing for a later import.
        txt.FreeLists();
        return;
    }
    if (RefuseImportOfNothing(sourcePath, txt.pFrameHead != nullptr, txt.ParseLeftOut())) {
        txt.FreeLists();
        return;
    }

    const auto writePass = [dialogs, &txt, targetPath] {
        return dialogs->RunImportPass([&txt, targetPath](IImportProgress *progress) {
            txt.m_pProgress = progress;
            const int result = txt.RunImport(targetPath);
            txt.m_pProgress = nullptr;
            // The run ends a dialog that is already up; one not shown yet keeps this end until it is.
            if (progress != nullptr)
                progress->End(result != 0);
        });
    };
    const bool yes = dialogs->RunImportOptions();
    if (!yes && store->m_bImportOptionsAccepted == 1) {
        if (writePass()) {
            MessageService::Show(
                WithLeftOutSignals(ResString(63825) + QLatin1Char(' ') + targetPath + ResString(63824), txt.m_leftOut));
            OfferErrorLog();
        }
    } else if (yes) {
        if (!dialogs->RunVectorWizard(txt)) {
            TellImportEnded(targetPath);
        } else if (writePass()) {
            MessageService::Show(WithLeftOutSignals(
                ResString(63825) + QLatin1Char(' ') + targetPath + QLatin1Char(' ') + ResString(63780), txt.m_leftOut));
            OfferErrorLog();
        }
    }
    // Whatever ended the command, the parsed report is not kept for another one.
    txt.FreeLists();
}

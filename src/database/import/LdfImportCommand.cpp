// Database > Import Database > From LIN Definition File (LDF): the source and target dialogs and their refusals,
// the parse pass (with the LDF Error Log dialog), the generate pass, the result and the offer of the error log.
// The passes run on a worker beside the progress dialog; the dialogs are the user interface's (IDatabaseDialogs).
#include "app/FileChooser.h"
#include "app/ImportProgress.h"
#include "app/TavorlinApp.h"
#include "database/DatabaseFiles.h"
#include "database/ImportChecks.h"
#include "database/import/LdfImportParser.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "database/import/ImportModel.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

using platform::MessageService;
using platform::ResString;

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("CTavorlinApp", text);
}

// The parse pass: the file into the import's parser, the LDF Error Log dialog and, after its OK, the log. True
// when the file was parsed.
bool RunParsePass(IDatabaseDialogs *dialogs, const QString &sourcePath)
{
    return dialogs->RunImportPass([dialogs, sourcePath](IImportProgress *progress) {
        const bool parsed = g_LdfImportParser.Parse(sourcePath, progress);
        if (dialogs->RunLdfErrorLog()) {
            COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
            if (!LDFParser::WriteErrorLog(store->m_strErrorLogPath)) {
                // No log to offer afterwards: the user learns now that it is not there.
                store->m_bLdfErrorLogEnabled = 0;
                MessageService::Show(Tr("The error log could not be written to %1.").arg(store->m_strErrorLogPath));
            }
        }
        // The dialog keeps an end asked for before it is shown, so the end is asked for in any case; a parse the
        // user terminated has ended it as failed already.
        if (progress != nullptr)
            progress->End(parsed);
    });
}

// The question every run past the target checks ends with, when the LDF Error Log dialog chose a log.
void OfferLdfErrorLog(IDatabaseDialogs *dialogs)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    if (!store->m_strErrorLogPath.isEmpty() && store->m_bLdfErrorLogEnabled != 0 &&
        MessageService::Show(Tr("Do you wish to see the error log?"), platform::MsgYesNo | platform::MsgIconQuestion) ==
            platform::AnswerYes)
        dialogs->OpenErrorLog(store->m_strErrorLogPath);
    store->m_bLdfErrorLogEnabled = 0;
}

} // namespace

void CTavorlinAppDatabase::OnImportLdfFile()
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->m_bErrorLogEnabled = 0;
    store->m_strErrorLogPath.clear();

    FileRequest open;
    open.bOpen = true;
    open.strDefaultExtension = QStringLiteral("ldf");
    open.strFileName = QStringLiteral("*.ldf");
    open.nFlags = OFN_FILEMUSTEXIST | OFN_NOVALIDATE | OFN_HIDEREADONLY;
    open.strFilter = ResString(64141) + QStringLiteral(" (*.ldf)|*.LDF||");
    open.strTitle = ResString(64142);
    open.strStartFolder = store->m_strDefaultFolder;
    m_bCancelRequested = 0;
    FileAnswer source;
    if (!ChooseFile(open, &source) || source.strPathName.isEmpty())
        return;
    const QString sourcePath = source.strPathName;
    const QString version = LdfFileProtocolVersion(sourcePath);
    app.m_strPresentPath = FolderOfPath(sourcePath);

    FileRequest save;
    save.bOpen = false;
    save.strDefaultExtension = QStringLiteral("mdb");
    save.strFileName = LdfProposedDatabaseName(sourcePath, version);
    save.nFlags = OFN_NOVALIDATE | OFN_HIDEREADONLY;
    save.strFilter = ResString(33092) + QStringLiteral("  (*.mdb)|*.mdb||");
    save.strTitle = ResString(63829);
    save.strStartFolder = store->m_strDefaultFolder;
    if (QFileInfo(sourcePath).suffix().toUpper() != QLatin1String("LDF")) {
        MessageService::ShowId(64144);
        return;
    }
    if (IsEmptyImportSource(sourcePath)) {
        MessageService::ShowId(64145);
        return;
    }
    FileAnswer target;
    if (!ChooseFile(save, &target) || target.strPathName.isEmpty())
        return;
    const QString targetPath = target.strPathName;
    app.m_strPresentPath = FolderOfPath(targetPath);
    m_strImportSource = sourcePath;
    m_strImportTarget = targetPath;
    if (RefuseImportTarget(targetPath, m_strLastDatabasePath))
        return;

    IDatabaseDialogs *dialogs = DatabaseDialogs();
    if (dialogs == nullptr)
        return;
    // The LDF parser leaves no records or byte-order flags of its own: what an earlier import of another kind
    // left there has no say here, and a parsed file goes straight to the generate pass (the database is written
    // in Intel order).
    const bool parsed = RunParsePass(dialogs, sourcePath);
    // A file whose every frame was left out is refused by the parse as one of no frames: the end says so.
    if (!parsed && g_LdfImportParser.everyFrameLeftOut)
        RefuseImportOfNothing(sourcePath, false, g_LdfImportParser.ParseLeftOut());
    if (parsed &&
        !RefuseImportOfNothing(sourcePath, !g_LdfImportParser.frames.isEmpty(), g_LdfImportParser.ParseLeftOut())) {
        ImportLeftOutSignals leftOut;
        const bool generated = dialogs->RunImportPass([targetPath, &leftOut](IImportProgress *progress) {
            // The generation ends the dialog itself.
            g_LdfImportParser.GenerateDatabase(targetPath, progress, &leftOut);
        });
        if (generated)
            MessageService::Show(WithLeftOutSignals(ResString(63828), leftOut));
    }
    OfferLdfErrorLog(dialogs);
}

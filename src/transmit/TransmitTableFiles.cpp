#include "transmit/TransmitTableFiles.h"

#include "app/AppCoreGlobals.h"
#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "platform/SafeSave.h"
#include "platform/WriteTarget.h"
#include "transmit/TftFile.h"
#include "transmit/TransmitTableState.h"
#include "transmit/TransmitViewHooks.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using platform::MessageService;
using platform::ResString;

namespace tft {

namespace {

constexpr unsigned kMsgAskSave = 63437;
constexpr unsigned kMsgTableChanged = 63441;
constexpr unsigned kFilter = 63748;
constexpr unsigned kMsgNotTableFile = 63749;
constexpr unsigned kTitleSave = 63750;
constexpr unsigned kTitleOpen = 63783;
constexpr unsigned kMsgCannotWrite = 64911;
constexpr unsigned kMsgCannotRead = 64912;
constexpr unsigned kFileDialogFlags = 0x1104;

std::vector<RowTexts> StoredRows()
{
    std::vector<RowTexts> rows;
    if (ITransmitTableView *view = OpenTransmitTableView()) {
        for (const RowTexts &r : view->ViewRows())
            rows.push_back(ToStoredForm(r));
        return rows;
    }
    return FromImage(TheAppTransmit().m_astrTftImage);
}

QString FileNameOfPath(const QString &path)
{
    const int cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

bool IsReadOnlyFile(const QString &path)
{
    // By its permission bits: the user's read-only mark counts, also for a user whom the system would let write.
    // Only a regular file carries the mark (a link to a file not there yet names no file that has one).
    const QFile f(path);
    return platform::ExamineWriteTarget(path) == platform::WriteTargetKind::Regular &&
           !(f.permissions() & QFileDevice::WriteOwner);
}

void ReportWriteFailure(const QString &error)
{
    MessageService::Show(error, platform::MsgOk | platform::MsgIconError);
}

} // namespace

void TableChangedNotice()
{
    CTavorlinApp &app = TheApp();
    if (app.m_bResponderEnabled == 0 && app.m_bUcsEnabled == 0)
        return;
    MessageService::ShowId(kMsgTableChanged);
    app.m_bResponderAvailable = 0;
    app.m_bResponderEnabled = 0; // also the frame responder's switch
    app.m_bUcsEnabled = 0;
}

QString FolderOfPath(const QString &path)
{
    const int cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? QString() : path.left(cut);
}

bool StoreTableFile(const QString &path, QString *error, bool confirmed)
{
    const QByteArray bytes = WriteTableFile(StoredRows(), TheApp().m_bTftDataSaveStatus != 0);
    // A file the user chose and agreed to overwrite is replaced only where the system lets this user write it:
    // its mode is never changed to let the save through (the save refuses it with the system's reason).
    if (!confirmed && IsReadOnlyFile(path)) {
        if (error != nullptr)
            *error = QCoreApplication::translate("TransmitTableFiles",
                                                 "The transmit frame table file %1 is read-only; it was not saved.")
                         .arg(path);
        return false;
    }
    QString why;
    if (platform::SaveFileBytes(path, bytes, &why))
        return true;
    if (error != nullptr)
        *error = ResString(kMsgCannotWrite).arg(path, why);
    return false;
}

bool SaveTableWithDialog(bool *cancelled)
{
    CTavorlinApp &app = TheApp();
    CTavorlinAppTransmit &tx = TheAppTransmit();
    FileRequest req;
    req.bOpen = false;
    req.strDefaultExtension = QStringLiteral("tft");
    // The dialog offers the file the table was loaded from or last saved to, else the table's title.
    const QString kept =
        !app.m_strTftFileName.trimmed().isEmpty() ? app.m_strTftFileName.trimmed() : tx.m_strTftOpenedPath.trimmed();
    req.strFileName = !kept.isEmpty()                ? kept
                      : tx.m_strTftTitle.isEmpty() ? QString()
                                                   : tx.m_strTftTitle + QStringLiteral(".tft");
    req.nFlags = kFileDialogFlags;
    req.strFilter = ResString(kFilter);
    req.strTitle = ResString(kTitleSave);
    req.strStartFolder = app.m_strLastFolder;
    FileAnswer ans;
    const bool chosen = ChooseFile(req, &ans);
    if (cancelled != nullptr)
        *cancelled = !chosen;
    bool saved = false;
    if (chosen) {
        const QString path = ans.strPathName;
        TheApp().m_bTftDataSaveStatus = 1;
        QString error;
        saved = StoreTableFile(path, &error);
        // The table's title comes from the file only once it was written.
        if (saved && tx.m_strTftTitle.isEmpty()) {
            QString title = FileNameOfPath(path).toUpper();
            if (title.endsWith(QLatin1String(".TFT")))
                title.chop(4);
            tx.m_strTftTitle = title;
        }
        if (saved) {
            g_bTftChanged = 0;
            app.m_strTftFileName = path;
            app.m_strLastFolder = FolderOfPath(path);
            app.m_wChangeMask &= uint16_t(~kTftChangeBit);
            TheApp().m_bTftEdited = 0;
        } else {
            ReportWriteFailure(error);
        }
    }
    // Cancel changes nothing: the table and the file the configuration names for it stay as they were.
    if (COzmGlobalsMgr::GetInstance()->m_bMainFrameSaving == 0)
        if (ITransmitTableView *view = OpenTransmitTableView())
            view->FocusList();
    return saved;
}

bool SaveTableToCurrentFile()
{
    const QString path = TheAppTransmit().m_strTftOpenedPath;
    if (path.isEmpty())
        return true;
    QString error;
    // Unasked, a file the user made read-only is left as it is.
    if (!StoreTableFile(path, &error, false)) {
        ReportWriteFailure(error);
        return false;
    }
    TheApp().m_wChangeMask &= uint16_t(~kTftChangeBit);
    return true;
}

bool SaveTableForConfiguration()
{
    uint32_t &saving = COzmGlobalsMgr::GetInstance()->m_bMainFrameSaving;
    saving = 1;
    const bool ok = TheApp().m_bTftEdited != 0 ? SaveTableWithDialog() : SaveTableToCurrentFile();
    saving = 0;
    return ok;
}

bool LoadTableFile(const QString &path, bool quiet)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!quiet)
            MessageService::Show(ResString(kMsgCannotRead).arg(path, file.errorString()),
                                 platform::MsgOk | platform::MsgIconError);
        return false;
    }
    const FileLoad load = ReadTableFile(file.readAll());
    if (load.status != LoadStatus::Ok) {
        // A refused file changes nothing: the table in the view (and its list) stays as it was.
        MessageService::Show(LoadMessage(load, path), platform::MsgOk);
        return false;
    }
    ApplyAssociations(load);
    if (ITransmitTableView *view = OpenTransmitTableView()) {
        view->ShowLoadedRows(load.rows);
        RebuildList(view->ViewRows());
    } else {
        std::vector<RowTexts> stored;
        for (const RowTexts &r : load.rows)
            stored.push_back(ToStoredForm(r));
        TheAppTransmit().m_astrTftImage = ToImage(stored);
        TheAppTransmit().m_nTftImageRows = uint32_t(stored.size());
        RebuildList(load.rows);
    }
    return true;
}

bool OpenTableWithDialog()
{
    CTavorlinApp &app = TheApp();
    CTavorlinAppTransmit &tx = TheAppTransmit();
    ITransmitTableView *view = OpenTransmitTableView();
    const bool hasRows = view != nullptr ? !view->ViewRows().empty() : tx.m_nTftImageRows != 0;
    if ((TheApp().m_bTftEdited != 0 || g_bTftChanged != 0) && hasRows &&
        MessageService::ShowId(kMsgAskSave, platform::MsgYesNo | platform::MsgIconQuestion) == platform::AnswerYes)
        SaveTableWithDialog();
    FileRequest req;
    req.bOpen = true;
    req.strDefaultExtension = QStringLiteral("tft");
    req.strFileName = QStringLiteral("*.tft");
    req.nFlags = kFileDialogFlags;
    req.strFilter = ResString(kFilter);
    req.strTitle = ResString(kTitleOpen);
    req.strStartFolder = app.m_strLastFolder;
    FileAnswer ans;
    if (ChooseFile(req, &ans)) {
        const QString path = ans.strPathName;
        app.m_strLastFolder = FolderOfPath(path);
        if (QFileInfo(path).suffix().toUpper() != QLatin1String("TFT")) {
            MessageService::ShowId(kMsgNotTableFile);
            return false;
        }
        // Only a file that loaded becomes the target of the silent save: a refused file is never overwritten.
        if (LoadTableFile(path)) {
            tx.m_strTftOpenedPath = path;
            app.m_strTftFileName = path;
            if (ITransmitTableView *v = OpenTransmitTableView())
                v->FocusList();
            TheApp().m_bTftDataSaveStatus = 1;
            g_bTftChanged = 0;
            TableChangedNotice();
        }
    }
    return true;
}

} // namespace tft

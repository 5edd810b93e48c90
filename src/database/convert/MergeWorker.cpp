#include "database/convert/MergeWorker.h"

#include "app/TavorlinApp.h"
#include "database/DatabaseFiles.h"
#include "database/DatabaseInUse.h"
#include "database/Recordset.h"
#include "database/convert/DbMergeEngine.h"
#include "database/import/DbImporter.h"
#include "app/ImportProgress.h"
#include "mainframe/MainFrameState.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "platform/SafeSave.h"
#include "platform/WriteTarget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <functional>
#include <iterator>


using platform::MessageService;
using platform::ResString;

namespace {

// "Do you want to terminate?" when a cancel is pending: true on Yes; No clears the request.
bool AskToTerminate()
{
    CTavorlinApp &app = TheApp();
    if (app.m_bCancelRequested == 0)
        return false;
    if (MessageService::Show(ResString(63718), platform::MsgYesNo | platform::MsgIconQuestion,
                             QStringLiteral("Tavorlin")) == platform::AnswerYes)
        return true;
    app.m_bCancelRequested = 0;
    return false;
}

// A start check's box, unless a Cancel is pending. The look at the request and the box run as one step on the user
// interface's thread, where Cancel is handled: a Cancel then comes either before the look (no box) or while the
// box is up, never between the look and the box.
void TellUnlessCancelled(const std::function<void()> &tell)
{
    const auto step = [&tell] {
        if (TheApp().m_bCancelRequested == 0)
            tell();
    };
    QCoreApplication *ui = QCoreApplication::instance();
    if (ui != nullptr && QThread::currentThread() != ui->thread())
        QMetaObject::invokeMethod(ui, step, Qt::BlockingQueuedConnection);
    else
        step();
}

// The run's end on every path: the running mark cleared and the wait cursor gone.
struct RunEnd {
    IMergeDialogLink *link;
    ~RunEnd()
    {
        g_bMergeRunning = 0;
        if (link != nullptr)
            link->SetWaitCursor(false);
    }
};

} // namespace

QString MergeTemporaryPath(const QString &target)
{
    return platform::DatabaseTemporaryPath(target, QStringLiteral("merging"));
}

void RemoveTempDataSource(const QString &temporaryPath)
{
    CTavorlinApp &app = TheApp();
    platform::RemoveFile(temporaryPath);
    app.m_bImportBusy = 0;
    try {
        app.OpenDefaultDatabase(app.m_strLastDatabasePath);
    } catch (const CDBException &) {
        // The default database that cannot be read again stays unbound; the merge's end is not changed by it.
    }
    platform::RemoveFile(temporaryPath);
}

QString ItemsLeftOutText(const int (&items)[kItemKinds], bool converted)
{
    if (items[kItemFrame] == 0 && items[kItemSignal] == 0 && items[kItemValue] == 0)
        return {};
    const char *const text = converted ? QT_TRANSLATE_NOOP("ItemsLeftOutText",
                                                           "%1 frames, %2 signals and %3 value texts of the database "
                                                           "were not converted; the messages before name each with "
                                                           "why.")
                                       : QT_TRANSLATE_NOOP("ItemsLeftOutText",
                                                           "%1 frames, %2 signals and %3 value texts of the sources "
                                                           "were not merged; the messages before name each with why.");
    return QCoreApplication::translate("ItemsLeftOutText", text)
        .arg(items[kItemFrame])
        .arg(items[kItemSignal])
        .arg(items[kItemValue]);
}

MergeOutcome MergeDatabaseThreadProc(const QStringList &sources, const QString &target, IMergeDialogLink *link,
                                     int *framesLeftOut, std::array<int, kItemKinds> *itemsLeftOut)
{
    CTavorlinApp &app = TheApp();
    RunEnd end{link};
    CDbImporter writer;
    CDbMergeEngine engine;
    if (link != nullptr)
        link->SetWaitCursor(true);
    // A dialog clears the request as it starts the worker, so that a Cancel pressed during the start checks is
    // kept; a run without a dialog starts with none.
    if (link == nullptr)
        app.m_bCancelRequested = 0;
    // A start check that refuses: a Cancel pressed before it is taken, and the dialog ends with Cancel without the
    // check's box; a Cancel pressed while the box was up ends the dialog after it. Without a Cancel the box is
    // shown and the dialog stays usable.
    const auto refuse = [&](const std::function<void()> &tell, MergeOutcome outcome) {
        TellUnlessCancelled(tell);
        if (app.m_bCancelRequested == 0)
            return outcome;
        app.m_bCancelRequested = 0;
        if (link != nullptr)
            link->CloseWithCancel();
        return MergeOutcome::Cancelled;
    };
    if (sources.isEmpty())
        return refuse([] { MessageService::Show(ResString(63344), platform::MsgOk); }, MergeOutcome::NoSources);
    if (target.isEmpty())
        return refuse([] { MessageService::Show(ResString(63659), platform::MsgOk); }, MergeOutcome::NoTarget);
    // Only a regular file or a new name is replaced (a FIFO, a device node or a folder is refused before anything is
    // read), and what merges ended part way left beside it goes.
    if (!platform::MayWriteTarget(target))
        return refuse([] { MessageService::ShowId(63312); }, MergeOutcome::WriteFailed);
    if (const QString refusal = DatabaseOpenRefusal(target); !refusal.isEmpty())
        return refuse([&refusal] { MessageService::Show(refusal, platform::MsgOk); }, MergeOutcome::WriteFailed);
    // Nor a file this user's open for writing would not reach, or another user's (the system's reason told).
    if (const QString why = platform::ReplaceRefusal(target); !why.isEmpty())
        return refuse([&] { MessageService::ShowRequest(DatabaseWriteFailure(target, why)); }, MergeOutcome::WriteFailed);
    platform::RemoveDatabaseLeftovers(target, QStringLiteral("merging"));
    // Replacing a database that another connection is writing would send that writer's commit into the replaced
    // file: the user is told before anything is read, and the dialog stays usable.
    if (DatabaseFileWriteLocked(target))
        return refuse([&target] { MessageService::Show(DatabaseInUseMessage(target), platform::MsgOk); },
                      MergeOutcome::TargetInUse);
    g_bMergeRunning = 1;
    IImportProgress *progress = link != nullptr ? link->Progress() : nullptr;
    if (link != nullptr) {
        link->MergeBegins();
        link->SetStatus(ResString(150));
    }
    if (progress != nullptr) {
        progress->SetRange(0, int(sources.size()));
        progress->SetStep(1);
        progress->SetPos(0);
    }
    const auto cancelled = [&] {
        engine.FreeAll();
        if (link != nullptr)
            link->CloseWithCancel();
        return MergeOutcome::Cancelled;
    };
    engine.m_nFrameRowCount = 0;
    // The first source that opens fixes the byte order and is taken whole; one that does not open fixes nothing.
    bool anyOpened = false;
    for (int i = 0; i < sources.size(); ++i) {
        const int result = engine.LoadDatabase(sources[i], !anyOpened);
        if (result == 0)
            return cancelled();
        if (result == 1)
            anyOpened = true;
        else
            engine.m_astrSourcesUnread << sources[i]; // its message has named it
        if (progress != nullptr)
            progress->StepIt();
        if (AskToTerminate())
            return cancelled();
        if (link != nullptr)
            link->MarkRow(i, engine.m_bSourceMerged == 1);
    }
    // Without one source read there is nothing to merge: the target is not replaced by an empty database. Each
    // source was refused whole, and is counted so.
    if (!anyOpened) {
        if (framesLeftOut != nullptr)
            *framesLeftOut = engine.ItemsLeftOut();
        engine.FreeAll();
        app.m_bMergeDuplicatesFound = 0;
        if (link != nullptr)
            link->CloseWithCancel();
        return MergeOutcome::NoneMerged;
    }
    engine.ReportLeftOutFrames(link == nullptr);
    // A source refused whole (for its byte order or for not opening as this program's database) or in part
    // counts as left out too: the merged database is without it.
    if (framesLeftOut != nullptr)
        *framesLeftOut = engine.ItemsLeftOut();
    if (itemsLeftOut != nullptr)
        std::copy(std::begin(engine.m_anItemsLeftOut), std::end(engine.m_anItemsLeftOut), itemsLeftOut->begin());
    // Told at the end of the run, whichever end it has.
    const QString leftOutText = ItemsLeftOutText(engine.m_anItemsLeftOut, false);
    // Sources were read but not one frame of them was taken: a target of no frames would replace the user's
    // database, so the merge fails and the target stays as it was.
    if (!engine.HoldsAnyFrame()) {
        const QString nothing = QCoreApplication::translate("MergeDatabaseThreadProc",
                                                            "No frame of the selected databases could be merged. "
                                                            "The target database is not changed.");
        MessageService::Show(leftOutText.isEmpty() ? nothing : nothing + QStringLiteral("\n\n") + leftOutText,
                             platform::MsgOk | platform::MsgIconWarning);
        engine.FreeAll();
        app.m_bMergeDuplicatesFound = 0;
        if (link != nullptr)
            link->CloseWithCancel();
        return MergeOutcome::NoneMerged;
    }
    if (app.m_bMergeDuplicatesFound == 1) {
        const bool go = link == nullptr || link->RunReport(engine);
        app.m_bMergeDuplicatesFound = 0;
        if (!go)
            return cancelled();
    }
    app.m_bMergeDuplicatesFound = 0;
    if (link != nullptr)
        link->SetStatus(ResString(24));
    if (progress != nullptr) {
        progress->SetRange(0, engine.m_nFrameRowCount);
        progress->SetStep(1);
        progress->SetPos(0);
    }
    // The target changes only when the whole merge succeeded.
    const QString temporary = MergeTemporaryPath(target);
    writer.m_pProgress = progress;
    writer.m_strShownTarget = target;
    writer.m_bMergeDone = 1;
    writer.m_bMoreToFollow = 1;
    const auto abandon = [&](MergeOutcome outcome) {
        engine.FreeAll();
        writer.FreeImportLists();
        CDbImporter::CloseRecordsets();
        RemoveTempDataSource(temporary);
        if (link != nullptr)
            link->CloseWithCancel();
        return outcome;
    };
    for (int p = 1; p <= CDbMergeEngine::kProtocolLists; ++p) {
        // A cancel pressed while the report was open, before the writes or between two protocols is asked about
        // here: the writer clears the request when it starts a protocol.
        if (AskToTerminate())
            return abandon(MergeOutcome::Cancelled);
        if (writer.WriteMergedProtocol(p <= 2 ? 1 : 0, temporary, engine.m_aFrames[p - 1]) == 0)
            return abandon(app.m_bCancelRequested != 0 ? MergeOutcome::Cancelled : MergeOutcome::WriteFailed);
    }
    try {
        writer.WriteHeaderDetails(engine.m_aHeaderDetails);
        writer.WriteMergedFunctionalIds(engine.m_aFunctionalIds);
        writer.WriteVirtualDevices(engine.m_aVirtualDevices);
    } catch (const CDBException &) {
        MessageService::ShowId(63312);
        return abandon(MergeOutcome::WriteFailed);
    }
    writer.m_bMergeDone = 0;
    writer.m_bMoreToFollow = 0;
    engine.FreeAll();
    writer.FreeImportLists();
    CDbImporter::CloseRecordsets();
    if (link != nullptr && !link->HasWindow()) {
        RemoveTempDataSource(temporary);
        return MergeOutcome::Cancelled;
    }
    if (AskToTerminate()) {
        RemoveTempDataSource(temporary);
        if (link != nullptr)
            link->CloseWithCancel();
        return MergeOutcome::Cancelled;
    }
    if (DatabaseFileWriteLocked(target)) {
        MessageService::Show(DatabaseInUseMessage(target), platform::MsgOk);
        RemoveTempDataSource(temporary);
        if (link != nullptr)
            link->CloseWithCancel();
        return MergeOutcome::TargetInUse;
    }
    if (QString why; !platform::ReplaceFileWith(temporary, target, &why)) {
        MessageService::ShowRequest(DatabaseWriteFailure(target, why));
        RemoveTempDataSource(temporary);
        if (link != nullptr)
            link->CloseWithCancel();
        return MergeOutcome::WriteFailed;
    }
    app.m_bImportBusy = 0;
    if (!leftOutText.isEmpty())
        MessageService::Show(leftOutText, platform::MsgOk | platform::MsgIconWarning);
    if (link != nullptr)
        link->CloseWithOk();
    return MergeOutcome::Merged;
}

#pragma once
// The merge run: every source is read into a merge engine (a tick or a cross for each), the duplicate report is
// offered when a later source repeated a frame, and the merged frames of the twelve protocols, the header details
// and the virtual devices are written into a new database made from the template. The run writes a temporary
// file beside the target, which replaces the target only when the whole merge succeeded: a failure or any cancel
// leaves the chosen path as it was (an existing database byte for byte, a new one not created).
//
// The run touches no widget: it reaches the merge dialog through IMergeDialogLink, which the dialog implements
// with queued calls; its questions go through the message service. Without a link (tests, the headless tool) the
// report is answered with Continue Merge.
#include "database/import/ImportModel.h"

#include <QString>
#include <QStringList>

#include <array>

class CDbMergeEngine;
class IImportProgress;

class IMergeDialogLink {
public:
    virtual ~IMergeDialogLink() = default;
    // The mark of source row (0-based): true a tick, false a cross.
    virtual void MarkRow(int row, bool merged) = 0;
    virtual void SetStatus(const QString &text) = 0;
    // The dialog's progress bar as the writer drives it.
    virtual IImportProgress *Progress() = 0;
    // The merge buttons disabled and the focus on Cancel: the merge has begun.
    virtual void MergeBegins() = 0;
    virtual void SetWaitCursor(bool on) = 0;
    // The duplicate report, modal on the user-interface thread; true for Continue Merge.
    virtual bool RunReport(const CDbMergeEngine &engine) = 0;
    // Whether the dialog's window still exists.
    virtual bool HasWindow() const = 0;
    // The only ends of the dialog: its close result and its 200 ms close timer.
    virtual void CloseWithOk() = 0;
    virtual void CloseWithCancel() = 0;
};

// How a run ended.
enum class MergeOutcome {
    NoSources,   // "There are no databases to merge." (the dialog stays usable)
    NoTarget,    // "Select a database to save."
    TargetInUse, // another program holds the target in a write: the in-use message, nothing written
    NoneMerged,  // no source could be read, or no frame of them taken: the target as it was
    Cancelled,   // stopped by the user, a load that stopped or the report: nothing written
    WriteFailed, // the writer refused: nothing written
    Merged,      // the target holds the merge
};

// Runs one merge of sources (in list order) into target. link may be null: the frames left out as duplicates are
// then named in the message of the frames left out. *framesLeftOut (when given) counts everything of the sources
// the target does not hold, each named when it was met: frames, rows, and sources refused whole (the one figure
// the exit status of a merge comes from). *itemsLeftOut (when given) counts what of the sources read the target
// does not hold by kind (ImportItem): each frame left out with the signals and value texts it holds, each signal
// and value text left out on its own; the run's closing message names these numbers when any is not 0.
MergeOutcome MergeDatabaseThreadProc(const QStringList &sources, const QString &target, IMergeDialogLink *link,
                                     int *framesLeftOut = nullptr,
                                     std::array<int, kItemKinds> *itemsLeftOut = nullptr);

// The closing words of a merge or a conversion on what it left out by kind ("%1 frames, %2 signals and %3 value
// texts of the sources were not merged; ..."); empty when every number is 0. converted: the conversion's words.
QString ItemsLeftOutText(const int (&items)[kItemKinds], bool converted);

// Removes the temporary file of a merge (never the user's target), ends the generation mark and binds the default
// database again.
void RemoveTempDataSource(const QString &temporaryPath);

// The temporary file a merge into target writes first: beside it, not existing yet.
QString MergeTemporaryPath(const QString &target);

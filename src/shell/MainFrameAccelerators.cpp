// The keys of the main window that no menu item shows: the statistics Reset, the edit keys of the focused
// control, the help commands and the moves between the views.
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "app/VXDevice.h"
#include "framework/OzmSFPMgr.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "shell/MainFrame.h"
#include "stats/StatisticsRequests.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QWhatsThis>

namespace {

// The edit operation of the control that has the keyboard focus (line edits, text edits and the edit of an
// editable combo answer it; any other control ignores the key). Called by name, so a filtered field's own paste
// (its character rule) is the one that runs.
void SendToFocusedEdit(const char *operation)
{
    if (QWidget *w = QApplication::focusWidget())
        QMetaObject::invokeMethod(w, operation);
}

} // namespace

void CMainFrame::OnStatisticsReset()
{
    // The key belongs to the statistics view's Reset button: it acts while that view is the active one.
    auto *active = qobject_cast<CPersistentFrame *>(m_pMdi->activeSubWindow());
    if (active == nullptr || active->ViewKind() != 6)
        return;
    ResetStatistics();
}

void CMainFrame::AddAccelerators()
{
    struct Key {
        uint32_t id;
        QKeyCombination key;
        Handler handler;
    };
    const Key keys[] = {
        {1343, Qt::ALT | Qt::Key_R, [this] { OnStatisticsReset(); }},
        {57643, Qt::ALT | Qt::Key_Backspace, [] { SendToFocusedEdit("undo"); }},
        {57635, Qt::SHIFT | Qt::Key_Delete, [] { SendToFocusedEdit("cut"); }},
        {57634, Qt::CTRL | Qt::Key_Insert, [] { SendToFocusedEdit("copy"); }},
        {57637, Qt::SHIFT | Qt::Key_Insert, [] { SendToFocusedEdit("paste"); }},
        {57669, Qt::SHIFT | Qt::Key_F1, [] { QWhatsThis::enterWhatsThisMode(); }},
        {57680, QKeyCombination(Qt::Key_F6), [this] { m_pMdi->activateNextSubWindow(); }},
        {57681, Qt::SHIFT | Qt::Key_F6, [this] { m_pMdi->activatePreviousSubWindow(); }},
    };
    for (const Key &k : keys) {
        QAction *a = AddCommand(nullptr, k.id, nullptr, k.handler);
        a->setShortcut(QKeySequence(k.key));
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    // Help (57670) and the default help (57671) open the manual at its start, as Help Topics does.
    AddCommand(nullptr, 57670, nullptr, [this] { OnHelpInfo(); });
    AddCommand(nullptr, 57671, nullptr, [this] { OnHelpInfo(); });
}

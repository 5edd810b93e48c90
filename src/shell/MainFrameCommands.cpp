// The main frame's context menu, Copy and Paste of the diagnostic response lines and the window arrangement
// commands.
#include "app/AppCoreGlobals.h"
#include "app/CmdUI.h"
#include "app/TavorlinApp.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/ui/DiagSetupDlg.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "framework/ui/controls/Serv3BEdit.h"
#include "mainframe/MainFrameState.h"
#include "shell/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace {
// The HEX list of the open diagnostic response view.
QListWidget *ResponseHexList()
{
    if (CViewMgr::GetInstance()->m_bRespViewOpen == 0 || g_pDiagRespFrame == nullptr)
        return nullptr;
    QListWidget *list = g_pDiagRespFrame->findChild<QListWidget *>(QStringLiteral("list1009"));
    return list != nullptr ? list : g_pDiagRespFrame->findChild<QListWidget *>();
}
} // namespace

QMenu *CMainFrame::BuildContextMenu()
{
    CViewMgr *views = CViewMgr::GetInstance();
    const bool allClosed = g_bScrollingViewClosed && g_bInPlaceViewClosed && g_bSignalViewClosed &&
                           g_bOfflineViewClosed && g_bStatusViewClosed && g_bStatisticsViewClosed &&
                           g_bTransmitViewClosed && g_bPlaybackViewClosed && views->m_bRespViewOpen == 0 &&
                           views->m_bLinInfoViewOpen == 0;
    UpdateCommandStates();
    auto *menu = new QMenu(this);
    menu->setObjectName(allClosed ? QStringLiteral("menu184") : QStringLiteral("menu195"));
    // A copy of the main menu: with no view open the Language pop-up, else the Window pop-up.
    for (QAction *top : menuBar()->actions()) {
        QMenu *m = top->menu();
        if (m == nullptr)
            continue;
        QByteArray title;
        for (const auto &e : m_menus)
            if (e.first == m)
                title = e.second;
        if ((title == "&Language" && !allClosed) || (title == "&Window" && allClosed))
            continue;
        menu->addMenu(m);
    }
    return menu;
}

void CMainFrame::OnEditCopy()
{
    QListWidget *list = ResponseHexList();
    if (list == nullptr)
        return;
    m_astrCopiedLines.clear();
    QList<int> rows;
    for (QListWidgetItem *item : list->selectedItems())
        rows.append(list->row(item));
    std::sort(rows.begin(), rows.end());
    for (int r : rows) {
        QString text = list->item(r)->text();
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        m_astrCopiedLines.append(text);
    }
    m_bCopiedLinesHeld = 1;
    // The lines go on the clipboard, where Paste reads them.
    QApplication::clipboard()->setText(m_astrCopiedLines.join(QLatin1Char('\n')));
}

void CMainFrame::OnEditPaste()
{
    // Into the request-data field whose context menu was opened last, by that field's own paste check; nothing
    // when there is none.
    PasteIntoContextMenuEdit();
}

bool CMainFrame::OnWindowArrange(uint32_t id)
{
    TheApp().m_bConfigSaved = 0;
    g_bConfigModified = 1;
    COzmGlobalsMgr::GetInstance()->m_ConfigModified.bGlobalOptions = 1;
    switch (id) {
    case 57650: m_pMdi->cascadeSubWindows(); return true;
    case 57651:
    case 57652: m_pMdi->tileSubWindows(); return true;
    case 57649: return true;
    default: return false;
    }
}

namespace {
// The active dialog when it is of the class that opened the forwarded menu, else null.
QWidget *ActiveDialogOf(const char *className)
{
    QWidget *w = QApplication::activeModalWidget();
    if (w == nullptr)
        w = QApplication::activeWindow();
    return w != nullptr && qstrcmp(w->metaObject()->className(), className) == 0 ? w : nullptr;
}
} // namespace

void CMainFrame::OnUpdateDiagMenuEditFrame(CCmdUI *cmd)
{
    // The functional, USDT response and UUDT response combos need a selected, non-blank identifier; the
    // physical identifier combo (and any other) leaves the command enabled.
    const uint32_t kind = CDiagGlobalsMgr::GetInstance()->m_nContextIdCombo;
    auto *dlg = qobject_cast<CDiagSetupDlg *>(ActiveDialogOf("CDiagSetupDlg"));
    CDiagSetupComboBox *combo = dlg != nullptr && kind >= 1 && kind <= 3 ? dlg->ComboOfKind(kind) : nullptr;
    if (combo == nullptr) {
        cmd->Enable(true);
        return;
    }
    const int index = combo->currentIndex();
    cmd->Enable(index >= 0 && !combo->itemText(index).trimmed().isEmpty());
}

bool CMainFrame::ForwardToDialog(const char *className, const char *operation)
{
    QWidget *dlg = ActiveDialogOf(className);
    return dlg != nullptr && QMetaObject::invokeMethod(dlg, operation);
}

void CMainFrame::AddForwardedCommands()
{
    // The context menus of the merge dialog's file list and of the diagnostic setup's identifier combos name the
    // main window as their target; their commands go on to the dialog that opened the menu.
    auto merge = [this](uint32_t id, const char *text, const char *op, bool whileMerging) {
        AddCommand(
            nullptr, id, text,
            [this, op, whileMerging] {
                if (whileMerging || g_bMergeRunning == 0)
                    ForwardToDialog("CMergeDbDlg", op);
            },
            whileMerging ? UpdateHandler() : UpdateHandler([](CCmdUI *c) { c->Enable(g_bMergeRunning == 0); }));
    };
    merge(33099, QT_TRANSLATE_NOOP("CMainFrame", "S&elect File(s)"), "OnSelectFiles", false);
    // Deselect File(s) needs the list's current row to be a source row.
    AddCommand(
        nullptr, 33100, QT_TRANSLATE_NOOP("CMainFrame", "&Deselect File(s)"),
        [this] {
            if (g_bMergeRunning == 0)
                ForwardToDialog("CMergeDbDlg", "OnDeselectFiles");
        },
        UpdateHandler([](CCmdUI *c) {
            bool sourceRow = false;
            QWidget *dlg = ActiveDialogOf("CMergeDbDlg");
            if (g_bMergeRunning == 0 && dlg != nullptr)
                QMetaObject::invokeMethod(dlg, "CanDeselectFiles", Q_RETURN_ARG(bool, sourceRow));
            c->Enable(sourceRow);
        }));
    merge(33101, QT_TRANSLATE_NOOP("CMainFrame", "Merge && &Save As"), "OnMergeSaveAs", false);
    merge(33102, QT_TRANSLATE_NOOP("CMainFrame", "&Merge Database"), "OnMergeDatabase", false);
    merge(33103, QT_TRANSLATE_NOOP("CMainFrame", "Cancel"), "OnCancelMerge", true);
    AddCommand(
        nullptr, 33150, QT_TRANSLATE_NOOP("CMainFrame", "Edit Frame"),
        [this] { ForwardToDialog("CDiagSetupDlg", "EditAddrFrame"); }, [](CCmdUI *c) { OnUpdateDiagMenuEditFrame(c); });
    AddCommand(nullptr, 33151, QT_TRANSLATE_NOOP("CMainFrame", "Add Frame"),
               [this] { ForwardToDialog("CDiagSetupDlg", "AddAddrFrame"); });
}

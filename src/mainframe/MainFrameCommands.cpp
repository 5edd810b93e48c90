// The main frame's context menu, Copy and Paste of the diagnostic response lines and the window arrangement
// commands.
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrame.h"
#include "mainframe/MainFrameState.h"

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
    // The edit that has the focus pastes the clipboard under its own entry rules.
    if (QWidget *edit = QApplication::focusWidget())
        QMetaObject::invokeMethod(edit, "paste");
}

bool CMainFrame::OnWindowArrange(uint32_t id)
{
    TheApp().m_bConfigSaved = 0;
    g_bConfigModified = 1;
    COzmGlobalsMgr::GetInstance()->m_ConfigModified.bGlobalOptions = 1;
    switch (id) {
    case 57650: m_pMdi->cascadeSubWindows(); return true;
    case 57651: case 57652: m_pMdi->tileSubWindows(); return true;
    case 57649: return true;
    default: return false;
    }
}

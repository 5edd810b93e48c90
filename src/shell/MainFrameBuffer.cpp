// Clear Buffer with its save question and the buffer save of the main window.
#include "app/BufferSaveFailure.h"
#include "app/AppCoreGlobals.h"
#include "app/CmdUI.h"
#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameState.h"
#include "monitor/bufferfiles/TavorlinViewCore.h"
#include "monitor/ui/BufferFileProgress.h"
#include "monitor/ui/InPlaceView.h"
#include "monitor/ui/MonitorListModel.h"
#include "monitor/ui/Scrollist.h"
#include "monitor/ui/TavorlinView.h"
#include "app/CaptureTimeBase.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"
#include "monitor/ui/BuffComment.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "shell/MainFrame.h"

#include <QFileInfo>
#include <QLineEdit>

#include <algorithm>

using platform::MessageService;

void CMainFrame::OnClearBuffer()
{
    CTavorlinAppFrame &s = TheAppFrame();
    if (g_bBufferUnsaved == 1 && g_bClearBufferAsking == 0) {
        g_bClearBufferAsking = 1;
        const int answer = MessageService::ShowId(63294, platform::MsgYesNoCancel | platform::MsgIconQuestion);
        if (answer == platform::AnswerYes) {
            SaveBuffer();
            if (m_bBufferSaveCancelled == 0) {
                s.m_bKeepBuffer = 0;
                ClearBuffer();
            } else {
                s.m_bKeepBuffer = 1;
            }
        } else if (answer == platform::AnswerNo) {
            ClearBuffer();
            s.m_bKeepBuffer = 0;
        } else if (s.m_bBufferDialogOpen == 1) {
            s.m_bKeepBuffer = 1;
        }
        g_bClearBufferAsking = 0;
    } else if (g_bBufferUnsaved == 0) {
        ClearBuffer();
    }
}

void CMainFrame::ClearBuffer()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    if (CFrameStoreNode *node = store->m_FrameStoreList.GetHead()) {
        node->m_BufferA.SetReadIndex(0);
        node->m_BufferA.SetWriteIndex(0);
        g_bBufferWrapped = 0;
        store->m_FrameBufferSettings.bBufferWrapped = 0;
        store->m_FrameBufferSettings.bBufferFull = 0;
        store->m_FrameBufferSettings.bBufferEndReached = 0;
        node->m_BufferA.SetHold(false);
        // The record counts that the next start, the scrolling monitor and the lists keep of this buffer.
        g_nKeptRecordCount = 0;
        g_nStoreStopIndex = 0;
        g_nBufferWraps = 0;
        if (auto *inPlace = dynamic_cast<CInPlaceView *>(g_pInPlaceView)) {
            inPlace->ClearRowCells();
            inPlace->ResetToggleButtons();
            inPlace->ResetRows();
        }
        store->ClearInPlaceRows();
        ResetInPlaceRowState();
    }
    g_bBufferEmpty = 1;
    if (g_bScrollingViewClosed == 0)
        if (auto *scrolling = dynamic_cast<CScrollist *>(g_pScrollingView))
            scrolling->ClearList();
    if (g_bOfflineViewClosed == 0)
        if (CTavorlinView *offline = CViewMgr::GetInstance()->m_pOfflineView) {
            offline->Model()->SetStore(nullptr, 0, 0, 1, nullptr);
            offline->CommentEdit()->clear();
            offline->StartTimeEdit()->clear();
            offline->StopTimeEdit()->clear();
        }
    TheApp().m_strDataFilePath.clear();
    g_bBufferUnsaved = 0;
    g_bBufferSaveFailed = 0;
    OnBufferProgressReset();
}

void CMainFrame::OnUpdateClearBuffer(CCmdUI *cmd) const
{
    cmd->Enable(g_bConfigModified != 0 && g_bOffline != 0);
}

void CMainFrame::SaveBuffer()
{
    CTavorlinApp &app = TheApp();
    FileRequest req;
    req.bOpen = false;
    req.strDefaultExtension = QStringLiteral("txt");
    req.strFileName = app.m_strConfigName.isEmpty() ? QString() : app.m_strConfigName + QStringLiteral(".txt");
    req.nFlags = 0x1104;
    req.strFilter = QStringLiteral("Text or ASCII Files (*.TXT)|*.TXT|Binary Files (*.BIN)|*.BIN|Data Files "
                                   "(*.CSV)|*.CSV||");
    req.strTitle = platform::ResString(149);
    req.strStartFolder = COzmGlobalsMgr::GetInstance()->m_strDefaultFolder;
    FileAnswer ans;
    if (!ChooseFile(req, &ans)) {
        m_bBufferSaveCancelled = 1;
        return;
    }
    const QString path = ans.strPathName;
    const int cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString fileName = ans.strFileName.isEmpty() ? path.mid(cut + 1) : ans.strFileName;
    // The open offline buffer view already holds the comment; otherwise it is asked for.
    QString comment;
    if (CTavorlinView *offline = CViewMgr::GetInstance()->m_pOfflineView)
        comment = offline->CommentEdit()->text();
    else if (!AskBufferComment(&comment))
        comment.clear();
    // The same file as the scrolling monitor's Save: the format by the extension in any case, the frame names.
    CBufferFileWriter writer;
    writer.BuildFrameNameLists();
    const bool written = writer.WriteBufferFile(path, QFileInfo(fileName).suffix(), comment, 1);
    // Only a file that was written names the folder and the configuration.
    if (written) {
        app.m_strLastFolder = cut < 0 ? QString() : path.left(cut);
        if (app.m_strConfigName.isEmpty()) {
            QString name = fileName.toUpper();
            if (name.endsWith(QLatin1String(".TXT")))
                name.chop(4);
            app.m_strConfigName = name;
        }
    }
    m_bBufferSaveCancelled = written ? 0 : 1;
}

// Clear Buffer with its save question, the buffer save of the main window, and the playback of the frame store
// through device-side schedulers of 31 messages.
#include "app/AppCoreGlobals.h"
#include "app/CmdUI.h"
#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "device/VXDevice.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameState.h"
#include "mainframe/ui/MainFrame.h"
#include "monitor/bufferfiles/TavorlinViewCore.h"
#include "monitor/ui/InPlaceView.h"
#include "monitor/ui/MonitorListModel.h"
#include "monitor/ui/Scrollist.h"
#include "monitor/ui/TavorlinView.h"
#include "monitoring/CaptureTimeBase.h"
#include "monitoring/MonitoringCommands.h"
#include "monitoring/MonitoringFlags.h"
#include "monitoring/ui/BuffComment.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QFileInfo>
#include <QLineEdit>

#include <algorithm>
#include <vector>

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
    app.m_strLastFolder = cut < 0 ? QString() : path.left(cut);
    const QString fileName = ans.strFileName.isEmpty() ? path.mid(cut + 1) : ans.strFileName;
    if (app.m_strConfigName.isEmpty()) {
        QString name = fileName.toUpper();
        if (name.endsWith(QLatin1String(".TXT")))
            name.chop(4);
        app.m_strConfigName = name;
    }
    // The open offline buffer view already holds the comment; otherwise it is asked for.
    QString comment;
    if (CTavorlinView *offline = CViewMgr::GetInstance()->m_pOfflineView)
        comment = offline->CommentEdit()->text();
    else if (!AskBufferComment(&comment))
        comment.clear();
    const QString ext = QFileInfo(fileName).suffix();
    CTavorlinViewCore writer;
    if (ext == QLatin1String("BIN") || ext == QLatin1String("bin"))
        writer.WriteBinaryBufferFile(path, ext, comment, 1);
    else
        writer.WriteTextBufferFile(path, ext, comment, 1);
    m_bBufferSaveCancelled = 0;
}

void CMainFrame::StartPlayback()
{
    if (g_bBufferEmpty == 1 || TheApp().m_nChannelMask == 0) {
        if (g_pPlaybackView != nullptr)
            g_pPlaybackView->SetStartStopText(platform::ResString(63656));
        MessageService::ShowId(63398);
        return;
    }
    g_bPlaybackActive = 1;
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CFrameStoreNode *node = store->m_FrameStoreList.GetHead();
    const FrameBufferSettings &fb = store->m_FrameBufferSettings;
    // A store that wrapped is played from its oldest record, one whole turn. Its position is taken before
    // monitoring starts, which moves the store's positions for the new run.
    auto wrappedStore = [&fb] {
        return (fb.bBufferWrapped != 0 || fb.bBufferFull != 0) && g_nStoreStopIndex < fb.nCapacity;
    };
    if (g_bPlaybackRestart == 1) {
        const bool wrapped = wrappedStore();
        m_nPlaybackOldest = wrapped ? g_nStoreStopIndex : 0;
        m_bPlaybackWrapSeen = 0;
        if (node != nullptr) {
            node->m_BufferA.SetReadIndex(m_nPlaybackOldest);
            node->m_BufferA.SetHold(wrapped);
        }
        RunMonitoringStart();
        if (g_bOffline == 1)
            return;
        g_bPlaybackRestart = 0;
        node = store->m_FrameStoreList.GetHead();
        if (node != nullptr && wrapped) {
            node->m_BufferA.SetReadIndex(m_nPlaybackOldest);
            node->m_BufferA.SetHold(true);
        }
    } else if (node != nullptr) {
        node->m_BufferA.SetReadIndex(g_nPlaybackReadIndex);
        if (wrappedStore())
            node->m_BufferA.SetHold(true);
    }
    if (g_pVXDevice == nullptr)
        return;
    CVXDevice *dev = g_pVXDevice;
    dev->SetLinkFlags();
    m_nPlaybackLastScheduler = 0;
    m_nPlaybackBatchCount = 0;
    const uint32_t schedFlags = g_bSchedulerCriticalUcs == 1 ? 2 : 0;

    constexpr uint32_t kBatch = 31;
    uint32_t delays[kBatch] = {}, ids[kBatch] = {}, lengths[kBatch] = {}, flags[kBatch] = {};
    uint8_t channels[kBatch] = {};
    std::vector<std::vector<uint8_t>> copies(kBatch);
    uint8_t *dataPtrs[kBatch] = {};
    bool first = true;
    int32_t previous = 0;
    uint32_t lastChannel = 1;
    auto flush = [&](uint32_t count) {
        uint32_t id = 0;
        dev->NewScheduler(lastChannel, 1, 0, schedFlags, &id);
        m_nPlaybackLastScheduler = id;
        for (uint32_t i = 0; i < count; ++i)
            dataPtrs[i] = copies[i].data();
        dev->AddSchedulerMessages(id, count, delays, ids, lengths, dataPtrs, flags, channels);
    };
    const ChannelHwConfig &hw = store->m_ChannelHwConfig;
    bool noStore = false;
    bool limitReached = false;
    for (;;) {
        const uint32_t count = dev->GetMessageCount(0, 0);
        if (count == VX_NO_COUNT) {
            noStore = true;
            break;
        }
        if (count < 1)
            break;
        uint32_t ch = 0, ts = 0, id = 0, fl = 0, len = 0;
        uint8_t data[72] = {};
        if (dev->ReadMessage(&ch, &ts, &id, data, 72, &fl, &len) != VX_OK)
            break;
        // A held (wrapped) store ends when its oldest record comes round the second time.
        if (node != nullptr && node->m_BufferA.IsHeld() && node->m_BufferA.GetReadIndex() == m_nPlaybackOldest + 1) {
            if (m_bPlaybackWrapSeen == 0) {
                m_bPlaybackWrapSeen = 1;
            } else {
                m_bPlaybackWrapSeen = 0;
                node->m_BufferA.SetHold(false);
                break;
            }
        }
        const uint8_t card = ch >= 1 && ch <= 12 ? hw.abCardType[ch - 1] : 0;
        if (card == 0x73 || (card == 0x31 && ((fl >> 8) & 7) == 1 && (fl & 2) == 0))
            continue;
        int32_t delay = 0;
        if (!first) {
            int32_t d = int32_t(ts) - previous;
            // A time stamp below the previous one (the device's time counter wrapped) counts as no gap.
            if (d < 0)
                d = 0;
            if (d < 100)
                d += 500;
            delay = d / 100;
        }
        first = false;
        previous = int32_t(ts);
        if (TheApp().PassesSoftwareFilter(&id, &len, data, &ch) == 0)
            continue;
        if (ch >= 1 && ch <= 12 && (card >> 4) == 11 && TheApp().m_abLinEmulationConfigured[ch - 1] != 0)
            continue;
        const uint32_t n = m_nPlaybackBatchCount;
        ids[n] = (fl & 0x80) ? ((id & 0xFF00FF00u) | ((id & 0xFFu) << 16) | ((id >> 16) & 0xFFu)) : id;
        lengths[n] = std::min<uint32_t>(len, 72);
        copies[n].assign(data, data + 72);
        delays[n] = uint32_t(delay);
        flags[n] = fl;
        channels[n] = ch >= 1 && ch <= 12 ? hw.abChannelMap[ch - 1] : 0;
        lastChannel = ch;
        ++m_nPlaybackBatchCount;
        if (m_nPlaybackBatchCount == kBatch) {
            flush(kBatch);
            m_nPlaybackBatchCount = 0;
            g_bPlaybackMorePending = 0;
            // At most 32 schedulers a pass: the rest waits for the next pass.
            if (m_nPlaybackLastScheduler >= 31) {
                if (node != nullptr)
                    g_nPlaybackReadIndex = node->m_BufferA.GetReadIndex();
                g_bPlaybackMorePending = 1;
                limitReached = true;
                break;
            }
        }
    }
    // At the end of the data the partly filled batch becomes the last scheduler of the pass.
    if (!limitReached) {
        g_bPlaybackMorePending = 0;
        if (m_nPlaybackBatchCount > 0 && !noStore)
            flush(m_nPlaybackBatchCount);
    }
    dev->BeginScheduler(0);
}

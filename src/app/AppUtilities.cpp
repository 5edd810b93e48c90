// Small routines of the application object that other parts call.
#include "app/AppSettings.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/Archive.h"
#include "platform/MessageService.h"
#include "signals/SignalMonitorRows.h"
#include "transmit/TftFrameNode.h"

#include <algorithm>

QString CTavorlinAppCore::GetFolderOfPath(const QString &path)
{
    const int cut = path.lastIndexOf(QLatin1Char('\\'));
    return cut < 0 ? QString() : path.left(cut);
}

void CTavorlinAppCore::FreeDatabaseCaches()
{
    FreeDecodeCaches(TheApp().m_nChannelCount);
}

namespace {

// Empties the transmit frame list and leaves one empty node as head, tail and spare.
TftFrameNode *ResetTransmitList()
{
    TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    FreeTftFrameList(ts.pTftHead);
    auto *spare = new TftFrameNode;
    ts.pTftHead = ts.pTftCurrent = spare; // the head, and the spare last node
    return spare;
}

// Appends a new empty node after the tail and makes it the tail (the list's spare).
TftFrameNode *AppendSpare(TftFrameNode *tail)
{
    tail->pNext = new TftFrameNode;
    TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    ts.pTftCurrent = tail->pNext;
    return tail->pNext;
}

int32_t Number(platform::ArchiveReader &ar)
{
    return DecimalPrefix(ar.ReadString());
}

} // namespace

void CTavorlinAppCore::ReadTftRows(platform::ArchiveReader &ar)
{
    TftFrameNode *tail = ResetTransmitList();
    const QString version = ar.ReadString();
    const bool rowForm15 = version == QLatin1String("ver3.0.0") || version == QLatin1String("ver3.01");
    const int32_t count = ar.ReadI32();
    if (count > 400) {
        platform::MessageService::ShowId(63303, platform::MsgOk);
        return;
    }
    if (count <= 0)
        return;
    if (rowForm15) {
        ar.ReadString(); // the first column of the first row
        for (int32_t row = 0; row < count; ++row) {
            tail->nLineNo = Number(ar);
            tail->strFrameId = ar.ReadString();
            tail->strHeaderDetails = ar.ReadString();
            tail->strProtocol = ar.ReadString();
            tail->strAcronym = ar.ReadString();
            tail->strData = ar.ReadString().trimmed();
            tail->nChannel = Number(ar);
            tail->strHotKey = ar.ReadString();
            tail->strType = ar.ReadString();
            tail->nIntervalMs = Number(ar);
            tail->nFlags = Number(ar);
            tail->nDataCount = Number(ar);
            tail->nEditedManually = Number(ar);
            tail->nAssociate = Number(ar);
            tail->bSchedulerActive = 0;
            tail->nSchedulerId = -1;
            if (row + 1 < count)
                ar.ReadString(); // the first column of the next row
            tail = AppendSpare(tail);
        }
        return;
    }
    for (int32_t row = 0; row < count; ++row) {
        tail->nLineNo = Number(ar);
        tail->strFrameId = ar.ReadString();
        tail->strAcronym = ar.ReadString();
        tail->strData = ar.ReadString().trimmed();
        tail->nChannel = Number(ar);
        tail->strHotKey = ar.ReadString();
        tail->strType = ar.ReadString();
        tail->nIntervalMs = Number(ar);
        tail->nFlags = Number(ar);
        tail->nDataCount = Number(ar);
        ar.ReadString();
        tail->bSchedulerActive = 0;
        tail->nSchedulerId = 0;
        tail = AppendSpare(tail);
    }
}

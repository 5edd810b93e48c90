// The parts of the buffer file code that every writer and reader shares: the frame name lists, the choice of the
// records a writer saves, and the preparing and finishing of frame store A around a load.
#include "monitor/bufferfiles/BufferFileStoreParts.h"
#include "monitor/bufferfiles/TavorlinViewCore.h"

#include "app/BufferSaveFailure.h"
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "device/FrameStoreNode.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/FrameNameNode.h"
#include "app/CaptureTimeBase.h"
#include "platform/MessageService.h"
#include "platform/PrivateProfile.h"
#include "platform/ResString.h"
#include "platform/SafeSave.h"
#include "platform/Windows1252.h"

#include <QIODevice>

#include <algorithm>

// Chooses the records that a save writes, carries out the steps common to all saves, and prepares
// and finishes store A around a load. A writer takes a RecordRange from ChooseRecords, passes its
// chunks to FlushSaveChunk and ends with FinishBufferSave or AbandonBufferSave. A loader calls
// PrepareStore, fills the ring buffer through the StoreTarget and then calls FinishLoad, which
// clears the wrap state that the next ChooseRecords looks at. Frame name lists, text lines and the
// INI banner have helpers of their own.
QString buffer_file::IniBanner(const QString &key, int bufferLength)
{
    return platform::GetPrivateProfileString(QStringLiteral("OFFLINEHEADERFORMAT"), key, QStringLiteral("  "),
                                             bufferLength, TheApp().m_strIniPath);
}

bool buffer_file::OpenForLoad(QFile &file)
{
    if (file.open(QIODevice::ReadOnly))
        return true;
    platform::MessageService::Show(platform::ResString(kMsgCannotOpen).arg(file.fileName()),
                                   platform::MsgOk | platform::MsgIconError);
    return false;
}

// An empty line gives Ok with an empty text, which is not End. TooLong leaves *line unchanged and
// the rest of the line unread, so another call would return that rest as a line of its own.
buffer_file::LineStatus buffer_file::ReadTextLine(QIODevice &file, QString *line)
{
    if (file.atEnd())
        return LineStatus::End;
    // One buffer for every line (a load reads millions of them): at most kMaxTextLine + 2 bytes of a line.
    static char bytes[kMaxTextLine + 3];
    // readLine keeps one byte for its closing zero, so the 4099 bytes take 4096 characters plus CR
    // LF.
    const qint64 read = file.readLine(bytes, qint64(sizeof bytes));
    if (read <= 0)
        return LineStatus::End;
    qsizetype n = qsizetype(read);
    const bool complete = bytes[n - 1] == '\n' || file.atEnd();
    if (!complete)
        return LineStatus::TooLong;
    while (n > 0 && (bytes[n - 1] == '\n' || bytes[n - 1] == '\r'))
        --n;
    *line = platform::FromWindows1252(QByteArrayView(bytes, n));
    return LineStatus::Ok;
}

CTavorlinViewCore::CTavorlinViewCore() = default;

CTavorlinViewCore::~CTavorlinViewCore()
{
    FreeFrameNameLists();
}

// Clearing all three pointers lets the destructor or another build call this again without
// deleting a node twice.
void CTavorlinViewCore::FreeFrameNameLists()
{
    for (int ch = 1; ch <= 12; ++ch) {
        CFrameNameNode *n = m_apNameHead[ch];
        while (n != nullptr) {
            CFrameNameNode *next = n->pNext;
            delete n;
            n = next;
        }
        m_apNameHead[ch] = m_apNameTail[ch] = m_apNameCursor[ch] = nullptr;
    }
}

// Each list ends in a blank node: a row fills the one under the cursor, then a new blank is added
// and becomes tail and cursor. Two rows thus give three nodes. FreeFrameNameLists stops at a null
// pNext, so new nodes must start with one.
void CTavorlinViewCore::BuildFrameNameLists()
{
    FreeFrameNameLists();
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CDbMgr *db = CDbMgr::GetInstance();
    for (int i = 0; i < 12; ++i) {
        if (store->m_abChannelDbAssociated[i] == 0)
            continue;
        const int ch = i + 1;
        m_apNameHead[ch] = m_apNameTail[ch] = m_apNameCursor[ch] = new CFrameNameNode;
        CCmdIdGen *set = db->m_apCmdIdGen[i];
        if (set == nullptr)
            continue;
        try {
            // The loop leaves the set open, so it may still be open from an earlier build and is
            // closed before its filter changes.
            if (set->IsOpen())
                set->Close();
            set->m_strFilter.clear();
            set->m_filterParams.clear();
            set->Open();
            while (!set->IsEOF()) {
                CFrameNameNode *n = m_apNameCursor[ch];
                n->m_dwMsgId = uint32_t(set->m_MsgId);
                n->m_strMsgName = set->m_MsgName;
                n->m_strAcronym = set->m_Acronym;
                n->m_nChannel = uint32_t(i);
                n->m_dwProtocolId = uint32_t(set->m_ProtocolId);
                n->m_bRtr = set->m_RTR_bit ? 1 : 0;
                n->pNext = new CFrameNameNode;
                m_apNameTail[ch] = m_apNameCursor[ch] = n->pNext;
                set->MoveNext();
            }
        } catch (const CDBException &) {
            // A database that cannot be read names no frames; the rows then show identifiers.
        }
    }
}

void CTavorlinViewCore::ResetViewTitle()
{
    g_nActiveViewKind = 3;
    RetitleFrame();
}

buffer_file::RecordRange CTavorlinViewCore::ChooseRecords() const
{
    buffer_file::RecordRange r;
    CFrameStoreNode *node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
    if (node == nullptr || !node->m_BufferA.IsAllocated())
        return r;
    CFrameRingBuffer &a = node->m_BufferA;
    const FrameBufferSettings &s = COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings;
    r.store = &a;
    r.capacity = a.GetCapacity();
    const bool wrapped = g_nBufferWraps != 0 || s.bBufferWrapped != 0;
    // In a wrapped store the range begins at the stop index. With capacity 1000 and stop index
    // 300, record 0 is slot 300, record 699 is slot 999 and record 700 is slot 0.
    if (wrapped && g_nStoreStopIndex < r.capacity) {
        r.start = g_nStoreStopIndex;
        r.count = r.capacity;
        r.ring = true;
    } else {
        r.start = 0;
        r.count = std::min(a.GetWriteIndex(), r.capacity);
        // A write index of 0 while frames are counted means a full store whose index has returned
        // to slot 0.
        if (a.GetWriteIndex() == 0 && a.GetCount() != 0)
            r.count = r.capacity;
    }
    return r;
}

const CFrameRecord *buffer_file::RecordRange::At(uint32_t k) const
{
    if (store == nullptr || capacity == 0)
        return nullptr;
    const CFrameRecord *rec = store->RecordAt((start + k) % capacity);
    // The binary writer copies nLength bytes into a fixed area, so a record with a larger length
    // must not get through.
    if (rec == nullptr || rec->nLength > CFrameRecord::kDataSize)
        return nullptr;
    return rec;
}

uint32_t buffer_file::RecordRange::CountReadable() const
{
    uint32_t n = 0;
    for (uint32_t k = 0; k < count; ++k) {
        if (At(k) != nullptr)
            ++n;
    }
    return n;
}

// A ring read of capacity records comes round to its start again; a plain range ends behind its
// last record, at most at the capacity.
void buffer_file::RecordRange::LeaveReadIndex() const
{
    if (store == nullptr || capacity == 0)
        return;
    // Where reading the records one by one leaves the store's read index.
    store->SetReadIndex(ring ? start : std::min(start + count, capacity));
}

uint32_t CTavorlinViewCore::TimeModeWord() const
{
    const uint32_t mode = m_bUseScrollTimeMode == 1 ? TheApp().m_bAbsoluteTime : m_bAbsoluteTime;
    return mode != 0 ? 1 : 0;
}

QString CTavorlinViewCore::CommentToWrite(const QString &comment, int commentGiven) const
{
    QString text = commentGiven != 0 ? comment : CommentText();
    // One line of at most 255 characters: a line break would shift every header line behind it.
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.left(255);
}

// Returns false so that a writer can return the call itself. The failure flag stays set until
// FinishBufferSave or FinishLoad clears it.
bool CTavorlinViewCore::ReportSaveFailure(platform::SafeSave &file, const QString &path)
{
    file.Cancel();
    g_bBufferSaveFailed = 1;
    platform::MessageService::Show(platform::ResString(buffer_file::kMsgCannotWrite).arg(path),
                                   platform::MsgOk | platform::MsgIconError);
    return false;
}

// True also means that nothing was due yet, so the writer must hand the remainder to
// FinishBufferSave. The chunk is emptied even when writing fails, so after false the save cannot
// go on.
bool CTavorlinViewCore::FlushSaveChunk(platform::SafeSave &file, QByteArray &chunk, qsizetype limit, uint32_t done,
                                       const buffer_file::RecordRange &range)
{
    if (chunk.size() < limit)
        return true;
    const bool written = file.Write(chunk);
    chunk.clear();
    ReportProgress(done, range.count);
    return written;
}

// The read index is moved before the commit, so it ends up the same whether the save succeeds or
// not. A failed write skips the commit, and the flags are cleared only after it succeeds.
bool CTavorlinViewCore::FinishBufferSave(platform::SafeSave &file, const QString &path, const QByteArray &chunk,
                                         const buffer_file::RecordRange &range)
{
    const bool written = file.Write(chunk);
    ReportProgress(range.count, range.count);
    range.LeaveReadIndex();
    if (!written || !file.Commit())
        return ReportSaveFailure(file, path);
    g_bBufferUnsaved = 0;
    g_bBufferSaveFailed = 0;
    return true;
}

bool CTavorlinViewCore::AbandonBufferSave(platform::SafeSave &file, const QString &path,
                                          const buffer_file::RecordRange &range)
{
    range.LeaveReadIndex();
    return ReportSaveFailure(file, path);
}

bool CTavorlinViewCore::ReportLoadFailure(unsigned id) const
{
    platform::MessageService::ShowId(id);
    return false;
}

// A node made here is in no list until FinishLoad calls SetHead, so after true a loader has to
// reach FinishLoad, even when its file turns out damaged.
bool CTavorlinViewCore::PrepareStore(uint32_t capacityNeeded, bool growBoth, buffer_file::StoreTarget *target)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    FrameBufferSettings &s = store->m_FrameBufferSettings;
    uint32_t capacity = s.nCapacity;
    uint32_t sizeK = 0;
    if (capacityNeeded > capacity) {
        // Rounds up to whole thousands: 12345 records give (12345 + 999) / 1000 = 13, hence 13000
        // slots.
        sizeK = (capacityNeeded + 999) / 1000;
        capacity = std::min(sizeK * 1000, CFrameRingBuffer::kMaxCapacity);
    }

    CFrameStoreNode *node = store->m_FrameStoreList.GetHead();
    target->newNode = false;
    if (node != nullptr) {
        if (!node->m_BufferA.IsAllocated() || !node->m_BufferA.Grow(capacity) ||
            (growBoth && node->m_BufferB.IsAllocated() && !node->m_BufferB.Grow(capacity))) {
            platform::MessageService::ShowId(63212);
            return false;
        }
    } else {
        // The setting holds the new capacity while the node is built and gets its old value back
        // on failure, so it does not name a size that no store has.
        const uint32_t kept = s.nCapacity;
        s.nCapacity = capacity;
        node = new CFrameStoreNode(2, 1, 1);
        if (!node->m_BufferA.IsAllocated()) {
            delete node; // the node's constructor reported it
            s.nCapacity = kept;
            return false;
        }
        target->newNode = true;
    }
    if (sizeK != 0) {
        s.nCapacity = capacity;
        TheApp().m_nBufferSizeK = sizeK;
    }

    CFrameRingBuffer &a = node->m_BufferA;
    a.Reset();
    a.SetReadIndex(0);
    a.SetWriteIndex(0);
    s.bBufferFull = 0;
    s.bBufferEndReached = 0;
    target->node = node;
    target->a = &a;
    return true;
}

void CTavorlinViewCore::FinishLoad(buffer_file::StoreTarget &target, uint32_t written, const QString &path,
                                   bool viewRefill)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    FrameBufferSettings &s = store->m_FrameBufferSettings;
    if (target.newNode)
        store->m_FrameStoreList.SetHead(target.node);
    // A file was read: the offline view pages through it, whether its node is new or held the last capture.
    g_bCaptureReady = 1;
    CFrameRingBuffer &a = *target.a;
    // A store that wraps at its end stands at slot 0 after a file of exactly its capacity; all of it is held.
    if (written != 0 && written == a.GetCapacity() && a.GetWriteIndex() == 0)
        a.SetWriteIndex(written);
    a.SetReadIndex(0);
    s.bBufferEndReached = 0;
    TheApp().m_bBufferFileLoaded = 1;
    // Must follow the write index correction above: a full store of 1000 slots then gets stop
    // index 1000 instead of 0.
    g_nStoreStopIndex = a.GetWriteIndex();
    // With both wrap marks cleared, ChooseRecords starts the next save at slot 0.
    s.bBufferWrapped = 0;
    g_nBufferWraps = 0;
    // The binary reader stores times that already count from the start, so a later save must
    // measure them from 0.
    g_dwFirstFrameTime = 0;
    g_bBufferUnsaved = 0;
    g_bBufferSaveFailed = 0;
    TheApp().m_strBufferFilePath = path;
    TheApp().m_strDataFilePath = path;
    m_bCarryOver = 0;
    if (viewRefill) {
        ShowFirstPage();
        ResetViewTitle();
        ApplyMapChannelsRule();
        EnableMapChannels(FrameListRowCount() > 0);
    }
}

// m_bMessageFramesShown works once: a call that finds it set enables mapping and clears it, and
// the next call disables mapping again. Device kind 1 leaves the flag as it is.
void CTavorlinViewCore::ApplyMapChannelsRule()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    if (TheApp().m_nDeviceKind == 1) {
        EnableMapChannels(false);
    } else if (store->m_bMessageFramesShown != 0) {
        EnableMapChannels(true);
        store->m_bMessageFramesShown = 0;
    } else {
        EnableMapChannels(false);
    }
}

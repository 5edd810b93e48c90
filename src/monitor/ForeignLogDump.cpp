/*
 * Prints a foreign log as plain text, one line per record, by letting the view's own readers load
 * it into a store node made for the purpose. The global frame store is used for this: the node
 * found there is deleted, and the list is empty afterwards. The capacity setting and the message
 * responder are put back before the function returns.
 */
#include "monitor/ForeignLogDump.h"

#include "device/FrameStoreNode.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/BufferFileStoreParts.h"
#include "monitor/TavorlinViewCore.h"
#include "platform/MessageService.h"

#include <QByteArray>
#include <QIODevice>

#include <algorithm>

namespace {

// The list is cleared before the delete so that it does not keep a pointer to a freed node.
// Without a node, deleting nullptr does nothing.
void FreeStoreNode()
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    CFrameStoreNode *old = g->m_FrameStoreList.GetHead();
    g->m_FrameStoreList.Clear();
    delete old;
}

// Channel 1, identifier 0x1A3, flags 2, bytes 0F A0 and time 2500 give "1 1A3 0 Tx 2 0FA0 2500".
void AppendRecord(const CFrameRecord &r, QByteArray *line)
{
    static const char kHex[] = "0123456789ABCDEF";
    line->append(QByteArray::number(r.nChannel));
    line->append(' ');
    line->append(QByteArray::number(r.nIdentifier, 16).toUpper());
    line->append((r.nFrameFlags & 1) != 0 ? " 1" : " 0");
    line->append((r.nFrameFlags & 2) != 0 ? " Tx " : " Rx ");
    // The length is limited to the data array, and the limited value is the one printed.
    const uint32_t n = std::min(r.nLength, CFrameRecord::kDataSize);
    line->append(QByteArray::number(n));
    line->append(' ');
    // The dash keeps the number of columns the same for a record without data.
    if (n == 0)
        line->append('-');
    for (uint32_t i = 0; i < n; ++i) {
        line->append(kHex[r.abData[i] >> 4]);
        line->append(kHex[r.abData[i] & 15]);
    }
    line->append(' ');
    line->append(QByteArray::number(r.nTimeStamp));
    line->append('\n');
}

} // namespace

bool foreign_log::DumpForeignLog(const QString &path, uint32_t capacity, QIODevice &out)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    const uint32_t keptCapacity = g->m_FrameBufferSettings.nCapacity;
    FreeStoreNode();
    g->m_FrameBufferSettings.nCapacity = std::min(capacity, CFrameRingBuffer::kMaxCapacity);
    g->m_FrameStoreList.SetHead(new CFrameStoreNode(2, 1, 1));

    // The readers' messages are the dump's refusal; nobody is asked.
    platform::ScriptedResponder messages;
    platform::MessageResponder *keptResponder = platform::MessageService::Responder();
    platform::MessageService::SetResponder(&messages);
    CTavorlinViewCore view;
    CTavorlinViewCore::LogRead result = view.ReadMeasurementLog(path);
    // Only NotMine passes the file on; any other result of the first reader is final.
    if (result == CTavorlinViewCore::LogRead::NotMine)
        result = view.ReadTraceLog(path);
    if (result == CTavorlinViewCore::LogRead::NotMine)
        platform::MessageService::ShowId(buffer_file::kMsgDifferentFormat); // as the view says
    // The responder is a local object, so the service must let go of it before it is destroyed.
    platform::MessageService::SetResponder(keptResponder);

    const bool read = result == CTavorlinViewCore::LogRead::Read;
    QByteArray text;
    if (read) {
        CFrameStoreNode *node = g->m_FrameStoreList.GetHead();
        const CFrameRingBuffer &a = node->m_BufferA;
        text.reserve(64 * 1024);
        for (uint32_t i = 0; i < a.GetWriteIndex(); ++i) {
            if (const CFrameRecord *r = a.RecordAt(i))
                AppendRecord(*r, &text);
            // Long logs go out in pieces of about 60 KiB; the write after the branches sends the
            // remainder.
            if (text.size() >= 60 * 1024) {
                out.write(text);
                text.clear();
            }
        }
    } else {
        text = "refused";
        if (!messages.Requests().isEmpty())
            text += ": " + messages.LastText().toUtf8();
        text += '\n';
    }
    out.write(text);
    FreeStoreNode();
    g->m_FrameBufferSettings.nCapacity = keptCapacity;
    return read;
}

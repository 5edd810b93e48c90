#pragma once
// Shared part of the buffer file and foreign log fuzz targets: the input becomes a file, the frame store holds three
// known frames before the load, and a load that fails must leave those frames exactly as they were.
#include "FuzzSupport.h"

#include "device/FrameStoreNode.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/TavorlinViewCore.h"
#include "platform/ProgramGlobals.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace fuzz_support {

// A headless view: the loaders' view hooks do nothing.
class QuietView : public CTavorlinViewCore {
};

struct HeldRecord {
    uint32_t time, id, flags, length, channel;
    std::vector<uint8_t> data;
    bool operator==(const HeldRecord &o) const
    {
        return time == o.time && id == o.id && flags == o.flags && length == o.length && channel == o.channel
               && data == o.data;
    }
};

inline std::vector<HeldRecord> HeldRecords()
{
    std::vector<HeldRecord> out;
    CFrameStoreNode *n = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
    if (n == nullptr)
        return out;
    CFrameRingBuffer &a = n->m_BufferA;
    for (uint32_t i = 0; i < a.GetWriteIndex(); ++i) {
        const CFrameRecord *r = a.RecordAt(i);
        out.push_back({r->nTimeStamp, r->nIdentifier, r->nFrameFlags, r->nLength, r->nChannel,
                       std::vector<uint8_t>(r->abData, r->abData + CFrameRecord::kDataSize)});
    }
    return out;
}

inline void FreeStores()
{
    COzmGlobalsMgr *s = COzmGlobalsMgr::GetInstance();
    CFrameStoreNode *node = s->m_FrameStoreList.GetHead();
    s->m_FrameStoreList.Clear();
    delete node;
}

inline void LoaderInitialize(int *argc, char ***argv)
{
    QuietStart();
    static QCoreApplication app(*argc, *argv);
}

// Writes the input to a file named with extension, fills the store, runs load, and checks the store afterwards.
inline void RunLoader(const uint8_t *data, size_t size, const char *extension,
                      const std::function<bool(CTavorlinViewCore &, const QString &)> &load)
{
    static const QString dir = QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    const QString path = dir + QStringLiteral("/tavorlin-fuzz-%1.%2").arg(QCoreApplication::applicationPid())
                                   .arg(QString::fromLatin1(extension));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    ResetProgramGlobalsForTest();
    FreeStores();
    COzmGlobalsMgr *s = COzmGlobalsMgr::GetInstance();
    s->m_FrameBufferSettings.nCapacity = 64; // small, so full and wrapping stores are reached too
    auto *node = new CFrameStoreNode(2, 1, 1);
    s->m_FrameStoreList.SetHead(node);
    const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (uint32_t i = 0; i < 3; ++i)
        node->m_BufferA.Write(100 + i, 0x123 + i, bytes, 8, 0, 0, 1);
    const std::vector<HeldRecord> before = HeldRecords();

    QuietView view;
    const bool loaded = load(view, path);
    if (!loaded && HeldRecords() != before)
        std::abort(); // a failed load lost or changed frames already held
    FreeStores();
    QCoreApplication::processEvents();
}

} // namespace fuzz_support

/*
 * Puts chosen records into store A of the global frame store and reads them back as Frame values,
 * so a test can compare them field by field. MakeStore drops the present node, links a new one as
 * head and fills it through Put; Held then walks the same buffer. The store belongs to the
 * COzmGlobalsMgr singleton and outlives a single test, which is why the fixture's TearDown empties
 * it. RecordingView takes the display calls and turns them into counters and last values.
 */
#pragma once
// Shared parts of the buffer file tests: a frame store node with chosen records, a view that records what the
// loaders show, and file helpers.
#include "device/FrameStoreNode.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/bufferfiles/TavorlinViewCore.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace monitor_test {

struct Frame {
    uint32_t nTime = 0;
    uint32_t nId = 0;
    uint32_t nFlags = 0;
    uint32_t nChannel = 1;
    std::vector<uint8_t> data;
    std::vector<uint8_t> trailing;
};

// A view that keeps what the loaders show in it.
class RecordingView : public CTavorlinViewCore {
public:
    QString strStart, strStop;
    int nClears = 0, nFirstPages = 0, nRetitles = 0;
    int nRows = 0;
    // Stays -1 until the first call, which tells "never called" from a call with false.
    int nMapEnabled = -1;
    int nProgressCalls = 0;
    uint64_t nLastStep = 0, nSteps = 0;

protected:
    void SetStartTimeText(const QString &t) override { strStart = t; }
    void SetStopTimeText(const QString &t) override { strStop = t; }
    void ClearFrameList() override { ++nClears; }
    void ShowFirstPage() override { ++nFirstPages; }
    int FrameListRowCount() const override { return nRows; }
    void EnableMapChannels(bool on) override { nMapEnabled = on ? 1 : 0; }
    void RetitleFrame() override { ++nRetitles; }
    void ReportProgress(uint64_t step, uint64_t steps) override
    {
        ++nProgressCalls;
        // Steps may repeat but not go back or pass the total. nLastStep is kept as long as the
        // view lives, so a load that counts from the start again needs a new view.
        EXPECT_GE(step, nLastStep);
        EXPECT_LE(step, steps);
        nLastStep = step;
        nSteps = steps;
    }
};

class StoreTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        COzmGlobalsMgr *s = COzmGlobalsMgr::GetInstance();
        // The head is fetched before Clear empties the list, because the fixture deletes the node
        // itself. With no node linked the delete does nothing.
        CFrameStoreNode *node = s->m_FrameStoreList.GetHead();
        s->m_FrameStoreList.Clear();
        delete node;
    }

    static COzmGlobalsMgr *Store() { return COzmGlobalsMgr::GetInstance(); }

    // A fresh store node of capacity records holding frames, linked as the head.
    CFrameRingBuffer &MakeStore(uint32_t capacity, const std::vector<Frame> &frames = {})
    {
        // Lets a test call MakeStore more than once. A buffer reference from an earlier call is
        // dangling afterwards.
        TearDown();
        Store()->m_FrameBufferSettings.nCapacity = capacity;
        auto *node = new CFrameStoreNode(2, 1, 1);
        Store()->m_FrameStoreList.SetHead(node);
        for (const Frame &f : frames)
            Put(node->m_BufferA, f);
        return node->m_BufferA;
    }

    // Data and trailing bytes lie back to back in the buffer and must not exceed 200 bytes
    // together; their lengths go to Write separately.
    static void Put(CFrameRingBuffer &a, const Frame &f)
    {
        uint8_t buf[200] = {};
        if (!f.data.empty())
            std::memcpy(buf, f.data.data(), f.data.size());
        if (!f.trailing.empty())
            std::memcpy(buf + f.data.size(), f.trailing.data(), f.trailing.size());
        a.Write(f.nTime, f.nId, buf, uint32_t(f.data.size()), uint8_t(f.trailing.size()), f.nFlags, f.nChannel);
    }

    static CFrameRingBuffer *StoreA()
    {
        CFrameStoreNode *n = Store()->m_FrameStoreList.GetHead();
        return n != nullptr ? &n->m_BufferA : nullptr;
    }

    // The records of store A from slot 0 up to its write index.
    static std::vector<Frame> Held()
    {
        // Stays empty without a store. The walk goes by slot and not by age, and slots at or above
        // the write index are left out.
        std::vector<Frame> out;
        CFrameRingBuffer *a = StoreA();
        if (a == nullptr)
            return out;
        for (uint32_t i = 0; i < a->GetWriteIndex(); ++i) {
            const CFrameRecord *r = a->RecordAt(i);
            Frame f;
            f.nTime = r->nTimeStamp;
            f.nId = r->nIdentifier;
            f.nFlags = r->nFrameFlags;
            f.nChannel = r->nChannel;
            f.data.assign(r->abData, r->abData + r->nLength);
            const uint32_t n = r->TrailingCount();
            // One byte lies between the data and the trailing bytes of a record: with nLength 8
            // and two trailing bytes, abData[9] and abData[10] are read.
            if (n != 0)
                f.trailing.assign(r->abData + r->nLength + 1, r->abData + r->nLength + 1 + n);
            out.push_back(f);
        }
        return out;
    }

    QString Path(const QString &name) const { return m_dir.filePath(name); }

    static QByteArray ReadAll(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray();
        return f.readAll();
    }

    static void WriteAll(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Googletest makes a new fixture for each test, so each has its own folder, removed with its
    // files at the end.
    QTemporaryDir m_dir;
};

} // namespace monitor_test

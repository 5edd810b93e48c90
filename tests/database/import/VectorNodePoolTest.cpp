// The block pool of the Vector import records: every block given is its own (aligned, apart from the others and
// from the chunk head), a released block is given again, empty chunks are kept up to the bound and the rest go
// back, several threads may take and release at once, and the four record types take their blocks from it.
#include "database/import/VectorImportModel.h"
#include "database/import/VectorNodePool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

using vectornodes::BlockPool;

namespace {

constexpr std::size_t kBlock = 40;

// Fills every block with its own byte and checks no block's bytes were changed by another.
void FillAndCheck(const std::vector<void *> &blocks)
{
    for (std::size_t i = 0; i < blocks.size(); ++i)
        std::memset(blocks[i], int(i % 251), kBlock);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto *p = static_cast<const unsigned char *>(blocks[i]);
        for (std::size_t k = 0; k < kBlock; ++k)
            ASSERT_EQ(p[k], i % 251) << "block " << i << " byte " << k;
    }
}

TEST(VectorNodePool, BlocksAreAlignedDistinctAndFillWholeChunks)
{
    BlockPool pool(kBlock);
    const std::size_t per = pool.BlocksPerChunk();
    ASSERT_GT(per, 100u);
    std::vector<void *> blocks;
    for (std::size_t i = 0; i < 3 * per; ++i)
        blocks.push_back(pool.Allocate());
    EXPECT_EQ(pool.ChunkCount(), 3u);
    std::set<std::uintptr_t> seen;
    for (void *b : blocks) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % alignof(std::max_align_t), 0u);
        seen.insert(reinterpret_cast<std::uintptr_t>(b));
    }
    EXPECT_EQ(seen.size(), blocks.size());
    FillAndCheck(blocks);
    // One more block takes a fourth chunk.
    blocks.push_back(pool.Allocate());
    EXPECT_EQ(pool.ChunkCount(), 4u);
    for (void *b : blocks)
        pool.Release(b);
}

TEST(VectorNodePool, ReleasedBlockIsGivenAgainAndFullChunkReopens)
{
    BlockPool pool(kBlock);
    const std::size_t per = pool.BlocksPerChunk();
    std::vector<void *> blocks;
    for (std::size_t i = 0; i < per; ++i)
        blocks.push_back(pool.Allocate());
    ASSERT_EQ(pool.ChunkCount(), 1u);
    void *middle = blocks[per / 2];
    pool.Release(middle);
    // The full chunk has a block again: no new chunk is taken for it.
    EXPECT_EQ(pool.Allocate(), middle);
    EXPECT_EQ(pool.ChunkCount(), 1u);
    void *next = pool.Allocate();
    EXPECT_EQ(pool.ChunkCount(), 2u);
    blocks.push_back(next);
    FillAndCheck(blocks);
    for (void *b : blocks)
        pool.Release(b);
}

TEST(VectorNodePool, EmptyChunksAreKeptUpToTheBoundAndTakenAgain)
{
    BlockPool pool(kBlock);
    const std::size_t per = pool.BlocksPerChunk();
    const std::size_t chunks = BlockPool::kMaxSpareChunks + 4;
    std::vector<void *> blocks;
    for (std::size_t i = 0; i < chunks * per; ++i)
        blocks.push_back(pool.Allocate());
    ASSERT_EQ(pool.ChunkCount(), chunks);
    for (void *b : blocks)
        pool.Release(b);
    EXPECT_EQ(pool.ChunkCount(), BlockPool::kMaxSpareChunks);
    // The kept chunks serve the next blocks before any new one is taken.
    blocks.clear();
    for (std::size_t i = 0; i < BlockPool::kMaxSpareChunks * per; ++i)
        blocks.push_back(pool.Allocate());
    EXPECT_EQ(pool.ChunkCount(), BlockPool::kMaxSpareChunks);
    FillAndCheck(blocks);
    for (void *b : blocks)
        pool.Release(b);
}

TEST(VectorNodePool, MixedReleasesNeverGiveALiveBlock)
{
    BlockPool pool(kBlock);
    std::set<void *> live;
    std::vector<void *> order;
    uint32_t seed = 12345;
    auto next = [&]() {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int step = 0; step < 20000; ++step) {
        if (order.empty() || next() % 3 != 0) {
            void *b = pool.Allocate();
            ASSERT_TRUE(live.insert(b).second) << "a live block was given again at step " << step;
            order.push_back(b);
        } else {
            const std::size_t at = next() % order.size();
            void *b = order[at];
            order[at] = order.back();
            order.pop_back();
            live.erase(b);
            pool.Release(b);
        }
    }
    std::vector<void *> rest(order.begin(), order.end());
    FillAndCheck(rest);
    for (void *b : rest)
        pool.Release(b);
    EXPECT_LE(pool.ChunkCount(), BlockPool::kMaxSpareChunks);
}

TEST(VectorNodePool, ThreadsTakeAndReleaseAtOnce)
{
    BlockPool pool(kBlock);
    constexpr int kThreads = 4;
    std::vector<std::vector<void *>> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&pool, &kept, t]() {
            std::vector<void *> mine;
            for (int round = 0; round < 20; ++round) {
                for (int i = 0; i < 500; ++i) {
                    void *b = pool.Allocate();
                    std::memset(b, t + 1, kBlock);
                    mine.push_back(b);
                }
                for (std::size_t i = 0; i < mine.size(); i += 2)
                    pool.Release(mine[i]);
                std::vector<void *> rest;
                for (std::size_t i = 1; i < mine.size(); i += 2)
                    rest.push_back(mine[i]);
                mine.swap(rest);
            }
            kept[size_t(t)] = mine;
        });
    }
    for (std::thread &th : threads)
        th.join();
    std::set<void *> all;
    for (int t = 0; t < kThreads; ++t) {
        for (void *b : kept[size_t(t)]) {
            EXPECT_TRUE(all.insert(b).second);
            const auto *p = static_cast<const unsigned char *>(b);
            for (std::size_t k = 0; k < kBlock; ++k)
                ASSERT_EQ(p[k], t + 1);
        }
    }
    for (void *b : all)
        pool.Release(b);
    EXPECT_LE(pool.ChunkCount(), BlockPool::kMaxSpareChunks);
}

template <class T>
void ExpectPooled()
{
    T *record = new T;
    EXPECT_GE(vectornodes::PoolOf<sizeof(T)>().ChunkCount(), 1u);
    delete record;
}

TEST(VectorNodePool, TheRecordsTakeTheirBlocksFromThePool)
{
    if (!vectornodes::kPooled)
        GTEST_SKIP() << "the sanitizer build gives every record a heap block of its own";
    ExpectPooled<ValueTextNode>();
    ExpectPooled<VectorSignalNode>();
    ExpectPooled<VectorModeGroup>();
    ExpectPooled<VectorFrameNode>();
    // A copied chain is made in the pool as well and freed through it.
    auto *signal = new VectorSignalNode;
    signal->szSignalName = QStringLiteral("Speed");
    signal->pValues = new ValueTextNode;
    signal->pValues->strText = QStringLiteral("Off");
    VectorSignalNode *copy = CopySignalChainOf(signal);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->szSignalName.Text(), QStringLiteral("Speed"));
    ASSERT_NE(copy->pValues, nullptr);
    EXPECT_EQ(copy->pValues->strText, QStringLiteral("Off"));
    FreeSignalChain(copy);
    FreeSignalChain(signal);
}

} // namespace

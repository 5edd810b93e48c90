#include "database/import/VectorNodePool.h"

#include <cstdint>
#include <cstdlib>
#include <atomic>
#include <new>
#include <thread>

namespace vectornodes {

namespace {
constexpr std::size_t kChunkSize = 64 * 1024;
constexpr std::size_t kAlign = alignof(std::max_align_t);

constexpr std::size_t RoundUp(std::size_t n, std::size_t to)
{
    return (n + to - 1) / to * to;
}
} // namespace

// The head of a chunk; its blocks follow. A chunk is open while it has a block to give.
struct BlockPool::Chunk {
    void *freeList = nullptr; // released blocks
    std::size_t live = 0;     // blocks given and not released
    std::size_t bumped = 0;   // blocks given out of the untouched rest
    Chunk *prev = nullptr;    // links of the open list
    Chunk *next = nullptr;
    bool open = false;
};

struct BlockPool::State {
    std::atomic<bool> busy{false}; // a lock held for a few instructions: a thread that finds it taken yields
    Chunk *open = nullptr;         // chunks with a block to give, the newest first
    Chunk *spare = nullptr;        // empty chunks kept for the next records, linked by next
    std::size_t spares = 0;
    std::size_t chunks = 0;
};

namespace {
// The empty chunks a pool keeps (1 MiB): the records of the next file take them again at once, where handing
// them back to the heap and taking them anew costs more than the records themselves.
constexpr std::size_t kMaxSpares = BlockPool::kMaxSpareChunks;

class Locked {
public:
    explicit Locked(std::atomic<bool> &busy) : m_busy(busy)
    {
        while (m_busy.exchange(true, std::memory_order_acquire))
            std::this_thread::yield();
    }
    ~Locked() { m_busy.store(false, std::memory_order_release); }
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;

private:
    std::atomic<bool> &m_busy;
};
} // namespace

namespace {
// The room of the chunk head, kept to the blocks' alignment.
constexpr std::size_t kHeader = RoundUp(64, kAlign);

char *BlocksOf(void *chunk)
{
    return static_cast<char *>(chunk) + kHeader;
}
} // namespace

BlockPool::BlockPool(std::size_t blockSize)
    : m_blockSize(RoundUp(blockSize < sizeof(void *) ? sizeof(void *) : blockSize, kAlign)),
      m_perChunk((kChunkSize - kHeader) / m_blockSize), m_state(new State)
{
    static_assert(sizeof(Chunk) <= kHeader, "the chunk head fits");
}

BlockPool::~BlockPool()
{
    while (Chunk *chunk = m_state->spare) {
        m_state->spare = chunk->next;
        chunk->~Chunk();
        std::free(chunk);
    }
    delete m_state;
}

void BlockPool::Unlink(Chunk *chunk)
{
    if (!chunk->open)
        return;
    (chunk->prev ? chunk->prev->next : m_state->open) = chunk->next;
    if (chunk->next)
        chunk->next->prev = chunk->prev;
    chunk->prev = chunk->next = nullptr;
    chunk->open = false;
}

void BlockPool::PushOpen(Chunk *chunk)
{
    chunk->prev = nullptr;
    chunk->next = m_state->open;
    if (m_state->open)
        m_state->open->prev = chunk;
    m_state->open = chunk;
    chunk->open = true;
}

void *BlockPool::Allocate()
{
    const Locked lock(m_state->busy);
    Chunk *chunk = m_state->open;
    if (!chunk) {
        if (m_state->spare) {
            chunk = m_state->spare;
            m_state->spare = chunk->next;
            --m_state->spares;
        } else {
            void *memory = std::aligned_alloc(kChunkSize, kChunkSize);
            if (!memory)
                throw std::bad_alloc();
            chunk = new (memory) Chunk;
            ++m_state->chunks;
        }
        PushOpen(chunk);
    }
    void *block;
    if (chunk->freeList) {
        block = chunk->freeList;
        chunk->freeList = *static_cast<void **>(block);
    } else {
        block = BlocksOf(chunk) + chunk->bumped * m_blockSize;
        ++chunk->bumped;
    }
    ++chunk->live;
    if (!chunk->freeList && chunk->bumped == m_perChunk)
        Unlink(chunk);
    return block;
}

void BlockPool::Release(void *block)
{
    const Locked lock(m_state->busy);
    auto *chunk = reinterpret_cast<Chunk *>(reinterpret_cast<std::uintptr_t>(block) & ~std::uintptr_t(kChunkSize - 1));
    *static_cast<void **>(block) = chunk->freeList;
    chunk->freeList = block;
    --chunk->live;
    if (chunk->live == 0) {
        Unlink(chunk);
        if (m_state->spares < kMaxSpares) {
            chunk->freeList = nullptr;
            chunk->bumped = 0;
            chunk->next = m_state->spare;
            m_state->spare = chunk;
            ++m_state->spares;
        } else {
            chunk->~Chunk();
            std::free(chunk);
            --m_state->chunks;
        }
        return;
    }
    if (!chunk->open)
        PushOpen(chunk);
}

std::size_t BlockPool::ChunkCount() const
{
    const Locked lock(m_state->busy);
    return m_state->chunks;
}

} // namespace vectornodes

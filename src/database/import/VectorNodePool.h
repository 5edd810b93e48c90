#pragma once
// Fixed-size blocks for the records of the Vector import model. A DBC file makes thousands of records at once and
// frees them together; taking each from the general heap costs more than reading its line. The blocks come from
// chunks of 64 KiB; a chunk whose last block is released is kept for the next records, up to 16 of them, and any
// further one goes back to the heap. Any thread may take and release blocks. Under the address sanitizer every block is a
// heap block of its own, so that a use after release is still caught.
#include <cstddef>

namespace vectornodes {

class BlockPool {
public:
    explicit BlockPool(std::size_t blockSize);
    // Gives the empty chunks back; blocks still taken keep their chunks (the pools of the record types are never
    // destroyed).
    ~BlockPool();
    BlockPool(const BlockPool &) = delete;
    BlockPool &operator=(const BlockPool &) = delete;

    void *Allocate();
    void Release(void *block);
    // The most empty chunks kept.
    static constexpr std::size_t kMaxSpareChunks = 16;
    // The chunks held now, the empty ones kept included.
    std::size_t ChunkCount() const;
    // The blocks one chunk holds.
    std::size_t BlocksPerChunk() const { return m_perChunk; }

private:
    struct Chunk;
    struct State;
    void Unlink(Chunk *chunk);
    void PushOpen(Chunk *chunk);

    std::size_t m_blockSize;
    std::size_t m_perChunk;
    State *m_state;
};

// The pool of the blocks of one record type: made on first use and never destroyed, so that records freed while
// the program ends still find it.
template <std::size_t Size>
BlockPool &PoolOf()
{
    static BlockPool *const pool = new BlockPool(Size);
    return *pool;
}

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPooled = false;
#else
inline constexpr bool kPooled = true;
#endif
#else
inline constexpr bool kPooled = true;
#endif

template <class T>
void *AllocateRecord(std::size_t size)
{
    if (!kPooled || size != sizeof(T))
        return ::operator new(size);
    return PoolOf<sizeof(T)>().Allocate();
}

template <class T>
void ReleaseRecord(void *block, std::size_t size)
{
    if (!block)
        return;
    if (!kPooled || size != sizeof(T)) {
        ::operator delete(block);
        return;
    }
    PoolOf<sizeof(T)>().Release(block);
}

} // namespace vectornodes

// The members a record type declares to take its blocks from its pool.
#define VECTOR_POOLED_RECORD(T)                                                                                        \
    static void *operator new(std::size_t size) { return vectornodes::AllocateRecord<T>(size); }                      \
    static void operator delete(void *block, std::size_t size) { vectornodes::ReleaseRecord<T>(block, size); }

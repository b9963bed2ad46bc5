/*
 * Hands out equal blocks cut from 64 KB chunks and takes them back from whichever thread frees
 * them. Chunks with a free block are on the m_open list; a full one is on no list until a block
 * comes back, and an empty one becomes the spare or returns to the heap. One spin lock guards the
 * lists and the chunk heads, while chunks are allocated and freed outside it.
 */
#include "kiv/store/treeblockpool.h"

#include <algorithm>
#include <new>
#include <thread>

#include "kiv/base/addresschecker.h"
#include "kiv/support/spinningmutex.h"

namespace kiv {

namespace {

// Must stay a power of two: give() finds a block's chunk by clearing the low bits of its address,
// 16 of them for 65,536 bytes.
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::size_t kAlign = alignof(std::max_align_t);

// With an alignment of 16, 40 becomes 48 and 48 stays 48.
constexpr std::size_t roundUp(std::size_t n) {
    return (n + kAlign - 1) / kAlign * kAlign;
}

constexpr int kSpinsBeforeYield = 64;

}  // namespace

void TreeBlockPool::Guard::wait() {
    do {
        // Waits on plain loads and tries the exchange again only once the lock looks free, so
        // waiters do not keep writing to the shared cache line.
        for (int spins = 0; m_locked.load(std::memory_order_relaxed); ++spins) {
            if (spins < kSpinsBeforeYield) {
                pauseInSpin();
            } else {
                std::this_thread::yield();
            }
        }
    } while (m_locked.exchange(true, std::memory_order_acquire));
}

// The size asked for is kept beside the rounded one because the sized take and give compare
// requests with it. A block must also have room for the link it holds while free.
TreeBlockPool::TreeBlockPool(std::size_t blockBytes)
    : m_objectBytes(blockBytes), m_blockBytes(std::max(roundUp(blockBytes), sizeof(FreeBlock))) {}

// Reaches only the open chunks and the spare; a full chunk is on neither, so it would not be
// freed.
TreeBlockPool::~TreeBlockPool() {
    while (m_open != nullptr) {
        Chunk* next = m_open->next;
        freeChunk(m_open);
        m_open = next;
    }
    if (m_spare != nullptr) freeChunk(m_spare);
}

TreeBlockPool::Chunk* TreeBlockPool::newChunk() {
    void* memory = ::operator new(kChunkBytes, std::align_val_t(kChunkBytes));
    auto* chunk = new (memory) Chunk{nullptr, nullptr, nullptr, nullptr, 0};
    // Blocks start after the rounded head, which keeps them aligned. The rest of the chunk stays
    // poisoned until a block is cut from it.
    chunk->cursor = static_cast<char*>(memory) + roundUp(sizeof(Chunk));
    KIV_POISON_MEMORY(chunk->cursor, kChunkBytes - roundUp(sizeof(Chunk)));
    return chunk;
}

void TreeBlockPool::freeChunk(Chunk* chunk) {
    KIV_UNPOISON_MEMORY(chunk, kChunkBytes);
    ::operator delete(chunk, std::align_val_t(kChunkBytes));
}

void TreeBlockPool::link(Chunk* chunk) {
    chunk->prev = nullptr;
    chunk->next = m_open;
    if (m_open != nullptr) m_open->prev = chunk;
    m_open = chunk;
}

void TreeBlockPool::unlink(Chunk* chunk) {
    if (chunk->prev != nullptr) chunk->prev->next = chunk->next;
    if (chunk->next != nullptr) chunk->next->prev = chunk->prev;
    if (m_open == chunk) m_open = chunk->next;
    chunk->prev = chunk->next = nullptr;
}

bool TreeBlockPool::isFull(const Chunk* chunk) const {
    const char* end = reinterpret_cast<const char*>(chunk) + kChunkBytes;
    // The tail may be too short for a block. With a 48-byte start and 48-byte blocks, 1,364 blocks
    // fit and 16 bytes stay unused.
    return chunk->free == nullptr && static_cast<std::size_t>(end - chunk->cursor) < m_blockBytes;
}

// In line in take(): a call of its own costs as much as its work.
inline void* TreeBlockPool::takeFrom(Chunk* chunk) {
    // The caller holds the lock and passes a chunk that is not full. Freed blocks go before uncut
    // space.
    void* block;
    if (chunk->free != nullptr) {
        FreeBlock* freed = chunk->free;
        // The link lies inside the poisoned block, so the poison must be lifted before it is read.
        KIV_UNPOISON_MEMORY(freed, m_blockBytes);
        chunk->free = freed->next;
        block = freed;
    } else {
        block = chunk->cursor;
        chunk->cursor += m_blockBytes;
        KIV_UNPOISON_MEMORY(block, m_blockBytes);
    }
    ++chunk->used;
    if (isFull(chunk)) unlink(chunk);
    return block;
}

void* TreeBlockPool::take() {
    {
        const Guard guard(m_locked);
        if (m_open == nullptr && m_spare != nullptr) {
            link(m_spare);
            m_spare = nullptr;
        }
        // Full chunks are unlinked at once, so the first open chunk has a block to give.
        if (m_open != nullptr) return takeFrom(m_open);
    }
    return takeFromNewChunk();
}

// The heap is called with the lock let go: the chunk is made outside it and linked after,
// unless another thread has linked one meanwhile (then it becomes the spare or is freed).
__attribute__((noinline)) void* TreeBlockPool::takeFromNewChunk() {
    // If the allocation throws, the pool is still unchanged and the lock is not held.
    Chunk* fresh = newChunk();
    Chunk* surplus = nullptr;
    void* block;
    {
        const Guard guard(m_locked);
        if (m_open == nullptr) {
            link(fresh);
            fresh = nullptr;
        }
        block = takeFrom(m_open);
        if (fresh != nullptr && m_spare == nullptr) {
            m_spare = fresh;
        } else {
            surplus = fresh;
        }
    }
    if (surplus != nullptr) freeChunk(surplus);
    return block;
}

void TreeBlockPool::give(void* block) noexcept {
    if (block == nullptr) return;
    auto* chunk = reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(block) &
                                           ~static_cast<std::uintptr_t>(kChunkBytes - 1));
    {
        const Guard guard(m_locked);
        // Must be asked before the block joins the free list, as the chunk no longer counts as
        // full after that.
        const bool wasFull = isFull(chunk);
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = chunk->free;
        chunk->free = freed;
        KIV_POISON_MEMORY(block, m_blockBytes);
        // Linking comes before the count drops, so the unlink below finds the chunk on the list
        // even if this was its only block in use.
        if (wasFull) link(chunk);
        if (--chunk->used != 0) return;
        // The chunk leaves the list while the lock is held, so no other thread can take from it
        // when it is freed below.
        unlink(chunk);
        if (m_spare == nullptr) {
            m_spare = chunk;
            return;
        }
    }
    // An empty chunk beyond the spare goes back to the heap once the lock is let go.
    freeChunk(chunk);
}

void* TreeBlockPool::take(std::size_t bytes) {
    return bytes == m_objectBytes ? take() : ::operator new(bytes);
}

// `bytes` must be the size given to take: it alone decides between pool and heap, and a heap block
// sent to the pool would be masked to an address that is no chunk.
void TreeBlockPool::give(void* block, std::size_t bytes) noexcept {
    if (bytes == m_objectBytes) {
        give(block);
    } else {
        ::operator delete(block);
    }
}

}  // namespace kiv

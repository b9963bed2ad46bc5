#include "kiv/store/treeblockpool.h"

#include <algorithm>
#include <new>
#include <thread>

#include "kiv/base/addresschecker.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace kiv {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::size_t kAlign = alignof(std::max_align_t);

constexpr std::size_t roundUp(std::size_t n, std::size_t alignment = kAlign) {
    return (n + alignment - 1) / alignment * alignment;
}

// Tells the core that this is a wait loop: it lets the other hyperthread run and does not
// flood the memory bus while the lock's owner finishes.
inline void pauseInSpin() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#elif defined(__aarch64__) || defined(__arm__)
    __asm__ __volatile__("yield");
#else
    std::atomic_signal_fence(std::memory_order_seq_cst);
#endif
}

constexpr int kSpinsBeforeYield = 64;

}  // namespace

void TreeBlockPool::Guard::wait() {
    do {
        for (int spins = 0; m_locked.load(std::memory_order_relaxed); ++spins) {
            if (spins < kSpinsBeforeYield) {
                pauseInSpin();
            } else {
                std::this_thread::yield();
            }
        }
    } while (m_locked.exchange(true, std::memory_order_acquire));
}

TreeBlockPool::TreeBlockPool(std::size_t blockBytes, std::size_t alignment, std::size_t keptChunks)
    : m_objectBytes(blockBytes),
      m_alignment(std::max(alignment, kAlign)),
      m_blockBytes(roundUp(std::max(blockBytes, sizeof(FreeBlock)), m_alignment)),
      m_firstBlock(roundUp(sizeof(Chunk), m_alignment)),
      m_keptChunks(std::max<std::size_t>(keptChunks, 1)) {}

TreeBlockPool::~TreeBlockPool() {
    while (m_open != nullptr) {
        Chunk* next = m_open->next;
        freeChunk(m_open);
        m_open = next;
    }
    while (m_spare != nullptr) {
        Chunk* next = m_spare->next;
        freeChunk(m_spare);
        m_spare = next;
    }
}

bool TreeBlockPool::keepSpare(Chunk* chunk) {
    if (m_spareCount == m_keptChunks) return false;
    chunk->next = m_spare;
    m_spare = chunk;
    ++m_spareCount;
    return true;
}

TreeBlockPool::Chunk* TreeBlockPool::newChunk(std::size_t firstBlock) {
    void* memory = ::operator new(kChunkBytes, std::align_val_t(kChunkBytes));
    auto* chunk = new (memory) Chunk{nullptr, nullptr, nullptr, nullptr, 0};
    chunk->cursor = static_cast<char*>(memory) + firstBlock;
    KIV_POISON_MEMORY(chunk->cursor, kChunkBytes - firstBlock);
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
    return chunk->free == nullptr && static_cast<std::size_t>(end - chunk->cursor) < m_blockBytes;
}

// In line in take(): a call of its own costs as much as its work.
inline void* TreeBlockPool::takeFrom(Chunk* chunk) {
    void* block;
    if (chunk->free != nullptr) {
        FreeBlock* freed = chunk->free;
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
            Chunk* spare = m_spare;
            m_spare = spare->next;
            --m_spareCount;
            link(spare);
        }
        if (m_open != nullptr) return takeFrom(m_open);
    }
    return takeFromNewChunk();
}

// The heap is called with the lock let go: the chunk is made outside it and linked after,
// unless another thread has linked one meanwhile (then it is kept as a spare or freed).
__attribute__((noinline)) void* TreeBlockPool::takeFromNewChunk() {
    Chunk* fresh = newChunk(m_firstBlock);
    Chunk* surplus = nullptr;
    void* block;
    {
        const Guard guard(m_locked);
        if (m_open == nullptr) {
            link(fresh);
            fresh = nullptr;
        }
        block = takeFrom(m_open);
        if (fresh != nullptr && !keepSpare(fresh)) surplus = fresh;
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
        const bool wasFull = isFull(chunk);
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = chunk->free;
        chunk->free = freed;
        KIV_POISON_MEMORY(block, m_blockBytes);
        if (wasFull) link(chunk);
        if (--chunk->used != 0) return;
        unlink(chunk);
        if (keepSpare(chunk)) return;
    }
    // An empty chunk beyond the kept spares goes back to the heap once the lock is let go.
    freeChunk(chunk);
}

void* TreeBlockPool::take(std::size_t bytes) {
    if (bytes == m_objectBytes) return take();
    if (m_alignment > kAlign) return ::operator new(bytes, std::align_val_t(m_alignment));
    return ::operator new(bytes);
}

void TreeBlockPool::give(void* block, std::size_t bytes) noexcept {
    if (bytes == m_objectBytes) {
        give(block);
    } else if (m_alignment > kAlign) {
        ::operator delete(block, std::align_val_t(m_alignment));
    } else {
        ::operator delete(block);
    }
}

}  // namespace kiv

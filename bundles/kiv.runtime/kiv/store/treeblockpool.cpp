#include "kiv/store/treeblockpool.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define KIV_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define KIV_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define KIV_POOL_POISON(p, n) ((void)(p), (void)(n))
#define KIV_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace kiv {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

}  // namespace

TreeBlockPool::TreeBlockPool(std::size_t blockBytes)
    : m_objectBytes(blockBytes),
      m_blockBytes(std::max((blockBytes + alignof(std::max_align_t) - 1) /
                                alignof(std::max_align_t) * alignof(std::max_align_t),
                            sizeof(FreeBlock))) {}

TreeBlockPool::~TreeBlockPool() {
    for (void* chunk : m_chunks) {
        KIV_POOL_UNPOISON(chunk, kChunkBytes);
        ::operator delete(chunk);
    }
}

void* TreeBlockPool::take() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_free != nullptr) {
        FreeBlock* block = m_free;
        KIV_POOL_UNPOISON(block, m_blockBytes);
        m_free = block->next;
        return block;
    }
    if (m_cursor == nullptr || static_cast<std::size_t>(m_end - m_cursor) < m_blockBytes) {
        // Chunks stay for the life of the process: nodes may be released while it ends.
        m_cursor = static_cast<char*>(::operator new(kChunkBytes));
        m_chunks.push_back(m_cursor);
        m_end = m_cursor + kChunkBytes / m_blockBytes * m_blockBytes;
        KIV_POOL_POISON(m_cursor, m_end - m_cursor);
    }
    void* block = m_cursor;
    m_cursor += m_blockBytes;
    KIV_POOL_UNPOISON(block, m_blockBytes);
    return block;
}

void TreeBlockPool::give(void* block) noexcept {
    if (block == nullptr) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = m_free;
    m_free = freed;
    KIV_POOL_POISON(block, m_blockBytes);
}

void* TreeBlockPool::take(std::size_t bytes) {
    return bytes == m_objectBytes ? take() : ::operator new(bytes);
}

void TreeBlockPool::give(void* block, std::size_t bytes) noexcept {
    if (bytes == m_objectBytes) {
        give(block);
    } else {
        ::operator delete(block);
    }
}

}  // namespace kiv

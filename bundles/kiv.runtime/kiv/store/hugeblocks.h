#pragma once
// Large blocks of memory a table fills from start to end, taken as huge pages: one page fault
// for each 2 MiB instead of one for each 4 KiB. A block let go is kept for the next of its size
// (HugeBlockCache), already in memory.
//
// The cost: a huge page once touched is resident whole, so a column holds up to one huge page
// more than its used cells take, and a column of between 1 and 2 MiB up to about twice its
// cells' bytes. Where the system's huge page defrag setting is "madvise", a first touch may
// wait while the kernel compacts memory to find a huge page.

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "kiv/base/addresschecker.h"
#include "kiv/base/unfilledallocator.h"
#include "kiv/store/hugeblockcache.h"

#ifdef KIV_ADDRESS_CHECKER
#define KIV_HUGE_BLOCKS_ON_HEAP 1
#endif

namespace kiv {

constexpr size_t kHugePage = size_t(2) << 20;

// Blocks of at least 1 MiB are mappings of whole huge pages of their own, aligned to them and
// advised as huge pages; smaller blocks come from the heap. Room not touched takes no memory,
// as with the heap, but in steps of a huge page (a block handed out again is in memory whole).
// Under the address checker every block comes from the heap, where it sees overruns and leaks.
template <class T>
class HugeBlockAllocator {
public:
    using value_type = T;
    static constexpr size_t kMappedFrom = size_t(1) << 20;

    HugeBlockAllocator() noexcept = default;
    template <class U>
    HugeBlockAllocator(const HugeBlockAllocator<U>&) noexcept {}

    T* allocate(size_t n) {
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
        const size_t bytes = n * sizeof(T);
        // The mapping is rounded up to huge pages and one page longer.
        if (bytes > SIZE_MAX - 2 * kHugePage) throw std::bad_alloc();
        if (onHeap(bytes)) return static_cast<T*>(::operator new(bytes));
        const size_t mapped = mappedSize(bytes);
        if (void* kept = HugeBlockCache::instance().take(mapped)) return static_cast<T*>(kept);
        // Mapped one huge page longer, then cut to the aligned pages.
        void* raw = mmap(nullptr, mapped + kHugePage, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED) throw std::bad_alloc();
        const auto start = reinterpret_cast<uintptr_t>(raw);
        const uintptr_t aligned = (start + kHugePage - 1) & ~uintptr_t(kHugePage - 1);
        if (aligned > start) munmap(raw, aligned - start);
        const uintptr_t tail = start + mapped + kHugePage - (aligned + mapped);
        if (tail != 0) munmap(reinterpret_cast<void*>(aligned + mapped), tail);
        madvise(reinterpret_cast<void*>(aligned), mapped, MADV_HUGEPAGE);
        return reinterpret_cast<T*>(aligned);
    }

    void deallocate(T* block, size_t n) noexcept {
        const size_t bytes = n * sizeof(T);
        if (onHeap(bytes)) {
            ::operator delete(block);
        } else if (!HugeBlockCache::instance().keep(block, mappedSize(bytes))) {
            munmap(block, mappedSize(bytes));
        }
    }

    template <class U>
    bool operator==(const HugeBlockAllocator<U>&) const noexcept {
        return true;
    }
    template <class U>
    bool operator!=(const HugeBlockAllocator<U>&) const noexcept {
        return false;
    }

private:
    static bool onHeap(size_t bytes) {
#ifdef KIV_HUGE_BLOCKS_ON_HEAP
        (void)bytes;
        return true;
#else
        return bytes < kMappedFrom;
#endif
    }
    static size_t mappedSize(size_t bytes) {
        return (bytes + kHugePage - 1) & ~(kHugePage - 1);
    }
};

// HugeBlockAllocator whose resize leaves the new room unwritten.
template <class T>
using UnfilledHugeBlockAllocator = UnfilledAllocator<HugeBlockAllocator, T>;

}  // namespace kiv

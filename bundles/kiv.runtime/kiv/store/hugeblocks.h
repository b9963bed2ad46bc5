#pragma once
// Large blocks of memory a table fills from start to end, taken as huge pages: one page fault
// for each 2 MiB instead of one for each 4 KiB.

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <new>

namespace kiv {

constexpr size_t kHugePage = size_t(2) << 20;

// Asks for the huge pages lying wholly inside the block to be taken as such when first touched.
inline void adviseHugePages(void* block, size_t bytes) {
    const auto start = reinterpret_cast<uintptr_t>(block);
    const uintptr_t from = (start + kHugePage - 1) & ~uintptr_t(kHugePage - 1);
    const uintptr_t to = (start + bytes) & ~uintptr_t(kHugePage - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

// Blocks of at least 1 MiB are mappings of whole huge pages of their own, aligned to them and
// advised as huge pages; smaller blocks come from the heap. Room not touched takes no memory,
// as with the heap, but in steps of a huge page.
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
        if (bytes < kMappedFrom) return static_cast<T*>(::operator new(bytes));
        const size_t mapped = mappedSize(bytes);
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
        if (bytes < kMappedFrom) {
            ::operator delete(block);
        } else {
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
    static size_t mappedSize(size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }
};

}  // namespace kiv

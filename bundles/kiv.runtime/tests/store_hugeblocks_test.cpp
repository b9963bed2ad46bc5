#include <gtest/gtest.h>

#include <cstdint>
#include <new>

#include "kiv/store/hugeblockcache.h"
#include "kiv/store/hugeblocks.h"
#include "kiv/store/objectentry.h"

#if defined(__SANITIZE_ADDRESS__)
#define KIV_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIV_TEST_ASAN 1
#endif
#endif

#ifdef KIV_TEST_ASAN
#include <sanitizer/asan_interface.h>
#endif

using kiv::HugeBlockAllocator;
using kiv::HugeBlockCache;
using kiv::kHugePage;

// Sizes whose rounding to whole huge pages would pass the end of the address space are refused,
// not answered with a block shorter than asked.
TEST(HugeBlocksTest, SizesNearTheEndOfTheAddressSpaceAreRefused) {
    const size_t sizes[] = {SIZE_MAX, SIZE_MAX - 100, SIZE_MAX - kHugePage + 2,
                            SIZE_MAX - kHugePage, SIZE_MAX - 2 * kHugePage + 1};
    HugeBlockAllocator<char> bytes;
    for (size_t size : sizes) {
        EXPECT_THROW(bytes.allocate(size), std::bad_alloc) << size;
    }
    HugeBlockAllocator<kiv::FieldCell> cells;
    EXPECT_THROW(cells.allocate(SIZE_MAX / sizeof(kiv::FieldCell)), std::bad_alloc);
    EXPECT_THROW(cells.allocate(SIZE_MAX / sizeof(kiv::FieldCell) + 1), std::bad_alloc);
}

// Under the address checker large blocks come from its heap, so that it sees their overruns
// and their leaks.
TEST(HugeBlocksTest, LargeBlocksComeFromTheCheckedHeapUnderTheAddressChecker) {
#ifdef KIV_TEST_ASAN
    HugeBlockAllocator<kiv::FieldCell> cells;
    // Ends inside a huge page: a mapping would go on past the block's end.
    const size_t n = 3 * kHugePage / sizeof(kiv::FieldCell) + 1;
    kiv::FieldCell* block = cells.allocate(n);
    const char* end = reinterpret_cast<const char*>(block + n);
    EXPECT_FALSE(__asan_address_is_poisoned(end - 1));
    EXPECT_TRUE(__asan_address_is_poisoned(end));
    cells.deallocate(block, n);
#else
    GTEST_SKIP() << "built without the address checker";
#endif
}

// A block let go is handed out again for a block of the same mapped size, with what was written
// in it still there (the next table fills it over), and never for a block of another size.
TEST(HugeBlocksTest, ABlockLetGoIsHandedOutAgainForTheSameSizeOnly) {
#ifdef KIV_TEST_ASAN
    GTEST_SKIP() << "under the address checker every block comes from its heap";
#else
    HugeBlockCache::instance().clear();
    HugeBlockAllocator<kiv::FieldCell> cells;
    const size_t n = kHugePage / sizeof(kiv::FieldCell) + 1;  // two huge pages mapped
    kiv::FieldCell* first = cells.allocate(n);
    first[n - 1].status = 7;
    cells.deallocate(first, n);
    EXPECT_EQ(HugeBlockCache::instance().keptBytes(), 2 * kHugePage);

    const size_t other = 3 * kHugePage / sizeof(kiv::FieldCell);
    kiv::FieldCell* larger = cells.allocate(other);
    EXPECT_NE(larger, first);
    kiv::FieldCell* again = cells.allocate(n + 5);  // rounds to the same two pages
    EXPECT_EQ(again, first);
    EXPECT_EQ(again[n - 1].status, 7);
    EXPECT_EQ(HugeBlockCache::instance().keptBytes(), 0u);
    cells.deallocate(again, n + 5);
    cells.deallocate(larger, other);
    HugeBlockCache::instance().clear();
    EXPECT_EQ(HugeBlockCache::instance().keptBytes(), 0u);
#endif
}

// The cache holds at most its capacity: the oldest blocks are unmapped to make room, and a
// block larger than the whole capacity is not kept.
TEST(HugeBlocksTest, TheCacheKeepsTheNewestBlocksWithinItsCapacity) {
#ifdef KIV_TEST_ASAN
    GTEST_SKIP() << "under the address checker every block comes from its heap";
#else
    HugeBlockCache::instance().clear();
    HugeBlockAllocator<char> bytes;
    constexpr size_t kBlock = 8 * kHugePage;
    constexpr size_t kBlocks = HugeBlockCache::kCapacity / kBlock + 2;
    char* blocks[kBlocks];
    for (char*& block : blocks) block = bytes.allocate(kBlock);
    for (char* block : blocks) bytes.deallocate(block, kBlock);
    EXPECT_EQ(HugeBlockCache::instance().keptBytes(), HugeBlockCache::kCapacity);
    // The newest comes back first; the two oldest are gone.
    char* taken[kBlocks] = {};
    for (size_t i = 2; i < kBlocks; ++i) {
        taken[i] = static_cast<char*>(HugeBlockCache::instance().take(kBlock));
    }
    EXPECT_EQ(taken[2], blocks[kBlocks - 1]);
    EXPECT_EQ(taken[kBlocks - 1], blocks[2]);
    EXPECT_EQ(HugeBlockCache::instance().take(kBlock), nullptr);
    for (size_t i = 2; i < kBlocks; ++i) bytes.deallocate(taken[i], kBlock);
    HugeBlockCache::instance().clear();

    char* huge = bytes.allocate(HugeBlockCache::kCapacity + kHugePage);
    huge[0] = 1;
    bytes.deallocate(huge, HugeBlockCache::kCapacity + kHugePage);
    EXPECT_EQ(HugeBlockCache::instance().keptBytes(), 0u);
#endif
}

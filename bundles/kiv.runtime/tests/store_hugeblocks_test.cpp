#include <gtest/gtest.h>

#include <cstdint>
#include <new>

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

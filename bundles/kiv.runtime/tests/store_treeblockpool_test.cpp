// The block pool behind tree nodes: blocks are distinct, aligned and writable over many chunks,
// given blocks are taken again before a new chunk is cut, chunks whose blocks all came back are
// cut anew, and two threads share one pool.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kiv/store/treeblockpool.h"

using kiv::TreeBlockPool;

namespace {

constexpr std::size_t kBlockBytes = 40;

TEST(TreeBlockPool, BlocksAreDistinctAlignedAndTakenAgainOnceGiven) {
    TreeBlockPool pool(kBlockBytes);
    std::vector<void*> blocks;
    std::set<void*> seen;
    for (int i = 0; i < 5000; ++i) {
        void* block = pool.take();
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
        std::memset(block, i & 0xff, kBlockBytes);
        EXPECT_TRUE(seen.insert(block).second);
        blocks.push_back(block);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        ASSERT_EQ(static_cast<unsigned char*>(blocks[i])[kBlockBytes - 1], i & 0xff);
    }
    // Blocks given back while their chunk still holds one are taken again first.
    for (std::size_t i = 1; i < 100; ++i) pool.give(blocks[i]);
    for (std::size_t i = 1; i < 100; ++i) {
        blocks[i] = pool.take();
        EXPECT_EQ(seen.count(blocks[i]), 1u);
    }
    for (void* block : blocks) pool.give(block);
    pool.give(nullptr);
    // With every chunk free again, the pool takes memory anew as at first.
    seen.clear();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        void* block = pool.take();
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
        std::memset(block, 0x3c, kBlockBytes);
        EXPECT_TRUE(seen.insert(block).second);
        blocks[i] = block;
    }
    for (void* block : blocks) pool.give(block);
}

// Two threads take a batch each and give it back, round after round: small batches share one
// chunk; batches of a few chunks each make both threads cut new chunks and free empty ones at once.
struct SharedPoolCase {
    const char* name;
    int blocksHeld;
    int rounds;
};

class TreeBlockPoolShared : public testing::TestWithParam<SharedPoolCase> {};

TEST_P(TreeBlockPoolShared, TwoThreadsTakeAndGiveAtOnce) {
    const SharedPoolCase param = GetParam();
    TreeBlockPool pool(kBlockBytes);
    auto work = [&pool, param](unsigned char mark, bool* ok) {
        std::vector<unsigned char*> held;
        for (int round = 0; round < param.rounds; ++round) {
            for (int i = 0; i < param.blocksHeld; ++i) {
                auto* block = static_cast<unsigned char*>(pool.take());
                std::memset(block, mark, kBlockBytes);
                held.push_back(block);
            }
            for (unsigned char* block : held) {
                if (block[0] != mark || block[kBlockBytes - 1] != mark) *ok = false;
                pool.give(block);
            }
            held.clear();
        }
    };
    bool first = true;
    bool second = true;
    std::thread other(work, 0x5a, &second);
    work(0xa5, &first);
    other.join();
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}

INSTANTIATE_TEST_SUITE_P(Batches, TreeBlockPoolShared,
                         testing::Values(SharedPoolCase{"WithinOneChunk", 50, 200},
                                         SharedPoolCase{"AcrossChunks", 4000, 40}),
                         [](const testing::TestParamInfo<SharedPoolCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

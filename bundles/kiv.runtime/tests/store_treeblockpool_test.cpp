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

// A pool aligned past the heap's own alignment: every block, across chunks and when taken
// again, and a request of another size (a derived class) sent to the heap, keeps the alignment.
struct AlignedPoolCase {
    std::size_t blockBytes;
    std::size_t alignment;
};

TEST(TreeBlockPool, AlignedBlocksKeepTheirAlignmentAcrossChunksAndOtherSizes) {
    const AlignedPoolCase cases[] = {{40, 64}, {64, 64}, {80, 64}, {136, 64}, {24, 128}};
    for (const AlignedPoolCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.blockBytes) + " bytes aligned to " +
                     std::to_string(c.alignment));
        TreeBlockPool pool(c.blockBytes, c.alignment);
        std::vector<void*> blocks;
        std::set<std::uintptr_t> lines;
        for (int i = 0; i < 3000; ++i) {
            void* block = pool.take(c.blockBytes);
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % c.alignment, 0u);
            std::memset(block, i & 0xff, c.blockBytes);
            // No two blocks share an aligned unit: a block starts where no other one reaches.
            EXPECT_TRUE(lines.insert(reinterpret_cast<std::uintptr_t>(block) / c.alignment).second);
            blocks.push_back(block);
        }
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            ASSERT_EQ(static_cast<unsigned char*>(blocks[i])[c.blockBytes - 1], i & 0xff);
        }
        for (std::size_t i = 0; i < blocks.size(); i += 2) pool.give(blocks[i], c.blockBytes);
        for (std::size_t i = 0; i < blocks.size(); i += 2) {
            blocks[i] = pool.take(c.blockBytes);
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(blocks[i]) % c.alignment, 0u);
        }
        void* other = pool.take(c.blockBytes + 8);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(other) % c.alignment, 0u);
        std::memset(other, 0x11, c.blockBytes + 8);
        pool.give(other, c.blockBytes + 8);
        for (void* block : blocks) pool.give(block, c.blockBytes);
    }
}

// Chunks kept empty serve the next batch: blocks given back whole chunks at a time are taken
// again from the same chunks, with no new one.
TEST(TreeBlockPool, KeptChunksServeTheNextBatchWithoutANewChunk) {
    constexpr std::size_t kKept = 3;
    constexpr std::uintptr_t kChunk = 64 * 1024;  // the pool's chunk size and alignment
    auto chunkOf = [](void* block) {
        return reinterpret_cast<std::uintptr_t>(block) & ~(kChunk - 1);
    };
    TreeBlockPool pool(kBlockBytes, alignof(std::max_align_t), kKept);
    // Two chunks of 48-byte blocks and a part of a third.
    constexpr std::size_t kBatch = 3000;
    std::vector<void*> blocks;
    std::set<std::uintptr_t> chunks;
    for (std::size_t i = 0; i < kBatch; ++i) {
        blocks.push_back(pool.take());
        chunks.insert(chunkOf(blocks.back()));
    }
    ASSERT_LE(chunks.size(), kKept);
    for (int round = 0; round < 3; ++round) {
        for (void* block : blocks) pool.give(block);
        for (std::size_t i = 0; i < kBatch; ++i) {
            blocks[i] = pool.take();
            std::memset(blocks[i], round, kBlockBytes);
            ASSERT_EQ(chunks.count(chunkOf(blocks[i])), 1u) << "round " << round << ", block " << i;
        }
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

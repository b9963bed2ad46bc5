// The model client's spare frame blocks: kept within their byte bound by the blocks' lengths,
// not by the lengths of the frames last copied into them.

#include <gtest/gtest.h>

#include <vector>

#include "kiv.dkmkernel/model/spareframes.h"

namespace {

using kiv::ByteArray;
using kiv::dkmkernel::HeldFrame;
using kiv::dkmkernel::SpareFrames;

ByteArray frameOf(unsigned length) {
    ByteArray frame(length, 0);
    for (unsigned i = 0; i < length; ++i) frame.getBuffer()[i] = static_cast<unsigned char>(i);
    return frame;
}

TEST(SpareFramesTest, ABlockKeptIsReusedWithTheFramesBytes) {
    SpareFrames spares;
    std::vector<HeldFrame> taken;
    spares.takeInto(taken, frameOf(100));
    ASSERT_TRUE(spares.giveBack(std::move(taken.back())));
    taken.clear();
    const ByteArray frame = frameOf(40);
    spares.takeInto(taken, frame);
    const HeldFrame& second = taken.back();
    EXPECT_EQ(spares.count(), 0u);
    ASSERT_EQ(second.bytes.size(), 40u);
    EXPECT_EQ(std::vector<unsigned char>(second.bytes.getBuffer(), second.bytes.getBuffer() + 40),
              std::vector<unsigned char>(frame.getBuffer(), frame.getBuffer() + 40));
    EXPECT_EQ(second.block, 100u);  // still the block of 100
    spares.takeInto(taken, frameOf(SpareFrames::kFrameBytes + 1));
    EXPECT_FALSE(spares.giveBack(std::move(taken.back())));
}

// Long frames leave their blocks; short frames then copied into them must not make room for
// more such blocks.
TEST(SpareFramesTest, BlocksKeptStayWithinTheBoundWhateverTheirLastFrames) {
    const std::size_t fit = SpareFrames::kBytes / SpareFrames::kFrameBytes;
    SpareFrames spares;
    std::vector<HeldFrame> held;
    for (std::size_t i = 0; i < fit; ++i) spares.takeInto(held, frameOf(SpareFrames::kFrameBytes));
    for (HeldFrame& frame : held) spares.giveBack(std::move(frame));
    held.clear();
    ASSERT_EQ(spares.count(), fit);
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < fit; ++i) spares.takeInto(held, frameOf(10));
        for (std::size_t i = 0; i < fit; ++i)
            spares.takeInto(held, frameOf(SpareFrames::kFrameBytes));
        for (HeldFrame& frame : held) spares.giveBack(std::move(frame));
        held.clear();
        // Every block made here is kFrameBytes long.
        EXPECT_LE(spares.count() * SpareFrames::kFrameBytes, SpareFrames::kBytes);
        EXPECT_LE(spares.blockBytes(), SpareFrames::kBytes);
    }
    spares.clear();
    EXPECT_EQ(spares.count(), 0u);
    EXPECT_EQ(spares.blockBytes(), 0u);
}

}  // namespace

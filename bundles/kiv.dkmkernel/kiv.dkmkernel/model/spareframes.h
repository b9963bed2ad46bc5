#pragma once
// Blocks of frames applied before, kept so that the next frames are copied into them instead of
// blocks of their own. Each is charged the length of its block (the longest frame it held), so
// that the blocks kept together stay within kBytes however short their last frames were.

#include <cstddef>
#include <vector>

#include "kiv/base/bytearray.h"

namespace kiv::dkmkernel {

// A frame's bytes and the length of the block they lie in, at most.
struct HeldFrame {
    ByteArray bytes;
    unsigned block = 0;
};

class SpareFrames {
public:
    static constexpr std::size_t kCount = 1024;
    static constexpr unsigned kFrameBytes = 65536;  // a longer frame's block is never kept
    static constexpr std::size_t kBytes = std::size_t{1} << 20;

    // Appends the frame to `list`, copied into a kept block, or into one of its own when none
    // is kept or the frame is longer than kFrameBytes (so that no kept block grows past it).
    void takeInto(std::vector<HeldFrame>& list, const ByteArray& frame);
    // Keeps the frame's block while within the bounds; false when it is let go.
    bool giveBack(HeldFrame&& frame);
    void clear();
    std::size_t count() const { return spares_.size(); }
    // The lengths of the kept blocks together.
    std::size_t blockBytes() const { return bytes_; }

private:
    std::vector<HeldFrame> spares_;
    std::size_t bytes_ = 0;
};

}  // namespace kiv::dkmkernel

#include "kiv.dkmkernel/model/spareframes.h"

#include <algorithm>
#include <utility>

namespace kiv::dkmkernel {

void SpareFrames::takeInto(std::vector<HeldFrame>& list, const ByteArray& frame) {
    if (spares_.empty() || frame.size() > kFrameBytes) {
        list.push_back(HeldFrame{ByteArray(frame), frame.size()});
        return;
    }
    HeldFrame& held = list.emplace_back(std::move(spares_.back()));
    spares_.pop_back();
    bytes_ -= held.block;
    // A block too short for the frame is replaced by one of the frame's length.
    if (held.bytes.copyFrom(frame)) {
        held.block = std::max(held.block, frame.size());
    } else {
        held.bytes.clear();  // a spare keeps no former frame
        held.block = 0;
    }
}

bool SpareFrames::giveBack(HeldFrame&& frame) {
    if (spares_.size() >= kCount || frame.block > kFrameBytes || bytes_ + frame.block > kBytes)
        return false;
    bytes_ += frame.block;
    spares_.push_back(std::move(frame));
    return true;
}

void SpareFrames::clear() {
    spares_.clear();
    bytes_ = 0;
}

}  // namespace kiv::dkmkernel

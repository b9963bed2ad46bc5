#pragma once
// The reassembly buffer of one end: the fragments of the message being joined, in order. A
// fragment that does not continue the held message (another id or count, an index out of
// order, a count of 0 or above kMaxFragments) is refused and the held ones are dropped, so the
// buffer never holds more than one message of bounded size.

#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <vector>

#include "kiv.net/messageframe.h"

namespace kiv {
class ByteArray;
}

namespace kiv::net {

class FragmentBuffer {
public:
    static constexpr int32_t kMaxFragments = 16384;  // 64 MiB of body

    enum class Outcome { Held, Complete, Refused };

    // Takes a copy of a data frame that is not a whole message by itself.
    Outcome append(const MessageFrame& frame);
    bool isComplete() const;
    // Joins the held bodies into `out` and empties the buffer; false when memory is short.
    bool assemble(ByteArray& out);
    void clear();
    size_t heldCount() const;

    // True for a count the buffer accepts.
    static bool validCount(int32_t count) { return count > 0 && count <= kMaxFragments; }

private:
    mutable std::shared_mutex lock_;
    std::vector<std::unique_ptr<MessageFrame>> held_;
};

}  // namespace kiv::net

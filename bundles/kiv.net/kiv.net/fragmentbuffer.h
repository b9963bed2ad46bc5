#pragma once
// The reassembly buffer of one end: the message being joined, its first fragment's header and
// the bodies received so far, in order. A fragment that does not continue the held message
// (another id or count, an index out of order, a count of 0 or above kMaxFragments) is refused
// and the held part is dropped, so the buffer never holds more than one message of bounded
// size. Memory grows with what arrives, never with what a header announces. A buffer given a
// budget draws each body from it and gives back what it drops or delivers.

#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <vector>

#include "kiv.net/bytebudget.h"
#include "kiv.net/messageframe.h"

#include "kiv/base/bytearray.h"

namespace kiv::net {

class FragmentBuffer {
public:
    static constexpr int32_t kMaxFragments = 16384;  // 64 MiB of body

    enum class Outcome { Held, Complete, Refused, OutOfMemory, OverBudget };

    FragmentBuffer() = default;
    ~FragmentBuffer();
    FragmentBuffer(const FragmentBuffer&) = delete;
    FragmentBuffer& operator=(const FragmentBuffer&) = delete;

    // The budget the held bodies are drawn from (none: only the per-message bound holds);
    // before the first fragment.
    void setBudget(std::shared_ptr<ByteBudget> budget) { budget_ = std::move(budget); }

    // Takes the body of a data frame that is not a whole message by itself.
    Outcome append(const MessageFrame& frame);
    bool isComplete() const;
    // Hands the joined bodies to `out` and empties the buffer; false when memory is short.
    bool assemble(ByteArray& out);
    // Lends the joined message to `use` without copying it, then empties the buffer.
    template <class Use>
    void lendMessage(Use&& use);
    void clear();
    size_t heldCount() const;

    // True for a count the buffer accepts.
    static bool validCount(int32_t count) { return count > 0 && count <= kMaxFragments; }

private:
    static constexpr size_t kKeptCapacity = 64 * 1024;  // room kept between messages
    void clearLocked();

    mutable std::shared_mutex lock_;
    int32_t id_ = 0;
    int32_t count_ = 0;
    uint32_t held_ = 0;
    std::vector<unsigned char> bodies_;
    std::shared_ptr<ByteBudget> budget_;
    size_t charged_ = 0;  // taken from the budget for bodies_
};

template <class Use>
void FragmentBuffer::lendMessage(Use&& use) {
    ByteArray message;
    message.attach(bodies_.data(), static_cast<unsigned>(bodies_.size()));
    use(message);
    message.detach();
    clear();
}

}  // namespace kiv::net

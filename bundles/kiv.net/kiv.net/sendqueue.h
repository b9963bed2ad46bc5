#pragma once
// The sending queue of one end of a connection: cuts messages into frames with ids from the
// end's counter, keeps them in order until the socket has taken them.

#include <cstdint>
#include <deque>
#include <memory>
#include <shared_mutex>
#include <vector>

#include "kiv.net/messageframe.h"

namespace kiv {
class ByteArray;
}

namespace kiv::net {

class SendQueue {
public:
    static constexpr int32_t kLastId = 0x7FFFFFFE;

    // Gives the message the next id, cuts it into frames (none for an empty message) and
    // appends them together; answers the id.
    int32_t addMessage(const unsigned char* bytes, unsigned length);
    int32_t addMessage(const ByteArray& message);
    // Appends a control frame (heartbeat, hello) behind everything queued.
    void addControl(uint16_t type, const unsigned char* body = nullptr, uint32_t length = 0);
    // Moves the first pending frame in flight; null when nothing is pending.
    MessageFrame* takeNext();
    // Frees a frame in flight; false when it is not.
    bool fragmentSent(const MessageFrame* frame);
    bool isEmpty() const;
    void dropFirst();
    // Drops every pending frame.
    void dropPending();
    // The id the next message takes.
    int32_t nextId() const;
    void setNextId(int32_t id);

private:
    static constexpr size_t kSpareFrames = 64;
    std::unique_ptr<MessageFrame> newFrame();  // under the lock

    mutable std::shared_mutex lock_;
    std::vector<std::unique_ptr<MessageFrame>> spare_;  // sent frames kept for reuse
    std::deque<std::unique_ptr<MessageFrame>> pending_;
    std::deque<std::unique_ptr<MessageFrame>> inFlight_;
    int32_t nextId_ = 0;
};

}  // namespace kiv::net

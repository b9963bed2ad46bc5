#pragma once
// The sending queue of one end of a connection: gives each message its id from the end's
// counter and keeps the messages in order; the writer takes them frame by frame, cut when
// taken, and the frames in flight stay here until the socket has taken them.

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

    // Gives the message the next id and queues it (nothing for an empty message); answers the
    // id.
    int32_t addMessage(const unsigned char* bytes, unsigned length);
    int32_t addMessage(const ByteArray& message);
    // Queues a control frame (heartbeat, hello) behind everything queued.
    void addControl(uint16_t type, const unsigned char* body = nullptr, uint32_t length = 0);
    // The next frame in order, moved in flight; null when nothing is pending.
    MessageFrame* takeNext();
    // Lets a frame in flight go; false when it is not in flight.
    bool fragmentSent(const MessageFrame* frame);
    bool isEmpty() const;
    // The bytes of the queued messages not yet wholly taken by the writer.
    size_t pendingBytes() const;
    // Drops what is pending of the first queued message.
    void dropFirst();
    // Drops everything pending.
    void dropPending();
    // The id the next message takes.
    int32_t nextId() const;
    void setNextId(int32_t id);

private:
    // A queued message (cut into `count` frames as they are taken) or a control frame.
    struct Pending {
        int32_t id = 0;
        int32_t count = 0;
        int32_t next = 0;
        std::vector<unsigned char> bytes;
        std::unique_ptr<MessageFrame> control;
    };
    static constexpr size_t kSpareFrames = 64;
    std::unique_ptr<MessageFrame> newFrame();  // under the lock

    mutable std::shared_mutex lock_;
    std::deque<Pending> pending_;
    std::deque<std::unique_ptr<MessageFrame>> inFlight_;
    std::vector<std::unique_ptr<MessageFrame>> spare_;  // sent frames kept for reuse
    int32_t nextId_ = 0;
    size_t pendingBytes_ = 0;
};

}  // namespace kiv::net

#pragma once
// The sending queue of one end of a connection: gives each message its id from the end's
// counter and keeps the messages in order; the writer takes them frame by frame, and the frames
// in flight stay here until the socket has taken them. A message that fits one frame is copied
// into a spare frame as it is queued while few frames wait (no block of its own); a longer one,
// or one queued behind many, is kept as bytes and cut when taken.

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
    // A queued message (cut into `count` frames as they are taken, or one frame made when
    // queued) or a control frame.
    struct Pending {
        int32_t id = 0;
        int32_t count = 0;
        int32_t next = 0;
        unsigned length = 0;  // of the message
        std::vector<unsigned char> bytes;
        std::unique_ptr<MessageFrame> ready;  // made when queued: a control or whole message
    };
    static constexpr size_t kSpareFrames = 64;
    // Messages made into frames when queued while fewer than this many wait.
    static constexpr size_t kReadyFrames = 32;
    std::unique_ptr<MessageFrame> newFrame();  // under the lock

    mutable std::shared_mutex lock_;
    std::deque<Pending> pending_;
    std::deque<std::unique_ptr<MessageFrame>> inFlight_;
    std::vector<std::unique_ptr<MessageFrame>> spare_;  // sent frames kept for reuse
    int32_t nextId_ = 0;
    size_t pendingBytes_ = 0;
};

}  // namespace kiv::net

// Cutting messages into frames: counts, body sizes, golden header bytes and message ids.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kiv.net/sendqueue.h"

namespace {

using kiv::net::MessageFrame;
using kiv::net::SendQueue;

std::vector<unsigned char> header(const MessageFrame& frame) {
    return {frame.data(), frame.data() + MessageFrame::kHeaderSize};
}

struct CutCase {
    unsigned length;
    std::vector<unsigned> bodies;
};

class CutsMessage : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutsMessage, IntoFramesOfAtMost4078BytesInIndexOrder) {
    const CutCase& c = GetParam();
    std::vector<unsigned char> message(c.length);
    for (unsigned i = 0; i < c.length; ++i) message[i] = static_cast<unsigned char>(i * 7 + 3);
    SendQueue queue;
    queue.setNextId(0x01020304);
    EXPECT_EQ(queue.addMessage(message.data(), c.length), 0x01020304);

    unsigned at = 0;
    const auto count = static_cast<unsigned char>(c.bodies.size());
    for (unsigned index = 0; index < c.bodies.size(); ++index) {
        MessageFrame* frame = queue.takeNext();
        ASSERT_NE(frame, nullptr) << "fragment " << index;
        const unsigned body = c.bodies[index];
        const std::vector<unsigned char> golden = {0x04,
                                                   0x03,
                                                   0x02,
                                                   0x01,  // id
                                                   0x00,
                                                   0x00,  // type 0
                                                   count,
                                                   0x00,
                                                   0x00,
                                                   0x00,  // count
                                                   static_cast<unsigned char>(index),
                                                   0x00,
                                                   0x00,
                                                   0x00,  // index
                                                   static_cast<unsigned char>(body),
                                                   static_cast<unsigned char>(body >> 8),
                                                   0x00,
                                                   0x00};
        EXPECT_EQ(header(*frame), golden) << "fragment " << index;
        EXPECT_EQ(frame->wireSize(), MessageFrame::kHeaderSize + body);
        EXPECT_TRUE(std::equal(frame->body(), frame->body() + body, message.begin() + at))
            << "body of fragment " << index;
        at += body;
        EXPECT_TRUE(queue.fragmentSent(frame));
        EXPECT_FALSE(queue.fragmentSent(frame)) << "a frame is sent once";
    }
    EXPECT_EQ(at, c.length);
    EXPECT_EQ(queue.takeNext(), nullptr);
    EXPECT_TRUE(queue.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Lengths, CutsMessage,
                         ::testing::Values(CutCase{0, {}}, CutCase{1, {1}}, CutCase{4078, {4078}},
                                           CutCase{4079, {4078, 1}}, CutCase{8156, {4078, 4078}},
                                           CutCase{8157, {4078, 4078, 1}}));

TEST(SendQueueTest, IdsAdvanceAndWrapAfter0x7FFFFFFE) {
    SendQueue queue;
    const unsigned char byte = 1;
    EXPECT_EQ(queue.addMessage(&byte, 1), 0);
    EXPECT_EQ(queue.addMessage(nullptr, 0), 1) << "an empty message takes an id";
    EXPECT_EQ(queue.addMessage(&byte, 1), 2);
    queue.setNextId(0x7FFFFFFE);
    EXPECT_EQ(queue.addMessage(&byte, 1), 0x7FFFFFFE);
    EXPECT_EQ(queue.addMessage(&byte, 1), 0);
}

TEST(SendQueueTest, ControlFramesQueueBehindWholeMessages) {
    SendQueue queue;
    std::vector<unsigned char> message(5000, 9);
    queue.addMessage(message.data(), static_cast<unsigned>(message.size()));
    queue.addControl(kiv::net::FRAME_HEARTBEAT);
    std::vector<int> types;
    while (MessageFrame* frame = queue.takeNext()) types.push_back(frame->type());
    EXPECT_EQ(types, (std::vector<int>{0, 0, 2}));
}

// Short messages are made into frames as they are queued while few wait, and kept as bytes
// behind many: either way they come out in order with their ids, bodies and pending bytes.
TEST(SendQueueTest, MessagesQueuedBehindManyComeOutInOrderWithTheirBytes) {
    SendQueue queue;
    const unsigned lengths[] = {1, 4078, 4079, 300};
    constexpr int kMessages = 200;
    size_t queued = 0;
    for (int m = 0; m < kMessages; ++m) {
        const unsigned length = lengths[m % 4];
        std::vector<unsigned char> message(length, static_cast<unsigned char>(m));
        EXPECT_EQ(queue.addMessage(message.data(), length), m);
        queued += length;
        if (m == 3) queue.addControl(kiv::net::FRAME_HEARTBEAT);
    }
    EXPECT_EQ(queue.pendingBytes(), queued);
    for (int m = 0; m < kMessages; ++m) {
        const unsigned length = lengths[m % 4];
        unsigned seen = 0;
        while (seen < length) {
            MessageFrame* frame = queue.takeNext();
            ASSERT_NE(frame, nullptr) << "message " << m;
            if (frame->type() == kiv::net::FRAME_HEARTBEAT) {
                EXPECT_EQ(m, 4) << "the heartbeat stays behind message 3";
                EXPECT_TRUE(queue.fragmentSent(frame));
                continue;
            }
            ASSERT_TRUE(frame->decodeHeader());
            EXPECT_EQ(frame->id(), m);
            EXPECT_EQ(frame->index(), seen / MessageFrame::kMaxBody);
            EXPECT_TRUE(
                std::all_of(frame->body(), frame->body() + frame->length(),
                            [&](unsigned char b) { return b == static_cast<unsigned char>(m); }))
                << "message " << m;
            seen += frame->length();
            EXPECT_TRUE(queue.fragmentSent(frame));
        }
        EXPECT_EQ(seen, length);
        queued -= length;
        EXPECT_EQ(queue.pendingBytes(), queued) << "after message " << m;
    }
    EXPECT_EQ(queue.takeNext(), nullptr);
}

TEST(SendQueueTest, DroppingTheFirstMessageLetsItsBytesGo) {
    SendQueue queue;
    const std::vector<unsigned char> small(10, 1);
    const std::vector<unsigned char> large(5000, 2);
    queue.addMessage(small.data(), 10);
    queue.addMessage(large.data(), 5000);
    queue.addMessage(small.data(), 10);
    EXPECT_EQ(queue.pendingBytes(), 5020u);
    queue.dropFirst();
    EXPECT_EQ(queue.pendingBytes(), 5010u);
    MessageFrame* first = queue.takeNext();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id(), 1);
    queue.dropFirst();  // the rest of the message cut in two
    EXPECT_EQ(queue.pendingBytes(), 10u);
    MessageFrame* last = queue.takeNext();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->id(), 2);
    EXPECT_EQ(queue.pendingBytes(), 0u);
    EXPECT_TRUE(queue.isEmpty());
}

TEST(MessageFrameTest, HeartbeatIsEighteenBytesOfZeroCountAndLength) {
    MessageFrame frame;
    frame.setControl(kiv::net::FRAME_HEARTBEAT, nullptr, 0);
    const std::vector<unsigned char> golden = {0, 0, 0, 0, 2, 0, 0, 0, 0,
                                               0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(header(frame), golden);
    EXPECT_EQ(frame.wireSize(), 18u);
}

TEST(MessageFrameTest, DecodeRefusesABodyAbove4078) {
    MessageFrame frame;
    frame.setHeader(7, 0, 1, 0, 4078);
    EXPECT_TRUE(frame.decodeHeader());
    EXPECT_EQ(frame.length(), 4078u);
    frame.setHeader(7, 0, 1, 0, 4079);
    EXPECT_FALSE(frame.decodeHeader());
    EXPECT_EQ(frame.length(), 0u);
}

}  // namespace

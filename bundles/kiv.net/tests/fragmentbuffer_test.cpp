// Joining fragments: the message is whole after its last fragment; anything that does not
// continue the held message drops it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kiv.net/fragmentbuffer.h"
#include "kiv/base/bytearray.h"

namespace {

using kiv::net::FragmentBuffer;
using kiv::net::MessageFrame;
using Outcome = FragmentBuffer::Outcome;

// One fragment in short form. The member order id, count, index, body is what the brace lists
// below rely on, so {5, 3, 1, "b"} is the second of three fragments of message 5.
struct Fragment {
    int32_t id;
    int32_t count;
    uint32_t index;
    std::string body;
};

// The length in the header is taken from the body that was copied, so the two agree. std::copy
// checks no bound, so a test body has to fit the frame's own body.
MessageFrame frameOf(const Fragment& f) {
    MessageFrame frame;
    std::copy(f.body.begin(), f.body.end(), frame.body());
    frame.setHeader(f.id, kiv::net::FRAME_DATA, f.count, f.index,
                    static_cast<uint32_t>(f.body.size()));
    return frame;
}

// Outcomes run parallel to fragments and are read by the same index, so both lists need the same
// length.
struct JoinCase {
    const char* name;
    std::vector<Fragment> fragments;
    std::vector<Outcome> outcomes;
};

class JoinsFragments : public ::testing::TestWithParam<JoinCase> {};

// One buffer takes all fragments of a case, so each outcome depends on what the earlier ones left
// held.
TEST_P(JoinsFragments, GivesEachOutcome) {
    FragmentBuffer buffer;
    const JoinCase& c = GetParam();
    for (size_t i = 0; i < c.fragments.size(); ++i) {
        EXPECT_EQ(buffer.append(frameOf(c.fragments[i])), c.outcomes[i]) << "fragment " << i;
    }
}

// In newMessageInside the second frame would be a whole message by itself (count 1, index 0), yet
// it is refused because message 5 is still unfinished. In freshAfterRefusal, fragment 1 of message
// 6 drops message 5, after which message 7 starts at index 0 and completes.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoinsFragments,
    ::testing::Values(
        JoinCase{"three",
                 {{5, 3, 0, "a"}, {5, 3, 1, "b"}, {5, 3, 2, "c"}},
                 {Outcome::Held, Outcome::Held, Outcome::Complete}},
        JoinCase{"countZero", {{5, 0, 0, "a"}}, {Outcome::Refused}},
        JoinCase{"countHuge", {{5, FragmentBuffer::kMaxFragments + 1, 0, "a"}}, {Outcome::Refused}},
        JoinCase{"negativeCount", {{5, -2, 0, "a"}}, {Outcome::Refused}},
        JoinCase{"startsAtOne", {{5, 3, 1, "b"}}, {Outcome::Refused}},
        JoinCase{"otherId", {{5, 3, 0, "a"}, {6, 3, 1, "b"}}, {Outcome::Held, Outcome::Refused}},
        JoinCase{"otherCount", {{5, 3, 0, "a"}, {5, 4, 1, "b"}}, {Outcome::Held, Outcome::Refused}},
        JoinCase{"skipsIndex", {{5, 3, 0, "a"}, {5, 3, 2, "c"}}, {Outcome::Held, Outcome::Refused}},
        JoinCase{"newMessageInside",
                 {{5, 3, 0, "a"}, {6, 1, 0, "x"}},
                 {Outcome::Held, Outcome::Refused}},
        JoinCase{"freshAfterRefusal",
                 {{5, 3, 0, "a"}, {6, 2, 1, "y"}, {7, 2, 0, "p"}, {7, 2, 1, "q"}},
                 {Outcome::Held, Outcome::Refused, Outcome::Held, Outcome::Complete}}),
    [](const ::testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

TEST(FragmentBufferTest, AssemblesBodiesInOrderAndEmpties) {
    FragmentBuffer buffer;
    buffer.append(frameOf({9, 3, 0, "one "}));
    buffer.append(frameOf({9, 3, 1, "two "}));
    ASSERT_EQ(buffer.append(frameOf({9, 3, 2, "three"})), Outcome::Complete);
    EXPECT_TRUE(buffer.isComplete());
    kiv::ByteArray message;
    ASSERT_TRUE(buffer.assemble(message));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(message.getBuffer()), message.getLength()),
              "one two three");
    // Assembling hands the message out and leaves nothing held, so the buffer can take the next
    // one.
    EXPECT_EQ(buffer.heldCount(), 0u);
}

TEST(FragmentBufferTest, RefusalDropsTheHeldFragments) {
    FragmentBuffer buffer;
    buffer.append(frameOf({9, 3, 0, "one"}));
    // Index 2 after index 0 skips 1. The count falls to 0 because the refusal removes fragment 0
    // too.
    buffer.append(frameOf({9, 3, 2, "three"}));
    EXPECT_EQ(buffer.heldCount(), 0u);
}

}  // namespace

TEST(FragmentBufferTest, BuffersSharingABudgetHoldNoMoreThanItTogether) {
    // The test keeps its own reference, so it can still read the budget once both buffers are
    // gone.
    const auto budget = std::make_shared<kiv::net::ByteBudget>(10);
    {
        FragmentBuffer first;
        FragmentBuffer second;
        first.setBudget(budget);
        second.setBudget(budget);
        ASSERT_EQ(first.append(frameOf({1, 3, 0, "123456"})), Outcome::Held);
        // 6 + 4 = 10 fills the budget exactly, which is still allowed.
        EXPECT_EQ(second.append(frameOf({2, 3, 0, "abcd"})), Outcome::Held);
        EXPECT_EQ(budget->used(), 10u);
        // Past the budget: the fragment is refused and its own message dropped.
        EXPECT_EQ(second.append(frameOf({2, 3, 1, "e"})), Outcome::OverBudget);
        EXPECT_EQ(second.heldCount(), 0u);
        // Only the 4 bytes of the second buffer come back: 10 - 4 = 6, and the first buffer's
        // message is untouched.
        EXPECT_EQ(budget->used(), 6u);
        // A delivered message gives its bytes back.
        ASSERT_EQ(first.append(frameOf({1, 3, 1, "78"})), Outcome::Held);
        // 6 + 2 + 2 = 10 fits only because the second buffer gave up its 4 bytes.
        ASSERT_EQ(first.append(frameOf({1, 3, 2, "90"})), Outcome::Complete);
        kiv::ByteArray message;
        ASSERT_TRUE(first.assemble(message));
        // The bytes are given back by the time assemble returns.
        EXPECT_EQ(budget->used(), 0u);
        // Left unfinished on purpose, so that the end of the scope has 8 bytes to return.
        ASSERT_EQ(second.append(frameOf({3, 2, 0, "abcdefgh"})), Outcome::Held);
        EXPECT_EQ(budget->used(), 8u);
    }
    EXPECT_EQ(budget->used(), 0u) << "a buffer's end gives back what it held";
}

// Truncated and mutated stored forms must be refused or read without harm; the sanitizers
// watch memory while the invariant check watches the tree.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data_test_support.h"
#include "kx/data/data.h"
#include "log_testsupport.h"

using kx::Data;

namespace {

// A fixed-seed generator, so that every run tries the same inputs.
class Lcg {
public:
    uint32_t next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state_ >> 33);
    }
    uint32_t below(uint32_t n) { return next() % n; }

private:
    uint64_t state_ = 0x5EED;
};

void fillSample(Data& tree) {
    tree.setKeyword("drawing");
    tree.setValue("version", 3).setValue("scale", 0.1).setValue("ok", true).setValue("n", -40000);
    tree.setValue("title", "quote \" and \\").setCode("script", "if a ?> b then return 1 end");
    Data font("font");
    font.setValue("size", 12).setValue("family", "serif");
    tree.setValue("font", font);
    Data& content = tree.push("content");
    for (int i = 0; i < 4; ++i) {
        content.push("item")
            .setValue("id", i)
            .setValue("x", i * 0.5)
            .push("inner")
            .setValue("z", 1e-05);
    }
}

std::string mutate(const std::string& input, Lcg& rng) {
    std::string out = input;
    const int edits = 1 + static_cast<int>(rng.below(4));
    for (int e = 0; e < edits && !out.empty(); ++e) {
        const size_t at = rng.below(static_cast<uint32_t>(out.size()));
        switch (rng.below(3)) {
            case 0:
                out[at] = static_cast<char>(rng.below(256));
                break;
            case 1:
                out.erase(at, 1 + rng.below(3));
                break;
            default:
                out.insert(at, 1, static_cast<char>(rng.below(256)));
                break;
        }
    }
    return out;
}

}  // namespace

TEST(DataFuzz, TruncatedAndMutatedBuffers) {
    Data sample;
    fillSample(sample);
    std::string buffer;
    ASSERT_TRUE(sample.writeToBuffer(buffer));
    for (size_t length = 0; length < buffer.size(); ++length) {
        Data node;
        int pos = 0;
        const std::string cut = buffer.substr(0, length);
        if (node.readFromBuffer(cut, pos)) {
            EXPECT_LT(length, 2u) << "a cut buffer read whole at " << length;
        }
        EXPECT_LE(pos, static_cast<int>(length));
        EXPECT_TRUE(datatest::treeIsConsistent(node)) << length;
    }
    Lcg rng;
    for (int round = 0; round < 3000; ++round) {
        Data node;
        int pos = 0;
        const std::string input = mutate(buffer, rng);
        node.readFromBuffer(input, pos);
        EXPECT_LE(pos, static_cast<int>(input.size()));
        ASSERT_TRUE(datatest::treeIsConsistent(node)) << round;
    }
}

TEST(DataFuzz, TruncatedAndMutatedTexts) {
    basetest::LogCatcher quiet;  // keeps the parse errors out of the log
    Data sample;
    fillSample(sample);
    std::string text;
    ASSERT_TRUE(sample.writeToString(text));
    for (size_t length = 1; length + 1 < text.size(); ++length) {
        Data node;
        // Cutting before the root's last brace leaves it open.
        EXPECT_FALSE(node.readFromString(text.substr(0, length))) << length;
        EXPECT_TRUE(datatest::treeIsConsistent(node)) << length;
    }
    Lcg rng;
    for (int round = 0; round < 3000; ++round) {
        Data node;
        node.readFromString(mutate(text, rng));
        ASSERT_TRUE(datatest::treeIsConsistent(node)) << round;
        std::string again;
        EXPECT_TRUE(node.writeToString(again));  // whatever was read can be written
    }
}

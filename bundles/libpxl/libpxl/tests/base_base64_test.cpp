/*
 * Checks Base64 in both directions with fixed pairs, a round trip of all byte values and untidy
 * text. The helpers start from a known output string, which shows that encoding replaces old
 * content while decoding appends.
 */
#include <gtest/gtest.h>

#include <string>

#include "kx/base/base64.h"

namespace {

std::string encode(const std::string& bytes) {
    std::string out = "stale";
    kx::Base64Encode(bytes.data(), static_cast<uint32_t>(bytes.size()), out);
    return out;
}

std::string decode(const std::string& text, std::string out = std::string()) {
    kx::Base64Decode(text.data(), static_cast<uint32_t>(text.size()), out);
    return out;
}

TEST(BaseBase64, EncodesWithPadding) {
    struct Case {
        std::string bytes, text;
    };
    const Case cases[] = {
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xFF\x80", 3), "AP+A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encode(c.bytes), c.text) << c.text;
        EXPECT_EQ(decode(c.text), c.bytes) << c.text;
    }
}

TEST(BaseBase64, RoundTripsEveryByteValue) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    // Dropping 0 to 3 bytes gives lengths 256 to 253, so each remainder modulo 3, and thus each
    // padding form, occurs.
    for (size_t cut = 0; cut < 4; ++cut) {
        const std::string part = bytes.substr(cut);
        EXPECT_EQ(decode(encode(part)), part) << cut;
    }
}

TEST(BaseBase64, DecodeSkipsNoiseAppendsAndDropsLeftovers) {
    EXPECT_EQ(decode("Zm9v\r\nYmFy"), "foobar");
    EXPECT_EQ(decode(" Zm 9v "), "foo");
    EXPECT_EQ(decode("Zm8=", "pre:"), "pre:fo");
    EXPECT_EQ(decode("Zm9"), "");
    // Empty input leaves the output untouched, so the helper's preset text comes back.
    EXPECT_EQ(encode(""), "stale");
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "kiv/data/recordtextscan.h"

namespace {

namespace scan = kiv::data::recordtextscan;

// The scans byte by byte through the table, as the reader decides each byte.
std::size_t plainEndByBytes(const std::string& s, std::size_t at) {
    while (at < s.size() && scan::isPlainByte(s[at])) ++at;
    return at;
}

std::size_t blanksEndByBytes(const std::string& s, std::size_t at, uint32_t& line) {
    for (; at < s.size(); ++at) {
        const scan::ByteClass kind = scan::classOf(s[at]);
        if (kind > scan::kLineEnd) break;
        line += kind;
    }
    return at;
}

std::size_t quotedEndByBytes(const std::string& s, std::size_t at) {
    while (at < s.size() && !scan::endsQuoted(s[at])) ++at;
    return at;
}

// Runs of each class, 0 to 40 bytes long, over every byte value (control bytes, '<' and UTF-8
// bytes among them), scanned from every position: the wide scans stop where the table does,
// also in the last 16 bytes of the text.
TEST(RecordTextScan, WideScansStopWhereTheByteTableStops) {
    const std::string blanks = " \t\r\n";
    const std::string plain = "abz09.-+#<>!\x01\x1f\x7f\x80\xe4\xb8\xad";
    std::mt19937 random(144);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        while (text.size() < 200) {
            const unsigned pick = random() % 4;
            const std::size_t length = random() % 41;
            for (std::size_t i = 0; i < length; ++i) {
                if (pick == 0) {
                    text += blanks[random() % blanks.size()];
                } else if (pick == 1) {
                    text += plain[random() % plain.size()];
                } else {
                    text += static_cast<char>(random() % 256);
                }
            }
        }
        for (std::size_t at = 0; at <= text.size(); ++at) {
            SCOPED_TRACE("round " + std::to_string(round) + " at " + std::to_string(at));
            ASSERT_EQ(scan::plainEnd(text.data(), at, text.size()), plainEndByBytes(text, at));
            ASSERT_EQ(scan::quotedEnd(text.data(), at, text.size()), quotedEndByBytes(text, at));
            uint32_t lines = 0;
            uint32_t expectedLines = 0;
            ASSERT_EQ(scan::blanksEnd(text.data(), at, text.size(), lines),
                      blanksEndByBytes(text, at, expectedLines));
            ASSERT_EQ(lines, expectedLines);
        }
    }
}

// Long runs cross many 16-byte blocks; a scan stops at the size it is given.
TEST(RecordTextScan, LongRunsEndAtTheirLastByteOrTheSize) {
    const std::string word(100, 'w');
    EXPECT_EQ(scan::plainEnd(word.data(), 0, word.size()), 100u);
    EXPECT_EQ(scan::plainEnd(word.data(), 0, 37), 37u);
    const std::string spaced = word + "=";
    EXPECT_EQ(scan::plainEnd(spaced.data(), 3, spaced.size()), 100u);

    std::string lines;
    for (int i = 0; i < 50; ++i) lines += "\t \n";
    lines += "x";
    uint32_t count = 0;
    EXPECT_EQ(scan::blanksEnd(lines.data(), 0, lines.size(), count), 150u);
    EXPECT_EQ(count, 50u);
    count = 0;
    EXPECT_EQ(scan::blanksEnd(lines.data(), 0, 20, count), 20u);
    EXPECT_EQ(count, 6u);

    const std::string quoted = std::string(70, 'q') + "\\'";
    EXPECT_EQ(scan::quotedEnd(quoted.data(), 0, quoted.size()), 70u);
    EXPECT_EQ(scan::quotedEnd(quoted.data(), 0, 50), 50u);
}

}  // namespace

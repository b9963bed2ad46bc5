// File checksums as the file service and the deployment tool compare them.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "kiv/support/filechecksum.h"
#include "kivtest/tempdir.h"

namespace {

// A file of `size` bytes i % 251.
std::wstring patternFile(const kivtest::TempDir& dir, const std::string& name, size_t size) {
    std::string bytes(size, '\0');
    // 251 does not divide the block size, so the pattern does not restart at a block's edge: byte
    // 131072 is 50, not 0.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
    std::FILE* file = std::fopen(dir.file(name).c_str(), "wb");
    if (file != nullptr) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return dir.wfile(name);
}

TEST(HostFileChecksum, WholeFilesChainTheirBlocks) {
    kivtest::TempDir dir;
    {
        std::FILE* file = std::fopen(dir.file("check").c_str(), "wb");
        // fputs leaves out the terminating zero, so the file holds exactly nine bytes.
        std::fputs("123456789", file);
        std::fclose(file);
    }
    // An empty file yields 0xFFFFFFFF, not the 0 that getCRC32 gives for no bytes. From the second
    // block on, the chained value differs from a standard CRC-32, so other tools agree only up to
    // 131072 bytes.
    const struct {
        std::wstring path;
        unsigned checksum;
    } cases[] = {
        {dir.wfile("check"), 0xCBF43926u},
        {patternFile(dir, "empty", 0), 0xFFFFFFFFu},
        {patternFile(dir, "block", 131072), 0x73EDB138u},  // one block: the standard CRC-32
        {patternFile(dir, "more", 131073), 0x1F59FB50u},   // the standard one is 0x32A4EB22
    };
    for (const auto& c : cases) {
        unsigned checksum = 0;
        EXPECT_TRUE(kiv::fileCRC32(c.path, checksum));
        EXPECT_EQ(checksum, c.checksum) << std::string(c.path.begin(), c.path.end());
    }
    // A failure must leave the caller's variable alone.
    unsigned untouched = 7;
    EXPECT_FALSE(kiv::fileCRC32(dir.wfile("missing"), untouched));
    EXPECT_FALSE(kiv::fileCRC32(std::wstring(), untouched));
    EXPECT_FALSE(kiv::fileCRC32(L"/", untouched));  // a folder cannot be read
    EXPECT_EQ(untouched, 7u);
}

TEST(HostFileChecksum, PartsAreTenDigitsEach) {
    kivtest::TempDir dir;
    // Each part's checksum is a decimal padded with zeros to ten digits; the second part of the
    // 1003-byte file reads 0380907648. There the part length 203 is the quotient 200 plus the
    // remainder 3. At 200 bytes, 200 / 5 = 40 is too short a part, so the text is the one checksum
    // that also opens the first row.
    const struct {
        size_t size;
        int parts;
        bool ok;
        const char* text;
    } cases[] = {
        {1000, 5, true, "39767494402895555532397618170534762527242925561383"},
        {1003, 5, true, "24576371140380907648123624971434936901080709941099"},  // 4 x 203 + 191
        {200, 5, true, "3976749440"},               // not above 50 bytes a part: one part
        {300000, 2, true, "11797045160337124680"},  // parts longer than a block chain them
        {0, 5, true, ""},
        {1000, 0, false, ""},
        {1000, -1, false, ""},
    };
    for (const auto& c : cases) {
        const std::wstring path = patternFile(dir, "f" + std::to_string(c.size), c.size);
        // Unlike fileCRC32, this call replaces the output on failure too, with an empty text.
        std::string text = "stale";
        EXPECT_EQ(kiv::filePartsCRC32(path, c.parts, text), c.ok) << c.size << "/" << c.parts;
        EXPECT_EQ(text, c.text) << c.size << "/" << c.parts;
    }
    std::string text = "stale";
    EXPECT_FALSE(kiv::filePartsCRC32(dir.wfile("missing"), 5, text));
    EXPECT_EQ(text, "");
}

}  // namespace

/*
 * Pins down the Base64 conversions and the MD5 digests by fixed vectors and by comparing different
 * routes to the same result. The Base64 tests go through two small wrappers that start from a
 * given output text, so that appending, replacing and leaving alone can be told apart. The MD5
 * tests first check the one-shot digest of a narrow string against fixed digests, then use it as
 * the reference for piecewise input, wide text and file contents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "kiv/base/base64.h"
#include "kiv/base/md5.h"
#include "platform/fileio.h"
#include "tempdir.h"

namespace {

const unsigned char* bytes(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

// The text starts as "previous" so that a call which writes nothing shows. A real encode replaces
// that start instead of adding to it, as the vectors are compared without it.
std::string encode(const std::string& s) {
    std::string text = "previous";
    kiv::Base64Encode(bytes(s), s.size(), text);
    return text;
}

// Takes the starting text by value, so a test can hand in a prefix and see whether it survives the
// decoding.
std::string decode(const std::string& text, std::string into = std::string()) {
    kiv::Base64Decode(bytes(text), text.size(), into);
    return into;
}

TEST(BaseBase64, RfcVectorsRoundTrip) {
    const std::pair<std::string, std::string> vectors[] = {
        {"f", "Zg=="},        {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& v : vectors) {
        EXPECT_EQ(encode(v.first), v.second);
        EXPECT_EQ(decode(v.second), v.first);
    }
    std::string all;
    // Zero bytes and bytes from 0x80 up are included, so neither a terminator nor a sign extension
    // may disturb the data. 256 is 85 * 3 + 1, so the last group is a padded one.
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    EXPECT_EQ(decode(encode(all)), all);
}

TEST(BaseBase64, EncodingNothingLeavesTheTextAlone) {
    EXPECT_EQ(encode(""), "previous");
    std::string text = "previous";
    // A null source counts as success even with a length of 3.
    EXPECT_TRUE(kiv::Base64Encode(nullptr, 3, text));
    EXPECT_EQ(text, "previous");
}

TEST(BaseBase64, DecodingSkipsForeignCharactersAndAppends) {
    // Foreign characters may also stand inside a group: "Ym Fy" reads as "YmFy", which gives
    // "bar".
    EXPECT_EQ(decode("Zm9v\r\nYm Fy\t"), "foobar");
    EXPECT_EQ(decode("Zm9"), "");  // an incomplete group is dropped
    EXPECT_EQ(decode("Zm9v", "keep:"), "keep:foo");
    // Padding lowers the byte count for the rest of the call.
    EXPECT_EQ(decode("Zg==Zm9v"), std::string("f") + "f");
}

TEST(BaseMd5, RfcTestSuite) {
    const std::pair<std::string, std::string> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& v : suite) EXPECT_EQ(kiv::md5(v.first), v.second) << v.first;
}

TEST(BaseMd5, PiecewiseInputGivesTheSameDigest) {
    std::string data;
    // 7 and 256 share no factor, so the byte pattern repeats only after 256 positions and
    // neighbouring 64-byte blocks differ.
    for (int i = 0; i < 1000; ++i) data.push_back(static_cast<char>(i * 7));
    kiv::Md5Context context;
    // Pieces grow from 1 to 44 bytes, 990 in sum, and the next one is cut to the last 10. They
    // start at 0, 1, 3, 6 and so on, so the borders of MD5's 64-byte blocks fall at changing
    // places within them.
    for (std::size_t at = 0, piece = 1; at < data.size(); at += piece, piece = piece % 70 + 1) {
        const std::size_t n = std::min(piece, data.size() - at);
        context.add(data.data() + at, static_cast<uint32_t>(n));
    }
    unsigned char digest[16];
    context.finish(digest);
    char text[33];
    // Each call writes two digits and a terminator that the next call overwrites; the last
    // terminator lands at text[32], hence the 33 chars.
    for (int i = 0; i < 16; ++i) std::snprintf(text + 2 * i, 3, "%02x", digest[i]);
    EXPECT_EQ(std::string(text), kiv::md5(data));
}

TEST(BaseMd5, WideTextIsDigestedAsUtf16LittleEndian) {
    // a, U+6EE6 and U+1F600 (the surrogate pair D83D DE00), each unit low byte first.
    const std::string utf16le("a\0\xE6\x6E\x3D\xD8\x00\xDE", 8);
    // Where wchar_t has 32 bits the last character is a single element, and the digest has to
    // split it into the pair itself.
    const std::wstring text = L"a\u6EE6\U0001F600";
    EXPECT_EQ(kiv::md5(text), kiv::md5(utf16le));
    // A lone surrogate stays itself, a value past U+10FFFF becomes U+FFFD.
    const std::wstring odd{wchar_t(0xD800), wchar_t(0x110000)};
    // The length 4 is given because the text begins with a zero byte.
    EXPECT_EQ(kiv::md5(odd), kiv::md5(std::string("\x00\xD8\xFD\xFF", 4)));
}

TEST(BaseMd5, FilesAreDigestedInChunks) {
    kivtest::TempDir dir;
    // 2 MiB and 7 bytes, with a different byte right behind the 2 MiB mark: a tail that is dropped
    // or read from the wrong place changes the digest.
    std::string content(2097152 + 7, 'q');
    content[2097152] = 'z';
    ASSERT_TRUE(kiv::platform::writeFileAtomic(dir.file("big"), content.data(), content.size()));
    EXPECT_EQ(kiv::filemd5(dir.wfile("big")), kiv::md5(content));
    ASSERT_TRUE(kiv::platform::writeFileAtomic(dir.file("empty"), "", 0));
    EXPECT_EQ(kiv::filemd5(dir.wfile("empty")), "d41d8cd98f00b204e9800998ecf8427e");
    // A missing file gives an empty text, so it can be told from an empty file, which has the
    // digest of no bytes.
    EXPECT_EQ(kiv::filemd5(dir.wfile("missing")), "");
    EXPECT_EQ(kiv::filemd5(std::wstring(dir.wfile(""))), "");  // a folder is no file
}

}  // namespace

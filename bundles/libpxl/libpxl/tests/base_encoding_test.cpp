/*
 * Checks the conversions between wide and narrow text, where the narrow side is UTF-8 under both
 * the ansi and the utf8 names. The cases cover round trips, embedded zeros, malformed and empty
 * input and use from several threads. The last test covers a comparison that orders wide strings
 * by their UTF-16 units.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "kx/base/encoding.h"

namespace {

const std::string kChineseUtf8 = "\xE6\x95\xB0\xE6\x8D\xAE";  // 数据

TEST(BaseEncoding, RoundTripsChineseAndSupplementaryCharacters) {
    const std::wstring wide = L"数据 \U0001F600 end";
    std::string ansi;
    ASSERT_TRUE(kx::unicodeToAnsi(wide, ansi));
    EXPECT_EQ(ansi, kChineseUtf8 + " \xF0\x9F\x98\x80 end");
    std::wstring back;
    ASSERT_TRUE(kx::ansiToUnicode(ansi, back));
    EXPECT_EQ(back, wide);
    EXPECT_EQ(kx::toWString(kx::toString(wide)), wide);
}

TEST(BaseEncoding, StopsAtTheFirstZero) {
    // The explicit length 5 keeps the zero inside the string, so it is the conversion that stops
    // there.
    EXPECT_EQ(kx::toWString(std::string("ab\0cd", 5)), L"ab");
    EXPECT_EQ(kx::toString(std::wstring(L"ab\0cd", 5)), "ab");
    std::wstring out;
    const char bytes[] = "xy\0z";
    kx::utf8ToUnicode(bytes, 4, out);
    EXPECT_EQ(out, L"xy");
}

TEST(BaseEncoding, InvalidInputIsReplacedNotDropped) {
    std::wstring wide;
    // A lone continuation byte, an overlong '/', a truncated sequence and an encoded surrogate.
    ASSERT_TRUE(
        kx::ansiToUnicode("a\x80"
                          "b\xC0\xAF"
                          "c\xE6\x95"
                          "d\xED\xA0\x80",
                          wide));
    // The number of replacement characters per bad sequence is left open; what counts is that one
    // directly follows the b and the c.
    ASSERT_GE(wide.size(), 4u);
    EXPECT_EQ(wide.front(), L'a');
    EXPECT_NE(wide.find(L"b\uFFFD"), std::wstring::npos);
    EXPECT_NE(wide.find(L"c\uFFFD"), std::wstring::npos);
    for (wchar_t c : wide) EXPECT_TRUE(c < 0xD800 || c > 0xDFFF);

    std::string ansi;
    // A lone surrogate becomes '?' in the ansi conversion but U+FFFD, the bytes EF BF BD, in the
    // utf8 one. The latter also replaces values above 0x10FFFF.
    ASSERT_TRUE(kx::unicodeToAnsi(std::wstring{L'x', wchar_t(0xD800), L'y'}, ansi));
    EXPECT_EQ(ansi, "x?y");
    std::string utf8;
    ASSERT_TRUE(kx::unicodeToUtf8(std::wstring{wchar_t(0xDC00), wchar_t(0x110000)}, utf8));
    EXPECT_EQ(utf8, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(BaseEncoding, JoinsUtf16SurrogatePairs) {
    std::string utf8;
    // The pair joins as 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and comes out as one four-byte
    // sequence.
    kx::unicodeToUtf8(std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}, utf8);
    EXPECT_EQ(utf8, "\xF0\x9F\x98\x80");
}

TEST(BaseEncoding, EmptyInputs) {
    std::string narrow = "old";
    std::wstring wide = L"old";
    EXPECT_TRUE(kx::unicodeToAnsi(L"", narrow));
    EXPECT_TRUE(narrow.empty());
    EXPECT_TRUE(kx::utf8ToUnicode(nullptr, 0, wide));
    EXPECT_TRUE(wide.empty());
    narrow = "old";
    // Empty input makes this direction return false, yet the output is still cleared; the opposite
    // direction returns true.
    EXPECT_FALSE(kx::quickUnicodeToAnsi(L"", narrow));
    EXPECT_TRUE(narrow.empty());
    EXPECT_TRUE(kx::quickAnsiToUnicode("", wide));
    std::string sanitized;
    EXPECT_TRUE(kx::utf8ToAnsi(kChineseUtf8, sanitized));
    EXPECT_EQ(sanitized, kChineseUtf8);
}

TEST(BaseEncoding, QuickConversionsAreSafeOnManyThreads) {
    std::vector<std::thread> threads;
    // Each thread writes its own element and the vector is never resized, so no lock is needed;
    // the counts are read after the joins.
    std::vector<int> failures(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &failures] {
            // Letter and length differ per thread, so text mixed up between threads would not
            // compare equal.
            const std::wstring text = std::wstring(100 + t * 50, wchar_t(L'a' + t)) + L"数";
            for (int i = 0; i < 2000; ++i) {
                std::string narrow;
                std::wstring wide;
                kx::quickUnicodeToAnsi(text, narrow);
                kx::quickAnsiToUnicode(narrow, wide);
                if (wide != text) ++failures[t];
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < 8; ++t) EXPECT_EQ(failures[t], 0) << t;
}

TEST(BaseEncoding, Utf16OrderPutsSupplementaryCharactersBeforeHighBmp) {
    const kx::Utf16Less less;
    const std::wstring supplementary = L"\U00010000";  // D800 DC00 in UTF-16
    const std::wstring privateUse = L"\uE000";
    // The first unit D800 is below E000, although code point 10000 is above it.
    EXPECT_TRUE(less(supplementary, privateUse));
    EXPECT_FALSE(less(privateUse, supplementary));
    EXPECT_TRUE(less(L"ab", L"abc"));
    EXPECT_TRUE(less(L"A", L"a"));
    EXPECT_FALSE(less(L"same", L"same"));
    std::map<std::wstring, int, kx::Utf16Less> ordered{{privateUse, 2}, {supplementary, 1}};
    EXPECT_EQ(ordered.begin()->second, 1);
}

}  // namespace

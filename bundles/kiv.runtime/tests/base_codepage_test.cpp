/*
 * Checks the conversions between narrow and wide text, the path conversions, and the kivcommon
 * UTF-8 routines. The first tests use fixed strings with known answers. Later ones compare a
 * quicker routine with a reference walk, validBySequence or decodedBySequence, which takes one
 * sequence at a time from kivcommon::decodeUtf8Sequence. The narrow expectations are UTF-8
 * throughout, so the local code page has to be UTF-8 here, and the wide ones need a wchar_t that
 * holds a whole code point.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "kiv/base/codepage.h"
#include "kiv/base/nativepath.h"
#include "kivcommon/utf8.h"

namespace {

// One text in both forms. The malformed-input table reads it in one direction only, because U+FFFD
// does not encode back to the bytes it replaced.
struct Pair {
    std::string narrow;
    std::wstring wide;
};

TEST(BaseCodePage, ConvertsBothWaysExactly) {
    // In the last two rows the byte and character counts differ: 253 + 3 = 256 bytes decode to 254
    // characters, and 254 + 3 = 257 bytes to 255. A room measured in the wrong unit would show up
    // there.
    const Pair cases[] = {
        {"plain ASCII", L"plain ASCII"},
        {"\xE6\xB8\xA9\xE5\xBA\xA6", L"温度"},
        {"\xC3\xA9", L"é"},
        {"\xF0\x9F\x98\x80", L"\U0001F600"},
        {std::string(3000, 'x'), std::wstring(3000, L'x')},
        // Either side of the room a short text is decoded in: 256 bytes and 257.
        {std::string(253, 'x') + "\xE6\xB8\xA9", std::wstring(253, L'x') + L"温"},
        {std::string(254, 'x') + "\xE6\xB8\xA9", std::wstring(254, L'x') + L"温"},
    };
    for (const auto& c : cases) {
        // Each output string serves three calls in a row, so a conversion that appended instead of
        // replacing would fail from the second call on.
        std::wstring wide;
        std::string narrow;
        EXPECT_TRUE(kiv::ansiToUnicode(c.narrow, wide));
        EXPECT_EQ(wide, c.wide);
        EXPECT_TRUE(kiv::quickAnsiToUnicode(c.narrow, wide));
        EXPECT_EQ(wide, c.wide);
        EXPECT_TRUE(kiv::utf8ToUnicode(c.narrow.data(), static_cast<int>(c.narrow.size()), wide));
        EXPECT_EQ(wide, c.wide);
        EXPECT_TRUE(kiv::unicodeToAnsi(c.wide, narrow));
        EXPECT_EQ(narrow, c.narrow);
        EXPECT_TRUE(kiv::quickUnicodeToAnsi(c.wide, narrow));
        EXPECT_EQ(narrow, c.narrow);
        EXPECT_TRUE(kiv::unicodeToUtf8(c.wide, narrow));
        EXPECT_EQ(narrow, c.narrow);
    }
}

TEST(BaseCodePage, EmptyInputsGiveEmptyOutputs) {
    // The outputs start as "old" so that an empty result proves the call cleared them. They are
    // refilled between calls for the same reason.
    std::wstring wide = L"old";
    std::string narrow = "old";
    EXPECT_TRUE(kiv::ansiToUnicode("", wide));
    EXPECT_EQ(wide, L"");
    EXPECT_TRUE(kiv::unicodeToAnsi(L"", narrow));
    EXPECT_EQ(narrow, "");
    narrow = "old";
    // The output is cleared even though the answer is false, so a caller cannot take false here to
    // mean that the string was left alone.
    EXPECT_FALSE(kiv::quickUnicodeToAnsi(L"", narrow));  // the one that answers false
    EXPECT_EQ(narrow, "");
    wide = L"old";
    // The count decides, not the pointer: zero gives an empty text although "abc" follows, and a
    // negative count is treated the same way.
    EXPECT_TRUE(kiv::utf8ToUnicode("abc", 0, wide));
    EXPECT_EQ(wide, L"");
    wide = L"old";
    EXPECT_TRUE(kiv::utf8ToUnicode("abc", -5, wide));
    EXPECT_EQ(wide, L"");
}

TEST(BaseCodePage, OutputReplacesWhatItHeld) {
    const std::string longText(1000, 'y');
    // The lengths go from 2000 to 1, up to 1000, then from 2000 to 1000 and down to 2. A leftover
    // tail of the longer old text, or a missed growth, would break one of the comparisons.
    std::wstring wide(2000, L'o');
    kiv::ansiToUnicode(std::string("\xE6\xB8\xA9"), wide);
    EXPECT_EQ(wide, L"温");
    kiv::ansiToUnicode(longText, wide);
    EXPECT_EQ(wide, std::wstring(1000, L'y'));
    wide.assign(2000, L'o');
    kiv::ansiToUnicode(longText, wide);
    EXPECT_EQ(wide, std::wstring(1000, L'y'));
    kiv::utf8ToUnicode("ab", 2, wide);
    EXPECT_EQ(wide, L"ab");
}

TEST(BaseCodePage, ZeroCharacterEndsTheOutput) {
    std::wstring wide;
    std::string narrow;
    // The explicit length 5 matters: built from the bare literal, the string would end at the zero
    // and the conversion would never see "cd".
    kiv::ansiToUnicode(std::string("ab\0cd", 5), wide);
    EXPECT_EQ(wide, L"ab");
    kiv::utf8ToUnicode("ab\0cd", 5, wide);
    EXPECT_EQ(wide, L"ab");
    kiv::unicodeToAnsi(std::wstring(L"ab\0cd", 5), narrow);
    EXPECT_EQ(narrow, "ab");
    kiv::unicodeToUtf8(std::wstring(L"ab\0cd", 5), narrow);
    EXPECT_EQ(narrow, "ab");
}

TEST(BaseCodePage, UtfEightConversionReadsExactlyCountBytes) {
    std::wstring wide;
    kiv::utf8ToUnicode("abcdef", 3, wide);
    EXPECT_EQ(wide, L"abc");
    // E6 announces three bytes. The two that are given become one replacement character together,
    // not one each.
    kiv::utf8ToUnicode("\xE6\xB8\xA9", 2, wide);  // a sequence cut by the count
    EXPECT_EQ(wide, L"\uFFFD");
}

// A view of the local code page reads its own bytes only, not up to a zero past its end.
TEST(BaseCodePage, LocalConversionReadsExactlyTheViewsBytes) {
    const std::string text = "\xE6\xB8\xA9xyz";
    std::wstring wide;
    // Four bytes are the three of the first character plus "x". The "yz" lies directly behind
    // them, so reading too far would show in the result.
    kiv::ansiToUnicode(std::string_view(text).substr(0, 4), wide);
    EXPECT_EQ(wide, L"温x");
    kiv::ansiToUnicode(std::string_view(text).substr(0, 2), wide);  // a sequence cut by the end
    EXPECT_EQ(wide, L"\uFFFD");
    // An empty view that still points into the text, at the "y".
    kiv::ansiToUnicode(std::string_view(text).substr(4, 0), wide);
    EXPECT_EQ(wide, L"");
}

TEST(BaseCodePage, MalformedInputBecomesReplacementCharacters) {
    // One U+FFFD stands for the longest start of a possible sequence, otherwise for a single byte.
    // E6 B8 is a possible start and gives one; A0 may not follow ED, so ED A0 80 gives three. The
    // literal after \xFF is split because a hex escape would swallow the "b" as another digit.
    const Pair decoding[] = {
        {"a\xFF"
         "b",
         L"a\uFFFD"
         L"b"},
        {"\xC0\x80", L"\uFFFD\uFFFD"},            // overlong NUL
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
        {"\xE6\xB8"
         "x",
         L"\uFFFD"
         L"x"},                                             // truncated sequence
        {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
    };
    for (const auto& c : decoding) {
        std::wstring wide;
        EXPECT_TRUE(kiv::ansiToUnicode(c.narrow, wide));
        EXPECT_EQ(wide, c.wide);
    }
    std::string narrow;
    EXPECT_TRUE(kiv::unicodeToUtf8(std::wstring(1, wchar_t(0xD800)) + L"x", narrow));
    EXPECT_EQ(narrow, "\xEF\xBF\xBDx");
    EXPECT_TRUE(kiv::unicodeToAnsi(std::wstring(1, wchar_t(0x110000)), narrow));
    EXPECT_EQ(narrow, "\xEF\xBF\xBD");
    // A surrogate pair carried in a wide string is joined.
    kiv::unicodeToUtf8(std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}, narrow);
    EXPECT_EQ(narrow, "\xF0\x9F\x98\x80");
}

TEST(BaseCodePage, Utf16UnitsRoundTrip) {
    // The zero is added as a character, since a literal would end at it. Unlike the conversions to
    // and from bytes, the UTF-16 pair carries it through: five characters become six units, the
    // emoji taking two.
    const std::wstring text = std::wstring(L"a温\U0001F600") + wchar_t(0) + L"z";
    const std::u16string units = kiv::unicodeToUtf16(text);
    EXPECT_EQ(units, (std::u16string{u'a', u'温', 0xD83D, 0xDE00, 0, u'z'}));
    EXPECT_EQ(kiv::utf16ToUnicode(units.data(), units.size()), text);
    // The array has no terminating zero; the count alone bounds the read.
    const char16_t lone[] = {0xDC00, u'x'};
    EXPECT_EQ(kiv::utf16ToUnicode(lone, 2), L"\uFFFDx");
}

TEST(NativePath, WidePathsWithChineseNamesGoThroughUtf8BothWays) {
    const std::wstring wide = L"/tmp/工程 一/画面/总览.pxl";
    const std::filesystem::path native = kiv::nativePath(wide);
    // native() holds the bytes of the path, so this comparison sees the encoding itself, while the
    // later ones go back through widePath.
    EXPECT_EQ(native.native(), "/tmp/工程 一/画面/总览.pxl");
    EXPECT_EQ(kiv::widePath(native.filename()), L"总览.pxl");
    EXPECT_EQ(kiv::widePath(native.parent_path()), L"/tmp/工程 一/画面");
    EXPECT_EQ(kiv::widePath(kiv::nativePath(L"")), L"");
}

// The UTF-8 check one sequence at a time, without skipping ASCII runs.
bool validBySequence(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = p + text.size();
    // decodeUtf8Sequence moves p forward itself, past malformed bytes too, which is what ends the
    // loop.
    while (p != end) {
        const unsigned char* start = p;
        // U+FFFD is the answer both for malformed bytes and for a correctly encoded U+FFFD. Only
        // the exact bytes EF BF BD tell the second case apart, and that text is valid.
        if (kivcommon::decodeUtf8Sequence(p, end) == kivcommon::kReplacementCharacter &&
            !(p - start == 3 && start[0] == 0xEF && start[1] == 0xBF && start[2] == 0xBD)) {
            return false;
        }
    }
    return true;
}

bool valid(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    return kivcommon::isValidUtf8(p, p + text.size());
}

// ASCII runs of every length around the eight-byte steps, before and after what follows them.
TEST(BaseCodePage, UtfEightCheckAroundAsciiRuns) {
    // The first three tails are valid, among them an encoded U+FFFD. The rest are a cut sequence,
    // an impossible byte, an overlong form, a surrogate and a stray continuation byte.
    const std::string tails[] = {"\xC3\xA9", "\xE6\xB8\xA9", "\xEF\xBF\xBD", "\xC3",
                                 "\xFF",     "\xC0\xAF",     "\xED\xA0\x80", "\x80"};
    for (const std::string& tail : tails) {
        // 17 is two full steps of eight and one byte over, so the tail starts at every offset
        // within a step.
        for (std::size_t n = 0; n <= 17; ++n) {
            const std::string ascii(n, 'a');
            for (const std::string& text : {ascii + tail, tail + ascii, ascii + tail + ascii}) {
                EXPECT_EQ(valid(text), validBySequence(text)) << n << " " << text.size();
            }
        }
    }
    // Fixed answers, because the comparison above would also pass if both checks shared a mistake.
    EXPECT_TRUE(valid(std::string(17, 'a') + "\xE6\xB8\xA9"));
    EXPECT_FALSE(valid(std::string(16, 'a') + "\xE6\xB8"));
    EXPECT_FALSE(valid(std::string(8, 'a') + "\xFF" + std::string(8, 'a')));
}

// Random texts of mostly ASCII with high bytes between: the same answers as one sequence at a time.
TEST(BaseCodePage, UtfEightCheckMatchesTheSequenceWalk) {
    // The fixed seed repeats the same texts in each run, so the round number in a failure is
    // enough to find the text again.
    std::mt19937 random(20261220);
    const char highs[] = {'\xC3', '\xA9', '\xE6', '\xB8', '\xF0', '\x9F', '\x80', '\xFF'};
    int validCount = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text(random() % 40, 'x');
        for (char& c : text) {
            if (random() % 6 == 0) c = highs[random() % sizeof highs];
        }
        const bool expected = validBySequence(text);
        validCount += expected ? 1 : 0;
        ASSERT_EQ(valid(text), expected) << round;
    }
    // Guards the test itself: if almost no text were valid, a check that always answered false
    // would nearly pass.
    EXPECT_GT(validCount, 1000);
}

}  // namespace

// The decode one sequence at a time, up to the first zero character.
std::wstring decodedBySequence(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = p + text.size();
    std::wstring out;
    while (p != end) {
        const char32_t c = kivcommon::decodeUtf8Sequence(p, end);
        // Stops before storing the zero, to match utf8ToUnicode. The test below does feed zeros
        // in, as second and third bytes.
        if (c == 0) break;
        out.push_back(static_cast<wchar_t>(c));
    }
    return out;
}

// Every three-byte lead with continuation bytes at and around their bounds (overlong forms,
// surrogates, cut sequences), alone and between other text: the same characters as the walk.
TEST(BaseCodePage, UtfEightDecodeOfThreeByteSequencesMatchesTheSequenceWalk) {
    // The bounds depend on the lead: E0 needs a second byte of A0 to BF, ED one of 80 to 9F, the
    // others 80 to BF. C0 and E6 are no continuation bytes at all.
    const unsigned char seconds[] = {0x00, 0x7F, 0x80, 0x9F, 0xA0, 0xBF, 0xC0, 0xE6};
    int checked = 0;
    for (unsigned lead = 0xE0; lead <= 0xEF; ++lead) {
        for (unsigned char second : seconds) {
            for (unsigned char third : seconds) {
                const std::string sequence{char(lead), char(second), char(third)};
                for (const std::string& text :
                     {sequence, "a" + sequence + "z", sequence.substr(0, 2),
                      "\xE6\xB8\xA9" + sequence.substr(0, 1)}) {
                    std::wstring wide;
                    kiv::utf8ToUnicode(text.data(), static_cast<int>(text.size()), wide);
                    EXPECT_EQ(wide, decodedBySequence(text))
                        << std::hex << lead << " " << int(second) << " " << int(third);
                    ++checked;
                }
            }
        }
    }
    // Proves that the loops ran in full: 4096 texts.
    EXPECT_EQ(checked, 16 * 8 * 8 * 4);
}

// The pointer form writes what the string form appends, and tells whether the bytes read back
// as the same characters.
TEST(BaseCodePage, UtfEightEncodeIntoRoomTellsWhetherItIsExact) {
    // exact is about reading back, not about correct bytes: a surrogate pair encodes properly but
    // reads back as one character, so its row expects false.
    struct Case {
        std::wstring wide;
        std::string utf8;
        bool exact;
    };
    const Case cases[] = {
        {L"plain", "plain", true},
        {L"\u00E9\u6E29\uFFFF", "\xC3\xA9\xE6\xB8\xA9\xEF\xBF\xBF", true},
        {std::wstring{wchar_t(0x1F600)}, "\xF0\x9F\x98\x80", true},
        {std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}, "\xF0\x9F\x98\x80", false},
        {std::wstring{L'a', wchar_t(0xDC00), L'b'},
         "a\xEF\xBF\xBD"
         "b",
         false},
        {std::wstring{wchar_t(0x110000)}, "\xEF\xBF\xBD", false},
        {std::wstring{L'a', L'\0', L'b'}, "a", false},
    };
    for (const Case& c : cases) {
        // Four bytes for each wide character is the most that one can need.
        std::string room(4 * c.wide.size(), '\0');
        auto* const first = reinterpret_cast<unsigned char*>(&room[0]);
        bool exact = true;
        const unsigned char* last =
            kivcommon::encodeUtf8To(c.wide.data(), c.wide.data() + c.wide.size(), first, exact);
        EXPECT_EQ(room.substr(0, static_cast<size_t>(last - first)), c.utf8) << c.utf8;
        EXPECT_EQ(exact, c.exact) << c.utf8;
        // The leading "x" must survive, since encodeUtf8 appends where the kiv conversions
        // replace.
        std::string appended = "x";
        kivcommon::encodeUtf8(c.wide, appended, kivcommon::kReplacementUtf8);
        EXPECT_EQ(appended, "x" + c.utf8);
    }
    // A substitute of its own length, shorter or longer than a character's room.
    for (const std::string substitute : {"?", "<bad char>"}) {
        // With the longer substitute, two bad characters and "z" make 10 + 10 + 1 = 21 bytes, more
        // than four for each character.
        std::string out;
        kivcommon::encodeUtf8(std::wstring{wchar_t(0xD800), wchar_t(0xD800), L'z'}, out,
                              substitute.c_str());
        EXPECT_EQ(out, substitute + substitute + "z");
    }
}

/*
 * Checks the text helpers for splitting, replacing, case mapping, comparison and conversion, and
 * system helpers such as GUIDs, file size and tick count. Fixed results cover the plain cases. The
 * caseless comparison is also held against a simple byte-by-byte model over many lengths,
 * positions and byte values, because a comparison by words can go wrong at the edges of a word.
 * The tests share no data with each other.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "kiv/base/sysutils.h"
#include "kiv/base/textutils.h"
#include "platform/fileio.h"
#include "tempdir.h"

namespace {

using Parts = std::vector<std::string>;

TEST(BaseTextUtils, SplitDropsEmptyPiecesAndAppends) {
    const std::pair<std::string, Parts> cases[] = {
        {",a,,b,", {"a", "b"}}, {"", {}}, {",,,", {}}, {"abc", {"abc"}}, {"x,yz", {"x", "yz"}},
    };
    for (const auto& c : cases) {
        Parts parts;
        kiv::splitString(c.first, ',', parts);
        EXPECT_EQ(parts, c.second) << c.first;
    }
    // Splitting does not clear the vector, so a caller that reuses one has to empty it first.
    Parts parts{"kept"};
    kiv::splitString("a.b", '.', parts);
    EXPECT_EQ(parts, (Parts{"kept", "a", "b"}));

    std::vector<std::wstring> wide;
    kiv::splitWString(L"/温度/压力//", L'/', wide);
    EXPECT_EQ(wide, (std::vector<std::wstring>{L"温度", L"压力"}));
}

TEST(BaseTextUtils, ReplaceAndCaseMapping) {
    EXPECT_EQ(kiv::replaceString("a/b/c", '/', '\\'), "a\\b\\c");
    EXPECT_EQ(kiv::replaceWString(L"温/度", L'/', L'-'), L"温-度");
    std::string s = "MiXeD 1";
    EXPECT_EQ(kiv::toLower(s), "mixed 1");
    EXPECT_EQ(kiv::toUpper(s), "MIXED 1");
    std::wstring w = L"AbC";
    EXPECT_EQ(kiv::toLower(w), L"abc");
    // The wide overload works in place and returns its own argument, not a copy: the address is
    // the same, and w itself has changed.
    EXPECT_EQ(&kiv::toUpper(w), &w);
    EXPECT_EQ(w, L"ABC");
}

TEST(BaseTextUtils, CaselessComparisonFoldsOnlyAsciiLetters) {
    EXPECT_TRUE(kiv::equalsIgnoringCase("Monitors", "mONITORS"));
    EXPECT_TRUE(kiv::equalsIgnoringCase("", ""));
    EXPECT_FALSE(kiv::equalsIgnoringCase("Task", "Tasks"));
    EXPECT_FALSE(kiv::equalsIgnoringCase("[", "{"));                // 0x5B and 0x7B are no letters
    EXPECT_FALSE(kiv::equalsIgnoringCase("\xc3\x84", "\xc3\xa4"));  // no folding beyond ASCII
}

// Texts compared word by word must agree with a byte-by-byte fold at every length and at every
// position, the short texts and the last overlapping word included.
TEST(BaseTextUtils, CaselessComparisonAgreesWithBytewiseFoldAtEveryPosition) {
    // Adding 32 turns 'A' (65) into 'a' (97). Bytes from 0x80 up come back unchanged whether char
    // is signed or not: they are then either below 'A' or above 'Z'.
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    const auto bytewise = [&](const std::string& a, const std::string& b) {
        // Checked first, which keeps b[i] in range below.
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (fold(a[i]) != fold(b[i])) return false;
        }
        return true;
    };
    // The ends of both ASCII letter ranges, their neighbours just outside, and bytes with the top
    // bit set. 0xC1 and 0xE1 are 'A' and 'a' plus that bit, 0xDA and 0xFA are 'Z' and 'z', so a
    // fold that loses the top bit is caught.
    const char kBytes[] = {'\0', '@',    'A',    'Z',    '[',    '`',    'a',   'z',
                           '{',  '\x80', '\xc1', '\xda', '\xe1', '\xfa', '\xff'};
    const std::string letters = "SupportSaveStatusOfTheGrid";
    // The lengths include multiples of a 4- or 8-byte word, such as 8 and 16, and lengths between
    // them, such as 13.
    for (std::size_t size = 0; size <= 20; ++size) {
        const std::string text = letters.substr(0, size);
        std::string upper = text;
        // Done by hand, so that the input does not depend on the library's own case mapping.
        for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        EXPECT_TRUE(kiv::equalsIgnoringCase(text, upper)) << text;
        for (std::size_t at = 0; at < size; ++at) {
            for (char byte : kBytes) {
                // Starting from the upper-case text keeps the lower-case letters around the
                // changed byte in need of folding.
                std::string changed = upper;
                changed[at] = byte;
                EXPECT_EQ(kiv::equalsIgnoringCase(text, changed), bytewise(text, changed))
                    << "size " << size << " at " << at << " byte " << int(byte);
                // Both argument orders are tried, since a fold applied to one side only would pass
                // in one of them.
                EXPECT_EQ(kiv::equalsIgnoringCase(changed, text), bytewise(changed, text))
                    << "size " << size << " at " << at << " byte " << int(byte);
            }
        }
    }
}

TEST(BaseTextUtils, ValueReturningConversions) {
    EXPECT_EQ(kiv::toWString("\xE6\xB8\xA9"), L"温");
    EXPECT_EQ(kiv::toString(L"温"), "\xE6\xB8\xA9");
    EXPECT_TRUE(kiv::nil_wstring().empty());
    // Both calls give the same object, not a new empty text each time.
    EXPECT_EQ(&kiv::nil_wstring(), &kiv::nil_wstring());
}

TEST(BaseSysUtils, GuidsAreRandomVersionFourTexts) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string id = kiv::generateGuid();
        ASSERT_EQ(id.size(), 36u);
        for (std::size_t k = 0; k < id.size(); ++k) {
            // Groups of 8, 4, 4, 4 and 12 digits with four dashes make 36 characters and put the
            // dashes at these positions.
            if (k == 8 || k == 13 || k == 18 || k == 23) {
                EXPECT_EQ(id[k], '-');
            } else {
                // isxdigit also accepts A to F, hence the second condition. The casts keep a
                // negative char away from functions that do not take one.
                EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(id[k])) &&
                            !std::isupper(static_cast<unsigned char>(id[k])))
                    << id;
            }
        }
        // Position 14 opens the third group and holds the version. Position 19 opens the fourth,
        // whose two top bits are binary 10, which leaves 8, 9, a or b.
        EXPECT_EQ(id[14], '4');
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        seen.insert(id);
    }
    // A repeated id would leave the set smaller than the number of rounds.
    EXPECT_EQ(seen.size(), 50u);
}

TEST(BaseSysUtils, FileSizeAndTrace) {
    kivtest::TempDir dir;
    ASSERT_TRUE(kiv::platform::writeFileAtomic(dir.file("f"), "12345", 5));
    EXPECT_EQ(kiv::getFileSize(dir.wfile("f")), 5);
    // A missing file reads as 0, so the size alone does not tell whether a file exists.
    EXPECT_EQ(kiv::getFileSize(dir.wfile("missing")), 0);
    EXPECT_TRUE(kiv::trace(__FILE__, __LINE__, "%s %d", "value", 3));
    EXPECT_TRUE(kiv::trace(__FILE__, __LINE__, L"%ls %d", L"值", 3));
    // Unsigned subtraction also holds across a wrap: with 32 bits, 5 - 4294967290 is 11.
    const unsigned first = kiv::getTickCount();
    EXPECT_LT(kiv::getTickCount() - first, 10000u);  // wrap-safe difference
}

}  // namespace

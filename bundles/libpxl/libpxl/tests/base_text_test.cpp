/*
 * Checks the string helpers of kx/base/text.h, mostly in a narrow and a wide form: formatting,
 * splitting, character replacement and ASCII case. Each test passes literal input and compares the
 * whole result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kx/base/text.h"

namespace {

TEST(BaseFormat, LongResultsAreReturnedWhole) {
    // 1023 characters and their terminator fill 1024 units exactly, 1024 characters need one more,
    // and 5000 lie far beyond.
    for (const size_t length : {1023u, 1024u, 5000u}) {
        const std::string body(length, 'x');
        EXPECT_EQ(kx::formatString("%s", body.c_str()), body) << length;
        const std::wstring wideBody(length, L'y');
        EXPECT_EQ(kx::formatWString(L"%s", wideBody.c_str()), wideBody) << length;
    }
}

TEST(BaseFormat, WideFormatTakesWideStringsForPercentS) {
    const std::wstring category = L"数据";
    // In the wide format %s takes a wide string, while %hs and %S take narrow ones. The standard
    // wide functions on Linux read %s as narrow, so passing this format straight to them would
    // misread the argument.
    EXPECT_EQ(kx::formatWString(L"[%s:%d] %c|%hs|%S", category.c_str(), 3, L'字', "narrow", "ok"),
              L"[数据:3] 字|narrow|ok");
    // %5.2f pads 1.5 to " 1.50" and %-3s pads "ab" to "ab ", hence the two spaces after the
    // percent sign.
    EXPECT_EQ(kx::formatWString(L"100%% %5.2f %-3s|", 1.5, L"ab"), L"100%  1.50 ab |");
}

TEST(BaseSplit, SeparatorsNeverMakeEmptyPieces) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {",,a,,b,", {"a", "b"}}, {"whole", {"whole"}}, {"", {}}, {",,,", {}}, {"a,b", {"a", "b"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> out;
        kx::splitString(c.text, ',', out);
        EXPECT_EQ(out, c.pieces) << c.text;
    }
}

TEST(BaseSplit, AppendsToTheList) {
    std::vector<std::wstring> out{L"kept"};
    // Results are added behind what the list already holds; callers wanting just the pieces must
    // start with an empty list.
    kx::splitWString(L"/a//文件/", L'/', out);
    EXPECT_EQ(out, (std::vector<std::wstring>{L"kept", L"a", L"文件"}));
}

TEST(BaseText, ReplaceAndAsciiCase) {
    EXPECT_EQ(kx::replaceString("a\\b\\c", '\\', '/'), "a/b/c");
    EXPECT_EQ(kx::replaceWString(L"C:\\图\\x", L'\\', L'/'), L"C:/图/x");
    // The bytes of é lie outside ASCII and must pass through both conversions unchanged.
    std::string mixed = "AbZ-é";
    EXPECT_EQ(kx::toLower(mixed), "abz-é");
    EXPECT_EQ(kx::toUpper(mixed), "ABZ-é");
}

}  // namespace

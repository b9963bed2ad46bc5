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

TEST(BaseTextUtils, ValueReturningConversions) {
    EXPECT_EQ(kiv::toWString("\xE6\xB8\xA9"), L"温");
    EXPECT_EQ(kiv::toString(L"温"), "\xE6\xB8\xA9");
    EXPECT_TRUE(kiv::nil_wstring().empty());
    EXPECT_EQ(&kiv::nil_wstring(), &kiv::nil_wstring());
}

TEST(BaseSysUtils, GuidsAreRandomVersionFourTexts) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string id = kiv::generateGuid();
        ASSERT_EQ(id.size(), 36u);
        for (std::size_t k = 0; k < id.size(); ++k) {
            if (k == 8 || k == 13 || k == 18 || k == 23) {
                EXPECT_EQ(id[k], '-');
            } else {
                EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(id[k])) &&
                            !std::isupper(static_cast<unsigned char>(id[k])))
                    << id;
            }
        }
        EXPECT_EQ(id[14], '4');
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST(BaseSysUtils, FileSizeAndTrace) {
    kivtest::TempDir dir;
    ASSERT_TRUE(kiv::platform::writeFileAtomic(dir.file("f"), "12345", 5));
    EXPECT_EQ(kiv::getFileSize(dir.wfile("f")), 5);
    EXPECT_EQ(kiv::getFileSize(dir.wfile("missing")), 0);
    EXPECT_TRUE(kiv::trace(__FILE__, __LINE__, "%s %d", "value", 3));
    EXPECT_TRUE(kiv::trace(__FILE__, __LINE__, L"%ls %d", L"值", 3));
    const unsigned first = kiv::getTickCount();
    EXPECT_LT(kiv::getTickCount() - first, 10000u);  // wrap-safe difference
}

}  // namespace

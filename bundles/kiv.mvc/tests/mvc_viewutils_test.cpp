// The helpers the views and the meta manager share: the attribute list text, Unicode
// lower-casing and member paths.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kiv.mvc/viewutils.h"
#include "kiv/data/record.h"

namespace {

using kiv::data::Record;

TEST(MvcViewUtils, AttributeListsBecomeOneChildPerGroup) {
    Record out;
    ASSERT_TRUE(
        kiv::mvc::parseAttributeList(L" (range 1 2.5) ignored (flag TRUE 'a') (alone) ", out));
    ASSERT_EQ(out.count(), 2u);
    EXPECT_EQ(out.at(0).keyword(), "range");
    int first = 0;
    double second = 0;
    EXPECT_TRUE(out.at(0).getValueByName("1", first));
    EXPECT_TRUE(out.at(0).getValueByName("2", second));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2.5);
    bool flag = false;
    std::wstring text;
    EXPECT_TRUE(out.at(1).getValueByName("1", flag));
    EXPECT_TRUE(out.at(1).getValueByName("2", text));
    EXPECT_TRUE(flag);
    EXPECT_EQ(text, L"a");
}

TEST(MvcViewUtils, ABadAttributeListLeavesTheRecordAlone) {
    // Errors of the scan keep the record; a token of no kind clears it.
    const std::pair<const wchar_t*, unsigned> bad[] = {
        {L"(a 1", 1u}, {L"a 1)", 1u}, {L"((a 1))", 1u}, {L"(a word)", 0u}, {L"(a  1)", 0u}};
    for (const auto& [text, left] : bad) {
        Record out;
        out.push("kept");
        EXPECT_FALSE(kiv::mvc::parseAttributeList(text, out)) << text;
        EXPECT_EQ(out.count(), left) << text;
    }
    Record out;
    out.push("kept");
    EXPECT_TRUE(kiv::mvc::parseAttributeList(L"  ", out));
    EXPECT_EQ(out.count(), 1u);
    EXPECT_TRUE(kiv::mvc::parseAttributeList(L"(q \"(x)\")", out));
    ASSERT_EQ(out.count(), 1u);
    std::wstring quoted;
    out.at(0).getValueByName("1", quoted);
    EXPECT_EQ(quoted, L"(x)");
}

TEST(MvcViewUtils, LowerCasingIsUnicodeOverUtf8) {
    EXPECT_EQ(kiv::mvc::toLowerString("Color"), "color");
    EXPECT_EQ(kiv::mvc::toLowerString("ÄÖ设备"), "äö设备");
}

TEST(MvcViewUtils, MemberPathsSplitAtPointsAndAts) {
    struct Case {
        const char* path;
        std::vector<std::string> references;
        const char* member;
    };
    const Case cases[] = {{"order.customer@name", {"order", "customer"}, "name"},
                          {"..name", {}, "name"},
                          {"a..b", {"a"}, "b"},
                          {"order.", {"order"}, ""},
                          {"", {}, ""},
                          {"name", {}, "name"}};
    for (const Case& c : cases) {
        std::vector<std::string> references = {"before"};
        std::string member = "stale";
        EXPECT_TRUE(kiv::mvc::splitMemberPath(c.path, references, member));
        std::vector<std::string> expected = {"before"};
        expected.insert(expected.end(), c.references.begin(), c.references.end());
        EXPECT_EQ(references, expected) << c.path;
        EXPECT_EQ(member, c.member) << c.path;
    }
}

}  // namespace

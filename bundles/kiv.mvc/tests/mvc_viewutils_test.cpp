// The helpers the views and the meta manager share: the attribute list text, Unicode
// lower-casing and member paths.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kiv.mvc/support/viewutils.h"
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

TEST(MvcViewUtils, AttributeTokensBecomeTheirKinds) {
    struct Case {
        const wchar_t* text;
        std::vector<std::pair<std::string, std::string>> children;  // keyword, "1"'s kind
    };
    const Case cases[] = {
        {L"(font 12 true)", {{"font", "int"}}},
        {L"(w 1.5)(h 2)", {{"w", "double"}, {"h", "int"}}},
        {L"(text 'a b')", {{"text", "wide"}}},
        {L"(text \"x  y\")", {{"text", "wide"}}},
        {L"(n -7)", {{"n", "int"}}},
    };
    for (const Case& c : cases) {
        Record out;
        ASSERT_TRUE(kiv::mvc::parseAttributeList(c.text, out)) << c.text;
        ASSERT_EQ(out.count(), c.children.size());
        for (unsigned int i = 0; i < out.count(); ++i) {
            EXPECT_EQ(out.at(i).keyword(), c.children[i].first);
            const kiv::data::Variant& value = out.at(i).getValueByName("1");
            const std::string kind = value.type() == kiv::type::TYPE_INT32    ? "int"
                                     : value.type() == kiv::type::TYPE_DOUBLE ? "double"
                                     : value.type() == kiv::type::TYPE_WSTR   ? "wide"
                                                                              : "other";
            EXPECT_EQ(kind, c.children[i].second) << c.text;
        }
    }
    Record out;
    ASSERT_TRUE(kiv::mvc::parseAttributeList(L"(font 12 true)", out));
    bool flag = false;
    EXPECT_TRUE(out.at(0).getValueByName("2", flag));
    EXPECT_TRUE(flag);
    // A quoted value keeps its blanks.
    ASSERT_TRUE(kiv::mvc::parseAttributeList(L"(text 'a b' \"c  d\")", out));
    std::wstring first;
    std::wstring second;
    EXPECT_TRUE(out.at(0).getValueByName("1", first));
    EXPECT_TRUE(out.at(0).getValueByName("2", second));
    EXPECT_EQ(first, L"a b");
    EXPECT_EQ(second, L"c  d");
}

TEST(MvcViewUtils, LowerCasingIsUnicodeOverUtf8) {
    EXPECT_EQ(kiv::mvc::toLowerString("ÄbC"), "äbc");
    EXPECT_EQ(kiv::mvc::toLowerString("Color"), "color");
    EXPECT_EQ(kiv::mvc::toLowerString("ÄÖ设备"), "äö设备");
    // ASCII before and after other characters, and a sign whose lower case is ASCII.
    EXPECT_EQ(kiv::mvc::toLowerString("AB-Ä_Z09"), "ab-ä_z09");
    EXPECT_EQ(kiv::mvc::toLowerString("\u212A@[`{"), "k@[`{");
    EXPECT_EQ(kiv::mvc::toLowerString(""), "");
}

TEST(MvcViewUtils, LoweredTextCopiesOnlyWhatLoweringChanges) {
    for (const std::string text : {"color", "a-b_0", ""}) {
        std::string lowered = "untouched";
        EXPECT_EQ(&kiv::mvc::loweredText(text, lowered), &text) << text;
        EXPECT_EQ(lowered, "untouched");
    }
    struct Case {
        std::string text;
        std::string lowered;
    };
    for (const Case& c : {Case{"colorS", "colors"}, Case{"ab\u00C4C", "ab\u00E4c"},
                          Case{"\u212A", "k"}, Case{"\u8BBE\u5907", "\u8BBE\u5907"}}) {
        std::string lowered;
        const std::string& result = kiv::mvc::loweredText(c.text, lowered);
        EXPECT_EQ(&result, &lowered) << c.text;
        EXPECT_EQ(result, c.lowered);
        EXPECT_EQ(result, kiv::mvc::toLowerString(c.text));
    }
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
                          {"name", {}, "name"},
                          {"a.b.c", {"a", "b"}, "c"},
                          {"a@b.c", {"a", "b"}, "c"}};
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

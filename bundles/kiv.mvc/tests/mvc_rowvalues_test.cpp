// The row values a data-grid view keeps per object: each answer is the object's own value at
// that moment, whatever was asked before, of that object or another.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.mvc/view/rowvalues.h"
#include "kiv/data/record.h"

namespace {

using kiv::data::Record;
using kiv::data::Variant;
using kiv::mvc::RowValues;

// The value's text, "-" for none.
std::string textOf(const Variant* value) {
    if (value == nullptr) return "-";
    std::string text;
    value->convertToString(text);
    return text;
}

// An object of the attributes "name=value" in that order.
void fill(Record& object, const std::vector<std::pair<std::string, int>>& values) {
    for (const auto& [name, value] : values) object.setValueByName(name, value);
}

TEST(MvcRowValues, EachObjectAnswersItsOwnValues) {
    Record shortRow;
    fill(shortRow, {{"a", 1}, {"b", 2}, {"c", 3}});
    Record otherOrder;
    fill(otherOrder, {{"c", 30}, {"a", 10}, {"x", 0}});
    Record longRow;
    for (int i = 0; i < 40; ++i) longRow.setValueByName("p" + std::to_string(i), i);
    fill(longRow, {{"a", 100}, {"c", 300}});
    Record none;
    const std::vector<std::string> attributes{"a", "b", "c"};
    struct Case {
        const Record* row;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {&shortRow, {"1", "2", "3"}},    {&otherOrder, {"10", "-", "30"}},
        {&longRow, {"100", "-", "300"}}, {&none, {"-", "-", "-"}},
        {&shortRow, {"1", "2", "3"}},    {&Record::nil(), {"-", "-", "-"}},
    };
    RowValues values;
    std::vector<int> slots(attributes.size(), -1);
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            EXPECT_EQ(textOf(values.find(*c.row, attributes[i], slots[i])), c.expected[i])
                << attributes[i];
        }
    }
}

// A slot that names another attribute (a cell bound anew) or none at all is found again.
TEST(MvcRowValues, AWrongOrStaleSlotFindsItsAttributeAgain) {
    Record row;
    fill(row, {{"a", 1}, {"b", 2}, {"c", 3}});
    RowValues values;
    int a = -1;
    int c = -1;
    EXPECT_EQ(textOf(values.find(row, "c", c)), "3");
    EXPECT_EQ(textOf(values.find(row, "a", a)), "1");
    // "a" went in before "c": the slot of "c" now names "a".
    EXPECT_EQ(textOf(values.find(row, "c", c)), "3");
    int wrong = a;
    EXPECT_EQ(textOf(values.find(row, "b", wrong)), "2");
    int outside = 99;
    EXPECT_EQ(textOf(values.find(row, "a", outside)), "1");
    values.clear();
    EXPECT_EQ(textOf(values.find(row, "a", a)), "1");
}

// An object changed between two reads: a value changed in place, a name added or removed.
TEST(MvcRowValues, AChangedObjectIsReadAgain) {
    struct Case {
        const char* what;
        bool withB;
        void (*change)(Record&);
        std::string a;
        std::string b;
    };
    const Case cases[] = {
        {"value replaced", true, [](Record& r) { r.setValueByName("a", 7); }, "7", "2"},
        {"a removed", true, [](Record& r) { r.removeProperty("a"); }, "-", "2"},
        {"a removed, another added", true,
         [](Record& r) {
             r.removeProperty("a");
             r.setValueByName("z", 5);
         },
         "-", "2"},
        {"b added", false, [](Record& r) { r.setValueByName("b", 8); }, "1", "8"},
        {"cleared and set again", true,
         [](Record& r) {
             r.clearProperty();
             r.setValueByName("b", 9);
         },
         "-", "9"},
    };
    for (const Case& c : cases) {
        Record row;
        fill(row, {{"a", 1}, {"c", 3}});
        if (c.withB) row.setValueByName("b", 2);
        RowValues values;
        int a = -1;
        int b = -1;
        values.find(row, "a", a);
        values.find(row, "b", b);
        c.change(row);
        EXPECT_EQ(textOf(values.find(row, "a", a)), c.a) << c.what;
        EXPECT_EQ(textOf(values.find(row, "b", b)), c.b) << c.what;
    }
}

// More attributes than a view shows start the memory again; the answers stay right.
TEST(MvcRowValues, ManyAttributesStayRight) {
    Record row;
    for (int i = 0; i < 100; ++i) row.setValueByName("p" + std::to_string(i), i);
    RowValues values;
    std::vector<int> slots(100, -1);
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(textOf(values.find(row, "p" + std::to_string(i), slots[i])),
                      std::to_string(i));
        }
    }
}

}  // namespace

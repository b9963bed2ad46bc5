// The row values a data-grid view keeps per object: each answer is the object's own value at
// that moment, whatever was asked before, of that object or another.

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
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

// The values of the placed slots, joined by spaces.
std::string read(RowValues& values, const Record& row, const std::vector<int>& slots) {
    std::string text;
    for (int slot : slots) text += (text.empty() ? "" : " ") + textOf(values.find(row, slot));
    return text;
}

std::vector<int> placed(RowValues& values, const std::vector<std::string>& attributes) {
    std::vector<int> slots;
    for (const std::string& attribute : attributes) slots.push_back(values.place(attribute));
    return slots;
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
    struct Case {
        const Record* row;
        const char* expected;
    };
    const Case cases[] = {
        {&shortRow, "1 2 3"},     {&otherOrder, "10 - 30"}, {&longRow, "100 - 300"},
        {&none, "- - -"},         {&shortRow, "1 2 3"},     {&Record::nil(), "- - -"},
        {&otherOrder, "10 - 30"}, {&shortRow, "1 2 3"},
    };
    RowValues values;
    const std::vector<int> slots = placed(values, {"a", "b", "c"});
    for (const Case& c : cases) EXPECT_EQ(read(values, *c.row, slots), c.expected);
}

// Objects one after another, most with the names of the one before, some with a name more,
// one less, or another in its place: the places learnt from one object never answer for the
// next one's other names.
TEST(MvcRowValues, ObjectsOfOtherNamesAfterLikeOnesAreReadByName) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> object;
        const char* expected;  // a, b, c
    };
    const Case cases[] = {
        {"first", {{"____guid", 0}, {"a", 1}, {"b", 2}, {"c", 3}}, "1 2 3"},
        {"like it", {{"____guid", 0}, {"a", 4}, {"b", 5}, {"c", 6}}, "4 5 6"},
        {"a name between", {{"____guid", 0}, {"a", 7}, {"aa", 0}, {"b", 8}, {"c", 9}}, "7 8 9"},
        {"like the first", {{"____guid", 0}, {"a", 1}, {"b", 2}, {"c", 3}}, "1 2 3"},
        {"none before a", {{"a", 10}, {"b", 11}, {"c", 12}}, "10 11 12"},
        {"b missing", {{"____guid", 0}, {"a", 13}, {"bb", 0}, {"c", 15}}, "13 - 15"},
        {"b back", {{"____guid", 0}, {"a", 16}, {"b", 17}, {"c", 18}}, "16 17 18"},
        {"c in another's place", {{"____guid", 0}, {"a", 19}, {"b", 20}, {"d", 21}}, "19 20 -"},
        {"c last of more",
         {{"____guid", 0}, {"a", 22}, {"b", 23}, {"c", 24}, {"d", 25}},
         "22 23 24"},
        {"like the first again", {{"____guid", 0}, {"a", 1}, {"b", 2}, {"c", 3}}, "1 2 3"},
        {"ends early", {{"____guid", 0}, {"a", 26}}, "26 - -"},
        {"same count, other names", {{"____guid", 0}, {"x", 1}, {"y", 2}, {"z", 3}}, "- - -"},
        {"last", {{"____guid", 0}, {"a", 27}, {"b", 28}, {"c", 29}}, "27 28 29"},
    };
    RowValues values;
    const std::vector<int> slots = placed(values, {"c", "a", "b"});
    std::vector<Record> objects(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        fill(objects[i], cases[i].object);
        const std::string read = textOf(values.find(objects[i], slots[1])) + " " +
                                 textOf(values.find(objects[i], slots[2])) + " " +
                                 textOf(values.find(objects[i], slots[0]));
        EXPECT_EQ(read, cases[i].expected) << cases[i].what;
    }
}

// An attribute keeps its slot while others are placed, placed again it answers the same
// slot; a slot not given since the last clear answers none.
TEST(MvcRowValues, SlotsHoldUntilCleared) {
    Record row;
    fill(row, {{"a", 1}, {"b", 2}, {"c", 3}});
    RowValues values;
    const int c = values.place("c");
    EXPECT_EQ(textOf(values.find(row, c)), "3");
    const int a = values.place("a");
    EXPECT_NE(a, c);
    EXPECT_EQ(values.place("c"), c);
    EXPECT_EQ(read(values, row, {c, a}), "3 1");
    EXPECT_EQ(read(values, row, {-1, 99}), "- -");
    values.clear();
    EXPECT_EQ(read(values, row, {a, c}), "- -");
    const int b = values.place("b");
    EXPECT_EQ(textOf(values.find(row, b)), "2");
}

// An object changed between two reads: a value changed in place, a name added or removed.
TEST(MvcRowValues, AChangedObjectIsReadAgain) {
    struct Case {
        const char* what;
        bool withB;
        void (*change)(Record&);
        const char* expected;  // a, b
    };
    const Case cases[] = {
        {"value replaced", true, [](Record& r) { r.setValueByName("a", 7); }, "7 2"},
        {"a removed", true, [](Record& r) { r.removeProperty("a"); }, "- 2"},
        {"a removed, another added", true,
         [](Record& r) {
             r.removeProperty("a");
             r.setValueByName("z", 5);
         },
         "- 2"},
        {"b added", false, [](Record& r) { r.setValueByName("b", 8); }, "1 8"},
        {"cleared and set again", true,
         [](Record& r) {
             r.clearProperty();
             r.setValueByName("b", 9);
         },
         "- 9"},
        {"cleared", true, [](Record& r) { r.clearProperty(); }, "- -"},
    };
    for (const Case& c : cases) {
        Record row;
        fill(row, {{"a", 1}, {"c", 3}});
        if (c.withB) row.setValueByName("b", 2);
        RowValues values;
        const std::vector<int> slots = placed(values, {"a", "b"});
        read(values, row, slots);
        c.change(row);
        EXPECT_EQ(read(values, row, slots), c.expected) << c.what;
    }
}

// An attribute placed after values were read is found in the same object.
TEST(MvcRowValues, AnAttributePlacedLaterIsFound) {
    Record row;
    fill(row, {{"a", 1}, {"b", 2}});
    RowValues values;
    const int b = values.place("b");
    EXPECT_EQ(textOf(values.find(row, b)), "2");
    const int a = values.place("a");
    EXPECT_EQ(read(values, row, {a, b}), "1 2");
}

// Objects read at positions of a list, pass after pass, with changes in between: the places
// kept for a position answer only while the same object, unchanged in its names, lies there.
TEST(MvcRowValues, PlacesKeptByPositionFollowTheObjectThere) {
    std::vector<std::unique_ptr<Record>> list;
    for (int i = 0; i < 3; ++i) {
        list.push_back(std::make_unique<Record>());
        fill(*list.back(), {{"____guid", i}, {"a", i}, {"b", 10 + i}});
    }
    RowValues values;
    std::vector<int> slots = placed(values, {"a", "b"});
    // Every position read in order, twice, as the grid paints; "|" between the positions.
    auto pass = [&] {
        std::string text;
        for (int round = 0; round < 2; ++round) {
            text.clear();
            for (std::size_t p = 0; p < list.size(); ++p) {
                values.positioned(*list[p], static_cast<int>(p));
                text += (p == 0 ? "" : "|") + read(values, *list[p], slots);
            }
        }
        return text;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* expected;
    };
    const Step steps[] = {
        {"first", nullptr, "0 10|1 11|2 12"},
        {"a value replaced in place", [&] { list[1]->setValueByName("a", 7); }, "0 10|7 11|2 12"},
        {"a text over a number", [&] { list[0]->setValueByName("b", std::string("t")); },
         "0 t|7 11|2 12"},
        {"a name removed", [&] { list[2]->removeProperty("a"); }, "0 t|7 11|- 12"},
        {"a name added before", [&] { list[1]->setValueByName("A", 1); }, "0 t|7 11|- 12"},
        {"two objects swapped", [&] { std::swap(list[0], list[1]); }, "7 11|0 t|- 12"},
        {"an object ended, a new one there",
         [&] {
             list[2] = std::make_unique<Record>();
             fill(*list[2], {{"a", 5}, {"b", 6}});
         },
         "7 11|0 t|5 6"},
        {"its names cleared", [&] { list[2]->clearProperty(); }, "7 11|0 t|- -"},
        {"an attribute placed anew",
         [&] {
             slots = placed(values, {"b", "____guid"});
         },
         "11 1|t 0|- -"},
    };
    for (const Step& step : steps) {
        if (step.change) step.change();
        EXPECT_EQ(pass(), step.expected) << step.what;
    }
    // An object read outside its position, and positions beyond those kept, read by name.
    Record other;
    fill(other, {{"b", 40}, {"____guid", 41}});
    values.positioned(*list[0], 0);
    EXPECT_EQ(read(values, other, slots), "40 41");
    values.positioned(other, static_cast<int>(RowValues::kKeptPlaces));
    EXPECT_EQ(read(values, other, slots), "40 41");
    other.setValueByName("b", 42);
    values.positioned(other, static_cast<int>(RowValues::kKeptPlaces));
    EXPECT_EQ(read(values, other, slots), "42 41");
}

// A grid reading its rows in turn has the memory of the rows kept a few positions on asked for
// ahead: objects ended there since, their texts with them, are never read through (which a
// sanitized build would report), and the rows read answer their own values.
TEST(MvcRowValues, EndedObjectsAtPositionsAheadAreNotReadThrough) {
    std::vector<std::unique_ptr<Record>> list;
    auto add = [&list](int i) {
        list.push_back(std::make_unique<Record>());
        list.back()->setValueByName("a", i);
        list.back()->setValueByName("t", L"t" + std::to_wstring(i));
    };
    // More ended objects than the runtime keeps for reuse, with texts too long for its reuse, so
    // that the positions just ahead of those read are freed memory.
    for (int i = 0; i < 40; ++i) {
        add(i);
        if (i >= 2) list.back()->setValueByName("t", std::wstring(80, L'e'));
    }
    RowValues values;
    const std::vector<int> slots = placed(values, {"a", "t"});
    auto pass = [&] {
        std::string text;
        for (std::size_t p = 0; p < list.size(); ++p) {
            values.positioned(*list[p], static_cast<int>(p));
            text += (p == 0 ? "" : "|") + read(values, *list[p], slots);
        }
        return text;
    };
    pass();
    while (list.size() > 2) list.pop_back();
    EXPECT_EQ(pass(), "0 t0|1 t1");
    EXPECT_EQ(pass(), "0 t0|1 t1");
    for (int i = 20; i < 24; ++i) add(i);
    EXPECT_EQ(pass(), "0 t0|1 t1|20 t20|21 t21|22 t22|23 t23");
    list[3]->setValueByName("t", std::wstring(100, L'x'));
    list.erase(list.begin() + 4);
    EXPECT_EQ(pass(), "0 t0|1 t1|20 t20|21 " + std::string(100, 'x') + "|23 t23");
}

TEST(MvcRowValues, ManyAttributesStayRight) {
    Record row;
    for (int i = 0; i < 100; ++i) row.setValueByName("p" + std::to_string(i), i);
    RowValues values;
    std::vector<int> slots;
    for (int i = 0; i < 100; ++i) slots.push_back(values.place("p" + std::to_string(i)));
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(textOf(values.find(row, slots[i])), std::to_string(i));
        }
    }
}

}  // namespace

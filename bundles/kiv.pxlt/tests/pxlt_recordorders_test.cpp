// The orders of the document's property records and of the library folder tree.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.pxlt/support/recordorders.h"

namespace {

using kiv::data::Record;

// Sorts small lists of records built in code and compares the resulting names with the expected
// order, for both DirSort and PropertySort. The entries of a SortCase become child records of one
// parent through fillChildren, which writes the name plus the one value that the chosen order
// looks at. The first test then sorts that parent and reads the names back, and the second calls
// compare directly on records that tie.
struct Entry {
    const wchar_t* name;
    int kind;  // PropertySort: 1 a map, 0 plain; DirSort: the node type, -1 none
};

struct SortCase {
    const char* what;
    bool folders;  // DirSort, else PropertySort
    std::vector<Entry> given;
    std::vector<std::wstring> sorted;
};

void fillChildren(const SortCase& c, Record& parent) {
    for (const Entry& entry : c.given) {
        Record& child = parent.push("item");
        child.setValueByName("name", std::wstring(entry.name), true);
        if (c.folders) {
            // A kind of -1 writes no value at all, which differs from a node type of 0: x with -1
            // ends up behind y with 1.
            if (entry.kind >= 0) child.setValueByName("nodetype", entry.kind, true);
        } else {
            child.setValueByName("isMap", entry.kind == 1, true);
        }
    }
}

TEST(RecordOrders, SortEachCaseIntoItsOrder) {
    const SortCase cases[] = {
        {"folders before libraries, each by name",
         true,
         {{L"z", 0}, {L"b", 1}, {L"c", 0}, {L"a", 1}},
         {L"c", L"z", L"a", L"b"}},
        {"upper case before lower case, a prefix first",
         true,
         {{L"ab", 0}, {L"a", 0}, {L"B", 0}},
         {L"B", L"a", L"ab"}},
        {"a record without a node type goes last",
         true,
         {{L"x", -1}, {L"y", 1}, {L"z", 0}},
         {L"z", L"y", L"x"}},
        {"UTF-16 units: a supplementary letter (surrogates) before U+FFFD",
         true,
         {{L"\uFFFD", 0}, {L"\U0001F600", 0}},
         {L"\U0001F600", L"\uFFFD"}},
        {"plain properties before maps whatever their names",
         false,
         {{L"a", 1}, {L"z", 0}, {L"b", 0}, {L"A", 1}},
         {L"b", L"z", L"A", L"a"}},
    };
    for (const SortCase& c : cases) {
        Record parent("list");
        fillChildren(c, parent);
        kiv::pxlt::DirSort folders;
        kiv::pxlt::PropertySort properties;
        // The two branches have unrelated pointer types, so one is cast to the shared base and the
        // other converts to it.
        kiv::data::IRecordCompare* order =
            c.folders ? static_cast<kiv::data::IRecordCompare*>(&folders) : &properties;
        ASSERT_TRUE(parent.sort(order, true)) << c.what;
        std::vector<std::wstring> names;
        for (unsigned int i = 0; i < parent.count(); ++i) {
            names.push_back(parent.const_at(i).getValueByName("name").toWString());
        }
        EXPECT_EQ(names, c.sorted) << c.what;
    }
}

// A strict order answers false both ways for a tie; true both ways would break sorting. Neither
// record has a map flag or node type, so the names decide.
TEST(RecordOrders, EqualRecordsCompareFalseBothWays) {
    Record a("a");
    a.setValueByName("name", std::wstring(L"same"), true);
    Record b("b");
    b.setValueByName("name", std::wstring(L"same"), true);
    kiv::pxlt::PropertySort properties;
    kiv::pxlt::DirSort folders;
    EXPECT_FALSE(properties.compare(a, b));
    EXPECT_FALSE(properties.compare(b, a));
    EXPECT_FALSE(folders.compare(a, b));
    EXPECT_FALSE(folders.compare(b, a));
}

}  // namespace

// The project tree's node order: a strict weak order over every kind, folders first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.pxl/project/nodeorder.h"

namespace {

using kiv::data::Record;

// Appends a node and returns the one inside the parent, so children can be added through it. For
// kNoNodeType the key is left out altogether, which gives a node without a type; keywords may
// repeat.
Record& addNode(Record& parent, const std::string& keyword, int type) {
    Record& node = parent.push(keyword);
    if (type != kiv::pxl::kNoNodeType) node.setValueByName("nodetype", type);
    return node;
}

// The children's keywords in their present order, which is all the sorting tests need to compare.
std::vector<std::string> keywords(const Record& parent) {
    std::vector<std::string> out;
    for (unsigned int i = 0; i < parent.count(); ++i) out.push_back(parent.const_at(i).keyword());
    return out;
}

TEST(NodeOrder, IsAStrictWeakOrderOverAllKinds) {
    Record parent;
    // x(-1,"c"), y(102,"b"), z(-1,"a") broke transitivity of equivalence before.
    addNode(parent, "c", -1);
    addNode(parent, "b", 102);
    addNode(parent, "a", -1);
    for (int type : {100, 101, 110, 111, 112, 3, 200}) {
        // Each type comes once with a keyword of its own and once as "b", so the order is tried
        // both on differing keywords and on equal ones, where only the type can decide.
        addNode(parent, "m" + std::to_string(type), type);
        addNode(parent, "b", type);
    }
    addNode(parent, "\xe7\x94\xbb", 102);  // a keyword above ASCII sorts after it
    kiv::pxl::UIRecordCompare less;
    const unsigned int n = parent.count();
    // Equivalent means that neither comes before the other, which is how a sort reads the
    // comparison.
    auto equivalent = [&](const Record& a, const Record& b) {
        return !less.compare(a, b) && !less.compare(b, a);
    };
    // Goes through all triples of the 18 nodes, 5832 in total, and checks that no node precedes
    // itself, that no two precede each other, and that both "before" and "equivalent" carry over
    // from a, b and b, c to a, c. Sorting with a comparison that breaks one of these is undefined
    // in C++.
    for (unsigned int i = 0; i < n; ++i) {
        const Record& a = parent.const_at(i);
        EXPECT_FALSE(less.compare(a, a)) << a.keyword();
        for (unsigned int j = 0; j < n; ++j) {
            const Record& b = parent.const_at(j);
            if (less.compare(a, b)) {
                EXPECT_FALSE(less.compare(b, a));
            }
            for (unsigned int k = 0; k < n; ++k) {
                const Record& c = parent.const_at(k);
                if (less.compare(a, b) && less.compare(b, c)) {
                    EXPECT_TRUE(less.compare(a, c));
                }
                if (equivalent(a, b) && equivalent(b, c)) {
                    EXPECT_TRUE(equivalent(a, c));
                }
            }
        }
    }
}

// By keyword alone "a" would come first, but its type 102 puts it behind the nodes of type 100 and
// 101; "aa", "b", "c" form the first group and "a", "ab" the second.
TEST(NodeOrder, FoldersComeFirstEachGroupByKeyword) {
    Record parent;
    addNode(parent, "b", 101);
    addNode(parent, "a", 102);
    addNode(parent, "c", 101);
    addNode(parent, "ab", -1);
    addNode(parent, "aa", 100);
    kiv::pxl::sortNodes(parent, false);
    EXPECT_EQ(keywords(parent), (std::vector<std::string>{"aa", "b", "c", "a", "ab"}));
}

// Without the flag only the direct children are sorted, so "z" stays ahead of the folder "y"; with
// it the order inside "f" is put right as well.
TEST(NodeOrder, RecursiveSortReachesNestedFolders) {
    Record parent;
    Record& folder = addNode(parent, "f", 101);
    addNode(folder, "z", 102);
    addNode(folder, "y", 101);
    kiv::pxl::sortNodes(parent, false);
    EXPECT_EQ(keywords(folder), (std::vector<std::string>{"z", "y"}));
    kiv::pxl::sortNodes(parent, true);
    EXPECT_EQ(keywords(folder), (std::vector<std::string>{"y", "z"}));
}

}  // namespace

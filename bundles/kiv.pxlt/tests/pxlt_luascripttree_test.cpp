// A script section tree goes depth first, every node once.

#include <gtest/gtest.h>

#include <string>

#include "kiv.pxlt/script/luascripttree.h"

namespace {

TEST(LuaScriptTree, NestedSectionsAreEachFreedOnce) {
    auto root = std::make_unique<kiv::pxlt::LuaScriptTree>(L"root");
    kiv::pxlt::LuaScriptTree& first = root->child(L"b");
    first.child(L"inner").child(L"deepest").lines().push_back(L"return 1");
    root->child(L"a").lines().push_back(L"x = 1");
    EXPECT_EQ(&root->child(L"b"), &first);  // the same name finds the same node
    ASSERT_EQ(root->children().size(), 2u);
    EXPECT_EQ(root->children().begin()->first, L"a");
    root.reset();  // AddressSanitizer reports a double free or a leak
}

}  // namespace

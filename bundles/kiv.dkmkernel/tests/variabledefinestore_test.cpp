// The variable definitions' store: names stored by the probe that asks whether they are taken.

#include <gtest/gtest.h>

#include <string>

#include "kiv.dkmkernel/dictionary/variabledefinestore.h"

namespace {

using kiv::dkmkernel::VariableDefine;
using kiv::dkmkernel::VariableDefineStore;

const VariableDefine* addNamed(VariableDefineStore& store, const std::string& name) {
    VariableDefine& d = store.next();
    d.fullName = name;
    store.expect(name);
    return store.addExpected();
}

TEST(VariableDefineStore, AddExpectedFindsEachNameTakenAcrossGrowth) {
    VariableDefineStore store;
    for (int round = 0; round < 2; ++round) {
        store.clear(round == 0 ? 0 : 3);
        for (int i = 0; i < 70; ++i) {
            ASSERT_EQ(addNamed(store, "g.n" + std::to_string(i)), nullptr) << i;
            // Each one repeated at once, and an early one again.
            const VariableDefine* again = addNamed(store, "g.n" + std::to_string(i));
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(again->fullName, "g.n" + std::to_string(i));
            EXPECT_EQ(again, store.at(static_cast<std::size_t>(i)));
            ASSERT_NE(addNamed(store, "g.n0"), nullptr);
        }
        EXPECT_EQ(store.size(), 70u);
        for (int i = 0; i < 70; ++i) {
            const VariableDefine* found = store.find("g.n" + std::to_string(i));
            ASSERT_NE(found, nullptr) << i;
            EXPECT_EQ(found, store.at(static_cast<std::size_t>(i)));
        }
        EXPECT_EQ(store.find("g.n70"), nullptr);
        // A refused slot is handed out again and keeps nothing of the refused name.
        VariableDefine& next = store.next();
        EXPECT_TRUE(next.fullName.empty());
        store.releaseUnused();
    }
}

}  // namespace

// Action maps: entries by id, owning and non-owning, replacement, stale entries and iteration.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv/component/action.h"
#include "kiv/component/actionmap.h"

using kiv::Action;
using kiv::ActionMap;

namespace {

// An action that counts its deletions.
class CountedAction : public Action {
public:
    // The counter is held by reference, so it has to outlive the action. The tests declare it
    // before the map for that reason: a map that deletes its entries on leaving scope still finds
    // it alive.
    explicit CountedAction(int& deleted) : deleted_(deleted) {}
    ~CountedAction() override { ++deleted_; }

private:
    int& deleted_;
};

// Collects the ids with the map's own cursor, so a call moves that cursor and leaves it at the
// end. The ids are those of the actions, not the keys they were added under, and the two can
// differ.
std::vector<std::string> idsInOrder(ActionMap& map) {
    std::vector<std::string> ids;
    for (map.begin(); map.current() != nullptr; map.next()) ids.push_back(map.current()->id());
    return ids;
}

TEST(ActionMap, EntriesIterateInByteOrderOfTheirIds) {
    ActionMap map(false);
    map.begin();
    EXPECT_EQ(map.current(), nullptr);
    Action b, a, upper;
    b.create("b", L"", nullptr, "");
    a.create("a", L"", nullptr, "");
    upper.create("Z", L"", nullptr, "");
    EXPECT_TRUE(map.add("b", &b));
    EXPECT_TRUE(map.add("a", &a));
    EXPECT_TRUE(map.add("Z", &upper));
    // Capitals come first because 'Z' is 0x5A and 'a' is 0x61, whatever the order of the add
    // calls.
    EXPECT_EQ(idsInOrder(map), (std::vector<std::string>{"Z", "a", "b"}));
    EXPECT_EQ(map.find("a"), &a);
    EXPECT_EQ(map.find("c"), nullptr);
    map.next();  // at the end: nothing
    EXPECT_EQ(map.current(), nullptr);
}

TEST(ActionMap, AddingAHandleOnTheStoredActionChangesNothing) {
    int deleted = 0;
    ActionMap map(true);
    auto* stored = new CountedAction(deleted);
    stored->create("file.open", L"", nullptr, "");
    // A second object attached to the same action counts as the stored one, so add refuses it and
    // does not take it over. The test still owns it and deletes it at the end, after the count was
    // checked to be 0.
    auto* sameAction = new CountedAction(deleted);
    sameAction->attach(stored);
    ASSERT_TRUE(map.add("file.open", stored));
    EXPECT_FALSE(map.add("file.open", sameAction));
    EXPECT_FALSE(map.add("file.open", stored));  // the very same pointer is never deleted
    EXPECT_EQ(map.find("file.open"), stored);
    EXPECT_EQ(deleted, 0);
    delete sameAction;
}

TEST(ActionMap, AnOwningMapDeletesWhatItDrops) {
    int deleted = 0;
    {
        ActionMap map(true);
        auto make = [&deleted](const char* id) {
            auto* action = new CountedAction(deleted);
            action->create(id, L"", nullptr, "");
            return action;
        };
        map.add("a", make("a"));
        // The key stays "a" while the new action calls itself "a2", which is why the iteration
        // below reports "a2".
        map.add("a", make("a2"));  // replaced
        EXPECT_EQ(deleted, 1);
        map.add("b", make("b"));
        EXPECT_TRUE(map.remove("b"));
        EXPECT_FALSE(map.remove("b"));
        EXPECT_EQ(deleted, 2);
        // The null entry costs no deletion: update raises the count from 2 to 3, for the stale "c"
        // alone.
        map.add("n", nullptr);
        map.add("c", make("c"));
        map.add("d", make("d"));
        map.find("c")->destroy();  // stale
        map.update();
        EXPECT_EQ(deleted, 3);
        map.begin();
        EXPECT_EQ(idsInOrder(map), (std::vector<std::string>{"a2", "d"}));
        // Clearing deletes "a2" and "d", which takes the count from 3 to 5.
        map.clear();
        EXPECT_EQ(deleted, 5);
        EXPECT_EQ(map.count(), 0);
        EXPECT_EQ(map.current(), nullptr);
        map.add("e", make("e"));
    }
    EXPECT_EQ(deleted, 6);  // the destructor clears
}

TEST(ActionMap, ANonOwningMapNeverDeletes) {
    int deleted = 0;
    // These live on the stack, so a map that deleted them would free memory that was never
    // allocated with new.
    CountedAction first(deleted), second(deleted), gone(deleted);
    first.create("x", L"", nullptr, "");
    second.create("x", L"", nullptr, "");
    {
        ActionMap map(false);
        map.add("x", &first);
        EXPECT_TRUE(map.add("x", &second));
        map.add("g", &gone);  // never created: refers to no action
        map.update();
        EXPECT_EQ(map.count(), 1);
        map.remove("x");
        map.add("y", &first);
    }
    EXPECT_EQ(deleted, 0);
}

TEST(ActionMap, ACopySharesTheEntriesButNeverOwnsThem) {
    int deleted = 0;
    auto* action = new CountedAction(deleted);
    action->create("a", L"", nullptr, "");
    {
        ActionMap owner(true);
        owner.add("a", action);
        owner.begin();
        // The copy is declared after the owner and so destroyed before it. The action must survive
        // both the copy's clear and its destruction, and is deleted once, by the owner at the end
        // of the block.
        ActionMap copy(owner);
        EXPECT_FALSE(copy.isOwning());
        EXPECT_EQ(copy.current(), nullptr);  // a fresh iteration
        EXPECT_EQ(copy.find("a"), action);
        copy.clear();
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 1);
}

}  // namespace

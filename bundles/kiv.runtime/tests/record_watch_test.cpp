/*
 * Checks the count behind Record::watchedChanges(), which moves when a record under a watched root
 * changes or may change. Tests build a fresh WatchedTree, run an action through moves(), and look
 * only at whether the count differs afterwards, not by how much. One table lists actions that must
 * move it, one test holds reads and unwatched changes that must not, and the last follows records
 * into a watched tree. The count is static and shared by the records, so nothing else may change
 * watched records while moves() runs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

using kiv::ByteArray;
using kiv::data::Record;
using kiv::data::Variant;

namespace {

// A watched root with a folder of two nodes, a record outside it, and an unwatched record
// with a watched tree under it.
struct WatchedTree {
    // The three roots own their trees; folder and node below merely point into root's tree and
    // dangle once a case removes or releases what they point to.
    Record root{"root"};
    Record outside{"outside"};
    Record above{"above"};
    Record* folder = nullptr;
    Record* node = nullptr;

    WatchedTree() {
        folder = &root.push("folder");
        node = &folder->push("node");
        node->setValueByName("name", std::wstring(L"a"));
        folder->push("other").setValueByName("name", std::wstring(L"b"));
        outside.push("stray").setValueByName("name", std::wstring(L"c"));
        // Watching starts after the folder and its nodes exist, so the cases also show that
        // watchChanges() reaches records already in the tree. The changes made while building
        // happen before moves() takes its first reading.
        root.watchChanges();
        Record& under = above.push("tree");
        under.push("node").setValueByName("name", std::wstring(L"d"));
        // The watch is set on the child, so above itself stays unwatched while a path leading
        // through it still reaches a watched node.
        under.watchChanges();
    }
};

// The binary form of a record, ready to be read from its start.
ByteArray readableBinaryOf(const Record& record) {
    ByteArray written;
    record.write(written);
    ByteArray bytes;
    // The bytes go into a second array because the first one has just been written through;
    // create() takes the buffer and its length.
    bytes.create(written.getBuffer(), written.getLength());
    return bytes;
}

// Compares for difference, not for growth by one, so an action that counts several changes passes
// as well.
bool moves(const std::function<void()>& change) {
    const std::uint64_t before = Record::watchedChanges();
    change();
    return Record::watchedChanges() != before;
}

}  // namespace

// Every way a keyword, a child or a value of a watched record can change moves the count.
TEST(RecordWatch, EveryChangeOfAWatchedRecordMovesTheCount) {
    const struct {
        const char* what;
        // The lambdas capture nothing and so convert to plain function pointers; whatever a case
        // needs comes in through the tree.
        void (*change)(WatchedTree& t);
    } cases[] = {
        {"value set", [](WatchedTree& t) { t.node->setValueByName("name", std::wstring(L"x")); }},
        {"value added", [](WatchedTree& t) { t.node->setValueByName("size", 3); }},
        {"variant set over a value",
         [](WatchedTree& t) { t.node->setValueByName("name", Variant(std::wstring(L"x"))); }},
        {"value removed", [](WatchedTree& t) { t.node->removeProperty("name"); }},
        {"values cleared", [](WatchedTree& t) { t.node->clearProperty(); }},
        {"mutable value handed out", [](WatchedTree& t) { (*t.node)("name") = L"x"; }},
        {"mutable value created", [](WatchedTree& t) { (*t.node)("size", true) = 3; }},
        {"mutable value by name", [](WatchedTree& t) { t.node->getValueByName("name") = L"x"; }},
        {"mutable value by path", [](WatchedTree& t) { t.folder->value("node@name") = L"x"; }},
        {"mutable value by path from an unwatched parent",
         [](WatchedTree& t) { t.above.value("tree/node@name") = L"x"; }},
        {"array handed out", [](WatchedTree& t) { t.node->getArrayByName("list", true); }},
        {"array value created", [](WatchedTree& t) { (*t.node)("list", 0, true) = 1; }},
        {"mutable walk over values", [](WatchedTree& t) { t.node->property_begin(); }},
        {"keyword set", [](WatchedTree& t) { t.node->setKeyword("renamed"); }},
        {"child pushed", [](WatchedTree& t) { t.node->push("child"); }},
        {"child inserted", [](WatchedTree& t) { t.folder->insert(0, "first"); }},
        {"copy pushed", [](WatchedTree& t) { t.folder->push(t.outside.at(0)); }},
        {"child removed", [](WatchedTree& t) { t.folder->remove(0u); }},
        {"child removed by itself", [](WatchedTree& t) { t.node->removeFromParent(); }},
        {"child taken out",
         [](WatchedTree& t) {
             // A node taken out no longer belongs to the folder, so the case releases it itself.
             // t.node must not be used after that.
             t.folder->takeout(*t.node);
             Record::release(t.node);
         }},
        {"child moved", [](WatchedTree& t) { t.node->move(1); }},
        {"child adopted from outside",
         [](WatchedTree& t) { t.folder->pushWithoutClone(t.outside.at(0)); }},
        {"child adopted by an outside record",
         [](WatchedTree& t) { t.outside.pushWithoutClone(*t.node); }},
        {"children sorted", [](WatchedTree& t) { t.folder->sort(); }},
        {"children cleared", [](WatchedTree& t) { t.folder->clearChildren(); }},
        {"content copied in", [](WatchedTree& t) { t.folder->copyFrom(t.outside); }},
        {"content swapped", [](WatchedTree& t) { t.outside.swap(*t.folder); }},
        {"values swapped", [](WatchedTree& t) { t.outside.swapWithoutChild(*t.node); }},
        {"binary form read in",
         [](WatchedTree& t) { ASSERT_TRUE(t.node->read(readableBinaryOf(t.outside))); }},
        {"text form read in",
         [](WatchedTree& t) {
             std::string text;
             t.outside.writeToString(text);
             ASSERT_TRUE(t.node->loadFromString(text));
         }},
    };
    for (const auto& c : cases) {
        // A new tree for each case, since several cases remove, empty or release the records that
        // the next one would need.
        WatchedTree t;
        EXPECT_TRUE(moves([&] { c.change(t); })) << c.what;
    }
}

// Reading a watched tree, and changing records that are not watched, leave the count alone.
TEST(RecordWatch, ReadsAndUnwatchedChangesLeaveTheCount) {
    WatchedTree t;
    // The const reference selects the const overloads; the same call on a mutable node hands out a
    // value that can be written and moves the count.
    const Record& node = *t.node;
    EXPECT_FALSE(moves([&] {
        std::wstring name;
        node.getValueByName("name", name);
        node.getValueByName("name").toWString();
        node("name");
        node.const_value("name");
        t.root.const_value("folder/node@name");
        t.above.const_value("tree/node@name");
        node.const_property_begin();
        std::string text;
        t.root.writeToString(text);
        ByteArray bytes;
        t.root.write(bytes);
        t.root.const_atPath("folder/node");
        t.node->from(t.root);
        // Handing out a child leaves the count alone, unlike handing out a mutable value: the
        // child is watched and reports its own changes.
        t.folder->at(0u);
        t.folder->count();
        t.folder->value("node@missing");  // a path that finds no value hands out nil
    }));
    EXPECT_FALSE(moves([&] {
        t.outside.push("more").setValueByName("name", std::wstring(L"d"));
        // The new child went behind "stray", so index 0 is still "stray", here and in the removal
        // that follows.
        t.outside.at(0u)("name") = L"e";
        t.outside.at(0u).removeFromParent();
        Record free("free");
        free.push("child");
        free.clear();
    }));
}

// Records that come under a watched tree are watched with everything under them, however they
// came; a record made outside by copying a watched one is not.
TEST(RecordWatch, RecordsThatComeUnderAWatchedTreeAreWatched) {
    const struct {
        const char* what;
        // Brings the content of outside into the watched tree by one route and returns the record
        // that arrived.
        Record& (*arrive)(WatchedTree& t);
    } cases[] = {
        {"adopted",
         [](WatchedTree& t) -> Record& { return t.folder->pushWithoutClone(t.outside.at(0u)); }},
        {"copied in", [](WatchedTree& t) -> Record& { return t.folder->push(t.outside.at(0u)); }},
        {"content copied",
         [](WatchedTree& t) -> Record& {
             t.node->copyFrom(t.outside);
             return t.node->at(0u);
         }},
        {"swapped in",
         [](WatchedTree& t) -> Record& {
             t.node->swap(t.outside);
             return t.node->at(0u);
         }},
        {"read in binary form",
         [](WatchedTree& t) -> Record& {
             t.node->read(readableBinaryOf(t.outside));
             return t.node->at(0u);
         }},
        {"read in text form",
         [](WatchedTree& t) -> Record& {
             std::string text;
             t.outside.writeToString(text);
             t.node->loadFromString(text);
             return t.node->at(0u);
         }},
    };
    for (const auto& c : cases) {
        WatchedTree t;
        // Added before the move, so that the watch has to reach a level below the arriving record
        // too.
        t.outside.at(0u).push("grandchild");
        Record& arrived = c.arrive(t);
        // A route that failed would leave nothing valid at index 0, so this stops the test before
        // the record is used.
        ASSERT_TRUE(arrived.isValid()) << c.what;
        EXPECT_TRUE(arrived.watchesChanges()) << c.what;
        // "stray" had no children of its own, so index 0 of the arrived record is the grandchild.
        EXPECT_TRUE(moves([&] { arrived.at(0u).setValueByName("name", std::wstring(L"z")); }))
            << c.what;
    }
    WatchedTree t;
    Record& copy = t.folder->clone();
    EXPECT_FALSE(copy.watchesChanges());
    EXPECT_FALSE(moves([&] { copy.at(0u).setValueByName("name", std::wstring(L"z")); }));
    // The clone has no parent that would delete it, so the test releases it.
    Record::release(&copy);
}

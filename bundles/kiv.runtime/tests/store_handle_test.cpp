/*
 * Checks the two kinds of handle and their binary forms. A BTable that calls create() owns its
 * table, and handles copied from it lose their data when that creator releases it, whereas BTree
 * handles share a counted node that lives as long as one of them holds it. Binary tests compare
 * exact bytes or feed hand-written ones through a ByteArray, whose position must be set back to 0
 * between writing and reading. Nil handles refuse create() and read().
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "bytes_testkit.h"
#include "kiv/base/bytearray.h"
#include "kiv/data/variant.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeobjectimpl.h"
#include "store_tablekit.h"

using kiv::BTable;
using kiv::BTree;
using kiv::ByteArray;
using kiv::data::Variant;

namespace {

using kivtest::arrayOf;
using kivtest::bytesOf;

// ---- tables ----

TEST(StoreTable, CreatorOwnsTheDataAndCutsHoldersLoose) {
    // Allocated by hand so that the creator can be deleted while its holders are still in scope.
    auto* creator = new BTable;
    EXPECT_EQ(creator->tableType(), kiv::BTABLE_NEW);
    EXPECT_EQ(creator->handle(), 0u);
    ASSERT_TRUE(creator->create(kiv::BTABLE_BASE));
    BTable holder(*creator);
    BTable second;
    second = holder;
    EXPECT_TRUE(holder.is(*creator));
    EXPECT_TRUE(second.is(*creator));

    second.detach();  // a holder's release leaves the table alone
    EXPECT_TRUE(creator->isValid());
    EXPECT_TRUE(holder.isValid());

    Variant value(*creator);  // a variant holds one more registered handle
    delete creator;
    // The handles still in scope now report no data, including the one inside the variant, and the
    // handle number falls back to 0, the number of a table not yet created.
    EXPECT_FALSE(holder.hasData());
    EXPECT_FALSE(holder.isValid());
    EXPECT_FALSE(static_cast<BTable&>(value).hasData());
    EXPECT_EQ(holder.handle(), 0u);
}

TEST(StoreTable, HandleNumbersGrowAndAreUnique) {
    BTable a, b;
    a.create(kiv::BTABLE_BASE);
    b.create(kiv::BTABLE_BASE);
    EXPECT_GT(a.handle(), 0u);
    // The step of exactly 1 holds only while nothing else creates a table between the two calls.
    EXPECT_EQ(b.handle(), a.handle() + 1);
}

TEST(StoreTable, CreateInstallsOrDropsTheStore) {
    BTable t;
    ASSERT_TRUE(t.create(kiv::BTABLE_BASE));
    EXPECT_EQ(t.tableType(), kiv::BTABLE_BASE);
    // Creating again with the same type is accepted.
    EXPECT_TRUE(t.create(kiv::BTABLE_BASE));
    // The false does not mean that nothing happened: the store is dropped and the type changes,
    // which is why write() fails afterwards.
    EXPECT_FALSE(t.create(kiv::BTABLE_NO_STORE));
    EXPECT_EQ(t.tableType(), kiv::BTABLE_NO_STORE);
    ByteArray out;
    EXPECT_FALSE(t.write(out));
    EXPECT_FALSE(BTable::nil().create(kiv::BTABLE_BASE));
    EXPECT_FALSE(BTable::nil().hasData());
}

TEST(StoreTable, AssignmentAndAttachBetweenTables) {
    BTable a, b;
    a.create(kiv::BTABLE_BASE);
    b.create(kiv::BTABLE_BASE);
    BTable h(a);
    // Attaching a holder elsewhere leaves its former table untouched, since a is the owner.
    EXPECT_TRUE(h.attach(b));
    EXPECT_TRUE(h.is(b));
    EXPECT_TRUE(a.isValid());
    // Attaching to an empty handle fails but still lets go of b, so h ends up with nothing.
    EXPECT_FALSE(h.attach(BTable()));
    EXPECT_FALSE(h.hasData());
    EXPECT_FALSE(BTable::nil().attach(a));

    // Assigning to a creator releases (destroys) its own table first.
    BTable watcher(a);
    // a was the creator of the table that watcher holds, so watcher loses its data here, and a
    // becomes a plain holder of b.
    a = b;
    EXPECT_FALSE(watcher.hasData());
    EXPECT_TRUE(a.is(b));
}

TEST(StoreTable, VariantGetRebindsOnlyATargetWithATable) {
    BTable source;
    source.create(kiv::BTABLE_BASE);
    const Variant v(source);
    BTable empty;
    // The target must already have a table, otherwise get() refuses and does not bind it. keeper
    // passes because it holds target's table, and is then moved to source.
    EXPECT_FALSE(v.get(empty));
    BTable target;
    target.create(kiv::BTABLE_BASE);
    BTable keeper(target);
    EXPECT_TRUE(v.get(keeper));
    EXPECT_TRUE(keeper.is(source));
    EXPECT_FALSE(v.get(BTable::nil()));
    EXPECT_EQ(Variant(BTable()).const_value().table, nullptr);
}

TEST(StoreTable, EmptyTableBinaryForm) {
    BTable t;
    ASSERT_TRUE(t.create(kiv::BTABLE_BASE));
    t.setName(L"t");
    ByteArray out;
    ASSERT_TRUE(t.write(out));
    // Numbers are four bytes, lowest first: 0x0133A068 is 20160616. A text's length counts its
    // closing zero, so "t" has length 2 and an empty text length 1.
    const std::vector<unsigned char> golden = {
        0x68, 0xA0, 0x33, 0x01,          // format number 20160616
        2,    0,    0,    0,    't', 0,  // name
        1,    0,    0,    0,    0,       // no attribute meta definition
        1,    0,    0,    0,    0,       // record meta id
        0,    0,    0,    0,             // objects
        0,    0,    0,    0,             // fields
    };
    EXPECT_EQ(bytesOf(out), golden);

    out.setPosition(0);
    BTable back;
    ASSERT_TRUE(back.read(out, true));  // makes its own table first
    EXPECT_EQ(back.name(), L"t");
    EXPECT_EQ(back.tableType(), kiv::BTABLE_BASE);
    // Reading must stop exactly at the end of the table's own bytes, or whatever follows in the
    // same array would be read from the wrong place.
    EXPECT_EQ(out.getPosition(), out.getLength());
}

TEST(StoreTable, ReadRefusesWhatItCannotHold) {
    // The shortest valid rest of a table: two empty ids of five bytes each, then an object count
    // and a field count of 0.
    const std::vector<unsigned char> tail = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    auto form = [](std::vector<unsigned char> head, std::vector<unsigned char> rest) {
        head.insert(head.end(), rest.begin(), rest.end());
        return head;
    };
    const std::vector<unsigned char> format = {0x68, 0xA0, 0x33, 0x01, 1, 0, 0, 0, 0};
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        bool skip;
        bool ok;
    };
    // The skip flag is read()'s second argument. It lets an unknown field pass, but not an unknown
    // meta id or a wrong format number. The count 0x7FFFFFFF promises over two billion fields with
    // no bytes behind it and must be refused, and the last case stops inside the name's length.
    const std::vector<Case> cases = {
        {"well formed", form(format, tail), false, true},
        {"other format number", form({0x67, 0xA0, 0x33, 0x01, 1, 0, 0, 0, 0}, tail), true, false},
        // Attribute meta id "h.A", one attribute "v" holding the int32 9.
        {"attribute meta id",
         form(format, {4, 0, 0, 0, 'h', '.', 'A', 0, 1, 0, 0, 0, 2, 0, 0, 0, 'v', 0, 1,
                       5, 9, 0, 0, 0,   1,   0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   0}),
         true, true},
        {"unknown attribute meta id",
         form(format, {2, 0, 0, 0, 'a', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), true, false},
        {"unknown record meta id",
         form(format, {1, 0, 0, 0, 0, 2, 0, 0, 0, 'm', 0, 0, 0, 0, 0, 0, 0, 0, 0}), true, false},
        {"objects", form(format, {1, 0, 0, 0, 0,   1, 0, 0, 0, 0, 1, 0, 0, 0,
                                  2, 0, 0, 0, 'x', 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         true, true},
        {"unknown field skipped",
         form(format, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 'f', 0}),
         true, true},
        {"unknown field refused",
         form(format, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 'f', 0}),
         false, false},
        {"field count beyond the data",
         form(format, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}), true,
         false},
        {"cut short", std::vector<unsigned char>(format.begin(), format.begin() + 6), true, false},
    };
    // Must come before the reads, as an attribute meta id that is not registered makes read()
    // fail.
    ASSERT_TRUE(kivtest::registerFields(L"h.A", {{L"v", L"int32"}}));
    for (const Case& c : cases) {
        ByteArray bytes = arrayOf(c.bytes);
        BTable t;
        t.create(kiv::BTABLE_BASE);
        EXPECT_EQ(t.read(bytes, c.skip), c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(bytes.getPosition(), bytes.getLength()) << c.what;
        }
    }
    {
        // Index 2 is the attribute case, so rows added above it would shift this. The table is not
        // created beforehand here, and the attribute must still arrive as 9.
        ByteArray bytes = arrayOf(cases[2].bytes);
        BTable t;
        ASSERT_TRUE(t.read(bytes, false));
        EXPECT_EQ(t.attribute(L"v").toInt32(), 9);
    }
    ByteArray bytes = arrayOf(form(format, tail));
    EXPECT_FALSE(BTable::nil().read(bytes, true));
}

// ---- trees ----

TEST(StoreTree, EmptyHandleAndNil) {
    BTree t;
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(t.count(), 0u);
    EXPECT_EQ(t.id(), "");
    EXPECT_TRUE(t.parent().isEmpty());
    EXPECT_TRUE(t.at(0).isNil());
    ByteArray out;
    // Writing an empty tree succeeds and leaves a single 0 byte, the same mark that stands for an
    // empty child.
    EXPECT_TRUE(t.write(out));
    EXPECT_EQ(bytesOf(out), (std::vector<unsigned char>{0}));

    EXPECT_FALSE(BTree::nil().create());
    out.setPosition(0);
    EXPECT_FALSE(BTree::nil().read(out));
    // Nil is shared, so neither assignment nor detach may leave anything in it that later users of
    // nil would see.
    BTree::nil() = t;
    BTree::nil().detach(true);
    EXPECT_TRUE(BTree::nil().isEmpty());
}

TEST(StoreTree, HandlesShareOneCountedNode) {
    BTree a;
    ASSERT_TRUE(a.create());
    EXPECT_TRUE(a.hasData());
    BTree b(a);
    EXPECT_TRUE(b.is(a));
    EXPECT_EQ(a.object()->useCount(), 2);
    b.setId("shared");
    EXPECT_EQ(a.id(), "shared");

    b.detach(true);
    EXPECT_FALSE(b.is(a));
    EXPECT_EQ(b.id(), "");
    EXPECT_EQ(a.object()->useCount(), 1);

    BTree c;
    c = a;
    // Self-assignment must not release the node before taking it again. The count stays at 2, one
    // each for a and c.
    c = c;
    EXPECT_EQ(a.object()->useCount(), 2);
    c.detach(false);
    EXPECT_TRUE(c.isEmpty());
    EXPECT_EQ(a.object()->useCount(), 1);
}

TEST(StoreTree, CountsStayExactWhenSharedAcrossThreads) {
    BTree root;
    root.create();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&root] {
            // Each round takes two references, one in the copy and one in the variant, and drops
            // both. With 80000 rounds over four threads, a count that was not atomic would very
            // likely end up off.
            for (int i = 0; i < 20000; ++i) {
                BTree copy(root);
                Variant v(copy);
            }
        });
    }
    // Joining first keeps root alive for the threads that refer to it and makes the final count
    // stable.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(root.object()->useCount(), 1);
}

// A record starts with its kind: 0 is empty, 1 has no id, 2 and 3 carry one. The number of
// children and then their records follow.
TEST(StoreTree, BinaryFormKeepsShapeAndIds) {
    // root "r" (free node) with children "a" (other node, one plain child) and an empty record.
    ByteArray in = arrayOf(
        {2, 2, 0, 0, 0, 'r', 0, 2, 0, 0, 0, 3, 2, 0, 0, 0, 'a', 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0});
    BTree tree;
    ASSERT_TRUE(tree.read(in));
    EXPECT_EQ(in.getPosition(), in.getLength());
    EXPECT_EQ(tree.id(), "r");
    ASSERT_EQ(tree.count(), 1u);  // the empty child record is dropped
    EXPECT_EQ(tree[0].id(), "a");
    ASSERT_EQ(tree[0].count(), 1u);
    EXPECT_EQ(tree[0][0].id(), "");
    EXPECT_TRUE(tree[0].parent().is(tree));

    // Nodes come back plain and are written without ids.
    ByteArray out;
    ASSERT_TRUE(tree.write(out));
    EXPECT_EQ(bytesOf(out),
              (std::vector<unsigned char>{1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0}));
}

TEST(StoreTree, AChildHeldElsewhereOutlivesItsParent) {
    ByteArray in = arrayOf({1, 1, 0, 0, 0, 3, 2, 0, 0, 0, 'c', 0, 0, 0, 0, 0});
    BTree child;
    {
        BTree root;
        ASSERT_TRUE(root.read(in));
        // This handle raises the child's count, so the child survives when root leaves the scope.
        // The way back to the parent does not keep root alive and must be cut, or parent() would
        // lead to a destroyed node.
        child = root[0];
        EXPECT_FALSE(child.parent().isEmpty());
    }
    EXPECT_EQ(child.id(), "c");
    EXPECT_TRUE(child.parent().isEmpty());
}

TEST(StoreTree, BadInputFails) {
    std::vector<unsigned char> deep;
    // Each level is well formed and announces one child, so the depth limit alone refuses this
    // input.
    for (int i = 0; i < 600; ++i) deep.insert(deep.end(), {1, 1, 0, 0, 0});
    deep.insert(deep.end(), {1, 0, 0, 0, 0});
    const std::vector<std::vector<unsigned char>> inputs = {
        {},
        {4},                             // unknown record kind
        {1, 1, 0},                       // child count cut short
        {1, 0xFF, 0xFF, 0xFF, 0xFF},     // negative child count
        {1, 0x00, 0x00, 0x00, 0x10, 0},  // more children than bytes
        {2, 9, 0, 0, 0, 'x'},            // id cut short
        deep,                            // nested deeper than 512 levels
    };
    for (const auto& input : inputs) {
        ByteArray bytes = arrayOf(input);
        BTree t;
        // The inputs have no names, so the size in the message identifies the case, except for the
        // two that are six bytes long.
        EXPECT_FALSE(t.read(bytes)) << "input of " << input.size() << " bytes";
    }
}

TEST(StoreTree, VariantGetSharesTheTree) {
    BTree tree;
    tree.create();
    const Variant v(tree);
    BTree target;
    // Unlike the table version, get() accepts an empty target here. With nil as the target it also
    // reports success, yet nil stays empty.
    EXPECT_TRUE(v.get(target));
    EXPECT_TRUE(target.is(tree));
    EXPECT_TRUE(v.get(BTree::nil()));
    EXPECT_TRUE(BTree::nil().isEmpty());
    EXPECT_EQ(Variant(BTree()).const_value().tree, nullptr);
}

}  // namespace

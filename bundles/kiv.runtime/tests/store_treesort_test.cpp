// sortByField against the plain comparator it replaced (each child's field read through
// getValue, compared by its value type, std::stable_sort, reversed when descending), on
// seeded random children of mixed value types, equal keys, missing values, NaN and texts,
// under definitions that hold the field at different positions or not at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/data/variant.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeview.h"
#include "kiv/store/tablemetamanager.h"
#include "kiv/store/tablemetametadefine.h"
#include "kivtest/valuesetrecord.h"
#include "store_treekit.h"

using kiv::BField;
using kiv::BTree;
using kiv::BTreeView;

namespace {

// Free-node definitions whose field "v" has one value type each; some hold other fields
// before it, one holds no "v" (ABSENT).
enum class SortedKind {
    INT32,
    INT8,
    UINT64,
    REAL,
    FLOAT,
    WIDE,
    NARROW,
    BYTES,
    INT16,
    UINT16,
    UINT32,
    INT64,
    BYTE,
    BOOL,
    ABSENT
};

// The kind picks the value pool in setRandomValue and valueType the definition that gets
// registered, so the two have to agree in each row. Several rows may share a kind: INT32 stands
// for both "sorttest.Int32" and "sorttest.Int32Third".
struct SortedMeta {
    SortedKind kind;
    std::wstring id;
    std::wstring valueType;
    // Fields before "v", of other value types.
    std::vector<std::wstring> before;
};

const std::vector<SortedMeta>& sortedMetas() {
    // The table is built and its definitions registered on the first call; later calls return the
    // same vector. randomKinds hands out indexes into it, and setRandomValue relies on the kind
    // stored at that index.
    static const std::vector<SortedMeta> metas = [] {
        std::vector<SortedMeta> out = {
            {SortedKind::INT32, L"sorttest.Int32", L"int32", {}},
            {SortedKind::INT8, L"sorttest.Int8", L"int8", {}},
            {SortedKind::UINT64, L"sorttest.Uint64", L"uint64", {}},
            {SortedKind::REAL, L"sorttest.Real", L"double", {}},
            {SortedKind::FLOAT, L"sorttest.Float", L"float", {}},
            {SortedKind::WIDE, L"sorttest.Wide", L"wstring", {}},
            {SortedKind::NARROW, L"sorttest.Narrow", L"string", {}},
            {SortedKind::BYTES, L"sorttest.Bytes", L"bytearray", {}},
            {SortedKind::INT16, L"sorttest.Int16", L"int16", {}},
            {SortedKind::UINT16, L"sorttest.Uint16", L"uint16", {}},
            {SortedKind::UINT32, L"sorttest.Uint32", L"uint32", {}},
            {SortedKind::INT64, L"sorttest.Int64", L"int64", {}},
            {SortedKind::BYTE, L"sorttest.Byte", L"byte", {}},
            {SortedKind::BOOL, L"sorttest.Bool", L"bool", {}},
            {SortedKind::INT32, L"sorttest.Int32Third", L"int32", {L"a", L"b"}},
            {SortedKind::WIDE, L"sorttest.WideSecond", L"wstring", {L"a"}},
            {SortedKind::REAL, L"sorttest.RealSecond", L"double", {L"a"}},
            {SortedKind::ABSENT, L"sorttest.Absent", L"", {L"a", L"b"}},
        };
        for (const SortedMeta& meta : out) {
            // The fields in before go in ahead of "v", so "v" is the third field of Int32Third and
            // the second of WideSecond. A sort that took the column position from one child's
            // definition and used it for a child of another would read "a" or "b" instead.
            std::vector<std::pair<std::wstring, std::wstring>> fields;
            for (const std::wstring& name : meta.before) fields.emplace_back(name, L"string");
            // An empty valueType marks a definition without "v"; "sorttest.Absent" gets just "a"
            // and "b".
            if (!meta.valueType.empty()) fields.emplace_back(L"v", meta.valueType);
            kivtest::defineMeta(meta.id, fields);
        }
        return out;
    }();
    return metas;
}

// A value from a small pool, so that equal keys are common; sometimes none (unset or nil).
void setRandomValue(BTree& node, SortedKind kind, std::mt19937& random) {
    // Two picks of nine leave the child without a value, once by not writing and once by writing
    // nil, since both have to sort alike. Both return early, so these children get no "a" either.
    const unsigned pick = random() % 9;
    if (pick == 0) return;
    if (pick == 1) {
        node.setValue(L"v", kiv::data::Variant::nil());
        return;
    }
    // One draw serves both as the pool index and, by its lowest bit, for whether "a" is written at
    // the end.
    const unsigned at = random();
    switch (kind) {
        case SortedKind::INT32: {
            // The repeated 0 and 7 make ties, where a sort that is not stable shows up in the
            // child ids. The two limits catch a comparison by subtraction: min - 1 overflows an
            // int.
            const int pool[] = {-3,
                                0,
                                0,
                                1,
                                7,
                                7,
                                std::numeric_limits<int>::max(),
                                std::numeric_limits<int>::min()};
            node.setValue(L"v", pool[at % 8]);
            break;
        }
        case SortedKind::INT8: {
            // Whether char is signed depends on the platform, so -1 can rank below or above the
            // letters. No ranking is written here; the expected order comes from the value type's
            // own compare.
            const char pool[] = {'a', 'a', '\0', static_cast<char>(-1), 'Z'};
            node.setValue(L"v", pool[at % 5]);
            break;
        }
        case SortedKind::UINT64: {
            // The two largest values turn negative when read as signed 64-bit numbers, so a sort
            // key of the wrong signedness would put them ahead of 0.
            const unsigned long long pool[] = {0, 1, 1, std::numeric_limits<uint64_t>::max(),
                                               1ull << 63};
            node.setValue(L"v", pool[at % 5]);
            break;
        }
        case SortedKind::REAL: {
            // -0.0 and 0.0 are equal as numbers though their bits differ, so a key made from the
            // raw bits would wrongly separate them. NaN is neither less than nor greater than any
            // number.
            const double pool[] = {
                std::numeric_limits<double>::quiet_NaN(), -0.0, 0.0, 1.5, 1.5, -2.0,
                std::numeric_limits<double>::infinity()};
            node.setValue(L"v", pool[at % 7]);
            break;
        }
        case SortedKind::FLOAT: {
            const float pool[] = {0.25f, 0.25f, -1.0f, 3e38f};
            node.setValue(L"v", pool[at % 4]);
            break;
        }
        case SortedKind::WIDE: {
            // "10" and "9" rank one way as text and the other way as numbers, and the empty text
            // is a value of its own, distinct from a child with none.
            const wchar_t* const pool[] = {L"",   L"b", L"a", L"a", L"\u00e4", L"\u4e2d\u6587",
                                           L"10", L"9", L"A"};
            node.setValue(L"v", std::wstring(pool[at % 9]));
            break;
        }
        case SortedKind::NARROW: {
            // "10" and "010" are the same number but different texts, so a numeric comparison
            // would tie them. The last entry has bytes above 0x7f, which are negative where char
            // is signed.
            const char* const pool[] = {"", "10", "9", "010", "x", "x", "\xc3\xa4"};
            node.setValue(L"v", std::string(pool[at % 7]));
            break;
        }
        case SortedKind::BYTES: {
            kiv::ByteArray bytes;
            // The length is at % 3 and the bytes count up from 0: at = 5 writes 0, 1 and at = 3
            // writes nothing. Each shorter array is a prefix of the longer ones, so the length has
            // to decide between them.
            for (unsigned i = 0; i < at % 3; ++i) bytes.write(static_cast<unsigned char>(i));
            node.setValue(L"v", bytes);
            break;
        }
        case SortedKind::INT16: {
            const short pool[] = {-32768, -1, 0, 0, 32767};
            node.setValue(L"v", pool[at % 5]);
            break;
        }
        case SortedKind::UINT16: {
            // 32768 and 65535 become negative if read as a signed 16-bit number; the uint32 and
            // byte pools below cross their sign bit in the same way.
            const unsigned short pool[] = {0, 1, 1, 32768, 65535};
            node.setValue(L"v", pool[at % 5]);
            break;
        }
        case SortedKind::UINT32: {
            const unsigned int pool[] = {0, 1, 1, 0x7fffffffu, 0x80000000u, 0xffffffffu};
            node.setValue(L"v", pool[at % 6]);
            break;
        }
        case SortedKind::INT64: {
            // 1ll << 40 has all of its low 32 bits zero, so a key cut to 32 bits would tie it with
            // 0.
            const long long pool[] = {std::numeric_limits<long long>::min(), -1, 0, 0, 1ll << 40,
                                      std::numeric_limits<long long>::max()};
            node.setValue(L"v", pool[at % 6]);
            break;
        }
        case SortedKind::BYTE: {
            const unsigned char pool[] = {0, 1, 1, 127, 128, 255};
            node.setValue(L"v", pool[at % 6]);
            break;
        }
        case SortedKind::BOOL:
            node.setValue(L"v", at % 3 == 0);
            break;
        case SortedKind::ABSENT:
            break;
    }
    // A field before "v" written too, so that reading the wrong column shows.
    if (at % 2 == 0) node.setValue(L"a", std::string("before"));
}

// Children "<prefix><i>" of the given kinds (by index into sortedMetas()).
void addSortedChildren(BTree& parent, const std::string& prefix, const std::vector<size_t>& kinds,
                       std::mt19937& random) {
    // The index in the id records the insertion order, so a failed comparison of ids shows at once
    // where equal keys changed places.
    for (size_t i = 0; i < kinds.size(); ++i) {
        const SortedMeta& meta = sortedMetas()[kinds[i]];
        BTree& child = parent.addFreeNode(meta.id, prefix + std::to_string(i));
        setRandomValue(child, meta.kind, random);
    }
}

// The order the old comparator gave: children without a value first, values of one value
// type by its comparison, values of different value types not ordered against each other.
std::vector<std::string> referenceOrder(const BTree& parent, const std::wstring& field,
                                        bool ascending, const std::wstring* metaId) {
    struct Entry {
        std::string id;
        BField value;
        const kiv::BTableMetaMetaDefine* valueType;
    };
    // The vector gets its full size here and does not grow later, because the groups below hold
    // pointers to its entries.
    std::vector<Entry> entries(parent.count());
    for (unsigned i = 0; i < parent.count(); ++i) {
        entries[i].id = parent[i].id();
        // The outcome is read from the field itself: without a valid value the type pointer stays
        // null, and that null is what the comparator takes as "no value".
        parent[i].getValue(field, entries[i].value);
        entries[i].valueType =
            entries[i].value.isValueValid() ? &entries[i].value.metameta() : nullptr;
    }
    auto before = [](const Entry* a, const Entry* b) {
        // A child without a value goes before one that has one; two without a value count as equal
        // and keep their order.
        if (a->valueType == nullptr) return b->valueType != nullptr;
        // Value types are told apart by address, not by name. Answering false both ways leaves the
        // two children unordered against each other.
        if (b->valueType == nullptr || a->valueType != b->valueType) return false;
        int result = 0;
        // compare reports success by its return value and the ordering through the sign of result;
        // a comparison that fails counts as "not before".
        return a->valueType->compare(0, a->value.value(), b->value.value(), result) && result < 0;
    };
    std::vector<const Entry*> first;
    std::vector<const Entry*> others;
    // With a metaId the children of that definition form a group ahead of the rest, and each group
    // is sorted by itself. Without one, first stays empty and all children are sorted together.
    for (unsigned i = 0; i < parent.count(); ++i) {
        const bool matches = metaId != nullptr && parent[i].metaDefine().id() == *metaId;
        (matches ? first : others).push_back(&entries[i]);
    }
    std::vector<std::string> ids;
    for (std::vector<const Entry*>* group : {&first, &others}) {
        std::stable_sort(group->begin(), group->end(), before);
        // Descending is the ascending stable order turned round, not a sort with the comparator
        // swapped, so ties are reversed too. With c0 = 7, c1 = 0, c2 = 7, ascending gives c1, c0,
        // c2 and descending c2, c0, c1. Children without a value end up last in their group, while
        // the matching group stays in front.
        if (!ascending) std::reverse(group->begin(), group->end());
        for (const Entry* entry : *group) ids.push_back(entry->id);
    }
    return ids;
}

// Random definitions: all one, a mix of any, or a mix of those whose "v" has one value type
// (with those without "v").
std::vector<size_t> randomKinds(size_t count, std::mt19937& random) {
    const std::vector<SortedMeta>& metas = sortedMetas();
    const unsigned mode = random() % 3;
    const size_t only = random() % metas.size();
    // The chosen definition matches itself, so this list has at least one entry and the modulo
    // below cannot divide by zero. For "sorttest.Int32" it holds the indexes 0, 14 and 17: the two
    // int32 definitions and the one without "v".
    std::vector<size_t> sameType;
    for (size_t i = 0; i < metas.size(); ++i) {
        if (metas[i].valueType == metas[only].valueType || metas[i].valueType.empty()) {
            sameType.push_back(i);
        }
    }
    std::vector<size_t> kinds(count);
    for (size_t& kind : kinds) {
        if (mode == 0) {
            kind = only;
        } else if (mode == 1) {
            kind = random() % metas.size();
        } else {
            kind = sameType[random() % sameType.size()];
        }
    }
    return kinds;
}

// The view's root with 2 to spread + 1 random children "<prefix><i>".
BTree& randomRoot(BTreeView& view, const std::string& prefix, unsigned spread,
                  std::mt19937& random) {
    BTree& root = view.root();
    addSortedChildren(root, prefix, randomKinds(2 + random() % spread, random), random);
    return root;
}

TEST(TreeSortTest, SameOrderAsThePlainComparator) {
    // The seed is fixed and the numbers are reduced by plain modulo instead of a library
    // distribution, so the round named in a failure can be run again with the same children.
    std::mt19937 random(20261220);
    for (int round = 0; round < 300; ++round) {
        BTreeView view;
        BTree& root = randomRoot(view, "c", 60, random);
        const bool ascending = random() % 2 == 0;
        const bool grouped = random() % 3 == 0;
        // This is drawn from all definitions, so it may name one that no child has; the leading
        // group is then empty and the sort has to treat all children as the rest.
        const std::wstring& metaId = sortedMetas()[random() % sortedMetas().size()].id;
        // The expected order must be taken before the sort, since equal keys are placed by the
        // order the children have at that moment.
        const std::vector<std::string> expected =
            referenceOrder(root, L"v", ascending, grouped ? &metaId : nullptr);
        if (grouped) {
            ASSERT_TRUE(root.sortByField(metaId, L"v", ascending, false, false));
        } else {
            ASSERT_TRUE(root.sortByField(L"v", ascending, false));
        }
        ASSERT_EQ(kivtest::childIds(root), expected) << "round " << round;
    }
}

TEST(TreeSortTest, RecursiveSortOrdersEveryLevelAsThePlainComparator) {
    std::mt19937 random(59);
    for (int round = 0; round < 20; ++round) {
        BTreeView view;
        BTree& root = randomRoot(view, "p", 8, random);
        // Keyed by the child's id because the recursive sort also moves the root's children:
        // afterwards root[i] is usually another child than the one filled at i.
        std::map<std::string, std::vector<std::string>> expected;
        const bool ascending = random() % 2 == 0;
        for (unsigned i = 0; i < root.count(); ++i) {
            BTree& child = root[i];
            // Between 0 and 19 grandchildren, so the recursion also meets children with nothing
            // below them or a single node. Ids extend the parent's, as in "p3.0", which keeps them
            // unique in the view.
            addSortedChildren(child, child.id() + ".", randomKinds(random() % 20, random), random);
            expected[child.id()] = referenceOrder(child, L"v", ascending, nullptr);
        }
        const std::vector<std::string> top = referenceOrder(root, L"v", ascending, nullptr);
        root.sortByField(L"v", ascending, true);
        ASSERT_EQ(kivtest::childIds(root), top) << "round " << round;
        for (unsigned i = 0; i < root.count(); ++i) {
            EXPECT_EQ(kivtest::childIds(root[i]), expected[root[i].id()]) << root[i].id();
        }
    }
}

// Fills the table with the rows "r0", "r1"... and gives three of four a value of "v" in
// [0, 5); their ids in row order.
std::vector<std::string> fillRandomRows(kiv::BTable& table, size_t rows, std::mt19937& random) {
    std::vector<std::string> rowIds;
    for (size_t i = 0; i < rows; ++i) rowIds.push_back("r" + std::to_string(i));
    kivtest::fillTable(table, rowIds);
    for (size_t row = 0; row < rows; ++row) {
        if (random() % 4 != 0) table.setValue(static_cast<int>(row), L"v", int(random() % 5));
    }
    return rowIds;
}

// Object nodes read their values through the view's table; mixed with free nodes of the
// same field name.
TEST(TreeSortTest, TableRowsAmongFreeNodesKeepTheOldOrder) {
    std::mt19937 random(7);
    for (int round = 0; round < 30; ++round) {
        kiv::BTable table;
        fillRandomRows(table, 1 + random() % 30, random);
        BTreeView view;
        BTree& root = view.root();
        ASSERT_TRUE(root.addNodeByTable(table));
        // The free nodes follow the table's rows and use the prefix "f" against the rows' "r", so
        // no id occurs twice.
        addSortedChildren(root, "f", randomKinds(random() % 10, random), random);
        const bool ascending = random() % 2 == 0;
        const std::vector<std::string> expected = referenceOrder(root, L"v", ascending, nullptr);
        ASSERT_TRUE(root.sortByField(L"v", ascending, false));
        ASSERT_EQ(kivtest::childIds(root), expected) << "round " << round;
    }
}

// A replace lists each child's row; a sort at those rows orders as the sort that looks each
// row up, also with rows left unknown or of another count, the children out of table order
// and some kept from the fill before, their rows moved or not.
TEST(TreeSortTest, SortAtTheRowsAReplaceListedOrdersAsTheLookUp) {
    enum class Rows { Listed, SomeUnknown, OtherCount };
    std::mt19937 random(11);
    for (int round = 0; round < 30; ++round) {
        for (Rows variant : {Rows::Listed, Rows::SomeUnknown, Rows::OtherCount}) {
            // Seeding by the round gives all three variants the same table, children and
            // direction, so they differ just in the row list passed to the sort. The outer
            // generator decides which rows are forgotten.
            std::mt19937 build(static_cast<unsigned>(round));
            kiv::BTable table;
            const size_t rows = 2 + build() % 30;
            const std::vector<std::string> rowIds = fillRandomRows(table, rows, build);
            BTreeView view;
            BTree& root = view.root();
            // Between none and all but one of the rows are shown first; those that are named again
            // below are the kept nodes.
            std::vector<std::string> first(rowIds.begin(), rowIds.begin() + build() % rows);
            ASSERT_TRUE(root.replaceChildrenByTableObjects(table, first));
            // The kept nodes' rows move when a row before them goes.
            if (build() % 2 == 0) {
                // "r0" goes and "r1" moves to row 0. The ids drawn below still come from the full
                // list, so "r0" may be asked for although the table no longer has it.
                ASSERT_TRUE(table.remove(0, false));
            }
            std::vector<std::string> ids = rowIds;
            std::shuffle(ids.begin(), ids.end(), build);
            ids.resize(1 + build() % rows);
            // An id without a row still becomes a child, as the comparison with ids below
            // requires.
            if (build() % 2 == 0) ids.insert(ids.begin() + build() % ids.size(), "gone");
            std::vector<int> shown;
            ASSERT_TRUE(root.replaceChildrenByTableObjects(table, ids, nullptr, &shown));
            ASSERT_EQ(kivtest::childIds(root), ids);
            ASSERT_EQ(shown.size(), ids.size());
            for (size_t i = 0; i < ids.size(); ++i) {
                // A negative entry means that no row was listed for the child; any other has to be
                // the row that holds the child's id now, after the removal.
                if (shown[i] >= 0) {
                    EXPECT_EQ(table.objectId(shown[i]), ids[i]) << round << " " << ids[i];
                }
            }
            if (variant == Rows::SomeUnknown) {
                for (int& row : shown) {
                    if (random() % 2 == 0) row = -1;
                }
            } else if (variant == Rows::OtherCount) {
                // The extra entry makes the count wrong and the reversal makes the entries
                // misleading: {4, 1} becomes {0, 1, 4}. A sort that used them without comparing
                // the count with the children would read other children's rows.
                shown.push_back(0);
                std::reverse(shown.begin(), shown.end());
            }
            const bool ascending = build() % 2 == 0;
            const std::vector<std::string> expected =
                referenceOrder(root, L"v", ascending, nullptr);
            // With a single child there is nothing to order: the call returns false and the child
            // list must be unchanged.
            EXPECT_EQ(root.sortByFieldAtRows(L"v", ascending, shown), ids.size() >= 2);
            EXPECT_EQ(kivtest::childIds(root), expected)
                << "round " << round << " variant " << static_cast<int>(variant);
        }
    }

    // Every object of the table: each child's row is its place.
    kiv::BTable table;
    kivtest::fillTable(table, {"a", "b", "c"});
    BTreeView view;
    // The stale 7 shows that the call replaces the list's contents rather than appending to them.
    std::vector<int> shown{7};
    ASSERT_TRUE(view.root().replaceChildrenByAllTableObjects(table, &shown));
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
}

// A column of a set-typed field sorts in the set's order, values outside the set after it.
TEST(TreeSortTest, SetValuesSortInTheSetsOrder) {
    kiv::data::Record type;
    kivtest::valueSetRecord(type, L"sortstatus", "wstring",
                            {{L"open", L"open!"}, {L"doing", L"doing!"}, {L"done", L"done!"}});
    kiv::getMetaManager().add(L"sortstatus", std::make_unique<kiv::BTableMetaMetaDefine>(type));
    kivtest::defineMeta(L"sorttest.Status", {{L"v", L"sortstatus"}});
    BTreeView view;
    BTree& root = view.root();
    // c2 and c6 tie on "open", c4 has no value, and "zz" and "aa" are in no item.
    const wchar_t* values[] = {L"done", L"zz", L"open", L"doing", nullptr, L"aa", L"open"};
    for (size_t i = 0; i < std::size(values); ++i) {
        BTree& child = root.addFreeNode(L"sorttest.Status", "c" + std::to_string(i));
        if (values[i] != nullptr) child.setValue(L"v", std::wstring(values[i]));
    }
    // The items run open, doing, done, so after the child without a value come c2 and c6, then c3
    // and c0. The values outside the set follow by their text, "aa" (c5) before "zz" (c1).
    ASSERT_TRUE(root.sortByField(L"v", true, false));
    EXPECT_EQ(kivtest::childIds(root),
              (std::vector<std::string>{"c4", "c2", "c6", "c3", "c0", "c5", "c1"}));
    // The exact reverse of the ascending order, including the tie: c6 now stands before c2, and c4
    // is last.
    ASSERT_TRUE(root.sortByField(L"v", false, false));
    EXPECT_EQ(kivtest::childIds(root),
              (std::vector<std::string>{"c1", "c5", "c0", "c3", "c6", "c2", "c4"}));
}

// Set-typed values of a wide-text set, a numbered set (its items not in their numbers' order)
// and a real-valued one (with NaN), alone and mixed, each with values in no item: the order of
// the value types' own compare, as the plain comparator gives it.
TEST(TreeSortTest, SetValuesSortAsTheirValueTypesCompare) {
    // This has to stay an aggregate initialised with braces: that is what keeps the arrays behind
    // the items lists alive as long as the types array. A constructor taking the list would leave
    // them dangling.
    struct SetType {
        const wchar_t* name;
        const char* valueType;
        std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> items;
    };
    // The items are listed out of value order so that the two orders cannot be confused: the
    // grades are 3, 1, 2 by place but 1, 2, 3 by value.
    const SetType types[] = {
        {L"sortstage", "wstring", {{L"b", L"B"}, {L"d", L"D"}, {L"a", L"A"}, {L"c", L"C"}}},
        {L"sortgrade", "int32", {{L"3", L"三"}, {L"1", L"一"}, {L"2", L"二"}}},
        {L"sortlevel", "double", {{L"1.5", L"高"}, {L"0.5", L"低"}}},
    };
    for (const SetType& type : types) {
        kiv::data::Record record;
        kivtest::valueSetRecord(record, type.name, type.valueType, type.items);
        kiv::getMetaManager().add(type.name, std::make_unique<kiv::BTableMetaMetaDefine>(record));
    }
    kivtest::defineMeta(L"sorttest.Stage", {{L"v", L"sortstage"}});
    kivtest::defineMeta(L"sorttest.StageSecond", {{L"a", L"string"}, {L"v", L"sortstage"}});
    kivtest::defineMeta(L"sorttest.Grade", {{L"v", L"sortgrade"}});
    kivtest::defineMeta(L"sorttest.Level", {{L"v", L"sortlevel"}});
    // The positions matter below: 0 and 1 are the definitions of the wide set, 2 the grades and 3
    // the levels, and the loop chooses both definition and value by these numbers.
    const std::wstring metas[] = {L"sorttest.Stage", L"sorttest.StageSecond", L"sorttest.Grade",
                                  L"sorttest.Level"};
    const wchar_t* stages[] = {L"a", L"b", L"c", L"d", L"zz", L"aa", L""};
    const int grades[] = {1, 2, 3, 7, -1};
    const double levels[] = {0.5, 1.5, 2.0, std::numeric_limits<double>::quiet_NaN()};
    std::mt19937 random(20270101);
    for (int round = 0; round < 300; ++round) {
        BTreeView view;
        BTree& root = view.root();
        // One definition, the two of the wide set, or any.
        const unsigned mode = random() % 3;
        const size_t only = random() % std::size(metas);
        const size_t count = 2 + random() % 80;
        for (size_t i = 0; i < count; ++i) {
            const size_t meta = mode == 0 ? only : mode == 1 ? random() % 2 : random() % 4;
            BTree& child = root.addFreeNode(metas[meta], "c" + std::to_string(i));
            const unsigned pick = random();
            // One child in eight stays without a value. The same number then indexes the value
            // list, and each value remains reachable: 12 passes, as 12 % 8 is 4, and selects
            // levels[0].
            if (pick % 8 == 0) continue;
            if (meta < 2) child.setValue(L"v", std::wstring(stages[pick % std::size(stages)]));
            if (meta == 2) child.setValue(L"v", grades[pick % std::size(grades)]);
            if (meta == 3) child.setValue(L"v", levels[pick % std::size(levels)]);
        }
        const bool ascending = random() % 2 == 0;
        const std::vector<std::string> expected = referenceOrder(root, L"v", ascending, nullptr);
        ASSERT_TRUE(root.sortByField(L"v", ascending, false));
        ASSERT_EQ(kivtest::childIds(root), expected) << "round " << round;
    }
}

// A multi-choice set's values (several items in one text) have no one place: they sort by
// value.
TEST(TreeSortTest, MultiChoiceSetValuesSortByValue) {
    kiv::data::Record type;
    kivtest::valueSetRecord(type, L"sortflags", "wstring",
                            {{L"red", L"red!"}, {L"green", L"green!"}, {L"blue", L"blue!"}});
    // Written into the record before the definition is built from it below, so that the definition
    // is made as a multi-choice one.
    type.at("set").setValueByName("type", std::string("multichoice"));
    kiv::getMetaManager().add(L"sortflags", std::make_unique<kiv::BTableMetaMetaDefine>(type));
    kivtest::defineMeta(L"sorttest.Flags", {{L"v", L"sortflags"}});
    BTreeView view;
    BTree& root = view.root();
    // "blue,red" names two items and so matches no single one.
    const wchar_t* values[] = {L"red", L"blue,red", nullptr, L"green", L"blue"};
    for (size_t i = 0; i < std::size(values); ++i) {
        BTree& child = root.addFreeNode(L"sorttest.Flags", "c" + std::to_string(i));
        if (values[i] != nullptr) child.setValue(L"v", std::wstring(values[i]));
    }
    // By text the order is blue (c4), "blue,red" (c1), green (c3), red (c0), after c2 without a
    // value. The items' places would have put red first and blue last among the single choices.
    ASSERT_TRUE(root.sortByField(L"v", true, false));
    EXPECT_EQ(kivtest::childIds(root), (std::vector<std::string>{"c2", "c4", "c1", "c3", "c0"}));
    ASSERT_TRUE(root.sortByField(L"v", false, false));
    EXPECT_EQ(kivtest::childIds(root), (std::vector<std::string>{"c0", "c3", "c1", "c4", "c2"}));
}

}  // namespace

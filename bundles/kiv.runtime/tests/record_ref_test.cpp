/*
 * Exercises weak handles on records: a handle reads its record while that record lives and yields
 * invalid records and values once it is destroyed. Handle and record meet in a shared, counted
 * block, in which the record holds one share and each handle on it another. Destroying the record
 * marks the block as no longer alive and drops the record's share, while the remaining handles
 * keep the block itself. The tests follow that count through copies, moves, assignments, resets,
 * record values inside variants and releases on several threads.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"

using kiv::data::Record;
using kiv::data::RecordRef;
using kiv::data::Variant;
using kiv::data::WeakRef;

TEST(RecordRef, ReadsTheRecordUntilItIsDestroyed) {
    Record* r = &kiv::data::createRecord("cfg");
    EXPECT_FALSE(r->parent().isValid());
    EXPECT_EQ(r->count(), 0u);
    EXPECT_EQ(r->propertyCount(), 0u);
    r->setValueByName("x", 4);
    r->push("child");

    RecordRef ref(*r);
    EXPECT_TRUE(ref.record().is(*r));
    EXPECT_EQ(ref("x").toInt32(), 4);
    EXPECT_EQ(ref->keyword(), "cfg");
    EXPECT_EQ(ref["child"].keyword(), "child");
    EXPECT_EQ(ref[0u].keyword(), "child");

    // From here r dangles, so the remaining checks go through the handle alone.
    Record::release(r);
    EXPECT_FALSE(ref.record().isValid());
    EXPECT_FALSE(ref("x").isValid());
    // Passing true asks for the property to be added when it is missing; with the record gone
    // there is nothing to add it to, so the result is invalid as well.
    EXPECT_FALSE(ref("x", true).isValid());
    EXPECT_FALSE(ref("a", 0, true).isValid());
    EXPECT_FALSE(ref["child"].isValid());
    EXPECT_FALSE(ref[0xFFFFFFFFu].isValid());
}

TEST(RecordRef, BlockCountsTheRecordAndEveryHandle) {
    Record* r = new Record("r");
    WeakRef* block;
    {
        RecordRef a(*r);
        RecordRef b(a);
        // A raw pointer takes no share, so block may be read only while a or b still holds one.
        block = a.weakRef();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(b.weakRef(), block);
        // One share for the record and one each for a and b make 3; the delete below takes away
        // the record's, leaving 2.
        EXPECT_EQ(block->refCount(), 3);
        delete r;
        EXPECT_EQ(block->refCount(), 2);
        EXPECT_FALSE(block->alive());
        EXPECT_FALSE(a.record().isValid());
    }
    // Both handles let go: the block is given back (the address checker reports a later use).
}

// Blocks given back are taken again: every living record keeps a block of its own, whichever
// way its earlier blocks went (its last handle, its destruction).
TEST(RecordRef, BlocksGivenBackAreNeverShared) {
    // Divisible by three, so the loops below split the records into equal groups by i % 3: 0 is
    // destroyed and made anew, 1 only loses its handle, 2 is left untouched.
    constexpr int kRecords = 3000;
    std::vector<Record*> records;
    std::vector<RecordRef> handles;
    for (int i = 0; i < kRecords; ++i) {
        records.push_back(new Record("r" + std::to_string(i)));
        handles.emplace_back(*records.back());
    }
    // These entries of records dangle until the loop that refills them, so nothing in between may
    // dereference them.
    for (int i = 0; i < kRecords; i += 3) delete records[i];   // blocks kept by their handles
    for (int i = 1; i < kRecords; i += 3) handles[i].reset();  // blocks given back
    for (int i = 0; i < kRecords; i += 3) handles[i].reset();  // the destroyed ones' blocks
    for (int i = 0; i < kRecords; i += 3) records[i] = new Record("n" + std::to_string(i));
    std::vector<RecordRef> again;
    for (int i = 0; i < kRecords; ++i) again.emplace_back(*records[i]);
    std::set<const WeakRef*> blocks;
    for (int i = 0; i < kRecords; ++i) {
        ASSERT_TRUE(again[i].record().is(*records[i])) << i;
        // insert reports false for a pointer already in the set, which would mean two living
        // records share a block.
        EXPECT_TRUE(blocks.insert(again[i].weakRef()).second) << i;
        // Only group 2 still has its first handle: record 5 counts itself, handles[5] and
        // again[5], making 3, while records 3 and 4 count themselves and the new handle, making 2.
        EXPECT_EQ(again[i].weakRef()->refCount(), i % 3 == 2 ? 3 : 2) << i;
    }
    again.clear();
    handles.clear();
    for (Record* r : records) delete r;
}

TEST(RecordRef, LastHandleOnALivingRecordFreesTheBlock) {
    Record r("r");
    WeakRef* first;
    {
        RecordRef only(r);
        first = only.weakRef();
        EXPECT_EQ(first->refCount(), 2);
    }
    // The block behind first went with the only handle, though r lives on. The pointer is not
    // compared with the new one, because a block taken again may have the same address.
    RecordRef again(r);
    ASSERT_NE(again.weakRef(), nullptr);
    EXPECT_EQ(again.weakRef()->refCount(), 2);
    EXPECT_TRUE(again.record().is(r));
}

TEST(RecordRef, EmptyAndNilHandles) {
    RecordRef empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.record().isValid());
    EXPECT_FALSE(empty("x").isValid());
    RecordRef onNil(Record::nil());
    EXPECT_TRUE(onNil.isEmpty());
    EXPECT_EQ(WeakRef::acquire(Record::nil()), nullptr);
    Record r;
    RecordRef h(r);
    h = Record::nil();
    EXPECT_TRUE(h.isEmpty());
}

TEST(RecordRef, AssignmentCases) {
    Record r("r");
    {
        RecordRef only(r);
        // The handle holds the only share besides the record's, so letting go of it before taking
        // the new one would free the block being assigned.
        only = only;
        EXPECT_TRUE(only.record().is(r));
        only = r;
        EXPECT_TRUE(only.record().is(r));
        // Assigning the record already observed must not add a share: still the record and this
        // handle.
        EXPECT_EQ(only.weakRef()->refCount(), 2);
    }

    Record* gone = new Record("gone");
    RecordRef orphan(*gone);
    delete gone;
    RecordRef assigned(r);
    // Assigning from a handle whose record is gone drops the share on r and takes none, leaving
    // the target empty. Copy construction below differs: it shares the dead block, so the copy is
    // not empty yet reads as invalid.
    assigned = orphan;
    EXPECT_TRUE(assigned.isEmpty());
    RecordRef copied(orphan);
    EXPECT_EQ(copied.weakRef(), orphan.weakRef());
    EXPECT_FALSE(copied.record().isValid());
    copied.reset();
    EXPECT_TRUE(copied.isEmpty());
}

TEST(RecordRef, RecordValueDoesNotDangle) {
    Variant value;
    {
        Record target("target");
        // The temporary handle ends with this statement, so the value has to hold a share of its
        // own.
        value.set(RecordRef(target));
        EXPECT_TRUE(value.toRecordRef().record().is(target));
    }
    EXPECT_FALSE(value.toRecordRef().record().isValid());
    Variant copy(value);
    EXPECT_FALSE(copy.toRecordRef().record().isValid());
}

TEST(RecordRef, ChildRecordsAreObservedToo) {
    Record root;
    Record& child = root.push("child");
    RecordRef ref(child);
    Variant held;
    held.set(ref);
    // This destroys the child, so the reference child must not be used afterwards; ref and held
    // notice it through the block.
    root.clearChildren();
    EXPECT_FALSE(ref.record().isValid());
    EXPECT_FALSE(held.toRecordRef().record().isValid());
}

TEST(RecordRef, OrphanedHandlesMayBeReleasedOnAnyThread) {
    for (int round = 0; round < 10; ++round) {
        Record* r = new Record("shared");
        std::vector<RecordRef> handles(8, RecordRef(*r));
        // Destroyed before any thread starts, so the threads contend only for the block's count
        // and never for the record.
        delete r;
        std::vector<std::thread> threads;
        for (RecordRef& h : handles) {
            // A copy, so that the clear below drops its shares while the threads drop theirs.
            threads.emplace_back([held = h]() mutable {
                for (int i = 0; i < 200; ++i) {
                    RecordRef copy(held);
                    RecordRef other;
                    // The record is gone, so other stays empty; in each pass it is the copy that
                    // raises and lowers the shared count.
                    other = copy;
                    EXPECT_FALSE(copy.record().isValid());
                }
            });
        }
        handles.clear();
        for (std::thread& t : threads) t.join();
    }
}

TEST(RecordRef, MovingHandsTheShareOverWithoutCounting) {
    Record r("r");
    RecordRef first(r);
    WeakRef* block = first.weakRef();
    RecordRef second(std::move(first));
    EXPECT_TRUE(first.isEmpty());
    EXPECT_EQ(second.weakRef(), block);
    EXPECT_EQ(block->refCount(), 2);

    RecordRef third;
    third = std::move(second);
    EXPECT_TRUE(second.isEmpty());
    EXPECT_TRUE(third.record().is(r));
    EXPECT_EQ(block->refCount(), 2);
    // Moving a handle onto itself must neither empty it nor change the count.
    third = std::move(third);
    EXPECT_TRUE(third.record().is(r));
    EXPECT_EQ(block->refCount(), 2);

    // A handle it lets go of loses its share; the last one frees the block.
    Record other("other");
    RecordRef onOther(other);
    // The target gives up its share on other before ending up with the one on r, so other has no
    // handle left.
    onOther = std::move(third);
    EXPECT_TRUE(onOther.record().is(r));
    EXPECT_FALSE(other.referenced());
    EXPECT_TRUE(r.referenced());
    onOther.reset();
    EXPECT_FALSE(r.referenced());
}

TEST(RecordRef, MovingAHandleOnADestroyedRecordLeavesBothEmpty) {
    // As with a copy: an assignment takes no share of a block whose record is gone.
    Record* gone = new Record("gone");
    RecordRef orphan(*gone);
    delete gone;
    Record r("r");
    RecordRef assigned(r);
    assigned = std::move(orphan);
    EXPECT_TRUE(assigned.isEmpty());
    EXPECT_TRUE(orphan.isEmpty());
    // The assignment released the share on r even though it took nothing in return.
    EXPECT_FALSE(r.referenced());
    // Construction keeps the block, as the copy constructor does.
    Record* alsoGone = new Record("gone");
    RecordRef held(*alsoGone);
    delete alsoGone;
    RecordRef moved(std::move(held));
    EXPECT_FALSE(moved.isEmpty());
    EXPECT_FALSE(moved.record().isValid());
}

TEST(RecordRef, ReferencedCountsEveryHandleButTheRecordsOwn) {
    struct Case {
        const char* name;
        void (*hold)(Record& r, std::vector<RecordRef>& refs, std::vector<Variant>& values);
        bool referenced;
    };
    const Case cases[] = {
        {"nothing", [](Record&, std::vector<RecordRef>&, std::vector<Variant>&) {}, false},
        {"a handle",
         [](Record& r, std::vector<RecordRef>& refs, std::vector<Variant>&) {
             refs.emplace_back(r);
         },
         true},
        {"a handle let go",
         [](Record& r, std::vector<RecordRef>& refs, std::vector<Variant>&) {
             refs.emplace_back(r);
             refs.back().reset();
         },
         false},
        {"a record value",
         [](Record& r, std::vector<RecordRef>&, std::vector<Variant>& values) {
             values.emplace_back(RecordRef(r));
         },
         true},
        {"a record value cleared",
         [](Record& r, std::vector<RecordRef>&, std::vector<Variant>& values) {
             values.emplace_back(RecordRef(r));
             values.back().clear();
         },
         false},
        {"a handle moved on",
         [](Record& r, std::vector<RecordRef>& refs, std::vector<Variant>&) {
             RecordRef first(r);
             // The move leaves first empty, so its end at the closing brace takes no share away
             // from the stored handle.
             refs.push_back(std::move(first));
         },
         true},
        {"a handle of a child",
         [](Record& r, std::vector<RecordRef>& refs, std::vector<Variant>&) {
             // The share belongs to the child's block; the parent's count is untouched.
             refs.emplace_back(r.push("child"));
         },
         false},
        {"its own property",
         [](Record& r, std::vector<RecordRef>&, std::vector<Variant>&) {
             // A handle stored inside the record it points to counts like one held outside.
             r.setValueByName("self", RecordRef(r));
         },
         true},
    };
    for (const Case& c : cases) {
        Record r("r");
        // Both lists outlive the call to hold, so whatever it stored still has its share when the
        // record is asked.
        std::vector<RecordRef> refs;
        std::vector<Variant> values;
        c.hold(r, refs, values);
        // Asked before the probe exists, since the probe is itself a handle and would make every
        // case referenced.
        EXPECT_EQ(r.referenced(), c.referenced) << c.name;
        // Asking leaves the count as it was.
        RecordRef probe(r);
        // The record and the probe make 2; each referenced case holds exactly one more share,
        // making 3.
        EXPECT_EQ(probe.weakRef()->refCount(), c.referenced ? 3 : 2) << c.name;
    }
    EXPECT_FALSE(Record::nil().referenced());
}

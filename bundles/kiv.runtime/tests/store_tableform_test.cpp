/*
 * Checks that a log of table edits can be replayed straight into the stored bytes of a table, with
 * the same result as replaying it on the table and writing that out. LoggedTable supplies a filled
 * table whose later edits reach a log, and StoredCopy holds a table beside the bytes it writes.
 * The tests take the copy first, then edit, then run replayOnForm on the form and replayOn on the
 * table, and compare the two byte for byte. Further tests cover the changed runs a form reports,
 * forms with attributes, and bytes that are not a whole form.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablelog.h"
#include "kiv/store/tableform.h"
#include "kivtest/tablelogforwarder.h"
#include "store_tablekit.h"
#include "tableform_testkit.h"

using kiv::BTable;
using kiv::BTableLog;
using kiv::ByteArray;
using kiv::TableForm;
using kivtest::arrayOf;
using kivtest::Bytes;
using kivtest::bytesOf;
using kivtest::formOf;

// Named apart: the test files are compiled together.
namespace tableformtest {

const wchar_t* const kMeta = L"form.test.Item";

// A text "name", an int "n", a double "d" and a narrow text "master".
void registerMeta() {
    // The static initialiser runs on the first call only, so every LoggedTable can call this
    // without registering the definition again.
    static const bool registered = kivtest::registerFields(
        kMeta,
        {{L"name", L"wstring"}, {L"n", L"int32"}, {L"d", L"double"}, {L"master", L"string"}});
    (void)registered;
}

std::vector<std::string> idsOf(int count) {
    // A count of 3 gives obj-0, obj-1 and obj-2, so the number in an id is the row the object
    // starts in.
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) ids.push_back("obj-" + std::to_string(i));
    return ids;
}

// Objects with name "名<id>", n = 10 * position and master "m<id>"; d unset.
struct LoggedTable {
    // The order of these members matters: the forwarder is built on the log, so the log comes
    // before it. Destruction runs the other way, and the table goes last.
    BTable table;
    BTableLog log;
    kivtest::TableLogForwarder forwarder{log};

    explicit LoggedTable(const std::vector<std::string>& ids) {
        registerMeta();
        table.create(kiv::BTABLE_BASE);
        table.setMetaDefine(kMeta);
        table.createByIdArray(ids);
        for (int i = 0; i < table.count(); ++i) {
            const std::string& id = table.objectId(i);
            table.setValue(i, L"name", L"名" + std::wstring(id.begin(), id.end()));
            table.setValue(i, L"n", 10 * i);
            table.setValue(i, L"master", "m" + id);
        }
        // The log starts and the handler is attached only after the filling. Attached earlier, the
        // forwarder would also be told of the initial values, and the log would not hold the
        // test's edits alone.
        log.init(table);
        table.setEventHandler(&forwarder);
    }
    // The forwarder is destroyed before the table, so the table must let go of the pointer first.
    ~LoggedTable() { table.setEventHandler(nullptr); }
    // Looks the row up by id at the time of the edit, since a removal or a reorder moves rows.
    int row(const char* id) const { return table.objectIndex(id); }
};

// A stored copy of the table read from its form, and that form kept beside it.
struct StoredCopy {
    BTable table;
    TableForm form;
    Bytes before;

    explicit StoredCopy(const BTable& from) {
        // The form is written from the table that was read, not from the source: reading can
        // normalise the cell statuses, and the later comparison needs bytes that this very table
        // would write.
        table.read(arrayOf(formOf(from)), false);
        before = formOf(table);
        form.assign(arrayOf(before), table);
    }
};

// Edits written into the kept form leave it byte for byte as the copy replayed and written
// again; edits that move cells leave the form as it was, to the replay on the table.
TEST(TableFormTest, EditsWrittenIntoTheFormEqualTheCopyReplayedAndWritten) {
    using Edit = void (*)(LoggedTable&);
    // The edits are plain functions returning void, as the ASSERT macros inside them require. A
    // failed one leaves only the edit, and the case runs on. The flag inPlace is the result
    // expected of replayOnForm and chooses the checks that follow.
    struct Case {
        const char* name;
        Edit onStored;  // the copy's difference from the edited table; null for none
        Edit edit;
        bool inPlace;
    };
    const Case cases[] = {
        {"numbers changed, one set twice", nullptr,
         [](LoggedTable& t) {
             ASSERT_TRUE(t.table.setValue(t.row("obj-1"), L"n", 7));
             ASSERT_TRUE(t.table.setValue(t.row("obj-3"), L"n", 8));
             // The log lists the field n of obj-3 once, so the replay has to deliver the final 9,
             // not the 8.
             ASSERT_TRUE(t.table.setValue(t.row("obj-3"), L"n", 9));
         },
         true},
        {"texts of the same length", nullptr,
         [](LoggedTable& t) {
             // One ASCII letter replaces another: the old and new names both take 8 bytes in
             // UTF-8, so no later cell moves.
             ASSERT_TRUE(t.table.setValue(t.row("obj-2"), L"name", L"名obj-X"));
             ASSERT_TRUE(t.table.setValue(t.row("obj-4"), L"master", "mobj-Y"));
         },
         true},
        {"the object's information changed with a field", nullptr,
         [](LoggedTable& t) {
             // The byte comparison covers the information word too, so both replays have to treat
             // it alike.
             ASSERT_TRUE(t.table.setObjectInformation(t.row("obj-2"), 0x0badf00d));
             ASSERT_TRUE(t.table.setValue(t.row("obj-2"), L"n", 1));
         },
         true},
        {"an edited object taken out without deleting it", nullptr,
         [](LoggedTable& t) {
             ASSERT_TRUE(t.table.setValue(t.row("obj-1"), L"n", 3));
             ASSERT_TRUE(t.table.setValue(t.row("obj-2"), L"n", 4));
             // Taken out but not deleted, obj-1 stays in the copy with its old n of 10. The edit
             // of obj-2 is what makes the form differ.
             ASSERT_TRUE(t.table.remove(t.row("obj-1"), false));
         },
         true},
        {"the copy's objects in another order",
         [](LoggedTable& t) {
             // Row 0 of the copy now holds obj-4 while row 0 of the edited table holds obj-0, so a
             // replay that went by row instead of id would write into the wrong cells.
             ASSERT_TRUE(t.table.logReorder({4, 3, 2, 1, 0}));
         },
         [](LoggedTable& t) {
             ASSERT_TRUE(t.table.setValue(t.row("obj-0"), L"n", 5));
             ASSERT_TRUE(t.table.setValue(t.row("obj-4"), L"name", L"名obj-Z"));
         },
         true},
        {"a text of another length", nullptr,
         [](LoggedTable& t) {
             // This edit would fit in place by itself. It shows that a refusal caused by the
             // longer name, 18 bytes against 8, leaves no part of the batch written.
             ASSERT_TRUE(t.table.setValue(t.row("obj-1"), L"n", 3));
             ASSERT_TRUE(t.table.setValue(t.row("obj-2"), L"name", L"长一些的名字"));
         },
         false},
        {"a value set where there was none", nullptr,
         [](LoggedTable& t) { ASSERT_TRUE(t.table.setValue(t.row("obj-1"), L"d", 1.5)); }, false},
        {"an object added", nullptr,
         [](LoggedTable& t) {
             ASSERT_TRUE(t.table.setValue(t.row("obj-1"), L"n", 3));
             ASSERT_GE(t.table.appendObjectById("obj-new"), 0);
         },
         false},
        {"an object deleted", nullptr,
         [](LoggedTable& t) {
             ASSERT_TRUE(t.table.setValue(t.row("obj-1"), L"n", 3));
             ASSERT_TRUE(t.table.remove(t.row("obj-2"), true));
         },
         false},
        {"a changed object the copy no longer holds",
         [](LoggedTable& t) { ASSERT_TRUE(t.table.logRemove(t.row("obj-0"))); },
         [](LoggedTable& t) { ASSERT_TRUE(t.table.setValue(t.row("obj-0"), L"n", 3)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoggedTable edited(idsOf(5));
        BTable stored;
        ASSERT_TRUE(stored.read(arrayOf(formOf(edited.table)), false));
        if (c.onStored != nullptr) {
            // The copy's difference is made on a separate table with its own log, so it never
            // shows up among the edits to be replayed.
            LoggedTable other(idsOf(5));
            c.onStored(other);
            ASSERT_TRUE(stored.read(arrayOf(formOf(other.table)), false));
        }
        // Must come before the edit, because the copy stands for the state that the log's changes
        // start from.
        StoredCopy copy(stored);
        c.edit(edited);
        EXPECT_EQ(edited.log.replayOnForm(copy.form), c.inPlace);
        ASSERT_TRUE(edited.log.replayOn(copy.table));
        if (c.inPlace) {
            EXPECT_EQ(bytesOf(copy.form.bytes()), formOf(copy.table));
            // Without this check, a replay that wrote nothing into either side would pass as well.
            EXPECT_NE(bytesOf(copy.form.bytes()), copy.before);
        } else {
            EXPECT_EQ(bytesOf(copy.form.bytes()), copy.before);
            EXPECT_TRUE(copy.form.changedRuns().empty());
        }
        EXPECT_FALSE(edited.log.isEmpty()) << "the log stays with its owner";
    }
}

// Only the blocks holding rewritten bytes are told, as runs of whole blocks; a rewrite with
// the bytes already there changes nothing.
TEST(TableFormTest, OnlyTheBlocksOfRewrittenCellsAreTold) {
    LoggedTable edited(idsOf(3000));
    StoredCopy copy(edited.table);
    const unsigned length = copy.form.bytes().getLength();
    // The form has to be much larger than the two blocks allowed below, or reporting the whole
    // form could pass too.
    ASSERT_GT(length, 8 * TableForm::kBlock);
    const int last = edited.table.count() - 1;
    ASSERT_TRUE(edited.table.setValue(last, L"n", 10 * last));  // the value it had
    ASSERT_TRUE(edited.log.replayOnForm(copy.form));
    EXPECT_TRUE(copy.form.changedRuns().empty());

    // The log already lists this field from the edit above, so the replay must take the -1 from
    // the table as it is now.
    ASSERT_TRUE(edited.table.setValue(last, L"n", -1));
    ASSERT_TRUE(edited.table.setValue(last - 1, L"n", -2));
    ASSERT_TRUE(edited.log.replayOnForm(copy.form));
    const auto runs = copy.form.changedRuns();
    // A form stores the cells of one field object after object, so these two n cells are
    // neighbours. Even if they touch two blocks, those blocks adjoin and make a single run.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first % TableForm::kBlock, 0u);
    EXPECT_LE(runs[0].second, 2 * TableForm::kBlock);
    // The old bytes with the runs written over them are the new form.
    Bytes patched = copy.before;
    const Bytes now = bytesOf(copy.form.bytes());
    for (const auto& [at, size] : runs) {
        // In-place edits keep the length, so an offset means the same position in the old and the
        // new bytes.
        std::copy(now.begin() + at, now.begin() + at + size, patched.begin() + at);
    }
    ASSERT_TRUE(edited.log.replayOn(copy.table));
    EXPECT_EQ(patched, formOf(copy.table));
    copy.form.forgetChanges();
    EXPECT_TRUE(copy.form.changedRuns().empty());
}

// A form with a name and attributes, one of them unset, is read through to its cells.
TEST(TableFormTest, AFormWithAttributesTakesEditsInPlace) {
    const wchar_t* const attributes = L"form.test.Attributes";
    ASSERT_TRUE(kivtest::registerFields(
        attributes, {{L"count", L"int32"}, {L"title", L"wstring"}, {L"rate", L"double"}}));
    LoggedTable edited(idsOf(4));
    edited.table.setName(L"带属性的表");
    ASSERT_TRUE(edited.table.setAttrMetaDefine(attributes));
    // The third attribute, rate, stays unset, so the reader has to get past set and unset
    // attributes, and a name of variable length, to find where the cells begin.
    ASSERT_TRUE(edited.table.setAttribute(L"count", kiv::data::Variant(3)));
    ASSERT_TRUE(edited.table.setAttribute(L"title", kiv::data::Variant(std::wstring(L"标题"))));
    StoredCopy copy(edited.table);
    ASSERT_TRUE(copy.form.prepare());
    ASSERT_TRUE(edited.table.setValue(2, L"n", -5));
    ASSERT_TRUE(edited.log.replayOnForm(copy.form));
    ASSERT_TRUE(edited.log.replayOn(copy.table));
    EXPECT_EQ(bytesOf(copy.form.bytes()), formOf(copy.table));
}

// Bytes that are not one whole table form are refused; nothing is written into them.
TEST(TableFormTest, BytesThatAreNotOneWholeFormAreRefused) {
    LoggedTable edited(idsOf(4));
    const Bytes whole = formOf(edited.table);
    // A complete form followed by one extra byte: the form must end exactly where the bytes do.
    Bytes longer = whole;
    longer.push_back(0);
    const Bytes cases[] = {
        Bytes{1, 2, 3},
        Bytes(whole.begin(), whole.end() - 3),
        longer,
    };
    // Puts an entry in the log, so that each replay below has something it could write.
    ASSERT_TRUE(edited.table.setValue(1, L"n", 3));
    for (const Bytes& bytes : cases) {
        TableForm form;
        form.assign(arrayOf(bytes), edited.table);
        EXPECT_FALSE(form.prepare());
        EXPECT_FALSE(edited.log.replayOnForm(form));
        EXPECT_EQ(bytesOf(form.bytes()), bytes);
    }
    TableForm form;
    // The same log is accepted with the complete bytes, so the refusals above come from the
    // damaged bytes and not from the edit.
    form.assign(arrayOf(whole), edited.table);
    EXPECT_TRUE(form.prepare());
    EXPECT_EQ(form.count(), 4);
    EXPECT_TRUE(edited.log.replayOnForm(form));
}

}  // namespace tableformtest

/*
 * Drives a BTable through appends, removals, resizes, copies, shared handles and field writes, and
 * compares the exact sequence of calls its event handler receives with the expected one. The
 * recording handler keeps calls as text, and take() hands the list over and empties it, so a
 * comparison covers just the calls since the last take. The fixtures fill their tables before
 * attaching a handler and detach it before either is destroyed, because a table reports its own
 * destruction. Later tests bind a parent table to a child by reference, reserve room around
 * appends, and change tables from inside a handler call to check that the id passed in stays
 * readable.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/ibtableeventhandler.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/tablemetamanager.h"
#include "kiv/store/tableobjectimpl.h"
#include "store_tablekit.h"

using kiv::BTable;

namespace {

using RecordingHandler = kivtest::RecordingTableHandler;

using Calls = std::vector<std::string>;

struct EventTable {
    BTable table;
    RecordingHandler handler;

    EventTable() {
        table.create(kiv::BTABLE_BASE);
        table.createByIdArray({"a", "b", "c"});
        // Attached last, so that creating the three objects leaves no calls in the handler and a
        // test starts from an empty list.
        table.setEventHandler(&handler);
    }
    // Members are destroyed in reverse order, so the handler goes before the table. Without the
    // detach the table would report its destruction to a handler that no longer exists.
    ~EventTable() { table.setEventHandler(nullptr); }
};

}  // namespace

TEST(TableEventsTest, OperationsTellTheHandlerInOrder) {
    // run performs one operation and answers whether its result was the right one; expected is the
    // full call list, so an empty list means the handler must hear nothing.
    struct Case {
        const char* name;
        bool (*run)(BTable&);
        Calls expected;
    };
    const Case cases[] = {
        {"appendById",
         [](BTable& t) { return t.appendObjectById("d") == 3; },
         {"onObjectAppended d", "logNewObject d"}},
        {"knownId", [](BTable& t) { return t.appendObjectById("b") == 1; }, {}},
        {"remove",
         [](BTable& t) { return t.remove(1, false); },
         {"logRemoveObject b", "onObjectRemoved b"}},
        {"delete",
         [](BTable& t) { return t.remove(0, true); },
         {"logDeleteObject a", "onObjectRemoved a"}},
        {"badRemove", [](BTable& t) { return !t.remove(3, false); }, {}},
        {"shrink",
         [](BTable& t) { return t.resize(1); },
         {"logRemoveObject c", "logRemoveObject b", "onReset 1"}},
        {"grow",
         [](BTable& t) { return t.resize(4) && t.count() == 4; },
         {"onReset 4", "logNewObject *"}},
        {"badResize", [](BTable& t) { return !t.resize(-1); }, {}},
        {"byIds",
         [](BTable& t) {
             return t.createByIdArray({"x", "y"});
         },
         {"clearLog", "onChanged 4", "logNewObject x", "logNewObject y"}},
        {"repeatedIds",
         [](BTable& t) {
             // The repeated id is refused before the old objects are dropped: a, b and c are still
             // there and not even clearLog is heard.
             return !t.createByIdArray({"x", "x"}) && t.count() == 3;
         },
         {}},
        {"clear",
         [](BTable& t) {
             t.clear();
             return t.count() == 0;
         },
         {"clearLog", "onReset 0"}},
        {"readOnly",
         [](BTable& t) {
             t.setReadOnly(true);
             // append and appendObjectById signal refusal with -1, the value that otherwise would
             // be a row, while remove answers false.
             const bool refused =
                 t.append() == -1 && t.appendObjectById("q") == -1 && !t.remove(0, false);
             // clear gives no result to test, so the count of 3 afterwards shows that the
             // read-only flag stopped it.
             t.clear();
             return refused && t.count() == 3;
         },
         {}},
        {"readOnlyResize",
         [](BTable& t) {
             // Unlike append, remove and clear, resize works on a read-only table and is logged:
             // going from 3 to 2 removes c.
             t.setReadOnly(true);
             return t.resize(2);
         },
         {"logRemoveObject c", "onReset 2"}},
    };
    for (const Case& c : cases) {
        // A new table for each case, so neither changed rows nor a read-only flag carry over into
        // the next one.
        EventTable fixture;
        EXPECT_TRUE(c.run(fixture.table)) << c.name;
        Calls calls = fixture.handler.take();
        // Generated ids are not known in advance.
        for (std::string& call : calls) {
            // The prefix has 13 characters, so only ids longer than 7 are masked. "logNewObject d"
            // has 14 and keeps its id, while a generated id becomes "*".
            if (call.rfind("logNewObject ", 0) == 0 && call.size() > 20) call = "logNewObject *";
        }
        EXPECT_EQ(calls, c.expected) << c.name;
    }
}

namespace {

// Hears an append and, the first time, appends more objects to the table before the append is
// logged: each append's handler calls get the id of their own object.
class NestedAppendHandler : public RecordingHandler {
public:
    BTable* table = nullptr;

    void onObjectAppended(const std::string& id) override {
        RecordingHandler::onObjectAppended(id);
        if (table == nullptr) return;
        BTable* appendTo = table;
        // Cleared before the loop, because each nested append calls this method again. Those calls
        // stop at the null check; otherwise the appends would never end.
        table = nullptr;
        for (int i = 0; i < 3; ++i) appendTo->append();
    }
};

}  // namespace

TEST(TableEventsTest, AppendsFromWithinAnAppendEachTellTheirOwnId) {
    EventTable fixture;
    NestedAppendHandler nested;
    nested.table = &fixture.table;
    fixture.table.setEventHandler(&nested);
    // The outer append still answers its own row 3, although rows 4, 5 and 6 were added before it
    // returned.
    ASSERT_EQ(fixture.table.append(), 3);
    // The next append, after the nested ones, tells its own id too.
    ASSERT_EQ(fixture.table.append(), 7);
    // nested is declared after the fixture and is destroyed first, so the table must let go of it
    // here.
    fixture.table.setEventHandler(nullptr);
    ASSERT_EQ(fixture.table.count(), 8);
    const auto id = [&](int row) { return fixture.table.objectId(row); };
    // The log entry for row 3 comes after all calls for rows 4 to 6, because the nested appends
    // run between its two calls. Row 7 has its pair together, since the handler no longer nests.
    EXPECT_EQ(nested.take(),
              (Calls{"onObjectAppended " + id(3), "onObjectAppended " + id(4),
                     "logNewObject " + id(4), "onObjectAppended " + id(5), "logNewObject " + id(5),
                     "onObjectAppended " + id(6), "logNewObject " + id(6), "logNewObject " + id(3),
                     "onObjectAppended " + id(7), "logNewObject " + id(7)}));
}

TEST(TableEventsTest, CopyFromClearsThenReportsAndDestructionIsTold) {
    RecordingHandler handler;
    BTable source;
    ASSERT_TRUE(source.create(kiv::BTABLE_BASE));
    source.setName(L"src");
    ASSERT_TRUE(source.createByIdArray({"p"}));
    {
        // The inner scope ends the table while the handler is still alive, so that the destruction
        // call can be recorded.
        BTable table;
        ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
        table.createByIdArray({"a"});
        table.setEventHandler(&handler);
        ASSERT_TRUE(table.copyFrom(source));
        EXPECT_EQ(handler.take(), (Calls{"clearLog", "onReset 0", "onChanged 3"}));
        EXPECT_EQ(table.name(), L"src");
        EXPECT_EQ(table.objectIndex("p"), 0);
        EXPECT_EQ(table.objectIndex("a"), -1);
    }
    EXPECT_EQ(handler.take(), Calls{"onDestroyed"});
}

TEST(TableEventsTest, SetAsCreatorMovesOwnership) {
    // Held by pointer so that it can be released in the middle of the test, before the handles
    // that share its table.
    auto* first = new BTable;
    ASSERT_TRUE(first->create(kiv::BTABLE_BASE));
    // Copy construction makes another handle on the same table and not a copy of the objects,
    // which is why source() leads back to first.
    BTable second(*first);
    EXPECT_EQ(&second.source(), first);
    second.setAsCreator();
    EXPECT_EQ(&second.source(), &second);
    // The former creator's release no longer destroys the table.
    delete first;
    ASSERT_TRUE(second.hasData());
    BTable third(second);
    // second is now the creator, so its detach takes the data away from third as well.
    second.detach();
    EXPECT_FALSE(third.hasData());
}

TEST(TableEventsTest, LogOperationsIgnoreTheHandlerAndTheFlag) {
    EventTable fixture;
    BTable& table = fixture.table;
    BTable other;
    ASSERT_TRUE(other.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(other.createByIdArray({"n"}));
    // A recognisable value on the source object, to see below that the copy brings the object's
    // information along with its id.
    ASSERT_TRUE(other.setObjectInformation(0, 5));
    table.setReadOnly(true);
    EXPECT_TRUE(table.logRemove(0));
    EXPECT_FALSE(table.logRemove(7));
    EXPECT_TRUE(table.logCopyObjectFrom(other, "n"));
    EXPECT_FALSE(table.logCopyObjectFrom(other, "zz"));
    unsigned information = 0;
    ASSERT_TRUE(table.getObjectInformation(table.objectIndex("n"), information));
    EXPECT_EQ(information, 5u);
    unsigned char status = 9;
    EXPECT_FALSE(table.logGetFieldEditStatus("n", L"f", status));
    EXPECT_TRUE(fixture.handler.take().empty());
    std::vector<std::string> ids;
    table.getIdArray(ids);
    // Removing row 0 leaves b and c, and the copied n goes to the end. The refused calls for row 7
    // and "zz" left no trace.
    EXPECT_EQ(ids, (std::vector<std::string>{"b", "c", "n"}));
}

namespace {

// Registers a meta definition with a single field. Each TwoTables runs this again for the same
// ids, so it has to bear repeated registration.
void registerMeta(const std::wstring& id, const wchar_t* keyword, const wchar_t* name,
                  const std::wstring& valueTypeOrMeta) {
    kiv::data::Record record("meta");
    // Narrows the keyword one character at a time, which is right only for ASCII keywords such as
    // "field" and "singlereference".
    kiv::data::Record& field = record.push(std::string(keyword, keyword + wcslen(keyword)));
    field.setValueByName("name", std::wstring(name));
    // A plain field names its value type under "metameta", while a reference names the definition
    // it points to under "meta".
    field.setValueByName(std::wstring(keyword) == L"field" ? "metameta" : "meta", valueTypeOrMeta);
    bool loaded = false;
    kiv::getMetaManager().createMetaDefine(id, record, loaded);
}

// The referring id, then ".meta.", then the name used in the reference: "Child" within
// values.test.Parent leads here. Changing one of the ids without the other breaks the link.
const wchar_t* const kChildMeta = L"values.test.Parent.meta.Child";

// Child table c1, c2 with a text field "name"; parent p1 whose "parent" refers to c2.
struct TwoTables {
    BTable child;
    BTable parent;
    RecordingHandler parentHandler;
    RecordingHandler childHandler;

    TwoTables() {
        // A reference names its meta definition under the referring one's prefix.
        registerMeta(kChildMeta, L"field", L"name", L"wstring");
        registerMeta(L"values.test.Parent", L"singlereference", L"parent", L"Child");
        child.create(kiv::BTABLE_BASE);
        child.setMetaDefine(kChildMeta);
        child.createByIdArray({"c1", "c2"});
        parent.create(kiv::BTABLE_BASE);
        parent.setMetaDefine(L"values.test.Parent");
        parent.createByIdArray({"p1"});
        // Binds the table in which ids held by "parent" are looked up. The field itself stores
        // only an id, here c2, and paths such as "parent.name" go through this binding.
        parent.setObjectField(L"parent", child);
        parent.setValue(0, L"parent", "c2");
        parent.setEventHandler(&parentHandler);
        child.setEventHandler(&childHandler);
    }
    ~TwoTables() {
        parent.setEventHandler(nullptr);
        child.setEventHandler(nullptr);
    }
};

}  // namespace

TEST(TableValuesTest, WritesLogFirstAndReportOnlyChanges) {
    TwoTables t;
    ASSERT_TRUE(t.child.setValue(0, L"name", L"一"));
    // An equal value, passed as another string type, still succeeds and is logged, but brings no
    // onValueChanged.
    ASSERT_TRUE(t.child.setValue(0, L"name", std::wstring(L"一")));
    EXPECT_EQ(t.childHandler.take(), (Calls{"logModifyObject c1 name", "onValueChanged c1 name",
                                            "logModifyObject c1 name"}));
    // Three refusals: an unknown field, row 2 of a table with rows 0 and 1, and a null text. None
    // is logged, so the checks come before the log call.
    EXPECT_FALSE(t.child.setValue(0, L"none", 1));
    EXPECT_FALSE(t.child.setValue(2, L"name", 1));
    EXPECT_FALSE(t.child.setValue(0, L"name", static_cast<const char*>(nullptr)));
    EXPECT_TRUE(t.childHandler.take().empty());
    t.child.setReadOnly(true);
    EXPECT_FALSE(t.child.setValue(0, L"name", L"x"));
    std::wstring text;
    ASSERT_TRUE(t.child.getValue(0, L"name", text));
    EXPECT_EQ(text, L"一");
}

TEST(TableValuesTest, FieldPathsReachTheBoundTable) {
    TwoTables t;
    // The field definition must hand out the very table that was bound, not a copy, or writes
    // through a path would miss the child.
    ASSERT_EQ(t.parent.fieldDefine(L"parent").table().handle(), t.child.handle());
    std::string id;
    ASSERT_TRUE(t.parent.getValue(0, L"parent", id));
    EXPECT_EQ(id, "c2");
    ASSERT_TRUE(t.parent.setValue(0, L"parent.name", L"二"));
    // The write lands in c2, the object p1 refers to. The child logs and reports it under its own
    // id and field, while the parent only reports it, under p1 and the whole path.
    EXPECT_EQ(t.childHandler.take(), (Calls{"logModifyObject c2 name", "onValueChanged c2 name"}));
    EXPECT_EQ(t.parentHandler.take(), Calls{"onValueChanged p1 parent.name"});
    std::string text;
    ASSERT_TRUE(t.parent.getValue(0, L"parent.name", text));
    kiv::BField field;
    ASSERT_TRUE(t.parent.getValue(0, L"parent.name", field));
    // A field read through a path carries the id of the object that holds the cell, not that of
    // the row the read started from.
    EXPECT_EQ(field.objectId(), "c2");
    EXPECT_EQ(field.toWString(), L"二");
    // A read-only table refuses path writes too; an unknown head or object fails.
    t.parent.setReadOnly(true);
    // The parent's flag alone stops the write; the child is not read-only here.
    EXPECT_FALSE(t.parent.setValue(0, L"parent.name", L"三"));
    t.parent.setReadOnly(false);
    EXPECT_FALSE(t.parent.setValue(0, L"nothing.name", L"三"));
    // No child has this id, so the path leads nowhere and both the write and the read below must
    // fail.
    t.parent.setValue(0, L"parent", "gone");
    EXPECT_FALSE(t.parent.setValue(0, L"parent.name", L"三"));
    EXPECT_FALSE(t.parent.getValue(0, L"parent.name", text));
}

TEST(TableValuesTest, TextReadsOfOtherCellsAndFieldCopies) {
    BTable table;
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    registerMeta(L"values.test.Number", L"field", L"n", L"int32");
    ASSERT_TRUE(table.setMetaDefine(L"values.test.Number"));
    ASSERT_TRUE(table.createByIdArray({"a", "b"}));
    ASSERT_TRUE(table.setValue(0, L"n", 12));
    // A marker value: the refused read of an int32 cell into a narrow string must leave the
    // caller's text as it was.
    std::string text = "kept";
    EXPECT_FALSE(table.getValue(0, L"n", text));
    EXPECT_EQ(text, "kept");
    kiv::BField field;
    ASSERT_TRUE(table.getValue(0, L"n", field));
    EXPECT_EQ(field.toInt32(), 12);
    ASSERT_TRUE(table.setValue(1, L"n", field));
    ASSERT_TRUE(table.getValue(1, L"n", field));
    EXPECT_EQ(field.toInt32(), 12);
    // A field value without value clears the cell.
    kiv::BField empty;
    // Reading row 0 first ties the field value to column "n"; status 0 then takes away its value,
    // and writing it unsets the 12 in row 1.
    ASSERT_TRUE(table.getValue(0, L"n", empty));
    empty.setEditStatus(0);
    ASSERT_TRUE(table.setValue(1, L"n", empty));
    ASSERT_TRUE(table.getValue(1, L"n", field));
    EXPECT_FALSE(field.isValueValid());
}

namespace {

const wchar_t* const kReserveRows = L"reservetest.Rows";

// A failed ASSERT in these helpers returns from the helper only, and the calling test carries on.
void makeReserveTable(BTable& table) {
    ASSERT_TRUE(kivtest::registerFields(kReserveRows,
                                        {{L"n", L"int32"}, {L"x", L"double"}, {L"s", L"wstring"}}));
    table.create(kiv::BTABLE_BASE);
    ASSERT_TRUE(table.setMetaDefine(kReserveRows));
}

void appendNumberedRows(BTable& table, int n) {
    for (int i = 0; i < n; ++i) {
        // The values follow the row append returned and not the loop counter, so a second batch
        // continues the numbering: after 3 rows the next batch starts at 3.
        const int row = table.append();
        ASSERT_GE(row, 0);
        ASSERT_TRUE(table.setValue(row, L"n", row));
        ASSERT_TRUE(table.setValue(row, L"x", row / 4.0));
        ASSERT_TRUE(table.setValue(row, L"s", L"文本 number " + std::to_wstring(row)));
    }
}

void expectNumberedRows(const BTable& table, int n) {
    ASSERT_EQ(table.count(), n);
    for (int row = 0; row < n; ++row) {
        int number = -1;
        double x = -1;
        std::wstring text;
        ASSERT_TRUE(table.getValue(row, L"n", number));
        ASSERT_TRUE(table.getValue(row, L"x", x));
        ASSERT_TRUE(table.getValue(row, L"s", text));
        EXPECT_EQ(number, row);
        // Exact comparison is sound because quarters of small integers have exact double values,
        // for instance 5 / 4.0 = 1.25.
        EXPECT_EQ(x, row / 4.0);
        EXPECT_EQ(text, L"文本 number " + std::to_wstring(row));
        // Looks the id up again, so the index from id to row is checked along with the cells after
        // the storage has grown.
        EXPECT_EQ(table.objectIndex(table.objectId(row)), row);
    }
}

// Room asked for before, inside or short of a batch of appends changes no object or value.
TEST(TableReserveTest, AppendsAroundTheReservedRoomKeepEveryValue) {
    struct Case {
        int before;
        int reserve;
        int appended;
    };
    // The third case ends exactly at its room, 3 + 37 = 40, while the second goes 40 rows beyond
    // it. Zero and negative requests must leave the table usable.
    const Case cases[] = {
        {0, 1000, 1000},  // an empty table filled to its room
        {0, 10, 50},      // past the room
        {3, 40, 37},      // room after objects with values
        {6, 2, 4},        // less than the table holds
        {4, 0, 3},       {4, -5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " " << c.reserve << " " << c.appended);
        BTable table;
        makeReserveTable(table);
        appendNumberedRows(table, c.before);
        table.reserve(c.reserve);
        // Checked before any further append, so that damage done by reserve itself is told apart
        // from damage done by later growth.
        expectNumberedRows(table, c.before);
        appendNumberedRows(table, c.appended);
        expectNumberedRows(table, c.before + c.appended);
    }
}

TEST(TableReserveTest, ATableWithoutDataIgnoresTheRequest) {
    BTable table;
    // The table was never created, so there is nothing to reserve room in, and append goes on
    // answering -1.
    table.reserve(100);
    EXPECT_EQ(table.count(), 0);
    EXPECT_EQ(table.append(), -1);
}

}  // namespace

namespace {

// Hears a change of the first child and changes the second from within: the id it was told
// must still name the first child once the inner change has been told.
class NestingHandler : public RecordingHandler {
public:
    BTable* table = nullptr;

    void onValueChanged(const std::string& id, const std::wstring& field) override {
        // The id test ends the nesting, as the inner change reports c2. It runs before the outer
        // call is recorded, so c2's report comes first and c1's id is read only after it.
        if (id == "c1" && table != nullptr) table->setValue(1, L"name", L"inner");
        RecordingHandler::onValueChanged(id, field);
    }
};

}  // namespace

TEST(TableValuesTest, AChangeToldFromWithinAnotherKeepsEachId) {
    TwoTables t;
    NestingHandler nesting;
    nesting.table = &t.child;
    t.child.setEventHandler(&nesting);
    // Gives four calls: log c1, log c2, change c2, change c1. The second write gives three,
    // because "inner" is already in c2 and is logged without being reported.
    ASSERT_TRUE(t.child.setValue(0, L"name", L"outer"));
    // The second change of the first child too: the kept copy serves it again.
    ASSERT_TRUE(t.child.setValue(0, L"name", L"outer again"));
    t.child.setEventHandler(nullptr);
    EXPECT_EQ(nesting.take(),
              (Calls{"logModifyObject c1 name", "logModifyObject c2 name", "onValueChanged c2 name",
                     "onValueChanged c1 name", "logModifyObject c1 name", "logModifyObject c2 name",
                     "onValueChanged c1 name"}));
}

namespace {

// Hears a change and appends objects to the changed table before it reads the id: the appends
// move the table's objects.
class AppendingHandler : public RecordingHandler {
public:
    BTable* table = nullptr;

    void onValueChanged(const std::string& id, const std::wstring& field) override {
        if (table != nullptr) {
            BTable* appendTo = table;
            table = nullptr;
            // Enough appends to make the table's storage grow while the reference id is still in
            // use; reading it below then shows whether it pointed into moved storage.
            for (int i = 0; i < 200; ++i) appendTo->appendObjectById("n" + std::to_string(i));
        }
        RecordingHandler::onValueChanged(id, field);
    }
};

}  // namespace

TEST(TableValuesTest, AListenerAppendingToTheTableStillReadsTheChangedId) {
    // The same check for a direct write to the reference field and for a write through a path,
    // whose report is made by the parent for a change in the child.
    struct Case {
        const wchar_t* field;
        const wchar_t* value;
        const char* told;
    };
    const Case cases[] = {
        {L"parent", L"c1", "onValueChanged p1 parent"},
        {L"parent.name", L"二", "onValueChanged p1 parent.name"},
    };
    for (const Case& c : cases) {
        TwoTables t;
        AppendingHandler appending;
        appending.table = &t.parent;
        t.parent.setEventHandler(&appending);
        ASSERT_TRUE(t.parent.setValue(0, c.field, c.value)) << c.told;
        t.parent.setEventHandler(nullptr);
        // The object p1 and the 200 appended by the handler.
        EXPECT_EQ(t.parent.count(), 201) << c.told;
        Calls told;
        for (const std::string& call : appending.take()) {
            // The appends are recorded as well; only the value changes matter here, and there must
            // be exactly one.
            if (call.rfind("onValueChanged", 0) == 0) told.push_back(call);
        }
        EXPECT_EQ(told, Calls{c.told});
    }
}

// Data tables: typed values, sharing through a data set, the owner's death, the order of what
// views hear, the changed signal per burst, cancelling logged changes and renaming.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kiv.mvc3/idataset.h"
#include "kiv.mvc3/idatatable.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/data/variant.h"
#include "kiv/store/btable.h"
#include "kivtest/runlaterhost.h"
#include "mvc3_testsupport.h"
#include "recordingview.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::mvc3::IDataTable;

// Id of a meta with one field for each of 16 storage types, so that a single table can serve the
// typed setters and getters as well as the tests that need just any valid meta.
const std::wstring kAllTypes = L"mvc3test.AllTypes";

// Fixture for data tables on that meta. One helper gives a table's stored bytes, which a load
// needs, and the other a live table with an object in it.
class DataTableTest : public mvc3test::Mvc3BundleTest {
protected:
    void SetUp() override {
        mvc3test::Mvc3BundleTest::SetUp();
        mvc3test::registerMeta(kAllTypes, {{L"i32", L"int32"},
                                           {L"f", L"float"},
                                           {L"d", L"double"},
                                           {L"s", L"string"},
                                           {L"w", L"wstring"},
                                           {L"b", L"bool"},
                                           {L"date", L"date"},
                                           {L"time", L"time"},
                                           {L"dt", L"datetime"},
                                           {L"c", L"char"},
                                           {L"u8", L"byte"},
                                           {L"i16", L"int16"},
                                           {L"u16", L"uint16"},
                                           {L"u32", L"uint32"},
                                           {L"i64", L"int64"},
                                           {L"u64", L"uint64"}});
    }

    // The stored form of a table of the test's meta definition holding objects of the ids.
    void formOfObjects(const std::vector<std::string>& ids, kiv::ByteArray& bytes) {
        // The bytes come from a table filled through the public calls, so they have the form a
        // real load reads. An ASSERT that fails in here ends only this helper, and the calling
        // test goes on.
        IDataTable* source = makeTable();
        ASSERT_EQ(source->setMetaID(kAllTypes), RESULT_OK);
        int index = -1;
        for (const std::string& id : ids) ASSERT_EQ(source->appendObjectById(id, index), RESULT_OK);
        kiv::BTable store;
        ASSERT_EQ(source->getTable(store), RESULT_OK);
        ASSERT_TRUE(store.write(bytes));
    }
    // A table of its own with the test's meta definition and one object.
    IDataTable* tableWithObject(std::string& id) {
        IDataTable* table = makeTable();
        // EXPECT is used because ASSERT cannot leave a function that returns a value.
        EXPECT_EQ(table->setName(L"t"), RESULT_OK);
        EXPECT_EQ(table->setMetaID(kAllTypes), RESULT_OK);
        EXPECT_EQ(table->appendObject(id), RESULT_OK);
        return table;
    }
};

// One typed setter with its getter, reduced to a common form. The value's type is hidden inside
// roundTrip, so cases of different types fit in one list and run through the same loop.
struct TypedCase {
    const char* what;
    // Writes through the typed setter and reads back through the typed getter: both results
    // and whether the value survived.
    std::function<bool(IDataTable&, const std::string&, kiv::RESULT&, kiv::RESULT&)> roundTrip;
};

// For accessors that take the value by copy. Callers name the type themselves where a literal
// would give another one: 200 is an int, while the setter for the field takes an unsigned char.
template <class T>
TypedCase typedCase(const char* what, const wchar_t* field, T value,
                    kiv::RESULT (IDataTable::*set)(const std::string&, const std::wstring&, T),
                    kiv::RESULT (IDataTable::*get)(const std::string&, const std::wstring&, T&)) {
    // Everything is captured by copy, since the function object outlives this call. The field name
    // is a pointer to a literal and so stays valid too.
    return {what, [=](IDataTable& table, const std::string& id, kiv::RESULT& setResult,
                      kiv::RESULT& getResult) {
                setResult = (table.*set)(id, field, value);
                // The result starts from the type's empty value. The numbers and the bool in the
                // list are not zero, so a getter that writes nothing cannot pass for them.
                T out{};
                getResult = (table.*get)(id, field, out);
                return out == value;
            }};
}

// The same for setters that take a constant reference. A pointer to a member must match the
// parameter type exactly, so strings need this second template.
template <class T>
TypedCase typedRefCase(const char* what, const wchar_t* field, T value,
                       kiv::RESULT (IDataTable::*set)(const std::string&, const std::wstring&,
                                                      const T&),
                       kiv::RESULT (IDataTable::*get)(const std::string&, const std::wstring&,
                                                      T&)) {
    return {what, [=](IDataTable& table, const std::string& id, kiv::RESULT& setResult,
                      kiv::RESULT& getResult) {
                setResult = (table.*set)(id, field, value);
                T out{};
                getResult = (table.*get)(id, field, out);
                return out == value;
            }};
}

// The 19 accessor pairs over the 16 fields; i32, c and u8 are used twice. Many values lie outside
// the range of a neighbouring type, so a wrong width or sign would change them: 200 does not fit a
// signed char, 60000 a short, 4000000000 an int, and -5000000000 needs more than 32 bits.
std::vector<TypedCase> typedCases() {
    using T = IDataTable;
    return {
        typedCase<int>("int32", L"i32", -7, &T::setInt32, &T::getInt32),
        typedCase<float>("float", L"f", 1.5f, &T::setFloat, &T::getFloat),
        typedCase<double>("double", L"d", 2.25, &T::setDouble, &T::getDouble),
        typedRefCase<std::string>("string", L"s", "abc", &T::setString, &T::getString),
        typedRefCase<std::wstring>("wstring", L"w", L"泵站", &T::setWString, &T::getWString),
        typedCase<bool>("bool", L"b", true, &T::setBool, &T::getBool),
        typedCase<kiv::Date>("date", L"date", kiv::Date(2026, 12, 19), &T::setDate, &T::getDate),
        typedCase<kiv::Time>("time", L"time", kiv::Time(8, 30, 15, 0), &T::setTime, &T::getTime),
        typedCase<kiv::DateTime>("datetime", L"dt",
                                 kiv::DateTime(kiv::Date(2026, 1, 2), kiv::Time(3, 4, 5, 0)),
                                 &T::setDateTime, &T::getDateTime),
        typedCase<char>("int8", L"c", 'x', &T::setInt8, &T::getInt8),
        typedCase<unsigned char>("uint8", L"u8", 200, &T::setUInt8, &T::getUInt8),
        typedCase<short>("int16", L"i16", -300, &T::setInt16, &T::getInt16),
        typedCase<unsigned short>("uint16", L"u16", 60000, &T::setUInt16, &T::getUInt16),
        typedCase<unsigned int>("uint32", L"u32", 4000000000u, &T::setUInt32, &T::getUInt32),
        typedCase<long long>("int64", L"i64", -5000000000LL, &T::setInt64, &T::getInt64),
        typedCase<unsigned long long>("uint64", L"u64", 9000000000ULL, &T::setUInt64,
                                      &T::getUInt64),
        typedCase<char>("char", L"c", 'q', &T::setChar, &T::getChar),
        typedCase<int>("wchar on int32", L"i32", 0x6CF5, &T::setWChar, &T::getWChar),
        typedCase<unsigned char>("byte", L"u8", 17, &T::setByte, &T::getByte),
    };
}

TEST_F(DataTableTest, TypedValuesRoundTripAndReadOnlyBindsOnlyAppendAndDelete) {
    std::string id;
    IDataTable* table = tableWithObject(id);
    for (const TypedCase& c : typedCases()) {
        kiv::RESULT set = RESULT_NONE;
        kiv::RESULT get = RESULT_NONE;
        EXPECT_TRUE(c.roundTrip(*table, id, set, get)) << c.what;
        EXPECT_EQ(set, RESULT_OK) << c.what;
        EXPECT_EQ(get, RESULT_OK) << c.what;
        // These start at the opposite of what is expected, so a failure has to be reported by the
        // accessors.
        kiv::RESULT unknownSet = RESULT_OK;
        kiv::RESULT unknownGet = RESULT_OK;
        // Whether the value survived has no meaning for an id that is not in the table; just the
        // two results count.
        c.roundTrip(*table, "no such object", unknownSet, unknownGet);
        EXPECT_EQ(unknownSet, RESULT_NONE) << c.what;
        EXPECT_EQ(unknownGet, RESULT_NONE) << c.what;
    }
    // Read-only stops both ways of appending and the delete. Writing single values goes on as
    // before, so a caller that wants those blocked as well has to do it itself.
    ASSERT_EQ(table->setReadOnly(true), RESULT_OK);
    std::string other;
    int index = -1;
    EXPECT_EQ(table->appendObject(other), RESULT_NONE);
    EXPECT_EQ(table->appendObjectById("fixed", index), RESULT_NONE);
    EXPECT_EQ(table->deleteObject(id), RESULT_NONE);
    for (const TypedCase& c : typedCases()) {  // the typed setters still write
        kiv::RESULT set = RESULT_NONE;
        kiv::RESULT get = RESULT_NONE;
        EXPECT_TRUE(c.roundTrip(*table, id, set, get)) << c.what << " read-only";
        EXPECT_EQ(set, RESULT_OK) << c.what << " read-only";
    }
}

TEST_F(DataTableTest, AnUnknownFieldHasNoTypeAndAKnownOneItsStorageType) {
    std::string id;
    IDataTable* table = tableWithObject(id);
    int type = -1;
    EXPECT_EQ(table->getFieldType(L"d", type), RESULT_OK);
    EXPECT_EQ(type, kiv::type::TYPE_DOUBLE);
    // The marker -1 is set again because a failed lookup must leave the caller's variable as it
    // was.
    type = -1;
    EXPECT_EQ(table->getFieldType(L"nothing", type), RESULT_NONE);
    EXPECT_EQ(type, -1);
}

TEST_F(DataTableTest, TwoHandlesOfOneNameShareTheDataSetsTable) {
    kiv::data::Record definition("dataset");
    mvc3test::defineTable(definition, L"orders", kAllTypes);
    kiv::mvc3::IDataSet* dataSet = makeDataSet(definition);
    ASSERT_EQ(dataSet->loadConfigure(), RESULT_OK);
    IDataTable* first = makeTable();
    IDataTable* second = makeTable();
    for (IDataTable* handle : {first, second}) {
        // The data set is plugged in before the name is set, because the name is looked up among
        // the data set's tables.
        ASSERT_TRUE(handle->installPlugToSlot("DataSet", dataSet));
        ASSERT_EQ(handle->setName(L"orders"), RESULT_OK);
    }
    std::string id;
    // The change goes in through one handle and is read through the other and through the data
    // set. All three have to work on the same store, as a copy would still show no object.
    ASSERT_EQ(first->appendObject(id), RESULT_OK);
    ASSERT_EQ(first->setInt32(id, L"i32", 42), RESULT_OK);
    int count = 0;
    int value = 0;
    EXPECT_EQ(second->count(count), RESULT_OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(second->getInt32(id, L"i32", value), RESULT_OK);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(tableOf(dataSet, L"orders")->count(count), RESULT_OK);
    EXPECT_EQ(count, 1);
}

TEST_F(DataTableTest, SetNameToAnUnknownNameKeepsTheTable) {
    kiv::data::Record definition("dataset");
    mvc3test::defineTable(definition, L"orders", kAllTypes);
    kiv::mvc3::IDataSet* dataSet = makeDataSet(definition);
    ASSERT_EQ(dataSet->loadConfigure(), RESULT_OK);
    IDataTable* handle = makeTable();
    ASSERT_TRUE(handle->installPlugToSlot("DataSet", dataSet));
    ASSERT_EQ(handle->setName(L"orders"), RESULT_OK);
    std::string id;
    ASSERT_EQ(handle->appendObject(id), RESULT_OK);
    // The lookup fails before anything is given up: the handle keeps its old name and still shows
    // the object appended under it.
    EXPECT_EQ(handle->setName(L"nobody"), RESULT_NONE);
    int count = 0;
    EXPECT_EQ(handle->count(count), RESULT_OK);
    EXPECT_EQ(count, 1);
    std::wstring name;
    EXPECT_EQ(handle->getName(name), RESULT_OK);
    EXPECT_EQ(name, L"orders");
}

TEST_F(DataTableTest, ADyingOwnerDetachesItsSharersAndTellsTheirViews) {
    IDataTable* owner = makeTable();
    ASSERT_EQ(owner->setMetaID(kAllTypes), RESULT_OK);
    IDataTable* sharer = makeTable();
    mvc3test::RecordingView view;
    // The view joins while the sharer has no table of its own yet, so the first thing it hears is
    // the sharing itself.
    sharer->addDataView(&view);
    ASSERT_EQ(sharer->shareTable(owner), RESULT_OK);
    // The shared table has its definition: the view regenerates to show it.
    ASSERT_EQ(view.journal, std::vector<std::string>({"state 1", "attached"}));
    // The sharer has no store of its own and would be left with a dead one. The owner has to
    // detach it while dying, after which it answers like a table without data, and its view hears
    // "state 0" last.
    release(owner);
    int count = 0;
    EXPECT_EQ(sharer->count(count), RESULT_NONE);
    EXPECT_FALSE(sharer->isReady());
    EXPECT_EQ(view.journal.back(), "state 0");
}

TEST_F(DataTableTest, AViewHearsResetThenAppendedThenSelect) {
    IDataTable* table = makeTable();
    ASSERT_EQ(table->setMetaID(kAllTypes), RESULT_OK);
    mvc3test::RecordingView view;
    ASSERT_EQ(table->addDataView(&view), RESULT_OK);
    ASSERT_EQ(table->addDataView(&view), RESULT_OK);  // once only
    std::string id;
    ASSERT_EQ(table->appendObject(id), RESULT_OK);
    // The order matters to a view: it takes in the changed table first, then learns of the new
    // object, and only then is asked to select it. The second addDataView() succeeded but must not
    // double these entries.
    EXPECT_EQ(view.journal, std::vector<std::string>({"reset", "appended " + id, "select " + id}));
    std::vector<std::string> ids;
    ASSERT_EQ(table->getIdArray(ids), RESULT_OK);
    EXPECT_EQ(ids, std::vector<std::string>({id}));
    // The view is a local and ends with the test, so the table drops its pointer to it first.
    table->removeDataView(&view);
}

// A view that writes what it hears into a journal shared with other views, under its name.
class SharedJournalView : public mvc3test::RecordingView {
public:
    // The journal is held by reference and has to outlive the view, which is why the test declares
    // it ahead of its views.
    SharedJournalView(std::vector<std::string>& shared, std::string name)
        : shared_(shared), name_(std::move(name)) {}

    // Runs right after the reset has been written down. It lets a test change the table's list of
    // views in the middle of a notification.
    std::function<void()> onReset;

    kiv::RESULT afterTableReset() override {
        shared_.push_back(name_ + " reset");
        if (onReset) onReset();
        return RESULT_OK;
    }
    kiv::RESULT afterObjectAppended(const std::string& id) override {
        shared_.push_back(name_ + " appended " + id);
        return RESULT_OK;
    }
    kiv::RESULT selectObject(const std::string& id, const std::wstring&) override {
        shared_.push_back(name_ + " select " + id);
        return RESULT_OK;
    }

private:
    std::vector<std::string>& shared_;
    std::string name_;
};

// An append to a table nobody shares: every view hears the reset before any hears the append,
// and a view let go while it hears the reset hears no append.
TEST_F(DataTableTest, TwoViewsHearBothResetsThenEachAppendWithItsSelect) {
    IDataTable* table = makeTable();
    ASSERT_EQ(table->setMetaID(kAllTypes), RESULT_OK);
    std::vector<std::string> journal;
    SharedJournalView first(journal, "first");
    SharedJournalView second(journal, "second");
    ASSERT_EQ(table->addDataView(&first), RESULT_OK);
    ASSERT_EQ(table->addDataView(&second), RESULT_OK);
    std::string id;
    ASSERT_EQ(table->appendObject(id), RESULT_OK);
    // The resets form a round of their own. After it the views take turns, each hearing its append
    // and its select together.
    EXPECT_EQ(journal, std::vector<std::string>({"first reset", "second reset",
                                                 "first appended " + id, "first select " + id,
                                                 "second appended " + id, "second select " + id}));

    journal.clear();
    // The first view has already heard its reset when the second one removes it. The table must
    // therefore check again before the round of appends: going through a list made before the
    // resets would still call the removed view.
    second.onReset = [&] { table->removeDataView(&first); };
    ASSERT_EQ(table->appendObject(id), RESULT_OK);
    EXPECT_EQ(journal, std::vector<std::string>({"first reset", "second reset",
                                                 "second appended " + id, "second select " + id}));
    // The first view was removed by the hook, so just the second is left to let go.
    table->removeDataView(&second);
}

TEST_F(DataTableTest, ABurstOfChangesGivesOneChangedSignal) {
    kivtest::RunLaterHost host;
    IDataTable* table = makeTable();
    ASSERT_EQ(table->setMetaID(kAllTypes), RESULT_OK);
    mvc3test::SignalProbe probe;
    ASSERT_TRUE(probe.listen(table, "kiv.mvc3.signal.datatable.Changed"));
    std::string id;
    // The switch for the changed signal has not been set yet, so running the waiting calls must
    // produce nothing.
    table->appendObject(id);
    kiv_runlater_run();
    EXPECT_EQ(probe.empties, 0) << "ThrowChangedEvent is off";
    ASSERT_EQ(table->setThrowChangedEvent(true), RESULT_OK);
    // Five appends and five values make ten changes. They all fall before the next run of the
    // waiting calls and must end in one signal.
    for (int i = 0; i < 5; ++i) {
        table->appendObject(id);
        table->setInt32(id, L"i32", i + 1);
    }
    kiv_runlater_run();
    EXPECT_EQ(probe.empties, 1);
}

TEST_F(DataTableTest, CancelUndoesAppendDeleteAndModify) {
    IDataTable* table = makeTable();
    ASSERT_EQ(table->setMetaID(kAllTypes), RESULT_OK);
    int index = -1;
    ASSERT_EQ(table->appendObjectById("kept", index), RESULT_OK);
    ASSERT_EQ(table->setInt32("kept", L"i32", 1), RESULT_OK);
    ASSERT_EQ(table->appendObjectById("gone", index), RESULT_OK);
    // Both objects were appended since the table was empty, so undoing the changes takes them both
    // away, including the value written to the first.
    ASSERT_EQ(table->cancel(), RESULT_OK);
    int count = -1;
    table->count(count);
    ASSERT_EQ(count, 0) << "cancel undid the appends";

    // The id can be used again at once, so the cancelled append has left no trace of it.
    ASSERT_EQ(table->appendObjectById("kept", index), RESULT_OK);
    mvc3test::RecordingView view;
    // The view joins after the append and therefore hears nothing of it; what it has in its
    // journal comes from the cancel.
    table->addDataView(&view);
    bool isNew = false;
    ASSERT_EQ(table->getLogState("kept", isNew), RESULT_OK);
    EXPECT_TRUE(isNew);
    ASSERT_EQ(table->cancel(), RESULT_OK);
    table->count(count);
    EXPECT_EQ(count, 0);
    ASSERT_FALSE(view.journal.empty());
    EXPECT_EQ(view.journal.back(), "state 9");
}

TEST_F(DataTableTest, CancelRestoresDeletedAndModifiedObjectsAfterASavedLoad) {
    IDataTable* source = makeTable();
    ASSERT_EQ(source->setMetaID(kAllTypes), RESULT_OK);
    int index = -1;
    ASSERT_EQ(source->appendObjectById("a", index), RESULT_OK);
    ASSERT_EQ(source->setInt32("a", L"i32", 5), RESULT_OK);
    ASSERT_EQ(source->appendObjectById("b", index), RESULT_OK);
    kiv::BTable store;
    ASSERT_EQ(source->getTable(store), RESULT_OK);
    // The stored form serves as the saved state. Loading it gives the second table objects that
    // are not changes, unlike the test above, where everything was new and cancelling left
    // nothing.
    kiv::ByteArray bytes(0, 512);
    ASSERT_TRUE(store.write(bytes));

    IDataTable* table = makeTable();
    ASSERT_EQ(table->setMetaID(kAllTypes), RESULT_OK);
    std::wstring error;
    ASSERT_EQ(table->readData(bytes, error), RESULT_OK) << std::string(error.begin(), error.end());
    EXPECT_EQ(table->hasLog(), RESULT_NONE) << "a load is not a change";
    ASSERT_EQ(table->setInt32("a", L"i32", 9), RESULT_OK);
    ASSERT_EQ(table->deleteObject("b"), RESULT_OK);
    bool modified = false;
    ASSERT_EQ(table->isModified(modified), RESULT_OK);
    EXPECT_TRUE(modified);
    // The cancel has to go back to the loaded state: "a" from 9 to 5, and "b" back in the table,
    // which makes two objects again with an empty log.
    ASSERT_EQ(table->cancel(), RESULT_OK);
    int count = 0;
    int value = 0;
    table->count(count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(table->getInt32("a", L"i32", value), RESULT_OK);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(table->hasLog(), RESULT_NONE);
}

// Each read replaces the ids a table shows with the read ones, longer, shorter or none, and
// whatever the ids before were.
TEST_F(DataTableTest, AReadShowsExactlyTheReadIds) {
    // One table goes through all five reads, so each starts from the ids the last one left. The
    // lists grow from three to four with "c" in both, shrink to one, become empty and fill again,
    // the last time with an id long enough to need memory of its own.
    const std::vector<std::vector<std::string>> reads = {
        {"a", "b", "c"}, {"c", "d", "e", "f"}, {"f"}, {}, {"a-long-id-beyond-short-strings", "b"}};
    IDataTable* table = makeTable();
    ASSERT_EQ(table->setMetaID(kAllTypes), RESULT_OK);
    for (const std::vector<std::string>& ids : reads) {
        kiv::ByteArray bytes(0, 512);
        formOfObjects(ids, bytes);
        std::wstring error;
        ASSERT_EQ(table->readData(bytes, error), RESULT_OK);
        // An entry put in beforehand shows that getIdArray() replaces the list and does not add to
        // it.
        std::vector<std::string> shown = {"left over"};
        ASSERT_EQ(table->getIdArray(shown), RESULT_OK);
        EXPECT_EQ(shown, ids);
    }
}

TEST_F(DataTableTest, TheShownIdsOfAReadTableFollowItsAppendsRemovalsAndResizes) {
    // The steps build on each other, as all are applied to the same table. An empty list of shown
    // ids does not mean that none are expected, but that the ids cannot be known beforehand.
    struct Step {
        const char* what;
        std::function<void(IDataTable&)> apply;
        std::vector<std::string> shown;
    };
    // The ids go from a, b, c to a, b, c, d by the append, to a, c, d by the delete, to c alone by
    // the removal, and to c plus a new one by the resize to 2.
    const std::vector<Step> steps = {
        {"read", [](IDataTable&) {}, {"a", "b", "c"}},
        {"appended",
         [](IDataTable& t) {
             int index = -1;
             ASSERT_EQ(t.appendObjectById("d", index), RESULT_OK);
         },
         {"a", "b", "c", "d"}},
        {"deleted",
         [](IDataTable& t) { ASSERT_EQ(t.deleteObject("b"), RESULT_OK); },
         {"a", "c", "d"}},
        {"removed",
         [](IDataTable& t) {
             ASSERT_EQ(t.removeObjects({"a", "d"}), RESULT_OK);
         },
         {"c"}},
        {"grown",
         [](IDataTable& t) {
             std::vector<std::string> ids;
             ASSERT_EQ(t.resize(2, ids), RESULT_OK);
             ASSERT_EQ(ids.size(), 2u);
             // Growing keeps the objects already there at the front, and the new ids follow them.
             EXPECT_EQ(ids[0], "c");
         },
         {}},
    };
    kiv::ByteArray bytes(0, 512);
    formOfObjects({"a", "b", "c"}, bytes);
    IDataTable* table = makeTable();
    ASSERT_EQ(table->setMetaID(kAllTypes), RESULT_OK);
    std::wstring error;
    ASSERT_EQ(table->readData(bytes, error), RESULT_OK);
    for (const Step& step : steps) {
        step.apply(*table);
        std::vector<std::string> shown = {"left over"};
        ASSERT_EQ(table->getIdArray(shown), RESULT_OK);
        // These ids are read from the store itself. Comparing them with the shown ones after each
        // step proves that the table's own list keeps up with the store and does not lag a step
        // behind.
        std::vector<std::string> stored;
        kiv::BTable now;
        ASSERT_EQ(table->getTable(now), RESULT_OK);
        now.getIdArray(stored);
        // The resize makes ids of its own: the shown ones are then the table's.
        EXPECT_EQ(shown, step.shown.empty() ? stored : step.shown) << step.what;
        EXPECT_EQ(shown, stored) << step.what;
    }
}

TEST_F(DataTableTest, TheLogIsWrittenOnlyWithChangesAndReadOnlyForItsOwnMeta) {
    IDataTable* table = makeTable();
    ASSERT_EQ(table->setName(L"t"), RESULT_OK);
    ASSERT_EQ(table->setMetaID(kAllTypes), RESULT_OK);
    kiv::data::Record packet("datatable");
    // With nothing to write the answer is RESULT_NONE and the packet stays untouched, so a caller
    // can drop the entry.
    EXPECT_EQ(table->writeLog(packet), RESULT_NONE);
    EXPECT_FALSE(packet.getValueByName("name").isValid()) << "an empty log writes nothing";
    int index = -1;
    ASSERT_EQ(table->appendObjectById("a", index), RESULT_OK);
    ASSERT_EQ(table->writeLog(packet), RESULT_OK);
    const mvc3test::LogEntry entry = mvc3test::logEntryOf(packet);
    ASSERT_TRUE(entry.complete);
    EXPECT_EQ(entry.name, L"t");
    EXPECT_EQ(entry.metaId, kAllTypes);
    const kiv::ByteArray& log = entry.log;
    kiv::data::Record info;
    ASSERT_EQ(table->getLogInfo(info), RESULT_OK);
    ASSERT_EQ(info.count(), 1u);
    int type = 0;
    info.const_at(0u).getValueByName("type", type);
    // An appended object appears in the log information as type 1.
    EXPECT_EQ(type, 1);
    // The bytes are good here and just the meta differs; the next call takes the same bytes under
    // the table's own meta.
    EXPECT_EQ(table->readLog(L"another.Meta", log), RESULT_NONE);
    EXPECT_EQ(table->readLog(kAllTypes, log), RESULT_OK);
    // Now the meta is right and the content wrong: a lone number is no log, and reading it has to
    // fail with an answer.
    kiv::ByteArray garbage(0, 512);
    garbage.write(static_cast<int32_t>(7));
    EXPECT_EQ(table->readLog(kAllTypes, garbage), RESULT_NONE);
}

// Only the second view hears signals: the first one's silence does not let the add through,
// and its listener's consent does.
TEST_F(DataTableTest, TheOnlyListeningViewDecidesAnAppend) {
    IDataTable* table = makeTable();
    ASSERT_EQ(table->setMetaID(kAllTypes), RESULT_OK);
    mvc3test::RecordingView quiet;
    mvc3test::RecordingView asking;
    // The quiet view is added first, so it comes before the asking one. Its lack of a listener
    // must not count as consent and end the questions there.
    table->addDataView(&quiet);
    table->addDataView(&asking);
    mvc3test::SignalProbe probe;
    probe.answer = RESULT_NONE;
    ASSERT_TRUE(probe.listen(&asking, "kiv.mvc3.signal.dataview.RequestAdd"));
    std::string id;
    EXPECT_EQ(table->appendObject(id), RESULT_NONE);
    // A refused append leaves the caller's id untouched, so it cannot be taken for the id of an
    // object.
    EXPECT_TRUE(id.empty());
    probe.answer = RESULT_OK;
    EXPECT_EQ(table->appendObject(id), RESULT_OK);
    EXPECT_FALSE(id.empty());
    // The listener was asked once for each append, first refusing and then agreeing, and only the
    // second one left an object.
    EXPECT_EQ(probe.empties, 2);
    int count = 0;
    table->count(count);
    EXPECT_EQ(count, 1);
    table->removeDataView(&asking);
    table->removeDataView(&quiet);
}

TEST_F(DataTableTest, AViewsListenerVetoesAppendAndDelete) {
    IDataTable* table = makeTable();
    ASSERT_EQ(table->setMetaID(kAllTypes), RESULT_OK);
    int index = -1;
    // This object goes in before the view joins, so its append asks nobody and there is something
    // to delete.
    ASSERT_EQ(table->appendObjectById("a", index), RESULT_OK);
    mvc3test::RecordingView view;
    table->addDataView(&view);
    mvc3test::SignalProbe probe;
    probe.answer = RESULT_NONE;
    ASSERT_TRUE(probe.listen(&view, "kiv.mvc3.signal.dataview.RequestAdd"));
    // The delete request carries the object's id, so it is connected to onId, which collects the
    // ids. The add request carries none and is counted in empties.
    ASSERT_TRUE(view.runtimeData().connectEventListener(
        kiv::EventId("kiv.mvc3.signal.dataview.RequestDelete", "#B"), &probe, "onId", false));
    std::string id;
    EXPECT_EQ(table->appendObject(id), RESULT_NONE);
    EXPECT_EQ(table->deleteObject("a"), RESULT_NONE);
    EXPECT_EQ(probe.ids, std::vector<std::string>({"a"}));
    EXPECT_EQ(table->deleteObject(""), RESULT_NONE);
    EXPECT_EQ(probe.ids.size(), 1u) << "an empty id asks nobody";
    int count = 0;
    table->count(count);
    // The object has survived both attempts to delete, and the refused append has added none.
    EXPECT_EQ(count, 1);
    // The one count is the add request; the delete request went to ids and does not show here.
    EXPECT_EQ(probe.empties, 1);
    table->removeDataView(&view);
}

}  // namespace

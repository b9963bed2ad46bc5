/*
 * Checks how properties of objects are bound to fields of a data source, in both directions.
 * Binding stores the usable entries of a definition and subscribes the object; a value set on the
 * source goes into a cache and reaches the subscribers when runlater.run() executes the pending
 * work, so tests run it before they look at changes. In the other direction, a normal write to a
 * bound property is first offered to a callback, and only if that agrees does it reach the source
 * and the property. The main fixture registers the source "plant" and resets the callback's record
 * for each test. Further cases cover loading drawings, two properties on one field, and simulated
 * values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "classdef_testsupport.h"
#include "kx/entity/dbinsert.h"
#include "kx/entity/set.h"
#include "kx/model/blockref.h"
#include "model_blockref_support.h"
#include "source_testsupport.h"

using sourcetest::LogCatcher;
using sourcetest::PlainObject;
using sourcetest::RecordingSource;
using sourcetest::RecordingSubscriber;

namespace {

namespace callback {
// These live outside the fixture because the callback is a plain function without access to it.
// They outlast a single test, so SetUp has to reset both.
std::vector<std::string> calls;
bool answer = true;
// Notes each call as text, for example "plant.flow=5 write", with -1 for a value that is not a
// number. The returned answer decides whether the write goes ahead.
bool record(const QString& source, const QString& field, const kx::Variable& value, long long,
            bool write) {
    long long number = -1;
    value.get(number);
    calls.push_back(source.toStdString() + "." + field.toStdString() + "=" +
                    std::to_string(number) + (write ? " write" : " read"));
    return answer;
}
}  // namespace callback

// One child of a binding definition.
kx::Data& addEntry(kx::Data& definition, const std::string& property, const std::string& source,
                   const std::string& field) {
    // push returns the new child and setValue the node it was called on, so callers can go on
    // adding values to the same entry.
    return definition.push(property).setValue("source", source).setValue("field", field);
}

// An object of a class below "object" that keeps its int "x"; the rest is the object's own.
class StoredShape : public kx::DbObject {
public:
    using DbObject::DbObject;
    // The factory handed to makeClass, so that loading a drawing creates this type and the tests
    // can cast to it to read x.
    static kx::DbObject* create(kx::ClassDefine* definition, kx::IObjectContainer* container) {
        return new StoredShape(definition, container);
    }
    long long x = 0;

protected:
    kx::RESULT onSet(const std::string& name, const kx::Variable& value,
                     kx::PropertyWriteReason reason) override {
        if (name != "x") return DbObject::onSet(name, value, reason);
        // The value goes straight into the member without counting or logging, so what a test sees
        // in callback::calls comes from the binding alone.
        return value.get(x) ? kx::RESULT_SUCCESS : kx::RES_PARAM_ERROR;
    }
};

// A registered source "plant" with the fields "flow" and "level"; the callback records writes.
class DataBinding : public sourcetest::SourceTest {
protected:
    // The fields are added before the source is registered. The callback is installed last, with
    // an empty record and an agreeing answer, so a test that wants a refusal has to switch it off
    // itself.
    void SetUp() override {
        SourceTest::SetUp();
        source.withField("flow").withField("level");
        ASSERT_TRUE(kx::registerDataSource("plant", &source));
        callback::calls.clear();
        callback::answer = true;
        kx::setDataSetCallback(&callback::record);
    }

    // Binds the object's "value" to plant.<field>.
    static void bindValue(kx::DbObject& object, const std::string& field,
                          const std::string& format = "") {
        // The definition holds a single entry, so calling this on an object that is already bound
        // replaces all of its earlier entries.
        kx::Data definition("bind");
        addEntry(definition, "value", "plant", field).setValue("format", format);
        ASSERT_TRUE(kx::bind(&object, definition));
    }

    // A field that the cache does not know counts as having no subscriptions, so the tests can ask
    // before anything has used it.
    size_t subscriptions(const std::string& field) {
        const kx::data::Field* cached = kx::findDataCache("plant")->field(field);
        return cached ? cached->subscriptions().size() : 0;
    }

    RecordingSource source{"plant"};
};

TEST_F(DataBinding, OnlyEntriesNamingPropertySourceAndFieldAreStoredAndSubscribed) {
    RecordingSubscriber object({"value", "other", "third"});
    kx::Data definition("bind");
    // Only this entry is complete. The second has an empty source and the third a number where the
    // name of the source should be; both are left out.
    addEntry(definition, "value", "plant", "flow")
        .setValue("format", "%d")
        .setValue("extra", 1LL)
        .push("note");
    addEntry(definition, "other", "", "level");
    definition.push("third").setValue("source", 5LL).setValue("field", "level");
    // Entries that are left out do not make binding fail.
    EXPECT_TRUE(kx::bind(&object, definition));

    const kx::Data& stored = kx::findBindDefineByObject(&object);
    ASSERT_TRUE(stored.isValid());
    EXPECT_EQ(stored.keyword(), "bind");
    ASSERT_EQ(stored.count(), 1);
    EXPECT_EQ(stored.const_at(0).keyword(), "value");
    // The stored entry is a full copy: values that the binding does not use, and children such as
    // "note", are kept with it.
    EXPECT_EQ(stored.const_at(0).getInt("extra", 0), 1);
    EXPECT_EQ(stored.const_at(0).const_at(0).keyword(), "note");
    EXPECT_TRUE(object.status(kx::DbObject::StatusBound));
    EXPECT_EQ(subscriptions("flow"), 1u);
    EXPECT_EQ(subscriptions("level"), 0u);

    // The value is only cached at first; the object hears of it when the pending work is run,
    // together with the format from its entry.
    kx::setData("plant", "flow", kx::Variable(3LL), 0, 0);
    runlater.run();
    ASSERT_EQ(object.changes.size(), 1u);
    EXPECT_EQ(object.changes[0].format, "%d");
}

TEST_F(DataBinding, ADefinitionWithoutUsableEntriesStoresNothing) {
    RecordingSubscriber object;
    kx::Data definition("bind");
    addEntry(definition, "value", "plant", "");
    // Succeeds although nothing can be stored; the object simply stays unbound. Only the missing
    // object further down makes the call fail.
    EXPECT_TRUE(kx::bind(&object, definition));
    EXPECT_FALSE(kx::findBindDefineByObject(&object).isValid());
    EXPECT_FALSE(object.status(kx::DbObject::StatusBound));
    EXPECT_FALSE(kx::bind(nullptr, definition));

    // Unbinding an object that was never bound leaves it alone.
    kx::unbind(&object);
    EXPECT_TRUE(object.status(kx::DbObject::StatusReady));
    kx::unbind(nullptr);
}

TEST_F(DataBinding, RebindingDropsTheSubscriptionsOfTheEarlierDefinition) {
    RecordingSubscriber object;
    bindValue(object, "flow");
    // Lets the first subscription take effect before the second binding, so that the source later
    // has something to be unsubscribed from.
    runlater.run();
    bindValue(object, "level");
    EXPECT_EQ(subscriptions("flow"), 0u);
    EXPECT_EQ(subscriptions("level"), 1u);

    // Both fields receive a value, but only the one bound last may reach the object: one change,
    // from "level".
    kx::setData("plant", "flow", kx::Variable(1LL), 0, 0);
    kx::setData("plant", "level", kx::Variable(2LL), 0, 0);
    runlater.run();
    ASSERT_EQ(object.changes.size(), 1u);
    EXPECT_EQ(object.changes[0].field, "level");
    // The source is told once, with a single list that contains only the field nobody uses any
    // longer.
    EXPECT_EQ(source.unsubscribed, std::vector<std::vector<std::string>>{{"flow"}});
    EXPECT_EQ(kx::findBindDefineByObject(&object).const_at(0).getString("field", ""), "level");
}

TEST_F(DataBinding, RebindingTheSameFieldKeepsItSubscribedWithTheNewFormat) {
    RecordingSubscriber object;
    bindValue(object, "flow", "old");
    runlater.run();
    // The field stays the same and only the format differs. The old subscription must be replaced
    // rather than joined by a second one, and the source must see no unsubscription in between.
    bindValue(object, "flow", "new");
    kx::setData("plant", "flow", kx::Variable(1LL), 0, 0);
    runlater.run();
    ASSERT_EQ(object.changes.size(), 1u);
    EXPECT_EQ(object.changes[0].format, "new");
    EXPECT_TRUE(source.unsubscribed.empty());
    EXPECT_EQ(subscriptions("flow"), 1u);
}

TEST_F(DataBinding, RebindingWithItsOwnStoredDefinitionKeepsIt) {
    RecordingSubscriber object;
    bindValue(object, "flow");
    // The argument is the definition that this call is about to replace, so its entries must not
    // be lost when the old binding is dropped.
    EXPECT_TRUE(kx::bind(&object, kx::findBindDefineByObject(&object)));
    EXPECT_EQ(kx::findBindDefineByObject(&object).const_at(0).getString("field", ""), "flow");
    EXPECT_EQ(subscriptions("flow"), 1u);
}

TEST_F(DataBinding, AWriteTheCallbackRefusesIsNotMadeAndReportsFailure) {
    RecordingSubscriber object;
    RecordingSubscriber watcher;
    bindValue(object, "flow");
    // A second subscriber to the same field, to show that a refused value does not spread to
    // others either.
    kx::subscribeData("plant", "flow", &watcher, "", "");
    runlater.run();
    callback::answer = false;

    // The refusal comes before anything else: the property, the source and the watcher remain
    // untouched, and only the callback has seen the 5.
    EXPECT_EQ(object.set("value", kx::Variable(5LL), kx::PropertyWriteNormal), kx::RESULT_ERROR);
    EXPECT_EQ(callback::calls, std::vector<std::string>{"plant.flow=5 write"});
    EXPECT_EQ(object.property("value"), 0);
    EXPECT_EQ(object.writes, 0);
    EXPECT_TRUE(source.writes.empty());
    runlater.run();
    EXPECT_TRUE(watcher.changes.empty());
}

// A refused write leaves the property as it was: the first value from the source is still
// written, so that the property's set script shows it.
TEST_F(DataBinding, ARefusedWriteDoesNotUseUpTheFirstValuesWrite) {
    RecordingSubscriber object;
    // An object that does not take values itself has its bound property written by the cache, and
    // writes counts this.
    object.takesValues = false;
    bindValue(object, "flow");
    runlater.run();
    callback::answer = false;
    EXPECT_EQ(object.set("value", kx::Variable(0LL), kx::PropertyWriteNormal), kx::RESULT_ERROR);
    EXPECT_EQ(object.writes, 0);

    // The property already holds 0, so a mere comparison would skip the write. It is made because
    // this is the first value after binding, a privilege that the refused write must not have used
    // up.
    kx::setData("plant", "flow", kx::Variable(0LL), 0, 0);  // equals the property
    runlater.run();
    EXPECT_EQ(object.writes, 1);
}

TEST_F(DataBinding, AnAcceptedWriteReachesTheSourceAndEverySubscriberOnce) {
    RecordingSubscriber object;
    object.takesValues = false;
    RecordingSubscriber watcher;
    bindValue(object, "flow");
    kx::subscribeData("plant", "flow", &watcher, "", "");
    runlater.run();

    // The property, the source and the cache all hold 5 as soon as the call returns; only the
    // notice to the watcher waits for the pending work.
    EXPECT_EQ(object.set("value", kx::Variable(5LL), kx::PropertyWriteNormal), kx::RESULT_SUCCESS);
    EXPECT_EQ(object.property("value"), 5);
    ASSERT_EQ(source.writes.size(), 1u);
    EXPECT_EQ(source.writes[0].field, "flow");
    EXPECT_EQ(source.writes[0].value, 5);
    EXPECT_EQ(cachedInt("plant", "flow"), 5);

    runlater.run();
    ASSERT_EQ(watcher.changes.size(), 1u);
    EXPECT_EQ(watcher.changes[0].value, 5);
    EXPECT_EQ(object.writes, 1);  // the cache found the property already written

    // Writes from data, and writes in design mode, are not offered to the source.
    EXPECT_EQ(object.set("value", kx::Variable(6LL), kx::PropertyWriteFromData),
              kx::RESULT_SUCCESS);
    // Outside run mode a write changes only the property. The number of source writes therefore
    // stays at 1 after both calls, while the property ends at 7.
    kx::setRunMode(false);
    EXPECT_EQ(object.set("value", kx::Variable(7LL), kx::PropertyWriteNormal), kx::RESULT_SUCCESS);
    EXPECT_EQ(source.writes.size(), 1u);
    EXPECT_EQ(object.property("value"), 7);
}

TEST_F(DataBinding, SubmittingTheNilVariableSendsThePresentValue) {
    RecordingSubscriber object;
    object.properties["value"] = kx::Variable(7LL);
    bindValue(object, "flow");
    // none() stands for "send what the property holds": 7 goes to the source, and the property
    // itself is not written.
    EXPECT_TRUE(object.submit("value", kx::Variable::none()));
    ASSERT_EQ(source.writes.size(), 1u);
    EXPECT_EQ(source.writes[0].value, 7);
    EXPECT_EQ(object.writes, 0);

    // With a real value, submitting does both: the source receives it and the property takes it
    // over.
    EXPECT_TRUE(object.submit("value", kx::Variable(8LL)));
    ASSERT_EQ(source.writes.size(), 2u);
    EXPECT_EQ(object.property("value"), 8);

    callback::answer = false;
    EXPECT_FALSE(object.submit("value", kx::Variable(9LL)));
    EXPECT_EQ(object.property("value"), 8);
}

// An object's binding in the file is taken after its stored values: opening a drawing writes
// none of them to the data source.
TEST_F(DataBinding, LoadingADrawingSendsNoStoredValueToItsSource) {
    // Declared before the block is loaded and so destroyed last, as the loaded object belongs to
    // this class.
    const std::unique_ptr<kx::ClassDefine> shapes = classdeftest::makeClass(
        "sbshape", "object", R"d(r{ interface{ properties{ x{ type="int"; access=7 } } } })d",
        &StoredShape::create);
    kx::Data tree;
    // In the text the binding stands before x=5. Applied in that order, the 5 would be a write to
    // a bound property and would go out to the source.
    ASSERT_TRUE(tree.readFromString(
        R"d(r{ content{ sbshape{ id="a"; bind={ x{ source="plant"; field="flow" } } x=5 } } })d"));
    kx::BlockRef& block = kx::loadBlockForEdit("/bindtest/stored.pxl", tree, nullptr);
    ASSERT_TRUE(block.isValid());
    const kx::DbObject* shape = block.find("a");
    ASSERT_NE(shape, nullptr);
    // The stored value has arrived and the object is bound; only then do the empty records below
    // prove anything.
    EXPECT_EQ(static_cast<const StoredShape*>(shape)->x, 5);
    EXPECT_TRUE(shape->status(kx::DbObject::StatusBound));
    EXPECT_TRUE(callback::calls.empty());
    EXPECT_TRUE(source.writes.empty());
    block.release();
}

// The same for an object inside a group: a group reads its members itself.
TEST_F(DataBinding, LoadingADrawingSendsNoStoredValueOfAGroupedObjectToItsSource) {
    kx::Data tree;
    // The inner set is the bound object and the outer one only its group. Again the binding comes
    // before the stored value, here clip=true.
    ASSERT_TRUE(tree.readFromString(
        R"d(r{ content{ set{ content{ set{ id="a"; bind={ clip{ source="plant"; field="flow" } } clip=true } } } } })d"));
    kx::BlockRef& block = kx::loadBlockForEdit("/bindtest/grouped.pxl", tree, nullptr);
    ASSERT_TRUE(block.isValid());
    ASSERT_EQ(block.count(), 1);
    const kx::DbObject* member = static_cast<const kx::DbSet*>(block.at(0))->find("a");
    ASSERT_NE(member, nullptr);
    EXPECT_TRUE(member->status(kx::DbObject::StatusBound));
    // If this fails, the message shows the first write that slipped through.
    EXPECT_TRUE(callback::calls.empty()) << (callback::calls.empty() ? "" : callback::calls[0]);
    EXPECT_TRUE(source.writes.empty());
    block.release();
}

// A screen's stored value of a symbol's property mapped to a bound object inside it.
TEST_F(DataBinding, LoadingAScreenSendsNoStoredValueThroughASymbolsMappedProperty) {
    const std::unique_ptr<kx::ClassDefine> shapes = classdeftest::makeClass(
        "sbshape", "object", R"d(r{ interface{ properties{ x{ type="int"; access=7 } } } })d",
        &StoredShape::create);
    blockreftest::DrawingFolder folder(L"sbMap");
    // The property level of this symbol is mapped to x of the object inside it, and that object is
    // bound to the source by the symbol's own file.
    const std::string part = folder.write(
        "part.pxl",
        R"d(r{ define{ singleton=false } interface{ properties{ level{ map="a.x"; access=7 } } } content{ sbshape{ id="a"; bind={ x{ source="plant"; field="flow" } } } } })d");
    kx::Data tree;
    // The path returned by write is spliced into the drawing. Setting level to 5 on the insert is
    // passed on to an object in another drawing, one that has its own binding, so the order inside
    // a single object is not enough to hold back the write.
    ASSERT_TRUE(tree.readFromString(R"d(r{ content{ insert{ id="p"; block=")d" + part +
                                    R"d("; level=5 } } })d"));
    kx::BlockRef& block = kx::loadBlockForEdit("/bindtest/mapped.pxl", tree, nullptr);
    ASSERT_TRUE(block.isValid());
    auto* insert = static_cast<kx::DbInsert*>(block.find("p"));
    ASSERT_NE(insert, nullptr);
    const kx::DbObject* inner = insert->block().find("a");
    ASSERT_NE(inner, nullptr);
    // The 5 has to get through the mapping to the inner object while the source hears nothing of
    // it.
    EXPECT_EQ(static_cast<const StoredShape*>(inner)->x, 5);
    EXPECT_TRUE(callback::calls.empty()) << (callback::calls.empty() ? "" : callback::calls[0]);
    EXPECT_TRUE(source.writes.empty());
    block.release();
}

TEST_F(DataBinding, AnEntryWhoseSourceHasNoCacheIsWrittenNormally) {
    RecordingSubscriber object;
    kx::Data definition("bind");
    addEntry(definition, "value", "elsewhere", "flow");
    ASSERT_TRUE(kx::bind(&object, definition));
    // Succeeds although the test never registered such a source; afterwards the stored entry names
    // a source without a cache.
    ASSERT_TRUE(kx::unregisterDataSource("elsewhere"));
    // The entry is still there but leads nowhere, so the write is handled as for an unbound
    // property, and the callback is not asked.
    EXPECT_EQ(object.set("value", kx::Variable(4LL), kx::PropertyWriteNormal), kx::RESULT_SUCCESS);
    EXPECT_EQ(object.property("value"), 4);
    EXPECT_TRUE(callback::calls.empty());
}

TEST_F(DataBinding, AnObjectThatTakesNoDataIsMarkedBoundAndItsWritesStillReachTheSource) {
    PlainObject object;
    kx::Data definition("bind");
    addEntry(definition, "value", "plant", "flow");
    ASSERT_TRUE(kx::bind(&object, definition));
    EXPECT_TRUE(object.status(kx::DbObject::StatusBound));
    // Marked as bound, yet without a subscription: values from the source do not come to this
    // object.
    EXPECT_EQ(subscriptions("flow"), 0u);
    // No hook knows the name: the property-editor hook declines it.
    EXPECT_EQ(object.set("value", kx::Variable(2LL), kx::PropertyWriteNormal), kx::RES_NOT_HANDLED);
    // The source has received the 2 although the object declined the property, so the result of
    // set does not tell whether a value was sent.
    ASSERT_EQ(source.writes.size(), 1u);
    EXPECT_EQ(source.writes[0].value, 2);
}

TEST_F(DataBinding, TheBindPropertyBindsReadsAndUnbinds) {
    RecordingSubscriber object;
    kx::Data definition("bind");
    addEntry(definition, "value", "plant", "flow");
    // Setting the property named "bind" has the same effect as calling kx::bind.
    EXPECT_EQ(object.set("bind", kx::Variable(definition), kx::PropertyWriteNormal),
              kx::RESULT_SUCCESS);
    EXPECT_EQ(subscriptions("flow"), 1u);

    kx::Variable read;
    ASSERT_EQ(object.get("bind", read, kx::PropertyReadNormal), kx::RESULT_SUCCESS);
    kx::Data copy;
    ASSERT_TRUE(read.get(copy));
    // Reading returns a definition equal to the stored one, so it could be set again on another
    // object.
    EXPECT_TRUE(kx::Data::compare(copy, kx::findBindDefineByObject(&object), true));

    // A value that is not a definition gives an error but still removes the existing binding; a
    // caller must not take the error to mean that nothing changed.
    EXPECT_EQ(object.set("bind", kx::Variable(1LL), kx::PropertyWriteNormal), kx::RESULT_ERROR);
    EXPECT_FALSE(object.status(kx::DbObject::StatusBound));
    EXPECT_FALSE(kx::findBindDefineByObject(&object).isValid());
    EXPECT_EQ(subscriptions("flow"), 0u);
    EXPECT_EQ(object.get("bind", read, kx::PropertyReadNormal), kx::RES_NOT_HANDLED);
}

TEST_F(DataBinding, ADestroyedObjectLeavesNoBindingBehind) {
    {
        // The inner block destroys the object while the source stays registered. The object has to
        // take its binding and subscription with it, or the manager would keep a pointer to a dead
        // object.
        RecordingSubscriber object;
        bindValue(object, "flow");
        EXPECT_EQ(kx::dataSourceManager()->bindings().size(), 1u);
    }
    EXPECT_TRUE(kx::dataSourceManager()->bindings().empty());
    EXPECT_EQ(subscriptions("flow"), 0u);
}

// Throws from every property access.
class FaultyObject : public RecordingSubscriber {
protected:
    // Both hooks throw, so the test sees what the public get and set make of an exception.
    kx::RESULT onGet(const std::string&, kx::Variable&, kx::PropertyReadReason) const override {
        throw std::runtime_error("read failed");
    }
    kx::RESULT onSet(const std::string&, const kx::Variable&, kx::PropertyWriteReason) override {
        throw std::runtime_error("write failed");
    }
};

TEST_F(DataBinding, APropertyAccessThatThrowsFailsAndIsLogged) {
    LogCatcher log;
    FaultyObject object;
    kx::Variable out;
    // The exception does not reach the caller: it becomes RESULT_ERROR plus one log line for each
    // access.
    EXPECT_EQ(object.get("value", out, kx::PropertyReadNormal), kx::RESULT_ERROR);
    EXPECT_EQ(object.set("value", kx::Variable(1LL), kx::PropertyWriteNormal), kx::RESULT_ERROR);
    EXPECT_EQ(log.find(L"Attr", L"get property value error.").size(), 1u);
    EXPECT_EQ(log.find(L"Attr", L"set property value error.").size(), 1u);
}

// ---- two properties of one object bound to one variable

class TwoPropertiesOnOneVariable : public DataBinding {
protected:
    // Binds the object's "value" and "fill", in that order, to plant.flow.
    void bindBoth(const std::string& valueFormat = "", const std::string& fillFormat = "") {
        // Two entries name the same field and differ only in property and format. Their order
        // matters, since one test checks that the first entry's format is used.
        kx::Data definition("bind");
        addEntry(definition, "value", "plant", "flow").setValue("format", valueFormat);
        addEntry(definition, "fill", "plant", "flow").setValue("format", fillFormat);
        ASSERT_TRUE(kx::bind(&object, definition));
        // Carries out the pending subscription, so that a test starts with nothing outstanding.
        runlater.run();
    }

    // Sets the value and runs the pending work at once, so the result can be checked directly
    // after the call.
    void deliver(long long value) {
        kx::setData("plant", "flow", kx::Variable(value), 0, 0);
        runlater.run();
    }

    RecordingSubscriber object{{"value", "fill"}};
};

TEST_F(TwoPropertiesOnOneVariable, BothPropertiesFollowTheVariableFromOneCall) {
    object.takesValues = false;
    bindBoth();
    // There is one subscription for each property, although both belong to the same object and
    // field.
    EXPECT_EQ(subscriptions("flow"), 2u);
    deliver(5);
    EXPECT_EQ(object.property("value"), 5);
    EXPECT_EQ(object.property("fill"), 5);
    deliver(6);
    EXPECT_EQ(object.property("value"), 6);
    EXPECT_EQ(object.property("fill"), 6);
    // Two values were delivered to two properties, and the object was asked twice, not four times.
    EXPECT_EQ(object.changes.size(), 2u) << "the object is offered each value once";
}

// Each property's first value is written even when it holds it already; an accepted write of
// one property keeps only that property's echo from being written back.
TEST_F(TwoPropertiesOnOneVariable, EachPropertyHasItsOwnFirstValue) {
    object.takesValues = false;
    bindBoth();
    deliver(0);  // both hold it already
    // Both properties already hold 0, yet each is written once because it is its first value. The
    // second 0 is neither first nor different, so the count stays at 2.
    EXPECT_EQ(object.writes, 2);
    deliver(0);
    EXPECT_EQ(object.writes, 2);

    // Unbinding forgets that the first values have been written, so both properties count as new
    // after the next binding.
    kx::unbind(&object);
    bindBoth();  // both first again
    // Put directly into the map and not through set, so it neither counts as a write nor reaches
    // the source.
    object.properties["value"] = kx::Variable(5LL);
    EXPECT_EQ(object.set("fill", kx::Variable(5LL), kx::PropertyWriteNormal), kx::RESULT_SUCCESS);
    ASSERT_EQ(source.writes.size(), 1u);
    // Taken after the accepted write of fill, so that the difference contains only what the echo
    // causes.
    const int before = object.writes;
    runlater.run();  // the echo of 5
    EXPECT_EQ(object.writes, before + 1) << "value's first write, fill's echo not written back";
}

TEST_F(TwoPropertiesOnOneVariable, RebindingWithoutOnePropertyKeepsTheOther) {
    object.takesValues = false;
    bindBoth();
    deliver(5);
    // The new definition names only "value". The 8 delivered next reaches that property, while
    // fill stays at its earlier 5.
    bindValue(object, "flow");
    EXPECT_EQ(subscriptions("flow"), 1u);
    deliver(8);
    EXPECT_EQ(object.property("value"), 8);
    EXPECT_EQ(object.property("fill"), 5);
}

// An object that takes values is called once per value, with the format of the property bound
// first, and writes none of its properties.
TEST_F(TwoPropertiesOnOneVariable, AnObjectThatTakesValuesIsCalledOncePerValue) {
    object.takesValues = true;
    // Different formats, so that the one arriving with the change shows which entry supplied it.
    bindBoth("%.1f", "%d");
    deliver(5);
    deliver(6);
    ASSERT_EQ(object.changes.size(), 2u);
    EXPECT_EQ(object.changes[0].value, 5);
    EXPECT_EQ(object.changes[1].value, 6);
    EXPECT_EQ(object.changes[1].format, "%.1f");
    EXPECT_EQ(object.repaints, 2);
    // An object that takes values handles them itself, so the cache writes neither property; it is
    // repainted once for each value.
    EXPECT_EQ(object.writes, 0);
}

TEST_F(DataBinding, ABoundPropertyFollowsSimulatedValues) {
    kx::Data definition("source");
    definition.setValue("name", "sim");
    // The bounds 10 and 20 are what the loop below holds each simulated value against.
    sourcetest::addFieldDefine(definition, "speed", 1, 10, 20);
    ASSERT_TRUE(kx::registerDataSource("sim", definition));
    // Runs the test without the recording callback; the values here come from the source and not
    // from writes of the user.
    kx::setDataSetCallback(nullptr);

    RecordingSubscriber object;
    object.takesValues = false;  // the cache writes the bound property
    kx::Data binding("bind");
    addEntry(binding, "value", "sim", "speed");
    ASSERT_EQ(object.set("bind", kx::Variable(binding), kx::PropertyWriteNormal),
              kx::RESULT_SUCCESS);
    runlater.run();
    // The object is initialised once for its bound field before any value has been simulated.
    ASSERT_EQ(object.inits.size(), 1u);

    kx::DataSource sim;
    ASSERT_TRUE(kx::findDataSource("sim", sim));
    std::set<long long> seen;
    kx::Variable shared;
    for (int round = 0; round < 50; ++round) {
        // Each round produces new values, and they reach the property only after the pending work
        // has run.
        ASSERT_TRUE(sim.simulate());
        runlater.run();
        const long long value = object.property("value");
        EXPECT_GE(value, 10);
        EXPECT_LE(value, 20);
        seen.insert(value);
        // Fetched in the first round only. Later rounds read the same variable again and must find
        // the current value, which shows that it shares its value with the cache instead of
        // holding a copy.
        if (round == 0) {
            ASSERT_TRUE(kx::getData("sim", "speed", shared, nullptr, nullptr));
        }
        long long cached = -1;
        shared.get(cached);
        EXPECT_EQ(cached, value);
    }
    // Guards against a simulation that stays on one value: 50 rounds over the range from 10 to 20
    // have to give at least four different numbers.
    EXPECT_GT(seen.size(), 3u);
}

}  // namespace

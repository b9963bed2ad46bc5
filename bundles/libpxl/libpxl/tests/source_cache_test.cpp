#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "kx/source/designvalues.h"
#include "source_testsupport.h"

using sourcetest::LogCatcher;
using sourcetest::RecordingSource;
using sourcetest::RecordingSubscriber;
using sourcetest::SourceTest;

namespace {

// A registered source "plant" with the fields "flow" and "level".
class DataCacheTest : public SourceTest {
protected:
    void SetUp() override {
        SourceTest::SetUp();
        source.withField("flow").withField("level");
        ASSERT_TRUE(kx::registerDataSource("plant", &source));
    }

    // Binds the object's "value" (7) to "plant.flow" and delivers 42 in design mode.
    void bindAndDeliverInDesignMode(RecordingSubscriber& object) {
        object.takesValues = false;
        object.properties["value"] = kx::Variable(7LL);
        ASSERT_TRUE(kx::subscribeData("plant", "flow", &object, "value", ""));
        runlater.run();
        kx::setRunMode(false);
        kx::setDesignData(true);
        kx::setData("plant", "flow", kx::Variable(42LL), 0, 0);
        runlater.run();
    }

    RecordingSource source{"plant"};
};

TEST_F(DataCacheTest, ABurstOfValuesIsDeliveredOnceWithTheLastOne) {
    RecordingSubscriber object;
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &object, "", "%d"));
    runlater.run();

    EXPECT_TRUE(kx::setData("plant", "flow", kx::Variable(1LL), 100, 'a'));
    EXPECT_TRUE(kx::setData("plant", "flow", kx::Variable(2LL), 200, 'b'));
    runlater.run();
    ASSERT_EQ(object.changes.size(), 1u);
    EXPECT_EQ(object.changes[0].field, "flow");
    EXPECT_EQ(object.changes[0].value, 2);
    EXPECT_EQ(object.changes[0].time, 200);
    EXPECT_EQ(object.changes[0].flag, 'b');
    EXPECT_EQ(object.changes[0].format, "%d");
    EXPECT_EQ(object.repaints, 1);

    long long time = 0;
    char flag = 0;
    kx::Variable cached;
    ASSERT_TRUE(kx::getData("plant", "flow", cached, &time, &flag));
    EXPECT_EQ(time, 200);
    EXPECT_EQ(flag, 'b');

    // Delivered values are not delivered again.
    kx::setData("plant", "level", kx::Variable(5LL), 0, 0);
    runlater.run();
    EXPECT_EQ(object.changes.size(), 1u);
}

TEST_F(DataCacheTest, AVariableFromGetDataFollowsLaterValuesOfTheSameType) {
    RecordingSubscriber object;
    kx::subscribeData("plant", "flow", &object, "", "");
    kx::setData("plant", "flow", kx::Variable(1LL), 0, 0);
    kx::Variable shared;
    ASSERT_TRUE(kx::getData("plant", "flow", shared, nullptr, nullptr));

    kx::setData("plant", "flow", kx::Variable(9LL), 0, 0);
    long long number = 0;
    ASSERT_TRUE(shared.get(number));
    EXPECT_EQ(number, 9);

    // A value of another kind replaces the cached object; the old holder keeps the old value.
    kx::setData("plant", "flow", kx::Variable(std::vector<long long>{1, 2}), 0, 0);
    shared.get(number);
    EXPECT_EQ(number, 9);
    kx::Variable list;
    kx::getData("plant", "flow", list, nullptr, nullptr);
    EXPECT_TRUE(list.isArray());

    // An empty value empties the cache.
    kx::setData("plant", "flow", kx::Variable(), 0, 0);
    kx::Variable empty;
    ASSERT_TRUE(kx::getData("plant", "flow", empty, nullptr, nullptr));
    EXPECT_EQ(empty.value(), nullptr);
}

TEST_F(DataCacheTest, InDesignModeValuesAreNeitherCachedNorDelivered) {
    RecordingSubscriber object;
    kx::subscribeData("plant", "flow", &object, "", "");
    runlater.run();
    kx::setRunMode(false);
    EXPECT_TRUE(kx::setData("plant", "flow", kx::Variable(3LL), 0, 0));
    EXPECT_TRUE(runlater.idle());
    kx::Variable cached;
    ASSERT_TRUE(kx::getData("plant", "flow", cached, nullptr, nullptr));
    EXPECT_EQ(cached.value(), nullptr);
    EXPECT_TRUE(object.changes.empty());
}

// A designer that shows its simulated values in its editors lets the caches take them while
// drawings are edited; switched off again, they drop values as before.
TEST_F(DataCacheTest, WithDesignDataOnValuesReachTheSubscribersInDesignModeToo) {
    RecordingSubscriber object;
    kx::subscribeData("plant", "flow", &object, "", "");
    runlater.run();
    kx::setRunMode(false);
    kx::setDesignData(true);
    // Off again also when an assertion ends the test early.
    struct DesignDataOff {
        ~DesignDataOff() { kx::setDesignData(false); }
    } designDataOff;
    EXPECT_TRUE(kx::setData("plant", "flow", kx::Variable(4LL), 0, 0));
    runlater.run();
    ASSERT_EQ(object.changes.size(), 1u);
    EXPECT_EQ(object.changes[0].value, 4);

    kx::setDesignData(false);
    kx::setData("plant", "flow", kx::Variable(5LL), 0, 0);
    runlater.run();
    EXPECT_EQ(object.changes.size(), 1u);
    kx::Variable cached;
    ASSERT_TRUE(kx::getData("plant", "flow", cached, nullptr, nullptr));
    long long number = 0;
    ASSERT_TRUE(cached.get(number));
    EXPECT_EQ(number, 4) << "the value dropped once design data was off";
}

// Ending the design data gives the bound properties the values they had before, drops what
// is still undelivered, and keeps run mode's deliveries as they are.
TEST_F(DataCacheTest, EndingDesignDataGivesBoundPropertiesTheirOwnValuesBack) {
    RecordingSubscriber object;
    bindAndDeliverInDesignMode(object);
    kx::setData("plant", "flow", kx::Variable(43LL), 0, 0);
    runlater.run();
    EXPECT_EQ(object.property("value"), 43);
    kx::setData("plant", "flow", kx::Variable(44LL), 0, 0);  // stored, not yet delivered
    kx::endDesignData();
    EXPECT_FALSE(kx::designData());
    EXPECT_EQ(object.property("value"), 7);
    runlater.run();
    EXPECT_EQ(object.property("value"), 7) << "a value taken before the end was delivered";
    EXPECT_TRUE(kx::DesignValues::instance().isEmpty());

    // In run mode nothing is kept: ending design data there changes no property.
    kx::setRunMode(true);
    kx::setData("plant", "flow", kx::Variable(50LL), 0, 0);
    runlater.run();
    EXPECT_EQ(object.property("value"), 50);
    EXPECT_TRUE(kx::DesignValues::instance().isEmpty());
    kx::endDesignData();
    EXPECT_EQ(object.property("value"), 50);
}

// Two properties bound to one field each get their own value back, and a second simulation
// reaches both again.
TEST_F(DataCacheTest, EndingDesignDataGivesBackEachOfTwoPropertiesBoundToOneField) {
    RecordingSubscriber object({"value", "fill"});
    object.takesValues = false;
    object.properties["fill"] = kx::Variable(3LL);
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &object, "fill", ""));
    bindAndDeliverInDesignMode(object);
    struct DesignDataOff {
        ~DesignDataOff() { kx::setDesignData(false); }
    } designDataOff;
    EXPECT_EQ(object.property("value"), 42);
    EXPECT_EQ(object.property("fill"), 42);
    EXPECT_EQ(object.changes.size(), 1u);

    kx::endDesignData();
    EXPECT_EQ(object.property("value"), 7);
    EXPECT_EQ(object.property("fill"), 3);

    kx::setDesignData(true);
    const int before = object.writes;
    kx::setData("plant", "flow", kx::Variable(42LL), 0, 0);
    runlater.run();
    EXPECT_EQ(object.writes, before + 2);
    EXPECT_EQ(object.property("fill"), 42);
}

// What a delivery changes beyond the bound property, as a drawing's set script or a text that
// shows the value does, is given back too, and each object keeps its first value.
TEST_F(DataCacheTest, EndingDesignDataGivesBackWhatTheDeliveriesWroteAndTheShownValues) {
    RecordingSubscriber fill({"height"});
    fill.properties["height"] = kx::Variable(168LL);
    RecordingSubscriber shown;
    shown.shownProperty = "value";
    shown.properties["value"] = kx::Variable(7LL);
    // The shown value is written behind the library's back; the fill through a property write.
    shown.onChange = [&](const std::string&) {
        shown.properties["value"] = kx::Variable(shown.changes.back().value);
        fill.set("height", kx::Variable(shown.changes.back().value * 2));
    };
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &shown, "", ""));
    runlater.run();
    kx::setRunMode(false);
    kx::setDesignData(true);
    for (long long value : {10LL, 11LL}) {
        kx::setData("plant", "flow", kx::Variable(value), 0, 0);
        runlater.run();
    }
    EXPECT_EQ(shown.property("value"), 11);
    EXPECT_EQ(fill.property("height"), 22);

    // A write outside a delivery is the user's: it is kept, though a delivery wrote the
    // property before, and the object's other kept values are still given back.
    fill.properties["width"] = kx::Variable(5LL);
    shown.set("value", kx::Variable(3LL));
    fill.set("width", kx::Variable(6LL));
    kx::endDesignData();
    EXPECT_EQ(shown.property("value"), 3);
    EXPECT_EQ(fill.property("height"), 168);
    EXPECT_EQ(fill.property("width"), 6);
    EXPECT_TRUE(kx::DesignValues::instance().isEmpty());

    // Run mode's deliveries keep nothing.
    kx::setRunMode(true);
    kx::setData("plant", "flow", kx::Variable(12LL), 0, 0);
    runlater.run();
    EXPECT_EQ(fill.property("height"), 24);
    EXPECT_TRUE(kx::DesignValues::instance().isEmpty());
}

// An object whose set script writes "fill" as twice each "value" written.
class DoublingSubscriber : public RecordingSubscriber {
public:
    DoublingSubscriber() : RecordingSubscriber({"value", "fill"}) {}

protected:
    kx::RESULT onSet(const std::string& name, const kx::Variable& value,
                     kx::PropertyWriteReason reason) override {
        const kx::RESULT result = RecordingSubscriber::onSet(name, value, reason);
        long long number = 0;
        if (result == kx::RESULT_SUCCESS && name == "value" && value.get(number))
            set("fill", kx::Variable(number * 2));
        return result;
    }
};

// The data hook writes "fill" before the bound "value" is written; giving "value" back runs
// its set script, so what it wrote must be given back after it.
TEST_F(DataCacheTest, EndingDesignDataGivesTheBoundPropertyBackBeforeWhatItsScriptsWrote) {
    DoublingSubscriber object;
    object.properties["fill"] = kx::Variable(100LL);
    object.onChange = [&](const std::string&) { object.set("fill", kx::Variable(1LL)); };
    bindAndDeliverInDesignMode(object);
    ASSERT_EQ(object.property("value"), 42);
    ASSERT_EQ(object.property("fill"), 84);
    kx::endDesignData();
    EXPECT_EQ(object.property("value"), 7);
    EXPECT_EQ(object.property("fill"), 100);
    EXPECT_TRUE(kx::DesignValues::instance().isEmpty());
}

// Each simulation starts from the drawing's own values: its first value runs the set script
// again, even when it equals the value given back at the end of the one before.
TEST_F(DataCacheTest, ASecondSimulationsFirstValueRunsTheSetScriptAgain) {
    DoublingSubscriber object;
    object.takesValues = false;
    object.properties["value"] = kx::Variable(7LL);
    object.properties["fill"] = kx::Variable(100LL);
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &object, "value", ""));
    runlater.run();
    kx::setRunMode(false);
    for (int simulation = 0; simulation < 2; ++simulation) {
        SCOPED_TRACE(simulation);
        kx::setDesignData(true);
        kx::setData("plant", "flow", kx::Variable(7LL), 0, 0);  // equals the drawing's own
        runlater.run();
        EXPECT_EQ(object.property("fill"), 14);
        kx::endDesignData();
        EXPECT_EQ(object.property("fill"), 100);
    }
}

// The user's edit during a simulation stays after it, and a delivery after the edit gives the
// edited value back at the end.
TEST_F(DataCacheTest, AUsersEditDuringDesignDataOutlivesItsEnd) {
    RecordingSubscriber object;
    bindAndDeliverInDesignMode(object);
    ASSERT_EQ(object.property("value"), 42);
    object.set("value", kx::Variable(99LL));
    kx::endDesignData();
    EXPECT_EQ(object.property("value"), 99);
    EXPECT_TRUE(kx::DesignValues::instance().isEmpty());

    kx::setDesignData(true);
    kx::setData("plant", "flow", kx::Variable(43LL), 0, 0);
    runlater.run();
    object.set("value", kx::Variable(100LL));
    kx::setData("plant", "flow", kx::Variable(44LL), 0, 0);
    runlater.run();
    ASSERT_EQ(object.property("value"), 44);
    kx::endDesignData();
    EXPECT_EQ(object.property("value"), 100);
}

// An object at the address of one that is gone keeps its own value, not the gone one's.
TEST_F(DataCacheTest, ANewObjectAtAGoneObjectsAddressKeepsItsOwnValue) {
    kx::setRunMode(false);
    alignas(RecordingSubscriber) unsigned char storage[sizeof(RecordingSubscriber)];
    auto* gone = new (storage) RecordingSubscriber;
    gone->properties["value"] = kx::Variable(1LL);
    kx::DesignValues::instance().remember(gone, gone, "value");
    gone->~RecordingSubscriber();
    auto* object = new (storage) RecordingSubscriber;
    object->properties["value"] = kx::Variable(2LL);
    kx::DesignValues::instance().remember(object, object, "value");
    object->properties["value"] = kx::Variable(3LL);
    kx::endDesignData();
    EXPECT_EQ(object->property("value"), 2);
    object->~RecordingSubscriber();
}

// The first value runs the property's set script even when it equals the property (a stopped
// pump's status shows at start); later values are written only when they differ.
TEST_F(DataCacheTest, ARefusedValueIsWrittenFirstThenOnlyWhenItDiffers) {
    RecordingSubscriber object;
    object.takesValues = false;
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &object, "value", ""));
    runlater.run();

    kx::setData("plant", "flow", kx::Variable(0LL), 0, 0);  // equals the property
    runlater.run();
    EXPECT_EQ(object.changes.size(), 1u);
    EXPECT_EQ(object.writes, 1);

    kx::setData("plant", "flow", kx::Variable(0LL), 0, 0);
    runlater.run();
    EXPECT_EQ(object.changes.size(), 2u);
    EXPECT_EQ(object.writes, 1);

    kx::setData("plant", "flow", kx::Variable(42LL), 0, 0);
    runlater.run();
    EXPECT_EQ(object.writes, 2);
    EXPECT_EQ(object.property("value"), 42);
    // Only the writes themselves ask for a redraw.
    EXPECT_EQ(object.repaints, 2);
}

// A value held back from an object that is not ready does not use up the first write.
TEST_F(DataCacheTest, TheFirstWriteWaitsForAValueThatReachesTheObject) {
    RecordingSubscriber object;
    object.takesValues = false;
    object.setStatus(kx::DbObject::StatusReady, false);
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &object, "value", ""));
    runlater.run();
    kx::setData("plant", "flow", kx::Variable(0LL), 0, 0);
    runlater.run();
    EXPECT_EQ(object.writes, 0);

    object.setStatus(kx::DbObject::StatusReady, true);
    kx::setData("plant", "flow", kx::Variable(0LL), 0, 0);
    runlater.run();
    EXPECT_EQ(object.writes, 1);
}

// Refuses every write of its properties.
class StubbornSubscriber : public RecordingSubscriber {
protected:
    kx::RESULT onSet(const std::string&, const kx::Variable&, kx::PropertyWriteReason) override {
        return kx::RESULT_ERROR;
    }
};

TEST_F(DataCacheTest, AFailedPropertyWriteIsLoggedAndDeliveryGoesOn) {
    LogCatcher log;
    StubbornSubscriber stubborn;
    stubborn.takesValues = false;
    RecordingSubscriber other;
    kx::subscribeData("plant", "flow", &other, "", "");
    kx::subscribeData("plant", "flow", &stubborn, "value", "");
    kx::setData("plant", "flow", kx::Variable(5LL), 0, 0);
    runlater.run();
    EXPECT_EQ(log.find(L"Field::sendDataChanged", L"写属性错误").size(), 1u);
    EXPECT_EQ(other.changes.size(), 1u);
}

TEST_F(DataCacheTest, AnObjectNeitherBoundNorReadyKeepsItsFieldButGetsNoValues) {
    RecordingSubscriber waiting;
    waiting.setStatus(kx::DbObject::StatusReady, false);
    kx::subscribeData("plant", "flow", &waiting, "", "");
    runlater.run();
    kx::setData("plant", "flow", kx::Variable(1LL), 0, 0);
    runlater.run();
    EXPECT_TRUE(waiting.changes.empty());
    EXPECT_TRUE(source.unsubscribed.empty());

    waiting.setStatus(kx::DbObject::StatusBound, true);
    kx::setData("plant", "flow", kx::Variable(2LL), 0, 0);
    runlater.run();
    ASSERT_EQ(waiting.changes.size(), 1u);
    EXPECT_EQ(waiting.changes[0].value, 2);
}

TEST_F(DataCacheTest, TheFirstSubscriptionOfAFieldIsAnnouncedOnce) {
    RecordingSubscriber a;
    RecordingSubscriber b;
    kx::data::Cache* cache = kx::findDataCache("plant");
    ASSERT_NE(cache, nullptr);
    EXPECT_TRUE(cache->subscribe("flow", &a, "", ""));
    EXPECT_TRUE(cache->subscribe("flow", &a, "", ""));   // already there: one subscription
    EXPECT_FALSE(cache->subscribe("flow", &b, "", ""));  // already waiting: nothing new queued
    runlater.run();
    EXPECT_EQ(source.subscribed, std::vector<std::vector<std::string>>{{"flow"}});
    EXPECT_EQ(cache->field("flow")->subscriptions().size(), 2u);
    EXPECT_EQ(a.inits.size(), 1u);

    kx::setData("plant", "flow", kx::Variable(1LL), 0, 0);
    runlater.run();
    EXPECT_EQ(a.changes.size(), 1u);
    EXPECT_EQ(b.changes.size(), 1u);
}

TEST_F(DataCacheTest, APropertyTheObjectLacksIsRefusedButItsFieldLivesUntilTheNextDelivery) {
    RecordingSubscriber object;
    kx::data::Cache* cache = kx::findDataCache("plant");
    EXPECT_FALSE(cache->subscribe("flow", &object, "missing", ""));
    EXPECT_TRUE(kx::subscribeData("plant", "level", &object, "missing", ""));
    ASSERT_NE(cache->field("flow"), nullptr);
    EXPECT_TRUE(cache->field("flow")->subscriptions().empty());
    runlater.run();

    kx::setData("plant", "flow", kx::Variable(1LL), 0, 0);
    runlater.run();
    EXPECT_EQ(cache->field("flow"), nullptr);
    ASSERT_EQ(source.unsubscribed.size(), 1u);
    EXPECT_EQ(source.unsubscribed[0], (std::vector<std::string>{"flow", "level"}));
}

TEST_F(DataCacheTest, AGoneSubscriberIsUnsubscribedAtTheNextDelivery) {
    RecordingSubscriber stays;
    kx::subscribeData("plant", "level", &stays, "", "");
    {
        RecordingSubscriber leaves;
        kx::subscribeData("plant", "flow", &leaves, "", "");
        runlater.run();
    }
    EXPECT_TRUE(source.unsubscribed.empty());
    kx::setData("plant", "level", kx::Variable(1LL), 0, 0);
    runlater.run();
    EXPECT_EQ(source.unsubscribed, std::vector<std::vector<std::string>>{{"flow"}});
    EXPECT_EQ(stays.changes.size(), 1u);
}

TEST_F(DataCacheTest, ANewSourceIsToldTheFieldsItHasAndMissingOnesAreLogged) {
    LogCatcher log;
    RecordingSubscriber onFlow;
    RecordingSubscriber onLevel;
    kx::subscribeData("plant", "flow", &onFlow, "", "");
    kx::subscribeData("plant", "level", &onLevel, "value", "");
    runlater.run();
    onLevel.inits.clear();

    RecordingSource replacement("plant2");
    replacement.withField("level");
    ASSERT_TRUE(kx::registerDataSource("plant", &replacement));
    EXPECT_EQ(replacement.subscribed, std::vector<std::vector<std::string>>{{"level"}});
    ASSERT_EQ(onLevel.inits.size(), 1u);
    EXPECT_EQ(onLevel.inits[0].first, "value");
    const auto lines = log.find(L"Bind", L"找不到绑定数据项: plant2 . flow");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, 2);
    EXPECT_EQ(lines[0].text.rfind(L"[bundles/libpxl/libpxl/datacache , ", 0), 0u);
    EXPECT_NE(kx::findDataCache("plant")->field("flow"), nullptr);  // kept
}

TEST_F(DataCacheTest, ASubscriberThatThrowsIsLoggedAndTheOthersStillGetTheValue) {
    LogCatcher log;
    RecordingSubscriber first;
    RecordingSubscriber throwing;
    RecordingSubscriber throwingBound;
    throwing.throwOnChange = true;
    throwingBound.throwOnChange = true;
    kx::subscribeData("plant", "flow", &first, "", "");
    kx::subscribeData("plant", "flow", &throwing, "", "");
    kx::subscribeData("plant", "flow", &throwingBound, "value", "");
    kx::setData("plant", "flow", kx::Variable(1LL), 0, 0);
    EXPECT_NO_THROW(runlater.run());
    EXPECT_EQ(first.changes.size(), 1u);
    EXPECT_EQ(log.find(L"Field::onDataChanged", L"数据字段响应错误").size(), 2u);
}

TEST_F(DataCacheTest, ASubscriberMayDropTheWholeCacheWhileItIsCalled) {
    RecordingSubscriber first;
    RecordingSubscriber second;
    kx::subscribeData("plant", "flow", &first, "", "");
    kx::subscribeData("plant", "level", &second, "", "");
    second.onChange = [](const std::string&) { kx::unregisterDataSource("plant"); };
    first.onChange = [](const std::string&) { kx::unregisterDataSource("plant"); };
    kx::setData("plant", "flow", kx::Variable(1LL), 0, 0);
    kx::setData("plant", "level", kx::Variable(1LL), 0, 0);
    runlater.run();
    EXPECT_EQ(first.changes.size() + second.changes.size(), 1u);
    EXPECT_EQ(kx::findDataCache("plant"), nullptr);
}

TEST_F(DataCacheTest, AValueStoredDuringADeliveryIsDeliveredNextTime) {
    RecordingSubscriber object;
    kx::subscribeData("plant", "flow", &object, "", "");
    object.onChange = [&object](const std::string&) {
        if (object.changes.size() == 1) kx::setData("plant", "flow", kx::Variable(2LL), 0, 0);
    };
    kx::setData("plant", "flow", kx::Variable(1LL), 0, 0);
    runlater.run();
    ASSERT_EQ(object.changes.size(), 2u);
    EXPECT_EQ(object.changes[1].value, 2);
}

// Entries of one object subscribed around another's still make one call per value.
TEST_F(DataCacheTest, AnObjectsPropertiesSubscribedAroundAnotherObjectMakeOneCall) {
    RecordingSubscriber object({"value", "fill"});
    object.takesValues = false;
    RecordingSubscriber other;
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &object, "value", "first"));
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &other, "", ""));
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &object, "fill", "second"));
    runlater.run();
    EXPECT_EQ(object.inits.size(), 2u);

    kx::setData("plant", "flow", kx::Variable(3LL), 0, 0);
    runlater.run();
    ASSERT_EQ(object.changes.size(), 1u);
    EXPECT_EQ(object.changes[0].format, "first");
    EXPECT_EQ(other.changes.size(), 1u);
    EXPECT_EQ(object.property("value"), 3);
    EXPECT_EQ(object.property("fill"), 3);

    kx::findDataCache("plant")->removeSubscriber(&other);
    kx::setData("plant", "flow", kx::Variable(4LL), 0, 0);
    runlater.run();
    EXPECT_EQ(object.changes.size(), 2u);
    EXPECT_EQ(object.property("fill"), 4);
}

// ---- run-later work without a queue

// Counts its runs and how deeply they nest.
class CountingResponse : public kx::IRunlaterResponse {
public:
    void onRunlater(const std::set<int>& codes) override {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        runs.push_back(codes);
        if (requeue-- > 0) {
            kx::appendRunlater(this, 5);
            kx::appendRunlater(this, 5);
            EXPECT_EQ(runs.size(), ran + 1);  // not run inside this call
        }
        ran = runs.size();
        --depth;
    }
    ~CountingResponse() { kx::removeRunlater(this); }

    std::vector<std::set<int>> runs;
    size_t ran = 0;
    int depth = 0;
    int maxDepth = 0;
    int requeue = 0;
};

TEST(Runlater, WithoutAQueueWorkRunsAtOnceAndNeverNested) {
    ASSERT_EQ(kx::runlaterQueue().append, nullptr);
    CountingResponse response;
    response.requeue = 1;
    EXPECT_TRUE(kx::appendRunlater(&response, 1));
    ASSERT_EQ(response.runs.size(), 2u);
    EXPECT_EQ(response.runs[0], std::set<int>{1});
    EXPECT_EQ(response.runs[1], std::set<int>{5});
    EXPECT_EQ(response.maxDepth, 1);
    EXPECT_FALSE(kx::appendRunlater(nullptr, 1));
}

TEST(Runlater, WithoutAQueueValuesReachSubscribersOnTheCallingThread) {
    kx::setRunMode(true);
    RecordingSource source("plant");
    source.withField("flow");
    RecordingSubscriber object;
    ASSERT_TRUE(kx::registerDataSource("plant", &source));
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &object, "", ""));
    EXPECT_EQ(source.subscribed.size(), 1u);
    ASSERT_TRUE(kx::setData("plant", "flow", kx::Variable(6LL), 0, 0));
    ASSERT_EQ(object.changes.size(), 1u);
    EXPECT_EQ(object.changes[0].value, 6);
    kx::dataSourceManager()->clear();
    kx::setRunMode(false);
}

}  // namespace

namespace {

// A property of the object subscribed from its own call during the delivery: the object's other
// entries are still served.
TEST_F(DataCacheTest, APropertySubscribedDuringTheDeliverySkipsNoneOfTheObjectsEntries) {
    RecordingSubscriber object({"value", "fill", "extra"});
    object.takesValues = false;
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &object, "value", ""));
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &object, "fill", ""));
    runlater.run();
    bool once = false;
    object.onChange = [&](const std::string&) {
        if (once) return;
        once = true;
        kx::subscribeData("plant", "flow", &object, "extra", "");
    };
    kx::setData("plant", "flow", kx::Variable(5LL), 0, 0);
    runlater.run();
    EXPECT_EQ(object.property("value"), 5);
    EXPECT_EQ(object.property("fill"), 5);
    EXPECT_EQ(object.property("extra"), 5);
}

// A call that throws writes none of the object's properties, not all but the first.
TEST_F(DataCacheTest, AThrowingCallLeavesTheObjectsPropertiesAlike) {
    RecordingSubscriber object({"value", "fill"});
    object.takesValues = false;
    object.throwOnChange = true;
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &object, "value", ""));
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &object, "fill", ""));
    runlater.run();
    kx::setData("plant", "flow", kx::Variable(5LL), 0, 0);
    runlater.run();
    EXPECT_EQ(object.property("value"), object.property("fill"));
}

// The object unbound from its first entry's call: the other object is served once.
TEST_F(DataCacheTest, UnbindingDuringTheFirstEntryServesTheOtherObjectOnce) {
    RecordingSubscriber object({"value", "fill"});
    RecordingSubscriber other;
    object.takesValues = false;
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &other, "", ""));
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &object, "value", ""));
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &object, "fill", ""));
    runlater.run();
    object.onChange = [&](const std::string&) {
        kx::findDataCache("plant")->removeSubscriber(&object);
    };
    kx::setData("plant", "flow", kx::Variable(5LL), 0, 0);
    runlater.run();
    EXPECT_EQ(other.changes.size(), 1u);
    EXPECT_EQ(object.changes.size(), 1u);
}
}  // namespace

namespace {

// ---- objects closed, unbound or unsubscribed while values are handed out

// Runs `close` as the last step of its value call, as a screen element that the script of its
// value change closes: the cache's call returns into an object that is gone.
class ClosingSubscriber : public RecordingSubscriber {
public:
    using RecordingSubscriber::RecordingSubscriber;

    bool onDataChanged(const std::string& field, const kx::Variable& value,
                       const kx::DateTime& time, char flag, const std::string& format) override {
        const bool took = RecordingSubscriber::onDataChanged(field, value, time, flag, format);
        const std::function<void()> closing = close;  // close goes with the object
        if (closing) closing();
        return took;
    }

    std::function<void()> close;
};

// Where a closing object lives: on the heap, freed when it closes, so that the sanitizers see a
// later use; or in storage that a fresh object takes over when it closes, whose counters see one.
class ClosingSlot {
public:
    explicit ClosingSlot(bool reused) : reused_(reused) {}
    ~ClosingSlot() {
        if (successor_) successor_->~RecordingSubscriber();
        if (!object_) return;
        if (reused_) {
            object_->~ClosingSubscriber();
        } else {
            delete object_;
        }
    }
    ClosingSlot(const ClosingSlot&) = delete;
    ClosingSlot& operator=(const ClosingSlot&) = delete;

    ClosingSubscriber& make(std::vector<std::string> properties) {
        object_ = reused_ ? new (storage_) ClosingSubscriber(properties)
                          : new ClosingSubscriber(properties);
        object_->close = [this] { closeNow(); };
        return *object_;
    }
    // The object at the closed one's address, or null.
    RecordingSubscriber* successor() const { return successor_; }

private:
    void closeNow() {
        ClosingSubscriber* object = object_;
        object_ = nullptr;
        if (!reused_) {
            delete object;
            return;
        }
        object->~ClosingSubscriber();
        successor_ = new (storage_) RecordingSubscriber({"value", "fill"});
    }

    alignas(ClosingSubscriber) unsigned char storage_[sizeof(ClosingSubscriber)];
    ClosingSubscriber* object_ = nullptr;
    RecordingSubscriber* successor_ = nullptr;
    const bool reused_;
};

// Binds each of the properties to plant.flow through a binding definition.
void bindToFlow(kx::DbObject& object, const std::vector<std::string>& properties) {
    kx::Data definition("bind");
    for (const std::string& property : properties)
        definition.push(property).setValue("source", "plant").setValue("field", "flow");
    ASSERT_TRUE(kx::bind(&object, definition));
}

TEST_F(DataCacheTest, AnObjectClosedByItsOwnValueCallIsNotTouchedAgain) {
    struct Case {
        const char* name;
        bool boundByDefinition;  // else subscribed as a script does
        bool takesValue;
        std::vector<std::string> properties;  // none: the object takes the value itself
    };
    const Case cases[] = {
        {"value taken, script subscription", false, true, {}},
        {"bound property, script subscription", false, false, {"value"}},
        {"value taken, bound definition", true, true, {"value"}},
        {"two bound properties, bound definition", true, false, {"value", "fill"}},
    };
    for (const Case& c : cases) {
        for (const bool reused : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (reused ? ", storage reused" : ", freed"));
            RecordingSubscriber before;
            ASSERT_TRUE(kx::subscribeData("plant", "flow", &before, "", ""));
            ClosingSlot slot(reused);
            ClosingSubscriber& closing = slot.make({"value", "fill"});
            closing.takesValues = c.takesValue;
            int calls = 0;
            closing.onChange = [&calls](const std::string&) { ++calls; };
            if (c.boundByDefinition) {
                bindToFlow(closing, c.properties);
            } else {
                const std::string property = c.properties.empty() ? "" : c.properties[0];
                ASSERT_TRUE(kx::subscribeData("plant", "flow", &closing, property, ""));
            }
            RecordingSubscriber after;
            ASSERT_TRUE(kx::subscribeData("plant", "flow", &after, "", ""));
            runlater.run();

            for (long long value : {5LL, 6LL}) {
                kx::setData("plant", "flow", kx::Variable(value), 0, 0);
                runlater.run();
            }
            EXPECT_EQ(calls, 1);
            ASSERT_EQ(before.changes.size(), 2u);
            ASSERT_EQ(after.changes.size(), 2u);
            EXPECT_EQ(before.changes[1].value, 6);
            EXPECT_EQ(after.changes[1].value, 6);
            if (RecordingSubscriber* successor = slot.successor()) {
                EXPECT_EQ(successor->repaints, 0);
                EXPECT_EQ(successor->writes, 0);
                EXPECT_TRUE(successor->changes.empty());
            }
            kx::dataSourceManager()->clear();
            ASSERT_TRUE(kx::registerDataSource("plant", &source));
        }
    }
}

// One object's call drops another: one not called yet in the round gets nothing, and the rest
// of the round, the dropped one's neighbours included, gets the value once.
TEST_F(DataCacheTest, AnObjectDroppedByAnothersCallGetsNothingMoreAndTheRestGetTheirValue) {
    enum class Drop { Unsubscribe, Unbind, Destroy };
    struct Case {
        const char* name;
        Drop drop;
        bool boundByDefinition;
        bool droppedCalledFirst;  // subscribed after the dropping one: called before it
    };
    const Case cases[] = {
        {"unsubscribed, not called yet", Drop::Unsubscribe, false, false},
        {"unsubscribed, called already", Drop::Unsubscribe, false, true},
        {"unbound, not called yet", Drop::Unbind, true, false},
        {"unbound, called already", Drop::Unbind, true, true},
        {"destroyed, script subscription, not called yet", Drop::Destroy, false, false},
        {"destroyed, bound definition, not called yet", Drop::Destroy, true, false},
        {"destroyed, bound definition, called already", Drop::Destroy, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSubscriber first;
        RecordingSubscriber dropping;
        RecordingSubscriber last;
        auto dropped = std::make_unique<RecordingSubscriber>();
        int droppedCalls = 0;
        dropped->onChange = [&droppedCalls](const std::string&) { ++droppedCalls; };
        const auto subscribeDropped = [&] {
            if (c.boundByDefinition) {
                bindToFlow(*dropped, {"value"});
            } else {
                ASSERT_TRUE(kx::subscribeData("plant", "flow", dropped.get(), "", ""));
            }
        };
        ASSERT_TRUE(kx::subscribeData("plant", "flow", &first, "", ""));
        if (!c.droppedCalledFirst) subscribeDropped();
        ASSERT_TRUE(kx::subscribeData("plant", "flow", &dropping, "", ""));
        if (c.droppedCalledFirst) subscribeDropped();
        ASSERT_TRUE(kx::subscribeData("plant", "flow", &last, "", ""));
        runlater.run();
        dropping.onChange = [&](const std::string&) {
            if (!dropped) return;
            switch (c.drop) {
                case Drop::Unsubscribe:
                    kx::findDataCache("plant")->removeSubscriber(dropped.get());
                    break;
                case Drop::Unbind:
                    kx::unbind(dropped.get());
                    break;
                case Drop::Destroy:
                    dropped.reset();
                    break;
            }
        };

        for (long long value : {5LL, 6LL}) {
            kx::setData("plant", "flow", kx::Variable(value), 0, 0);
            runlater.run();
        }
        EXPECT_EQ(droppedCalls, c.droppedCalledFirst ? 1 : 0);
        for (const RecordingSubscriber* object : {&first, &dropping, &last}) {
            ASSERT_EQ(object->changes.size(), 2u);
            EXPECT_EQ(object->changes[1].value, 6);
        }
        kx::dataSourceManager()->clear();
        ASSERT_TRUE(kx::registerDataSource("plant", &source));
    }
}

// A call that drops an object it follows in the round and binds another property of an
// object still to come leaves the list as long as it was: nobody in between is skipped.
TEST_F(DataCacheTest, DroppingACalledObjectAndBindingAPropertyInOneCallSkipsNobody) {
    RecordingSubscriber bound({"value", "fill"});
    bound.takesValues = false;
    RecordingSubscriber middle;
    RecordingSubscriber dropping;
    RecordingSubscriber dropped;
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &bound, "value", ""));
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &middle, "", ""));
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &dropping, "", ""));
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &dropped, "", ""));
    runlater.run();
    dropping.onChange = [&](const std::string&) {
        if (dropping.changes.size() > 1) return;
        kx::findDataCache("plant")->removeSubscriber(&dropped);
        kx::subscribeData("plant", "flow", &bound, "fill", "");
    };
    kx::setData("plant", "flow", kx::Variable(5LL), 0, 0);
    runlater.run();
    EXPECT_EQ(dropped.changes.size(), 1u);
    EXPECT_EQ(middle.changes.size(), 1u);
    EXPECT_EQ(bound.changes.size(), 1u);
    EXPECT_EQ(bound.property("value"), 5);
    EXPECT_EQ(bound.property("fill"), 5);
}

// A call that waits in a modal dialog runs the run-later work inside it: a round nested in the
// call may drop objects the outer round has still to come to, and the outer round, handing out
// the value stored after the nested one, goes on where it was.
TEST_F(DataCacheTest, ARoundNestedInACallLeavesTheOuterRoundItsPlace) {
    RecordingSubscriber a;
    RecordingSubscriber x;
    RecordingSubscriber b;
    RecordingSubscriber c;
    RecordingSubscriber d;
    for (RecordingSubscriber* object : {&a, &x, &b, &c, &d})
        ASSERT_TRUE(kx::subscribeData("plant", "flow", object, "", ""));
    runlater.run();
    kx::data::Cache* cache = kx::findDataCache("plant");
    c.onChange = [&](const std::string&) {
        if (c.changes.size() > 1) return;
        kx::setData("plant", "flow", kx::Variable(2LL), 0, 0);
        runlater.run();
        kx::setData("plant", "flow", kx::Variable(3LL), 0, 0);
    };
    b.onChange = [&](const std::string&) {
        cache->removeSubscriber(&a);
        cache->removeSubscriber(&x);
    };
    kx::setData("plant", "flow", kx::Variable(1LL), 0, 0);
    runlater.run();
    const auto values = [](const RecordingSubscriber& object) {
        std::vector<long long> seen;
        for (const RecordingSubscriber::Change& change : object.changes)
            seen.push_back(change.value);
        return seen;
    };
    // The outer round hands 3 to b only; the round after it to all that are left.
    EXPECT_EQ(values(d), (std::vector<long long>{1, 2, 3}));
    EXPECT_EQ(values(c), (std::vector<long long>{1, 2, 3}));
    EXPECT_EQ(values(b), (std::vector<long long>{2, 3, 3}));
    EXPECT_TRUE(a.changes.empty());
    EXPECT_TRUE(x.changes.empty());
}

// A property bound by a call in a nested round, before the entry the outer round is at, moves
// that entry up: the outer round still goes on with the ones after it.
TEST_F(DataCacheTest, APropertyBoundInANestedRoundLeavesTheOuterRoundItsPlace) {
    RecordingSubscriber bound({"value", "fill"});
    bound.takesValues = false;
    RecordingSubscriber middle;
    RecordingSubscriber waiting;
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &bound, "value", ""));
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &middle, "", ""));
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &waiting, "", ""));
    runlater.run();
    waiting.onChange = [&](const std::string&) {
        if (waiting.changes.size() > 1) return;
        kx::setData("plant", "flow", kx::Variable(2LL), 0, 0);
        runlater.run();
        kx::setData("plant", "flow", kx::Variable(3LL), 0, 0);
    };
    middle.onChange = [&](const std::string&) {
        if (middle.changes.size() == 1) kx::subscribeData("plant", "flow", &bound, "fill", "");
    };
    kx::setData("plant", "flow", kx::Variable(1LL), 0, 0);
    runlater.run();
    // middle: 2 in the nested round, 3 in the outer one and 3 in the round after it.
    std::vector<long long> seen;
    for (const RecordingSubscriber::Change& change : middle.changes) seen.push_back(change.value);
    EXPECT_EQ(seen, (std::vector<long long>{2, 3, 3}));
    EXPECT_EQ(bound.property("value"), 3);
    EXPECT_EQ(bound.property("fill"), 3);
}

// A call that drops its own object and binds another property of an object called already
// puts the new entry where its own was: that object is not called a second time.
TEST_F(DataCacheTest, APropertyBoundWhereTheDroppedCallerWasIsNotCalledInThatRound) {
    RecordingSubscriber leaving;
    RecordingSubscriber called({"value", "fill"});
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &leaving, "", ""));
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &called, "value", ""));
    runlater.run();
    leaving.onChange = [&](const std::string&) {
        kx::findDataCache("plant")->removeSubscriber(&leaving);
        kx::subscribeData("plant", "flow", &called, "fill", "");
    };
    kx::setData("plant", "flow", kx::Variable(5LL), 0, 0);
    runlater.run();
    EXPECT_EQ(leaving.changes.size(), 1u);
    EXPECT_EQ(called.changes.size(), 1u);
}

// A new source hands each subscription the name its subscribe handed: the bound property, or
// the field's name where the object takes the value itself.
TEST_F(DataCacheTest, ANewSourceHandsTheFieldsNameWhereNoPropertyIsBound) {
    RecordingSubscriber taking;
    RecordingSubscriber bound;
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &taking, "", ""));
    ASSERT_TRUE(kx::subscribeData("plant", "level", &bound, "value", ""));
    runlater.run();
    using Inits = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(taking.inits, (Inits{{"flow", "flow"}}));
    EXPECT_EQ(bound.inits, (Inits{{"value", "level"}}));

    RecordingSource replacement("plant2");
    replacement.withField("flow").withField("level");
    ASSERT_TRUE(kx::registerDataSource("plant", &replacement));
    EXPECT_EQ(taking.inits, (Inits{{"flow", "flow"}, {"flow", "flow"}}));
    EXPECT_EQ(bound.inits, (Inits{{"value", "level"}, {"value", "level"}}));
}

// Subscribers dropped by an init of a new source: one still to come gets none, and the one
// after a subscriber that dropped itself still gets its own.
TEST_F(DataCacheTest, ASubscriberDroppedDuringANewSourcesInitsGetsNoneAndSkipsNobody) {
    RecordingSubscriber leaving;
    RecordingSubscriber dropping;
    RecordingSubscriber dropped;
    for (RecordingSubscriber* object : {&leaving, &dropping, &dropped}) {
        ASSERT_TRUE(kx::subscribeData("plant", "flow", object, "", ""));
        object->inits.clear();
    }
    runlater.run();
    kx::data::Cache* cache = kx::findDataCache("plant");
    leaving.onInit = [&](const std::string&) { cache->removeSubscriber(&leaving); };
    dropping.onInit = [&](const std::string&) { cache->removeSubscriber(&dropped); };

    RecordingSource replacement("plant2");
    replacement.withField("flow");
    ASSERT_TRUE(kx::registerDataSource("plant", &replacement));
    EXPECT_EQ(leaving.inits.size(), 1u);
    EXPECT_EQ(dropping.inits.size(), 1u);
    EXPECT_TRUE(dropped.inits.empty());
    EXPECT_EQ(replacement.subscribed, std::vector<std::vector<std::string>>{{"flow"}});
}

// A new source registered from a value call drops the subscriptions of gone objects the round
// has still to come to: the round goes on with the objects that are left, and each of them
// hears of the new source once.
TEST_F(DataCacheTest, ANewSourceRegisteredFromAValueCallLeavesTheRoundItsPlace) {
    RecordingSubscriber first;
    RecordingSubscriber switching;
    RecordingSubscriber last;
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &first, "", ""));
    for (int i = 0; i < 2; ++i) {
        RecordingSubscriber gone;
        ASSERT_TRUE(kx::subscribeData("plant", "flow", &gone, "", ""));
    }
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &switching, "", ""));
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &last, "", ""));
    runlater.run();
    RecordingSource replacement("plant2");
    replacement.withField("flow");
    switching.onChange = [&](const std::string&) {
        ASSERT_TRUE(kx::registerDataSource("plant", &replacement));
    };
    kx::setData("plant", "flow", kx::Variable(5LL), 0, 0);
    runlater.run();
    for (const RecordingSubscriber* object : {&first, &switching, &last}) {
        EXPECT_EQ(object->changes.size(), 1u);
        EXPECT_EQ(object->inits.size(), 2u);
    }
    EXPECT_EQ(kx::findDataCache("plant")->field("flow")->subscriptions().size(), 3u);
}

TEST_F(DataCacheTest, ASubscriberMayDropTheCacheFromTheInitOfItsSubscription) {
    RecordingSubscriber object;
    object.onInit = [](const std::string&) { kx::unregisterDataSource("plant"); };
    EXPECT_FALSE(kx::findDataCache("plant")->subscribe("flow", &object, "", ""));
    EXPECT_EQ(kx::findDataCache("plant"), nullptr);
    runlater.run();
    EXPECT_TRUE(source.subscribed.empty());
}

}  // namespace

// The data source with the kernel's data definition and frame writer: registration, fields,
// subscriptions, the values handed to the graphics library and the query answer's shape.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmview1/source/pxldatasourceimpl.h"
#include "kiv/data/record.h"
#include "kivtest/runlaterhost.h"
#include "kx/base/datetime.h"
#include "kx/base/runmode.h"
#include "kx/object/dbobject.h"
#include "kx/source/datasourcemanager.h"
#include "kx/source/datasubscriber.h"
#include "kx/value/variable.h"
#include "viewtesting.h"

namespace {

using kiv::data::Record;
using kiv::dkmview1::PxlDataSourceImpl;

// A data definition record: name "名称" and one child per field.
void definition(Record& define, const std::wstring& name,
                const std::vector<std::pair<const char*, const char*>>& fields) {
    // Fields are pushed in the order given, and that order makes up the layout: the last test
    // swaps two fields to get a different one.
    define.setKeyword("define");
    define.setValueByName("名称", name, true);
    for (const auto& [field, type] : fields) {
        define.push(field).setValueByName("type", std::string(type), true);
    }
}

// The library's data source manager and its run mode are shared by the whole process, so each test
// has to put both back.
class DataSourceTest : public viewtest::ViewBundleTest {
protected:
    void SetUp() override {
        ViewBundleTest::SetUp();
        kx::setRunMode(true);  // values reach drawings only while they run
        // Cast to the implementation, because the tests also look at its registration, field map
        // and subscriptions.
        source = dynamic_cast<PxlDataSourceImpl*>(make("kiv.dkmview1.PxlDataSource"));
        ASSERT_NE(source, nullptr);
    }
    void TearDown() override {
        // Most tests register under the name "plant"; a source left in the manager would still
        // hold that name when the next test starts.
        kx::dataSourceManager()->clear();
        kx::setRunMode(false);
        ViewBundleTest::TearDown();
    }

    // Wraps a record in a kernel definition component, the form that setDataDefine takes. The
    // checks are EXPECT because an ASSERT cannot be used in a function that returns a value.
    kiv::IComponent* define(const Record& record) {
        kiv::IComponent* made = make("kiv.dkmcommon.DataDefine");
        auto* as = kiv::dkmcommon::IDataDefine::cast(made);
        EXPECT_NE(as, nullptr);
        if (as != nullptr) as->loadDefine(record);
        return made;
    }
    // Makes an empty frame laid out by the given definition, or returns null after recording a
    // failure. Tests then set values by field name.
    kiv::dkmcommon::IFrameWriter* frameFor(kiv::IComponent* defineComponent) {
        auto* frame = kiv::dkmcommon::IFrameWriter::cast(make("kiv.dkmcommon.FrameWriter"));
        EXPECT_NE(frame, nullptr);
        if (frame != nullptr) {
            // The definition has to be in place before a test sets a value, since the fields are
            // named by it.
            frame->setDefine(kiv::dkmcommon::IDataDefine::cast(defineComponent));
        }
        return frame;
    }

    PxlDataSourceImpl* source = nullptr;
};

TEST_F(DataSourceTest, TakesTheFirstDefinitionOnlyAndMapsTypesLabelsAndRanges) {
    Record first;
    definition(first, L"plant", {{"a", "double"}, {"b", "string"}, {"c", "uint16"}});
    first.at("a").setValueByName("label", std::wstring(L"A"), true);
    first.at("a").setValueByName("min", 0.0, true).setValueByName("max", 10.0, true);
    EXPECT_EQ(source->updateFromFrame(nullptr), kiv::RESULT_NONE);  // not registered yet
    EXPECT_EQ(source->setDataDefine(define(first)), kiv::RESULT_OK);
    ASSERT_TRUE(source->isRegistered());
    EXPECT_EQ(source->name(), "plant");

    const auto& fields = source->getFieldMap();
    ASSERT_EQ(fields.size(), 3u);
    // Three kernel types map to three library types here: double gives 2, string gives 4 and
    // uint16 gives 1.
    EXPECT_EQ(fields.at("a").type, 2);
    EXPECT_EQ(fields.at("a").label, "A");
    EXPECT_EQ(fields.at("a").maxValue, 10.0);
    EXPECT_EQ(fields.at("b").type, 4);
    // No range of its own: never the range of the field before it.
    EXPECT_EQ(fields.at("b").maxValue, 0.0);
    EXPECT_EQ(fields.at("c").type, 1);

    Record other;
    definition(other, L"other", {{"z", "bool"}});
    // The second definition is answered with success although it is ignored: the name stays
    // "plant" and field "z" does not appear.
    EXPECT_EQ(source->setDataDefine(define(other)), kiv::RESULT_OK);
    EXPECT_EQ(source->name(), "plant");
    EXPECT_EQ(fields.count("z"), 0u);
}

TEST_F(DataSourceTest, SubscriptionsAreASetInAscendingOrder) {
    // The repeated "b" is stored once, so removing it once is enough. "nobody" was never
    // subscribed and its removal has no effect.
    source->subscribe({"b", "a", "b"});
    source->unsubscribe({"b", "nobody"});
    EXPECT_EQ(source->subscribedFields(), (std::set<std::string>{"a"}));
    source->subscribe({"c", "b"});
    EXPECT_EQ(source->subscribedFields(), (std::set<std::string>{"a", "b", "c"}));
}

// What reaches a drawing object bound to fields of the source, by field.
class ValueWatcher : public kx::DbObject, public kx::IDataSubscriber {
public:
    // The last change reported for one field; a later one overwrites it.
    struct Change {
        kx::Variable value;
        long long time = 0;
        // Unsigned, because the library hands the flag over as a char. Where char is signed, 255
        // would otherwise arrive as -1 and fail the comparison.
        unsigned char flag = 0;
    };

    void onDataInit(const std::string&, const kx::IDataSource::Field&) override {}
    bool onDataChanged(const std::string& field, const kx::Variable& value,
                       const kx::DateTime& time, char flag, const std::string&) override {
        // An entry comes into being only when a change arrives, so a missing key means that the
        // field was never reported. Tests use count before the index operator, which would itself
        // add the key.
        Change& change = changes[field];
        change.value = kx::Variable(value);
        change.time = time.value();
        change.flag = static_cast<unsigned char>(flag);
        return true;
    }
    bool onDataQuery(const kx::Data&) override { return true; }

    std::map<std::string, Change> changes;
};

TEST_F(DataSourceTest, FrameValuesReachBoundObjectsByTheirKernelTypes) {
    Record plant;
    definition(plant, L"plant",
               {{"big", "uint32"},
                {"neg", "int16"},
                {"r", "double"},
                {"s", "string"},
                {"off", "double"},
                {"on", "bool"}});
    kiv::IComponent* defined = define(plant);
    ASSERT_EQ(source->setDataDefine(defined), kiv::RESULT_OK);
    ValueWatcher watcher;
    // "unknown" is not in the definition. Subscribing to it succeeds all the same and it counts
    // among the seven, but no value may ever arrive for it.
    for (const char* field : {"big", "neg", "r", "s", "off", "on", "unknown"}) {
        ASSERT_TRUE(kx::subscribeData("plant", field, &watcher, "", ""));
    }
    EXPECT_EQ(source->subscribedFields().size(), 7u);
    auto* frame = frameFor(defined);
    ASSERT_NE(frame, nullptr);
    // One time stamp serves the whole frame and is expected back unchanged with the value.
    frame->setTimeStamp(20260101120000000LL);
    // The value lies above the largest signed 32-bit number, 2147483647; read as signed it would
    // turn into -294967296. The last two arguments are the status and the extra value, and the 7
    // comes back as the flag.
    frame->setUInt32("big", 4000000000u, 1, 7);
    // The field is declared int16 but written through the 32-bit setter; the sign has to survive
    // the way back.
    frame->setInt32("neg", -5, 1, 0);
    frame->setDouble("r", 2.5, 1, 0);
    frame->setDouble("off", 9.0, 2, 3);  // a status other than 1: no value
    frame->setBool("on", true, 1, 0);
    // The library passes an empty value on only in place of a value it holds.
    kx::setData("plant", "s", kx::Variable(std::string("before")), 0, 0);
    // Gives "off" a held value for the same reason, so that its emptying becomes visible as a
    // change.
    kx::setData("plant", "off", kx::Variable(1.0), 0, 0);
    // Drops what subscribing and the two seeded values reported, so that everything found below
    // comes from the frame.
    watcher.changes.clear();

    EXPECT_EQ(source->updateFromFrame(frame), kiv::RESULT_OK);
    auto& got = watcher.changes;
    long long number = 0;
    ASSERT_EQ(got.count("big"), 1u);
    ASSERT_TRUE(got["big"].value.get(number));
    EXPECT_EQ(number, 4000000000LL);
    EXPECT_EQ(got["big"].flag, 7);
    EXPECT_EQ(got["big"].time, 20260101120000000LL);
    ASSERT_TRUE(got["neg"].value.get(number));
    EXPECT_EQ(number, -5);
    double real = 0;
    ASSERT_TRUE(got["r"].value.get(real));
    EXPECT_EQ(real, 2.5);
    bool on = false;
    ASSERT_TRUE(got["on"].value.get(on));
    EXPECT_TRUE(on);
    // A text field has no reader: an empty value with the extra value 255.
    ASSERT_EQ(got.count("s"), 1u);
    EXPECT_EQ(got["s"].value.type(), 0);
    EXPECT_EQ(got["s"].flag, 255);
    ASSERT_EQ(got.count("off"), 1u);
    EXPECT_EQ(got["off"].value.type(), 0);
    // The written 9.0 is withheld because of status 2, yet the extra value 3 is still passed on.
    EXPECT_EQ(got["off"].flag, 3);
    EXPECT_EQ(got.count("unknown"), 0u);
}

TEST_F(DataSourceTest, FramesAreHandedOverInAscendingFieldOrder) {
    // Static because the callback below is a lambda without captures and can reach no local state.
    // It outlives the test, hence the clearing.
    static std::vector<std::string> seen;
    seen.clear();
    kx::setDataSetCallback(
        [](const QString&, const QString& field, const kx::Variable&, long long, bool) {
            seen.push_back(field.toStdString());
            return true;
        });
    // The callback is installed before the mode is switched on, and the mode is switched off
    // before the callback is withdrawn, so the mode is never on without a callback.
    kx::setDataCallbackMode(true);
    Record plant;
    definition(plant, L"plant", {{"a", "double"}, {"b", "string"}});
    kiv::IComponent* defined = define(plant);
    ASSERT_EQ(source->setDataDefine(defined), kiv::RESULT_OK);
    // Subscribed in the opposite order to the one expected. The frame carries no values at all,
    // and both fields are still handed over.
    source->subscribe({"b", "a"});
    EXPECT_EQ(source->updateFromFrame(frameFor(defined)), kiv::RESULT_OK);
    kx::setDataCallbackMode(false);
    kx::setDataSetCallback(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}

TEST_F(DataSourceTest, AFrameAnnouncedOnAnotherThreadIsHandedOverOnTheGuiThread) {
    // Stands before the other thread starts. The hand-over waits until serveUntil runs it on this
    // thread.
    kivtest::RunLaterHost host;
    Record plant;
    definition(plant, L"plant", {{"r", "double"}});
    kiv::IComponent* defined = define(plant);
    ASSERT_EQ(source->setDataDefine(defined), kiv::RESULT_OK);
    ValueWatcher watcher;
    ASSERT_TRUE(kx::subscribeData("plant", "r", &watcher, "", ""));
    auto* frame = frameFor(defined);
    ASSERT_NE(frame, nullptr);
    frame->setDouble("r", 4.25, 1, 0);
    // Forgets whatever the subscription itself may have reported, so that the emptiness check
    // below speaks of the frame alone.
    watcher.changes.clear();

    std::thread kernel([&] { EXPECT_EQ(source->updateFromFrame(frame), kiv::RESULT_OK); });
    // Joining first puts the overwrite on the next line strictly after the announcement and keeps
    // two threads from touching the frame at once.
    kernel.join();
    frame->setDouble("r", 99.0, 1, 0);  // the values were read when the frame was announced
    // The announcement has already returned success, but nothing may reach the subscriber from the
    // foreign thread.
    EXPECT_TRUE(watcher.changes.empty());
    ASSERT_TRUE(host.serveUntil([&] { return !watcher.changes.empty(); }));
    double real = 0;
    ASSERT_TRUE(watcher.changes["r"].value.get(real));
    EXPECT_EQ(real, 4.25);
}

TEST_F(DataSourceTest, FramesOfAnotherLayoutAreReadByTheirOwnPositions) {
    Record first;
    definition(first, L"plant", {{"x", "double"}, {"y", "double"}});
    kiv::IComponent* firstDefine = define(first);
    ASSERT_EQ(source->setDataDefine(firstDefine), kiv::RESULT_OK);
    ValueWatcher watcher;
    ASSERT_TRUE(kx::subscribeData("plant", "x", &watcher, "", ""));
    ASSERT_TRUE(kx::subscribeData("plant", "y", &watcher, "", ""));
    auto* before = frameFor(firstDefine);
    before->setDouble("x", 1.0, 1, 0);
    before->setDouble("y", 2.0, 1, 0);
    // Lets the source work through a frame of the first layout, so that any positions it keeps
    // from it would be stale for the next one.
    ASSERT_EQ(source->updateFromFrame(before), kiv::RESULT_OK);

    Record swapped;
    // Same name and fields in reverse order, and the source is not told of it. Reading this frame
    // by the old positions would give x the 20 and y the 10.
    definition(swapped, L"plant", {{"y", "double"}, {"x", "double"}});
    auto* after = frameFor(define(swapped));
    after->setDouble("x", 10.0, 1, 0);
    after->setDouble("y", 20.0, 1, 0);
    ASSERT_EQ(source->updateFromFrame(after), kiv::RESULT_OK);
    double x = 0;
    double y = 0;
    ASSERT_TRUE(watcher.changes["x"].value.get(x));
    ASSERT_TRUE(watcher.changes["y"].value.get(y));
    EXPECT_EQ(x, 10.0);
    EXPECT_EQ(y, 20.0);
}

}  // namespace

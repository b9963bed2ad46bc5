// The bundled example project as the screen runner hands it on: its dictionary runs in a kernel
// model with the simulated device and raises the alarm of its double, and its screen loads in
// the graphics library with the entities bound to the data source "demo".

#include <gtest/gtest.h>

#include <string>

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmkernel/imodel.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/runlaterhost.h"
#include "kx/base/resource.h"
#include "kx/data/data.h"
#include "kx/model/blockref.h"
#include "kx/source/databinding.h"
#include "launcher/graphicsstart.h"
#include "signalcounter.h"

namespace {

namespace k = kiv::dkmkernel;
using kiv::data::Record;

const std::string kExamples = std::string(KIV_SOURCE_DIR) + "/examples";

class ExampleProjectTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. "prj" is registered twice because the runtime
    // and the graphics library are each told through their own function; the drawing's
    // ":prj/demo/画面/总览.pxl" needs the second call.
    static void SetUpTestSuite() {
        kiv::appendResourcePath(kiv::toWString(std::string(KIV_RUN_DIR) + "/bundles"), L"bundles");
        kiv::appendResourceAlias(L"prj", kiv::toWString(kExamples));
        kx::appendResourceAlias(L"prj", kiv::toWString(kExamples));
    }
};

TEST_F(ExampleProjectTest, DictionaryRunsOnTheSimulatedDeviceAndRaisesItsAlarm) {
    // Declared first and so destroyed last: the host that serves the wait below outlives the
    // counters and both components.
    kivtest::RunLaterHost host;
    Record dictionary;
    ASSERT_TRUE(
        dictionary.loadFromRecordFile(kiv::toWString(kExamples + "/demo/数据模型/Dictionary.rec")));
    // The server and the model are created separately and have no owner here, so each needs its
    // own release() at the end.
    kiv::IComponent* server = kiv::createComponent(std::string(k::kModelServerClass), nullptr);
    kiv::IComponent* modelComponent = kiv::createComponent(std::string(k::kModelClass), nullptr);
    ASSERT_NE(server, nullptr);
    ASSERT_NE(modelComponent, nullptr);
    {
        k::IModel* model = k::IModel::cast(modelComponent);
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(model->setModelServer(server));
        ASSERT_EQ(model->loadDefine(dictionary), kiv::RESULT_OK);
        // Both counters are connected before start(), so that the first frames and an early alarm
        // are counted too. The inner block destroys them before the server they listen to is
        // released.
        kivtest::SignalCounter frames(server, kiv::EventId(kiv::dkmcommon::kFrameDataChangedSignal,
                                                           kiv::dkmcommon::kFrameDataChangedKey));
        kivtest::SignalCounter alarms(
            server, kiv::EventId(k::kWarningMessageSignal, k::kWarningMessageKey));
        // Without this check a failed connection would look like a model that sends nothing, and
        // would show only after the whole wait.
        ASSERT_TRUE(frames.isConnected());
        ASSERT_TRUE(alarms.isConnected());

        ASSERT_EQ(model->start(), kiv::RESULT_OK);
        // The double starts near half its range and crosses the high limit within seconds.
        EXPECT_TRUE(host.serveUntil([&] { return frames.count() >= 3 && alarms.count() >= 1; }))
            << frames.count() << " frames, " << alarms.count() << " alarm batches";
        // The model stops while the counters still exist and before anything is released.
        EXPECT_EQ(model->stop(), kiv::RESULT_OK);
    }
    // The model goes first, as it was given the server through setModelServer.
    modelComponent->release();
    server->release();
}

TEST_F(ExampleProjectTest, ScreenLoadsWithItsEntitiesBoundToTheDemoSource) {
    // The block comes back as a reference, so a failed load is recognised by isValid() and not by
    // a null test. The call is paired with release() at the end of the test.
    kx::BlockRef& block = kx::acquireBlock(":prj/demo/画面/总览.pxl", nullptr, nullptr);
    ASSERT_TRUE(block.isValid());
    // The end-to-end tests look up many of these ids in the running screen, such as
    // temperature_value, raw_fill and nav_trend. Renaming an entity in the drawing therefore
    // breaks them as well; here each missing id is reported by name.
    for (const char* id :
         {"panel",     "temperature_value", "count_value", "temperature_gauge", "pressure_gauge",
          "raw_fill",  "clear_fill",        "raw_lcd1",    "clear_lcd4",        "inlet_pipe",
          "feed_pipe", "supply_pipe",       "valve_led",   "pump1_led",         "pump2_led",
          "flow_bar",  "flow_out_bar",      "dbMessage1",  "nav_trend",         "nav_alarm"}) {
        EXPECT_TRUE(block.has(id)) << id;
    }
    struct Binding {
        const char* object;
        const char* property;
        const char* field;
    };
    const Binding bindings[] = {{"temperature_value", "text", "temperature"},
                                {"count_value", "text", "count"}};
    for (const Binding& b : bindings) {
        // The definition is found by entity and then read by property: for count_value the entry
        // "text" must name the source "demo" and the field "count". Validity is asserted first
        // because the entry is read out of the definition.
        const kx::Data& define = kx::findBindDefineByObject(block.find(b.object));
        ASSERT_TRUE(define.isValid()) << b.object;
        const kx::Data& entry = define.const_at(b.property);
        EXPECT_EQ(entry.getString("source", ""), "demo") << b.object;
        EXPECT_EQ(entry.getString("field", ""), b.field) << b.object;
    }
    // The other entities follow the drawing's own variables, which its script subscribes.
    for (const char* variable : {"temperature", "pressure", "level_raw", "level_clear", "flow_in",
                                 "flow_out", "pump1", "pump2", "valve_in"}) {
        EXPECT_TRUE(block.hasProperty(variable)) << variable;
    }
    block.release();
}

}  // namespace

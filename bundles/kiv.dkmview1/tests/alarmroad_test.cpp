// The alarm road end to end: the example's model driven by hand for three minutes of simulated
// time with the example's simulated plant, its model server announcing frames to the data
// source and alarm records to the alarm source, the example's alarm screen showing them. A
// value is red exactly while the kernel holds its alarm active, and the screen lists the
// latest events newest first with their times.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <memory>
#include <set>
#include <string>

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmkernel/device/simulatedeviceimpl.h"
#include "kiv.dkmkernel/dictionary/warningmanager.h"
#include "kiv.dkmkernel/imodel.h"
#include "kiv.dkmkernel/imodelserver.h"
#include "kiv.dkmkernel/io/iocontrol.h"
#include "kiv.dkmkernel/io/iovariable.h"
#include "kiv.dkmkernel/io/kernelclock.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/model/modelobject.h"
#include "kiv.dkmview1/drawing/pxlsceneimpl.h"
#include "kiv.dkmview1/drawing/pxlviewwidget.h"
#include "kiv.dkmview1/source/alarmsourceimpl.h"
#include "kiv.dkmview1/source/pxldatasourceimpl.h"
#include "kiv/base/datetime.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/runlaterhost.h"
#include "kx/base/encoding.h"
#include "kx/base/resource.h"
#include "kx/base/runmode.h"
#include "kx/model/blockref.h"
#include "kx/object/dbobject.h"
#include "kx/source/datasourcemanager.h"
#include "kx/value/themecolor.h"
#include "kx/value/variable.h"
#include "viewtesting.h"

namespace {

namespace k = kiv::dkmkernel;
using kiv::RESULT_OK;
using kiv::data::Record;

// Steady and wall time move only with the test.
class RoadClock : public k::KernelClock {
public:
    // Both readings derive from the one counter, so simulated time stands still between two calls
    // of cycle() however long the machine takes.
    int64_t steadyMs() const override { return steady.load(); }
    // The counter begins at 1000, so taking 1000 off makes wall time begin exactly at start. At an
    // elapsed time of 170000 ms steady is 171000 and the wall clock reads 08:02:50, the time of
    // the newest row expected below.
    kiv::DateTime wallNow() const override { return start.add(steady.load() - 1000); }

    // This starting value and the 1000 in wallNow() belong together; changing one alone shifts the
    // times expected in the test's rows.
    std::atomic<int64_t> steady{1000};
    kiv::DateTime start{2026, 3, 1, 8, 0, 0, 0};
};

// Gives the model object its surroundings without a real kernel behind it. It borrows both
// pointers, so the model and the server have to outlive it, and it has to outlive the ModelObject
// built on it.
class RoadOwner : public k::ModelObjectOwner {
public:
    RoadOwner(k::IModel* model, k::IModelServer* server) : model_(model), server_(server) {}
    k::IModel& model() override { return *model_; }
    // A constant: the answer is the same before start() and after stop(), so nothing here follows
    // the object's real state.
    int modelState() const override { return k::kModelRunning; }
    k::IModelServer* modelServer() override { return server_; }

private:
    k::IModel* model_;
    k::IModelServer* server_;
};

// SetUp wires the chain from the back: definition, server, the two sources, then the model object
// with its simulated device, and last the scene. After that a test moves the plant with cycle()
// and brings the screen up to date with settle().
class AlarmRoadTest : public viewtest::ViewBundleTest {
protected:
    // An assertion that fails in here skips the test body but not TearDown, which must therefore
    // cope with a half-built fixture.
    void SetUp() override {
        ViewBundleTest::SetUp();
        kx::setRunMode(true);
        const std::string example = std::string(KIV_SOURCE_DIR) + "/examples/demo";
        // The project's device takes no samples of its own: the test's simulated device does.
        ASSERT_TRUE(project.isValid());
        // The open below fails if the folder could not be made, so the result of mkpath needs no
        // check of its own.
        QDir(project.path()).mkpath(QStringLiteral("demo/设备"));
        QFile devices(QDir(project.path()).filePath(QStringLiteral("demo/设备/DeviceConfig.rec")));
        ASSERT_TRUE(devices.open(QIODevice::WriteOnly));
        devices.write("devices{ sim{ '驱动工业件'='kiv.dkmkernel.ModelDevice' } }");
        devices.close();
        // The project alias leads to the temporary folder with the substitute device file, while
        // the drawing is opened through the second alias from the example itself. Pointing both at
        // the example would bring its own device configuration back in.
        kiv::appendResourceAlias(L"prj", project.path().toStdWString());
        kx::appendResourceAlias(L"h3road", kx::toWString(example));

        Record dictionary;
        ASSERT_TRUE(
            dictionary.loadFromRecordFile(kiv::toWString(example + "/数据模型/Dictionary.rec")));
        Record plant;
        ASSERT_TRUE(plant.loadFromRecordFile(kiv::toWString(example + "/设备/DeviceConfig.rec")));
        // The plant's behaviour comes from the example's device file, not from the substitute
        // written above, so editing that example can move the event times expected below.
        ASSERT_EQ(simulator.configure(plant.const_at("sim").const_at("configure")), RESULT_OK);

        server = make(k::kModelServerClass);
        definition = make(k::kModelClass);
        ASSERT_NE(server, nullptr);
        ASSERT_NE(definition, nullptr);
        ASSERT_EQ(k::IModel::cast(definition)->loadDefine(dictionary), RESULT_OK);
        ASSERT_EQ(k::IModelServer::cast(server)->setModel(definition), RESULT_OK);

        // The cast yields null both when the class could not be made and when it has another type,
        // so the one check below covers both.
        values =
            dynamic_cast<kiv::dkmview1::PxlDataSourceImpl*>(make("kiv.dkmview1.PxlDataSource"));
        alarms = dynamic_cast<kiv::dkmview1::AlarmSourceImpl*>(make("kiv.dkmview1.AlarmSource"));
        ASSERT_NE(values, nullptr);
        ASSERT_NE(alarms, nullptr);
        // Both sources get the definition that the server also uses, so a variable index in an
        // alarm record means the same variable to all of them.
        values->setDataDefine(definition);
        alarms->setDataDefine(definition);
        // As the runner's screen module connects them.
        ASSERT_TRUE(kiv::connectSignal(server,
                                       kiv::EventId(kiv::dkmcommon::kFrameDataChangedSignal,
                                                    kiv::dkmcommon::kFrameDataChangedKey),
                                       values, "onFrameDataChanged", false));
        ASSERT_TRUE(kiv::connectSignal(
            server, kiv::EventId(k::kWarningMessageSignal, k::kWarningMessageKey), alarms,
            "onWarningMessage", false));

        owner =
            std::make_unique<RoadOwner>(k::IModel::cast(definition), k::IModelServer::cast(server));
        // With manual driving the test itself calls the read cycle and the passes, in cycle(); the
        // clock is passed by reference and must outlive the object.
        object = std::make_unique<k::ModelObject>(*owner, clock, k::Driving::Manual);
        object->createFrameWriters();
        ASSERT_TRUE(object->load(dictionary));
        ASSERT_TRUE(object->start());
        // Connects every variable of the dictionary to the simulator through its reader, so
        // generated values enter where a device's would.
        for (unsigned int i = 0; i < dictionary.count(); ++i) {
            std::string name;
            dictionary.const_at(i).getValueByName("变量名", name);
            k::io::IVariable* variable = object->ioControl().getVariable(name);
            ASSERT_NE(variable, nullptr) << name;
            ASSERT_EQ(simulator.addVariable(variable->reader(), Record("device")), RESULT_OK);
            int index = 0;
            std::string shortName;
            object->dictionary().indexOf(name, index, shortName);
            // The warning manager reports active alarms by this index while the drawing names its
            // entities after the variable; the map joins the two.
            indexes[name] = index;
        }
        simulator.open();

        scene = dynamic_cast<kiv::dkmview1::PXLSceneImpl*>(make("kiv.dkmview1.PXLScene"));
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->setPxlUrl(L":h3road/画面/报警.pxl"), RESULT_OK);
        settle();
    }
    // The object goes first because it was built on the owner and the clock. It is null if SetUp
    // stopped early. The source manager and the run mode are global to the graphics library, so
    // they are reset for the next test.
    void TearDown() override {
        if (object) object->stop();
        object.reset();
        kx::dataSourceManager()->clear();
        kx::setRunMode(false);
        ViewBundleTest::TearDown();
    }

    static void settle() {
        kiv_runlater_run();
        QApplication::processEvents();
    }
    kx::DbObject* entity(const std::string& id) const {
        // The scene hands out its widget's address as a plain number, hence the cast through
        // uintptr_t before the pointer cast.
        auto* view =
            reinterpret_cast<kiv::dkmview1::PxlViewWidget*>(static_cast<uintptr_t>(scene->owner()));
        return view->kxmodel().block().find(id);
    }
    std::string textOf(const std::string& id) const {
        // A missing entity, an unreadable attribute and an empty text all end as the empty string.
        kx::Variable value;
        std::string text;
        if (kx::DbObject* found = entity(id)) {
            if (found->get("text", value) == kx::RES_SUCCESS) value.get(text);
        }
        return text;
    }
    bool isRed(const std::string& id) const {
        kx::Variable value;
        kx::KxPen pen;
        if (kx::DbObject* found = entity(id)) {
            if (found->get("pen", value) == kx::RES_SUCCESS) value.get(pen);
        }
        const QColor colour = pen.pen().color();
        // Accepts a range of reds, not one exact shade: (200, 40, 40) passes, while white and
        // light grey fail on their green and blue parts.
        return colour.red() > 150 && colour.green() < 90 && colour.blue() < 90;
    }

    // One cycle of 100 ms: a device step every 200 ms, the read cycle, the passes and a delay
    // tick, then the server's run-later.
    void cycle(int64_t elapsed) {
        // Time moves before anything is read, so the values of this cycle carry its new time.
        clock.steady += 100;
        // With the step of 200 ms, elapsed 100 generates nothing and elapsed 200 generates step 1;
        // the whole run ends at step 900.
        if (elapsed % k::SimulateDeviceImpl::kStep == 0) simulator.generate(++step);
        object->ioControl().readCycle(clock.steady.load());
        object->runPass();
        // The tick must equal the clock's advance, or alarm delays would run at another speed than
        // the plant. The second pass lets the effect of the tick count within the same cycle.
        object->warningManager()->countDown(100);
        object->runPass();
        kiv_runlater_run();
    }

    kivtest::RunLaterHost host;
    QTemporaryDir project;
    RoadClock clock;
    kiv::IComponent* server = nullptr;
    kiv::IComponent* definition = nullptr;
    kiv::dkmview1::PxlDataSourceImpl* values = nullptr;
    kiv::dkmview1::AlarmSourceImpl* alarms = nullptr;
    kiv::dkmview1::PXLSceneImpl* scene = nullptr;
    std::unique_ptr<RoadOwner> owner;
    std::unique_ptr<k::ModelObject> object;
    k::SimulateDeviceImpl simulator;
    std::map<std::string, int> indexes;
    int step = 0;
};

// Runs 1800 cycles and compares the screen with the kernel after every fifth, which makes 360
// comparisons of four values.
TEST_F(AlarmRoadTest, ThreeMinutesOfThePlantListEveryAlarmAndColourTheValuesWhileActive) {
    const char* const alarmed[] = {"temperature", "level_raw", "level_clear", "pump2_fault"};
    // Guards against an empty success: if no alarm ever came up, screen and kernel would agree all
    // the time without a single red value.
    std::set<std::string> everRed;
    int mismatches = 0;
    for (int64_t elapsed = 100; elapsed <= 180000; elapsed += 100) {
        cycle(elapsed);
        // The screen as the drawing's deliveries leave it, twice a second.
        if (elapsed % 500 != 0) continue;
        settle();
        // Holds variable indexes without their codes, so two active alarms of one variable count
        // once.
        std::set<int> active;
        for (const auto& [variable, code] : object->warningManager()->activeAlarms())
            active.insert(variable);
        for (const char* name : alarmed) {
            const bool red = isRed(std::string(name) + "_value");
            // The counter grows only on a disagreement, and the first five are reported; a lasting
            // error thus does not flood the output with up to 1440 messages.
            if (red != (active.count(indexes[name]) != 0) && ++mismatches <= 5) {
                ADD_FAILURE() << name << (red ? " red" : " not red") << " at " << elapsed << " ms";
            }
            if (red) everRed.insert(name);
        }
    }
    EXPECT_EQ(everRed.size(), 4u);
    settle();

    // The twelve latest of the run's twenty events, newest first.
    struct Row {
        const char* time;
        const char* kind;
        const char* variable;
    };
    // Both levels repeat every 80 s. The raw water level is raised at 08:01:12 and 08:02:32 and
    // held for 16 s, the clear water level at 08:01:10 and 08:02:30 and held for 20 s.
    const Row rows[] = {
        {"03-01 08:02:50", "消除", "清水池液位 (m)"},
        {"03-01 08:02:48", "消除", "原水池液位 (m)"},
        {"03-01 08:02:32", "产生", "原水池液位 (m)"},
        {"03-01 08:02:30", "产生", "清水池液位 (m)"},
        {"03-01 08:02:25", "消除", "2号泵故障"},
        {"03-01 08:02:10", "产生", "2号泵故障"},
        {"03-01 08:02:09", "消除", "加药间温度 (°C)"},
        {"03-01 08:01:36", "产生", "加药间温度 (°C)"},
        {"03-01 08:01:30", "消除", "清水池液位 (m)"},
        {"03-01 08:01:28", "消除", "原水池液位 (m)"},
        {"03-01 08:01:12", "产生", "原水池液位 (m)"},
        {"03-01 08:01:10", "产生", "清水池液位 (m)"},
    };
    for (int i = 0; i < 12; ++i) {
        // Entities count from 1 and the array from 0, so a failure printed with 3 concerns the
        // entities starting with e4_.
        const std::string row = "e" + std::to_string(i + 1) + "_";
        EXPECT_EQ(textOf(row + "time"), rows[i].time) << i;
        EXPECT_EQ(textOf(row + "kind"), rows[i].kind) << i;
        EXPECT_EQ(textOf(row + "variable"), rows[i].variable) << i;
    }
    // Every alarm was cleared again at the end.
    EXPECT_EQ(textOf("a1_variable"), "");
    EXPECT_EQ(textOf("no_alarm"), "当前无报警");
}

}  // namespace

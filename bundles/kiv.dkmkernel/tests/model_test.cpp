// The data model component: its state table over a project's files, a failed start undone,
// a dictionary with nothing to read running, the alarm buffer of the model object and frames
// signalled without a server.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "iscripteddevice.h"
#include "kerneltesting.h"
#include "kiv.dkmkernel/imodel.h"
#include "kiv.dkmkernel/imodelserver.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/model/modelobject.h"
#include "kiv/component/eventid.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/loglistener.h"
#include "kivtest/tempdir.h"
#include "modelobjectowner.h"
#include "modelserverdouble.h"
#include "signalcounter.h"

namespace {

namespace k = kiv::dkmkernel;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::data::Variant;

// Drives the model through its public calls and checks what shows outside: return codes, states,
// signals, log events and records. A test writes the device file into a temporary project folder
// reached through the alias prj, builds a dictionary record in memory, and calls loadDefine before
// start. The two inputs meet in '连接设备', which has to name a device path from that file. The alarm
// tests put a model object on a test owner instead and post to it directly. Components stay in
// made_ until the fixture goes, unless a test releases one earlier to end its thread before its
// listeners.
class ModelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kivtest::addKernelBundleFolders(); }

    // A new fixture is built for each test, so prj is appended again each time, for that test's
    // own folder.
    ModelTest() { kiv::appendResourceAlias(L"prj", kiv::toWString(project_.path())); }

    // DeviceConfig.rec of the dictionary "站".
    void writeDevices(const std::string& text) {
        // The folder name repeats the '名称' that dictionary() gives the record; change one and the
        // other has to follow.
        const std::string folder = project_.path() + "/站/设备";
        std::filesystem::create_directories(folder);
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before a load reads it. A second call replaces the earlier content.
        std::ofstream(folder + "/DeviceConfig.rec") << text;
    }
    // Wraps the variable definitions, which may be an empty text, in a complete dict. ASSERT_TRUE
    // needs a function returning void, so a text that fails to parse is only recorded as a failure
    // and the record is still returned.
    static std::unique_ptr<Record> dictionary(const std::string& variables) {
        auto record = std::make_unique<Record>();
        EXPECT_TRUE(
            record->loadFromString("dict{ '名称'='站' '基准采样间隔'=20 " + variables + " }"));
        return record;
    }
    k::IModel* makeModel() { return k::IModel::cast(made_.make(k::kModelClass)); }
    // The result of getDevice is not checked; device starts as null so that cast is not handed an
    // uninitialised pointer.
    kiv::dkmtest::IScriptedDevice* scripted(k::IModel* model, const std::string& path) {
        kiv::IComponent* device = nullptr;
        model->getDevice(path, device);
        return kiv::dkmtest::IScriptedDevice::cast(device);
    }

    // Members are destroyed in reverse order: made_ goes first, while the project folder is still
    // there.
    kivtest::TempDir project_;
    kivtest::MadeComponents made_;
};

// Needs a device file that defines plc under devices, as the path 'devices.plc' says.
const char* const kOneVariable = R"(
    variabledefine{ '变量名'='a' '变量类型'='I/O实数' '读写属性'='读写' '采样间隔'=20
                    '连接设备'='devices.plc' device{ } })";

// One model goes through all steps in order, so a step starts in the state the one before it left.
// A refused call returns RESULT_NONE and leaves the state as it was: a load while running is
// refused and the model keeps running.
TEST_F(ModelTest, OperationsFollowTheStateTable) {
    writeDevices("devices{ plc{ '驱动工业件'='kiv.dkmtest.ScriptedDevice' } }");
    k::IModel* model = makeModel();
    ASSERT_NE(model, nullptr);
    const std::unique_ptr<Record> loaded = dictionary(kOneVariable);
    kiv::DateTime started;
    struct Step {
        const char* name;
        std::function<kiv::RESULT()> call;
        kiv::RESULT result;
        int state;
    };
    // The calls are held as functions so that they run in the loop below, not while the table is
    // being built.
    const Step steps[] = {
        {"start before a load", [&] { return model->start(); }, RESULT_NONE, k::kModelNew},
        {"load", [&] { return model->loadDefine(*loaded); }, RESULT_OK, k::kModelLoaded},
        {"start", [&] { return model->start(); }, RESULT_OK, k::kModelRunning},
        {"load while running", [&] { return model->loadDefine(*loaded); }, RESULT_NONE,
         k::kModelRunning},
        {"start time while running", [&] { return model->getStartTime(started); }, RESULT_OK,
         k::kModelRunning},
        {"pause", [&] { return model->pause(); }, RESULT_OK, k::kModelPaused},
        {"pause again", [&] { return model->pause(); }, RESULT_NONE, k::kModelPaused},
        {"start time while paused", [&] { return model->getStartTime(started); }, RESULT_NONE,
         k::kModelPaused},
        {"resume", [&] { return model->resume(); }, RESULT_OK, k::kModelRunning},
        {"stop", [&] { return model->stop(); }, RESULT_OK, k::kModelStopped},
        {"stop again", [&] { return model->stop(); }, RESULT_NONE, k::kModelStopped},
        {"resume when stopped", [&] { return model->resume(); }, RESULT_NONE, k::kModelStopped},
        {"start time when stopped", [&] { return model->getStartTime(started); }, RESULT_NONE,
         k::kModelStopped},
        {"load after a stop", [&] { return model->loadDefine(*loaded); }, RESULT_OK,
         k::kModelLoaded},
        {"start after a reload", [&] { return model->start(); }, RESULT_OK, k::kModelRunning},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(step.call(), step.result) << step.name;
        // Set anew for each step, so a getState that stored nothing could not pass with the value
        // of the step before.
        int state = -1;
        model->getState(state);
        EXPECT_EQ(state, step.state) << step.name;
    }
    std::vector<std::string> names;
    EXPECT_EQ(model->getDeviceNames(names), RESULT_OK);
    // The name is the path through the device file: plc inside devices becomes devices.plc.
    EXPECT_EQ(names, std::vector<std::string>{"devices.plc"});
    kiv::IComponent* reader = nullptr;
    EXPECT_EQ(model->getVariableReader("a", reader), RESULT_OK);
    EXPECT_NE(reader, nullptr);
    EXPECT_EQ(model->getVariableReader("b", reader), RESULT_NONE);
    // Released while running: every thread ends.
}

// The column loads is a running total, not a count per step: it stays at 1 through start, the
// refused load and stop, and becomes 2 with the second accepted load.
TEST_F(ModelTest, EachSuccessfulLoadIsSignalledOnce) {
    writeDevices("devices{ plc{ '驱动工业件'='kiv.dkmtest.ScriptedDevice' } }");
    k::IModel* model = makeModel();
    ASSERT_NE(model, nullptr);
    // Connected before the first load, so no signal is missed.
    kivtest::SignalCounter loads(model, kiv::EventId(k::kModelLoadSignal, ""));
    ASSERT_TRUE(loads.isConnected());
    const std::unique_ptr<Record> good = dictionary(kOneVariable);
    // The definition has a type but no '变量名', and the load must not be signalled.
    const std::unique_ptr<Record> bad = dictionary("variabledefine{ '变量类型'='内存实数' }");
    struct Step {
        const char* name;
        std::function<kiv::RESULT()> call;
        int loads;
    };
    const Step steps[] = {
        {"a bad dictionary", [&] { return model->loadDefine(*bad); }, 0},
        {"load", [&] { return model->loadDefine(*good); }, 1},
        {"start", [&] { return model->start(); }, 1},
        {"load while running", [&] { return model->loadDefine(*good); }, 1},
        {"stop", [&] { return model->stop(); }, 1},
        {"load after a stop", [&] { return model->loadDefine(*good); }, 2},
    };
    for (const Step& step : steps) {
        step.call();
        // Read straight after the call without waiting, so the signal has to come before
        // loadDefine returns.
        EXPECT_EQ(loads.count(), step.loads) << step.name;
    }
}

TEST_F(ModelTest, AFailedStartIsUndone) {
    struct Case {
        const char* name;
        const char* devices;
        const char* variables;
    };
    const Case cases[] = {
        {"a device that does not open",
         "devices{ plc{ '驱动工业件'='kiv.dkmtest.ScriptedDevice' configure{ openFails=true } } }",
         kOneVariable},
    };
    for (const Case& c : cases) {
        writeDevices(c.devices);
        k::IModel* model = makeModel();
        // The record is a temporary that ends with this statement; start() below has to work from
        // what the model took over during the load.
        ASSERT_EQ(model->loadDefine(*dictionary(c.variables)), RESULT_OK) << c.name;
        EXPECT_EQ(model->start(), RESULT_NONE) << c.name;
        int state = -1;
        model->getState(state);
        // Back to loaded, not new: the definition survives the failed start.
        EXPECT_EQ(state, k::kModelLoaded) << c.name;
        std::vector<std::string> journal;
        scripted(model, "devices.plc")->journal(journal);
        // Guards the step back of three entries from the end just below.
        ASSERT_GE(journal.size(), 3u) << c.name;
        // Only the tail is compared, so what the device recorded before the undoing is left open.
        // The order counts: stop, then the variables are cleared, then close.
        EXPECT_EQ(std::vector<std::string>(journal.end() - 3, journal.end()),
                  (std::vector<std::string>{"stop", "clearVariables", "close"}))
            << c.name;
        kiv::IComponent* reader = nullptr;
        // The same dictionary gives a reader for a in a model that runs; after the undone start
        // there must be none.
        EXPECT_EQ(model->getVariableReader("a", reader), RESULT_NONE) << c.name;
    }
}

// A new project's dictionary has no variable yet; one of memory variables has nothing to read
// either. Both run, and a variable added to the dictionary later is read.
TEST_F(ModelTest, ADictionaryWithNothingToReadRuns) {
    writeDevices("devices{ sim{ '驱动工业件'='kiv.dkmkernel.SimulateDevice' configure{ } } }");
    const char* const simulated = R"(
        variabledefine{ '变量名'='a' '变量类型'='I/O实数' '读写属性'='只读' '采样间隔'=20
                        '最小值'=0 '最大值'=100 '最小原始值'=0 '最大原始值'=100
                        '连接设备'='devices.sim' device{ } })";
    struct Case {
        const char* name;
        const char* variables;
    };
    const Case cases[] = {
        {"no variable", ""},
        {"a memory variable only", "variabledefine{ '变量名'='m' '变量类型'='内存实数' }"},
    };
    for (const Case& c : cases) {
        // Made before the model and inside the loop, so each case sees its own log events only.
        kivtest::LogListener listener(kiv::Log::instance());
        listener.connectAll();
        kiv::IComponent* modelComponent = made_.make(k::kModelClass);
        k::IModel* model = k::IModel::cast(modelComponent);
        ASSERT_NE(model, nullptr) << c.name;
        ASSERT_EQ(model->loadDefine(*dictionary(c.variables)), RESULT_OK) << c.name;
        const kiv::DateTime before = kiv::DateTime::current();
        ASSERT_EQ(model->start(), RESULT_OK) << c.name;
        int state = -1;
        model->getState(state);
        EXPECT_EQ(state, k::kModelRunning) << c.name;
        kiv::DateTime started;
        ASSERT_EQ(model->getStartTime(started), RESULT_OK) << c.name;
        EXPECT_LE(before, started) << c.name;
        EXPECT_EQ(model->pause(), RESULT_OK) << c.name;
        EXPECT_EQ(model->resume(), RESULT_OK) << c.name;
        EXPECT_EQ(model->stop(), RESULT_OK) << c.name;
        // Looks at the events of the first run, since the second load comes later.
        for (const auto& event : listener.events) {
            EXPECT_EQ(event.text.find(L"Model start failed."), std::wstring::npos) << c.name;
        }

        // The stopped model is loaded again with the case's own variables plus the simulated one,
        // which is the variable that gives it something to read.
        ASSERT_EQ(model->loadDefine(*dictionary(std::string(c.variables) + simulated)), RESULT_OK)
            << c.name;
        kivtest::SignalCounter frames(
            model, kiv::EventId(k::kModelCalculateSignal, k::kModelCalculateKey));
        ASSERT_TRUE(frames.isConnected()) << c.name;
        ASSERT_EQ(model->start(), RESULT_OK) << c.name;
        kiv::IComponent* reader = nullptr;
        EXPECT_EQ(model->getVariableReader("a", reader), RESULT_OK) << c.name;
        // Two frames rather than one show that the cycle repeats.
        EXPECT_TRUE(frames.waitFor(2)) << c.name;
        // Its work thread ends before the listeners go.
        made_.forget(modelComponent);
        // The component was forgotten first, so made_ does not release it a second time when the
        // fixture goes.
        modelComponent->release();
    }
}

TEST_F(ModelTest, AFullAlarmBufferKeepsTheLatestEventOfEachAlarm) {
    kivtest::LogListener listener(kiv::Log::instance());
    listener.connectAll();
    kivtest::ModelObjectTestOwner owner(makeModel(), nullptr);
    // Holds on to owner, which is declared earlier and so outlives it. The thread is not started
    // here, so the buffer is emptied only by the test's own takeAlarmRecord.
    k::ModelObject object(owner);
    for (int i = 0; i < 1000; ++i) {
        if (i % 2 == 0) {
            object.postAlarmRaised(0, 2, i, 11, Variant(static_cast<double>(i)));
        } else {
            object.postAlarmCleared(0, 2, i, 11, Variant(static_cast<double>(i)));
        }
    }
    object.postAlarmRaised(1, 3, 5000, 12, Variant(1.0));
    // The 1000 events of variable 0 shrink to their latest one; the event of variable 1 is another
    // alarm and stays, which makes 2.
    EXPECT_EQ(object.pendingAlarmCount(), 2u);
    std::wstring logged;
    for (const auto& event : listener.events) {
        if (event.channel == L"报警管理") logged = event.text;
    }
    // 1000 events of one alarm with one kept leaves 999 dropped.
    EXPECT_NE(logged.find(L"报警量超过缓存尺寸，丢弃数量: 999"), std::wstring::npos) << logged;
    Record events;
    ASSERT_TRUE(object.takeAlarmRecord(events));
    ASSERT_EQ(events.count(), 2u);
    const Record& latest = events.const_at(0u);
    int type = 0;
    long long time = 0;
    latest.getValueByName("warningType", type);
    latest.getValueByName("time", time);
    EXPECT_EQ(type, 2);  // the 1000th event cleared the alarm
    // The time is the loop index: the last post has i = 999, which is odd and therefore a
    // clearing.
    EXPECT_EQ(time, 999);
    int variable = -1;
    events.const_at(1u).getValueByName("variableIndex", variable);
    EXPECT_EQ(variable, 1);
    EXPECT_EQ(object.pendingAlarmCount(), 0u);
}

TEST_F(ModelTest, ThousandAndOneAlarmsInOnePassAllReachTheServer) {
    auto* server = dynamic_cast<kiv::dkmtest::IModelServerDouble*>(
        k::IModelServer::cast(made_.make(kiv::dkmtest::kModelServerClass)));
    ASSERT_NE(server, nullptr);
    kivtest::ModelObjectTestOwner owner(makeModel(), server);
    k::ModelObject object(owner);
    // Index and code differ in every post, so no two events belong to the same alarm and none may
    // be merged away, even with more than 1000 waiting.
    for (int i = 0; i < 1001; ++i) object.postAlarmRaised(i, 2, i, 100 + i, Variant(1.0));
    EXPECT_EQ(object.pendingAlarmCount(), 1001u);
    // Started only after all posts, so the thread finds the 1001 alarms waiting together.
    object.startThread();
    ASSERT_EQ(server->waitForAlarms(1001, 5000), RESULT_OK);
    Record frames;
    Record alarms;
    server->received(frames, alarms);
    int code = 0;
    alarms.const_at(1000u).getValueByName("warningCode", code);
    // The last post has i = 1000 and code 100 + 1000 = 1100; finding it at position 1000 also
    // shows that the order was kept.
    EXPECT_EQ(code, 1100);
}

TEST_F(ModelTest, FramesAreSignalledWithoutAServer) {
    writeDevices(R"(devices{ plc{ '驱动工业件'='kiv.dkmtest.ScriptedDevice' configure{
        sample{ variable='a' at=100 value=1.5 } sample{ variable='a' at=200 value=2.5 } } } })");
    kiv::IComponent* modelComponent = made_.make(k::kModelClass);
    k::IModel* model = k::IModel::cast(modelComponent);
    ASSERT_EQ(model->loadDefine(*dictionary(kOneVariable)), RESULT_OK);
    // Connected before start(), so the first frame is counted too.
    kivtest::SignalCounter frames(model,
                                  kiv::EventId(k::kModelCalculateSignal, k::kModelCalculateKey));
    ASSERT_TRUE(frames.isConnected());
    ASSERT_EQ(model->start(), RESULT_OK);
    EXPECT_TRUE(frames.waitFor(2));
    // Its work thread ends before the listener goes.
    made_.forget(modelComponent);
    modelComponent->release();
}

}  // namespace

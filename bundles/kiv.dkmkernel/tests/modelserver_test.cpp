// The model server in one process: what a logged-in client receives and in which order, the
// table of active alarms, anonymous subscription, and remote writes that only logged-in
// sessions may make, over sessions that decode every call.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "iscripteddevice.h"
#include "kerneltesting.h"
#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmkernel/imodel.h"
#include "kiv.dkmkernel/imodelserver.h"
#include "kiv.dkmkernel/ivariablewriter.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/model/modelserverimpl.h"
#include "kiv/component/business.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/rmi/rmi.h"
#include "kiv/tasks/runlater.h"
#include "kiv/tasks/task.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "recordingsession.h"
#include "signalcounter.h"

namespace {

namespace k = kiv::dkmkernel;
namespace dc = kiv::dkmcommon;
using kiv::RESULT_OK;
using kiv::data::Record;
using kivtest::RecordingSession;

// An alarm event: type 1 raises, 2 clears.
struct Event {
    int type;
    int variable;
    int code;
    long long time;
};

// Sends one batch of events to the server.
void sendBatch(k::IModelServer& server, const std::vector<Event>& events) {
    Record batch;
    for (const Event& event : events) {
        Record& child = batch.push(std::string());
        child.setValueByName("warningType", event.type);
        child.setValueByName("variableIndex", event.variable);
        child.setValueByName("time", event.time);
        child.setValueByName("warningCode", event.code);
        child.setValueByName("value", 1.5);
    }
    ASSERT_EQ(server.appendWarnings(batch), RESULT_OK);
}

// "<variable>:<code>@<time>" per child.
std::vector<std::string> alarmsIn(const Record& record) {
    std::vector<std::string> out;
    for (unsigned int i = 0; i < record.count(); ++i) {
        int variable = 0;
        int code = 0;
        long long time = 0;
        record.const_at(i).getValueByName("variableIndex", variable);
        record.const_at(i).getValueByName("warningCode", code);
        record.const_at(i).getValueByName("time", time);
        out.push_back(std::to_string(variable) + ":" + std::to_string(code) + "@" +
                      std::to_string(time));
    }
    return out;
}

class ModelServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kivtest::addKernelBundleFolders(); }

    ModelServerTest() {
        kiv::startTaskManage();
        kiv::rmi::RMI::instance().start();
        serverComponent_ = made_.make(k::kModelServerClass);
        server_ = k::IModelServer::cast(serverComponent_);
        defineComponent_ = made_.make(dc::kDataDefineClass);
        Record fields("define");
        for (const char* name : {"a", "b", "c"}) {
            fields.push(name).setValueByName("type", std::string("double"));
        }
        dc::IDataDefine* define = dc::IDataDefine::cast(defineComponent_);
        if (define != nullptr) define->loadDefine(fields);
        dc::FrameWriter::create(frame_);
        if (frame_.writer() != nullptr) frame_->setDefine(define);
    }

    // Sends a frame at `time` carrying the given field values (index, value).
    void sendFrame(long long time, const std::vector<std::pair<int, double>>& values) {
        frame_->reset();
        frame_->setTimeStamp(time);
        for (const auto& [index, value] : values) frame_->setDouble(index, value, 1, 0);
        ASSERT_EQ(server_->appendFrame(frame_.writer()), RESULT_OK);
    }

    kivtest::RunLaterHost host_;
    kivtest::MadeComponents made_;
    kiv::IComponent* serverComponent_ = nullptr;
    k::IModelServer* server_ = nullptr;
    kiv::IComponent* defineComponent_ = nullptr;
    dc::FrameWriter frame_;
};

kiv::ByteArray bytesOf(const RecordingSession::Call& call) {
    kiv::ByteArray bytes;
    if (!call.arguments.empty()) call.arguments[0]->get(bytes);
    return bytes;
}

// The alarms of a call that carries an alarm record.
std::vector<std::string> alarmsOf(const RecordingSession::Call& call) {
    Record record;
    if (!call.arguments.empty()) call.arguments[0]->get(record);
    return alarmsIn(record);
}

TEST_F(ModelServerTest, LoginSendsTheLastFrameThenTheActiveAlarmsAndFramesFollow) {
    ASSERT_NE(server_, nullptr);
    ASSERT_EQ(server_->setModel(defineComponent_), RESULT_OK);
    RecordingSession first;
    ASSERT_EQ(server_->login(L"first", L"", L"", L"", &first), RESULT_OK);
    ASSERT_TRUE(first.waitFor(2));
    auto calls = first.calls();
    ASSERT_EQ(first.services(), (std::vector<std::string>{k::kClientLastFrameService,
                                                          k::kClientReceiveWarningService}));
    EXPECT_EQ(bytesOf(calls[0]).size(), 0u);
    EXPECT_TRUE(alarmsOf(calls[1]).empty());

    sendFrame(1000, {{1, 2.5}});
    ASSERT_TRUE(first.waitFor(3));
    calls = first.calls();
    EXPECT_EQ(calls[2].service, k::kClientReceiveFrameService);
    // time, no value, a value and its double, no value
    EXPECT_EQ(bytesOf(calls[2]).size(), 19u);

    sendBatch(*server_, {{1, 0, 11, 5}});
    ASSERT_EQ(server_->appendWarnings(Record()), RESULT_OK);  // an empty batch is not sent
    ASSERT_EQ(server_->postDeviceStatusMinus1(), RESULT_OK);
    ASSERT_TRUE(first.waitFor(5));
    calls = first.calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[3].service, k::kClientReceiveWarningService);
    EXPECT_EQ(calls[4].service, k::kClientDeviceStatusService);
    int status = 0;
    calls[4].arguments.at(0)->get(status);
    EXPECT_EQ(status, -1);

    RecordingSession second;
    ASSERT_EQ(server_->login(L"second", L"", L"", L"", &second), RESULT_OK);
    ASSERT_TRUE(second.waitFor(2));
    calls = second.calls();
    EXPECT_EQ(bytesOf(calls[0]).size(), 19u);
    Record active;
    calls[1].arguments.at(0)->get(active);
    EXPECT_EQ(alarmsIn(active), std::vector<std::string>{"0:11@5"});
    double value = 0;
    EXPECT_TRUE(active.const_at(0u).getValueByName("value", value));
    EXPECT_DOUBLE_EQ(value, 1.5);

    // Logged out: no more frames for the first client.
    ASSERT_EQ(server_->logout(L"first"), RESULT_OK);
    sendFrame(2000, {{0, 1.0}});
    ASSERT_TRUE(second.waitFor(3));
    EXPECT_EQ(first.calls().size(), 5u);
}

TEST_F(ModelServerTest, TheActiveAlarmTableFollowsRaisesAndClears) {
    struct Case {
        const char* name;
        std::vector<std::vector<Event>> batches;
        std::vector<std::string> active;
    };
    const std::vector<Case> cases = {
        {"raise and clear in one batch", {{{1, 0, 11, 1}, {2, 0, 11, 2}}}, {}},
        {"a clear of an unknown code", {{{2, 0, 11, 1}}}, {}},
        {"a second raise keeps the first", {{{1, 0, 11, 1}}, {{1, 0, 11, 9}}}, {"0:11@1"}},
        {"one code on two variables", {{{1, 0, 7, 1}, {1, 3, 7, 2}}, {{2, 0, 7, 3}}}, {"3:7@2"}},
        {"raised again after a clear", {{{1, 2, 5, 1}, {2, 2, 5, 2}}, {{1, 2, 5, 3}}}, {"2:5@3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kiv::IComponent* component = made_.make(k::kModelServerClass);
        k::IModelServer* server = k::IModelServer::cast(component);
        ASSERT_NE(server, nullptr);
        for (const auto& batch : c.batches) sendBatch(*server, batch);
        RecordingSession client;
        ASSERT_EQ(server->login(L"c", L"", L"", L"", &client), RESULT_OK);
        ASSERT_TRUE(client.waitFor(2));
        EXPECT_EQ(alarmsOf(client.calls()[1]), c.active);
    }
}

TEST_F(ModelServerTest, AnonymousSubscriptionKeepsOnlyTheLatestSession) {
    ASSERT_EQ(server_->setModel(defineComponent_), RESULT_OK);
    // Login mode (the default): a request registers nobody.
    RecordingSession callerA;
    RecordingSession servedA;
    callerA.peer = &servedA;
    servedA.peer = &callerA;
    RecordingSession callerB;
    RecordingSession servedB;
    callerB.peer = &servedB;
    servedB.peer = &callerB;
    // A run-later call: served in order when this thread runs the queue.
    auto request = [&](RecordingSession& caller) {
        const kiv::RMITaskRunLater task(&caller, k::kServerRequestDataService,
                                        kiv::BusinessObject::nil(), std::string());
        ASSERT_EQ(kiv::asyncall(task, Record::nil()), RESULT_OK);
        kiv_runlater_run();
    };
    request(callerA);
    servedA.clear();
    server_->postDeviceStatus1();
    EXPECT_TRUE(servedA.calls().empty());

    ASSERT_EQ(server_->setLoginRequired(0), RESULT_OK);
    RecordingSession loggedIn;
    ASSERT_EQ(server_->login(L"x", L"", L"", L"", &loggedIn), RESULT_OK);
    EXPECT_TRUE(loggedIn.calls().empty());
    request(callerA);
    request(callerB);
    servedA.clear();
    servedB.clear();
    server_->postDeviceStatus0();
    ASSERT_TRUE(servedB.waitFor(1));
    EXPECT_EQ(servedB.services(), std::vector<std::string>{k::kClientDeviceStatusService});
    EXPECT_TRUE(servedA.calls().empty());
}

const char* const kServerDictionary = R"(dict{ '名称'='站' '基准采样间隔'=50
    variabledefine{ '变量名'='temp' '变量类型'='I/O实数' '读写属性'='只读' '采样间隔'=100
        '最小值'=0 '最大值'=1000 '最小原始值'=0 '最大原始值'=100
        '连接设备'='devices.sim' device{ } }
    variabledefine{ '变量名'='count' '变量类型'='I/O整数' '读写属性'='只读' '采样间隔'=50
        '最小值'=0 '最大值'=1000 '最小原始值'=0 '最大原始值'=100
        '连接设备'='devices.plc' device{ } }
    variabledefine{ '变量名'='setpoint' '变量类型'='I/O实数' '读写属性'='读写' '采样间隔'=50
        '最小值'=0 '最大值'=1000 '最小原始值'=0 '最大原始值'=100
        '连接设备'='devices.plc' device{ } } })";

const char* const kServerDevices = R"(devices{
    sim{ '驱动工业件'='kiv.dkmkernel.SimulateDevice' }
    plc{ '驱动工业件'='kiv.dkmtest.ScriptedDevice' configure{
        sample{ variable='count' at=50 int32 value=7 } } } })";

TEST_F(ModelServerTest, RemoteWritesNeedALoggedInSessionAndTakeTheVariablesType) {
    kivtest::TempDir project;
    kiv::appendResourceAlias(L"prj", kiv::toWString(project.path()));
    std::filesystem::create_directories(project.path() + "/站/设备");
    std::ofstream(project.path() + "/站/Dictionary.rec") << kServerDictionary;
    std::ofstream(project.path() + "/站/设备/DeviceConfig.rec") << kServerDevices;
    Record dictionary;
    ASSERT_TRUE(
        dictionary.loadFromRecordFile(kiv::toWString(project.path() + "/站/Dictionary.rec")));
    kiv::IComponent* modelComponent = made_.make(k::kModelClass);
    k::IModel* model = k::IModel::cast(modelComponent);
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->setModelServer(serverComponent_));
    ASSERT_EQ(model->loadDefine(dictionary), RESULT_OK);
    ASSERT_EQ(server_->setModel(modelComponent), RESULT_OK);
    ASSERT_EQ(model->start(), RESULT_OK);
    kiv::IComponent* plcComponent = nullptr;
    ASSERT_EQ(model->getDevice("devices.plc", plcComponent), RESULT_OK);
    kiv::dkmtest::IScriptedDevice* plc = kiv::dkmtest::IScriptedDevice::cast(plcComponent);
    ASSERT_NE(plc, nullptr);

    RecordingSession caller;
    RecordingSession served;
    caller.peer = &served;
    served.peer = &caller;
    // An int for a double variable: converted to the variable's type.
    auto write = [&](const char* service, int value) {
        Record request;
        request.setValueByName("field", std::string("setpoint"));
        request.setValueByName("value", value);
        const kiv::RMITaskRunLater task(&caller, service, kiv::BusinessObject::nil(),
                                        std::string());
        ASSERT_EQ(kiv::asyncall(task, request), RESULT_OK) << service;
        kiv_runlater_run();
    };
    // The device runs once frames flow.
    RecordingSession watcher;
    ASSERT_EQ(server_->login(L"watcher", L"", L"", L"", &watcher), RESULT_OK);
    ASSERT_TRUE(watcher.waitFor(5));
    auto writtenValues = [&] {
        Record batches;
        plc->writeBatches(batches);
        std::vector<double> values;
        for (unsigned int b = 0; b < batches.count(); ++b) {
            const Record& batch = batches.const_at(b);
            for (unsigned int v = 0; v < batch.countForKeyword("variable"); ++v) {
                const Record& variable = batch.const_at("variable", v);
                for (unsigned int n = 0; n < variable.countForKeyword("sample"); ++n) {
                    double value = 0;
                    variable.const_at("sample", n).getValueByName("value", value);
                    values.push_back(value);
                }
            }
        }
        return values;
    };
    write(k::kServerSetDataService, 300);
    write(k::kServerWriteDataService, 400);
    // Some device cycles pass: nothing was written for the session that is not logged in.
    ASSERT_TRUE(watcher.waitFor(watcher.calls().size() + 3));
    EXPECT_TRUE(writtenValues().empty());

    ASSERT_EQ(server_->login(L"panel", L"", L"", L"", &served), RESULT_OK);
    write(k::kServerSetDataService, 500);
    ASSERT_EQ(plc->waitForWrites(1, 5000), RESULT_OK);
    write(k::kServerWriteDataService, 600);
    ASSERT_EQ(plc->waitForWrites(2, 5000), RESULT_OK);
    EXPECT_EQ(writtenValues(), (std::vector<double>{50.0, 60.0}));  // device units
    made_.forget(modelComponent);
    modelComponent->release();
}

TEST_F(ModelServerTest, AStalledOwnerThreadKeepsOnlyTheNewestFramesToAnnounce) {
    kivtest::SignalCounter announced(
        serverComponent_, kiv::EventId(dc::kFrameDataChangedSignal, dc::kFrameDataChangedKey));
    ASSERT_TRUE(announced.isConnected());
    ASSERT_EQ(server_->setModel(defineComponent_), RESULT_OK);  // the fields' definition
    const int sent = static_cast<int>(k::ModelServerImpl::kPendingFrameLimit) + 200;
    for (int i = 1; i <= sent; ++i) sendFrame(i, {{0, i * 1.0}});
    EXPECT_EQ(announced.count(), 0) << "nothing is announced off the owner thread";
    kiv_runlater_run();
    EXPECT_EQ(announced.count(), static_cast<int>(k::ModelServerImpl::kPendingFrameLimit));
    sendFrame(sent + 1, {{0, 1.0}});
    kiv_runlater_run();
    EXPECT_EQ(announced.count(), static_cast<int>(k::ModelServerImpl::kPendingFrameLimit) + 1)
        << "the queue works on after a drop";
}

}  // namespace

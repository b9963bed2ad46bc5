// A data model run end to end from a temporary project's files: the simulated device and the
// scripted driver feed a double with a delayed limit alarm, a switch and an int; frames and
// alarms reach a plugged server stand-in, a written value reaches the driver in device units,
// and the model runs again after a stop without a reload.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "iscripteddevice.h"
#include "kernelproject.h"
#include "kerneltesting.h"
#include "kiv.dkmkernel/imodel.h"
#include "kiv.dkmkernel/imodelserver.h"
#include "kiv.dkmkernel/ivariablewriter.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/component/eventid.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/tempdir.h"
#include "modelserverdouble.h"
#include "signalcounter.h"

namespace {

namespace k = kiv::dkmkernel;
using kiv::RESULT_OK;
using kiv::data::Record;

using kivtest::kProjectDevices;
using kivtest::kProjectDictionary;

// The alarm events received as "<raise|clear> <variable> <code>".
std::vector<std::string> alarmsOf(const Record& alarms) {
    std::vector<std::string> out;
    for (unsigned int i = 0; i < alarms.count(); ++i) {
        const Record& event = alarms.const_at(i);
        int type = 0;
        int variable = 0;
        int code = 0;
        event.getValueByName("warningType", type);
        event.getValueByName("variableIndex", variable);
        event.getValueByName("warningCode", code);
        out.push_back(std::string(type == 1 ? "raise " : "clear ") + std::to_string(variable) +
                      " " + std::to_string(code));
    }
    return out;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    for (const auto& entry : list) {
        if (entry == item) return true;
    }
    return false;
}

class ModelRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kivtest::addKernelBundleFolders(); }

    ModelRunTest() {
        kiv::appendResourceAlias(L"prj", kiv::toWString(project_.path()));
        std::filesystem::create_directories(project_.path() + "/站/设备");
        std::ofstream(project_.path() + "/站/Dictionary.rec") << kProjectDictionary;
        std::ofstream(project_.path() + "/站/设备/DeviceConfig.rec") << kProjectDevices;
    }

    kivtest::TempDir project_;
    kivtest::MadeComponents made_;
};

TEST_F(ModelRunTest, FramesAlarmsAndWritesFlowAndARestartRunsAgain) {
    Record dictionary;
    ASSERT_TRUE(
        dictionary.loadFromRecordFile(kiv::toWString(project_.path() + "/站/Dictionary.rec")));
    kiv::IComponent* serverComponent = made_.make(kiv::dkmtest::kModelServerClass);
    auto* server =
        dynamic_cast<kiv::dkmtest::IModelServerDouble*>(k::IModelServer::cast(serverComponent));
    ASSERT_NE(server, nullptr);
    kiv::IComponent* modelComponent = made_.make(k::kModelClass);
    k::IModel* model = k::IModel::cast(modelComponent);
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->setModelServer(serverComponent));
    ASSERT_EQ(model->loadDefine(dictionary), RESULT_OK);
    kivtest::SignalCounter messages(serverComponent,
                                    kiv::EventId(k::kWarningMessageSignal, k::kWarningMessageKey));
    ASSERT_TRUE(messages.isConnected());

    ASSERT_EQ(model->start(), RESULT_OK);
    ASSERT_EQ(server->waitForFrames(20, 5000), RESULT_OK);
    ASSERT_EQ(server->waitForAlarms(3, 5000), RESULT_OK);
    EXPECT_TRUE(messages.waitFor(1));

    kiv::IComponent* reader = nullptr;
    ASSERT_EQ(model->getVariableReader("setpoint", reader), RESULT_OK);
    k::IVariableWriter* setpoint = k::IVariableWriter::cast(reader);
    ASSERT_NE(setpoint, nullptr);
    kiv::IComponent* plcComponent = nullptr;
    ASSERT_EQ(model->getDevice("devices.plc", plcComponent), RESULT_OK);
    kiv::dkmtest::IScriptedDevice* plc = kiv::dkmtest::IScriptedDevice::cast(plcComponent);
    ASSERT_NE(plc, nullptr);
    ASSERT_EQ(setpoint->setDouble(500.0), RESULT_OK);
    ASSERT_EQ(plc->waitForWrites(1, 5000), RESULT_OK);
    Record batches;
    plc->writeBatches(batches);
    double written = 0;
    const Record& variable = batches.const_at(0u).const_at("variable", 0);
    std::string name;
    variable.getValueByName("name", name);
    EXPECT_EQ(name, "setpoint");
    variable.const_at("sample", 0).getValueByName("value", written);
    EXPECT_DOUBLE_EQ(written, 50.0);  // device units

    // Wait for the switch to clear, then stop.
    for (int i = 0; i < 100; ++i) {
        Record frames;
        Record alarms;
        server->received(frames, alarms);
        if (contains(alarmsOf(alarms), "clear 1 21")) break;
        ASSERT_EQ(server->waitForAlarms(static_cast<int>(alarms.count()) + 1, 5000), RESULT_OK);
    }
    ASSERT_EQ(model->stop(), RESULT_OK);

    Record frames;
    Record alarms;
    server->received(frames, alarms);
    const std::vector<std::string> firstRun = alarmsOf(alarms);
    EXPECT_TRUE(contains(firstRun, "raise 0 11"));
    EXPECT_TRUE(contains(firstRun, "raise 1 21"));
    EXPECT_TRUE(contains(firstRun, "clear 1 21"));
    long long previous = 0;
    bool sawCount = false;
    for (unsigned int i = 0; i < frames.count(); ++i) {
        const Record& frame = frames.const_at(i);
        long long time = 0;
        frame.getValueByName("time", time);
        EXPECT_GT(time, previous) << "frame " << i;
        previous = time;
        double temp = -1;
        if (frame.getValueByName("v0", temp)) {
            EXPECT_GE(temp, 0.0);
            EXPECT_LE(temp, 1000.0);
        }
        double count = 0;
        if (frame.getValueByName("v2", count)) {
            EXPECT_EQ(count, 70.0);
            sawCount = true;
        }
    }
    EXPECT_TRUE(sawCount);

    // Again without a reload: the script runs again and its switch alarm fires again.
    const int before = static_cast<int>(alarms.count());
    ASSERT_EQ(model->start(), RESULT_OK);
    ASSERT_EQ(server->waitForAlarms(before + 1, 5000), RESULT_OK);
    server->received(frames, alarms);
    const std::vector<std::string> all = alarmsOf(alarms);
    EXPECT_TRUE(contains(std::vector<std::string>(all.begin() + before, all.end()), "raise 1 21"));
    // Released while running: every thread is joined before the listener goes.
    made_.forget(modelComponent);
    modelComponent->release();
}

}  // namespace

// A model client in this process fed over loopback by a model server in another: the server
// process runs a project's model (simulated device, scripted driver) behind a kiv.net server
// with an access token and logs in its first connection. Login, frames in order, alarms, a
// write reaching the driver, a write from a session not logged in refused, a closed
// connection that leaves the server serving, and a killed server that the client notices.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framespy.h"
#include "kernelproject.h"
#include "kerneltesting.h"
#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmkernel/imodelclient.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/component/business.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/feature.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/rmi/rmi.h"
#include "kiv/tasks/runlater.h"
#include "kiv/tasks/task.h"
#include "kivtest/callrecorder.h"
#include "kivtest/kpccall.h"
#include "kivtest/peerprocess.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"

namespace {

namespace k = kiv::dkmkernel;
using kiv::RESULT_OK;
using kiv::data::Record;
using kivtest::call;

using kivtest::kProjectDevices;
using kivtest::kProjectDictionary;

constexpr const char* kToken = "s3cret-token";
constexpr const char* kSessionFeature = "kiv.rmi.feature.IO";

// The time stamps of the noted frames ("t=<n> ...").
std::vector<long long> stampsOf(const std::vector<std::string>& frames) {
    std::vector<long long> stamps;
    for (const std::string& frame : frames) stamps.push_back(std::stoll(frame.substr(2)));
    return stamps;
}

class TwoProcessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kivtest::addKernelBundleFolders(); }

    TwoProcessTest() {
        kiv::startTaskManage();
        kiv::rmi::RMI::instance().start();
        std::filesystem::create_directories(project_.path() + "/站/设备");
        std::ofstream(project_.path() + "/站/Dictionary.rec") << kProjectDictionary;
        std::ofstream(project_.path() + "/站/设备/DeviceConfig.rec") << kProjectDevices;
    }
    ~TwoProcessTest() override {
        peer_.reset();
        kiv::stopTaskManage();
        kiv::startTaskManage();
    }

    void startPeer() {
        peer_ = std::make_unique<kivtest::PeerProcess>(
            std::vector<std::string>{KIV_DKMKERNEL_MODELPEER, KIV_BUNDLE_ROOT, KIV_TEST_BUNDLE_ROOT,
                                     project_.path(), kToken});
        ASSERT_TRUE(peer_->running());
        const std::string line = lineStartingWith("port ");
        ASSERT_FALSE(line.empty());
        port_ = line.substr(5);
    }
    // A transport client connected to the peer with the token.
    kiv::IComponent* connect() {
        kiv::IComponent* client = made_.make("kiv.net.TCPClient");
        Record token;
        token.setValueByName("_accessToken", std::string(kToken));
        client->setProperty("AccessToken", token, kiv::Order());
        std::string address = "127.0.0.1";
        EXPECT_EQ(call(client, "connect", address, port_), RESULT_OK);
        return client;
    }
    // A model client over the project's dictionary that passes its frames to the receiver.
    void makeClient(kiv::IComponent*& component, kivtest::FrameSpy& receiver) {
        component = made_.make(k::kModelClientClass);
        k::IModelClient* client = k::IModelClient::cast(component);
        ASSERT_NE(client, nullptr);
        Record dictionary;
        ASSERT_TRUE(dictionary.loadFromString(kProjectDictionary));
        ASSERT_EQ(client->loadDefine(dictionary), RESULT_OK);
        ASSERT_TRUE(client->addFrameReceiver(&receiver));
    }
    // The next line of the peer that starts with `prefix` (others are skipped), or "".
    std::string lineStartingWith(const std::string& prefix) {
        for (;;) {
            const std::string line = peer_->readLine(20000);
            if (line.empty() || line.rfind(prefix, 0) == 0) return line;
        }
    }
    bool serveUntil(const std::function<bool()>& done) {
        for (int round = 0; round < 3 && !done(); ++round) host_.serveUntil(done);
        return done();
    }

    kivtest::RunLaterHost host_;
    kivtest::TempDir project_;
    kivtest::MadeComponents made_;
    std::unique_ptr<kivtest::PeerProcess> peer_;
    std::string port_;
};

TEST_F(TwoProcessTest, AClientInAnotherProcessIsServedAndOnlyALoggedInSessionWrites) {
    kivtest::FrameSpy receiver({"temp", "setpoint"});
    kiv::IComponent* clientComponent = nullptr;
    ASSERT_NO_FATAL_FAILURE(makeClient(clientComponent, receiver));
    k::IModelClient* client = k::IModelClient::cast(clientComponent);
    kivtest::CallRecorder listener;
    const kiv::EventId warnings(k::kWarningMessageSignal, k::kWarningMessageKey);
    ASSERT_TRUE(listener.addSignalSlot("onWarning", warnings));
    ASSERT_TRUE(kiv::connectSignal(clientComponent, warnings, &listener, "onWarning", false));

    ASSERT_NO_FATAL_FAILURE(startPeer());
    kiv::IComponent* screen = connect();
    ASSERT_EQ(lineStartingWith("login"), "login");

    // Frames in increasing time, then the alarms of the sine above 500 and the switch.
    ASSERT_TRUE(serveUntil([&] { return receiver.appended().size() >= 5; }));
    const std::vector<long long> stamps = stampsOf(receiver.appended());
    for (std::size_t i = 1; i < stamps.size(); ++i) EXPECT_LT(stamps[i - 1], stamps[i]) << i;
    ASSERT_TRUE(serveUntil([&] { return !listener.callsOf("onWarning").empty(); }));

    // Attached through its session: the data request of a client that logs in is ignored.
    ASSERT_EQ(client->attachServer(kiv::Feature(kSessionFeature, screen)), RESULT_OK);
    EXPECT_NE(lineStartingWith("log onRequestData ignored"), "");

    // Another connection, not logged in: its write is refused.
    kiv::IComponent* intruder = connect();
    ASSERT_EQ(lineStartingWith("connected"), "connected");
    Record forged;
    forged.setValueByName("field", std::string("setpoint"));
    forged.setValueByName("value", 300.0);
    const kiv::RMITask task(intruder, k::kServerWriteDataService, kiv::BusinessObject::nil(),
                            std::string());
    ASSERT_EQ(kiv::asyncall(task, forged), RESULT_OK);
    EXPECT_NE(lineStartingWith("log kiv.dkmkernel.ModelServer.onWriteData refused"), "");

    // The logged-in client's write reaches the driver, in device units.
    Record request;
    request.setValueByName("field", std::string("setpoint"));
    request.setValueByName("value", 500);  // an int for a double variable
    ASSERT_EQ(client->writeData(request), RESULT_OK);
    ASSERT_TRUE(peer_->writeLine("waitwrites 1"));
    EXPECT_EQ(lineStartingWith("writes"), "writes 50");

    // The other connection goes: the server goes on serving the client.
    made_.forget(intruder);
    intruder->release();
    const std::size_t seen = receiver.appended().size();
    EXPECT_TRUE(serveUntil([&] { return receiver.appended().size() >= seen + 3; }));
    kiv::disconnectSignal(clientComponent, warnings, &listener, nullptr);
}

TEST_F(TwoProcessTest, AClientNoticesByItselfThatItsServerIsGone) {
    kivtest::FrameSpy receiver({"temp", "setpoint"});
    kiv::IComponent* clientComponent = nullptr;
    ASSERT_NO_FATAL_FAILURE(makeClient(clientComponent, receiver));
    kivtest::CallRecorder listener;
    const kiv::EventId status(kiv::dkmcommon::kDeviceStatusSignal,
                              kiv::dkmcommon::kDeviceStatusKey);
    ASSERT_TRUE(listener.addSignalSlot("onStatus", status));
    ASSERT_TRUE(kiv::connectSignal(clientComponent, status, &listener, "onStatus", false));
    ASSERT_NO_FATAL_FAILURE(startPeer());
    connect();
    ASSERT_EQ(lineStartingWith("login"), "login");
    ASSERT_TRUE(serveUntil([&] { return !receiver.appended().empty(); }));
    EXPECT_TRUE(listener.callsOf("onStatus").empty());
    peer_->kill();
    EXPECT_TRUE(serveUntil([&] { return !listener.callsOf("onStatus").empty(); }));
    EXPECT_EQ(listener.callsOf("onStatus"), std::vector<std::string>{"onStatus(-1)"});
    kiv::disconnectSignal(clientComponent, status, &listener, nullptr);
}

}  // namespace

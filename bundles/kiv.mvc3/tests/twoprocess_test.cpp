// A remote provider in this process and the database servlet in another, behind a kiv.net
// server with an access token on loopback: a save and a query go through, and once the peer is
// killed the next save fails at once and leaves the stores writable.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kiv.mvc3/idataproviders.h"
#include "kiv.mvc3/idataset.h"
#include "kiv.mvc3/idatatable.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/rmi/rmi.h"
#include "kiv/runtime/config.h"
#include "kiv/tasks/task.h"
#include "kivtest/kpccall.h"
#include "kivtest/peerprocess.h"
#include "kivtest/runlaterhost.h"
#include "mvc3_testsupport.h"

namespace {

using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::mvc3::IDataSet;
using kiv::mvc3::IDataTable;

// Both sides use this value: startPeer() passes it on the peer's command line, and connect() sets
// it on the client.
constexpr const char* kToken = "mvc3-token";
const std::wstring kGood = L"mvc3test.Good";

// Fixture that owns the peer process and the client's side of the link. A test calls startPeer()
// first, as connect() needs the port_ it reads.
class TwoProcessTest : public mvc3test::Mvc3BundleTest {
protected:
    void SetUp() override {
        mvc3test::Mvc3BundleTest::SetUp();
        kiv::startTaskManage();
        kiv::rmi::RMI::instance().start();
        mvc3test::registerMeta(kGood, {{L"no", L"int32"}, {L"name", L"wstring"}});
        // The process id in the name keeps test processes that run at once from sharing a database
        // file.
        file_ = "mvc3-peer-" + std::to_string(::getpid()) + ".db";
        Record settings("kiv.database");
        settings.setValueByName("file", file_);
        kiv::writeConfig("kiv.database", settings);  // the peer reads the same configuration
    }
    // The peer goes first, so its handle is dropped before the configuration it reads is deleted.
    // The last two calls leave task management running again after the stop.
    void TearDown() override {
        peer_.reset();
        mvc3test::Mvc3BundleTest::TearDown();
        kiv::deleteConfig("kiv.database");
        kiv::stopTaskManage();
        kiv::startTaskManage();
    }

    // Gets the port from the peer's first output line: "port 50123" gives port_ "50123". The
    // ASSERTs leave just this function, hence the ASSERT_NO_FATAL_FAILURE around the call in the
    // test.
    void startPeer() {
        peer_ = std::make_unique<kivtest::PeerProcess>(
            std::vector<std::string>{KIV_MVC3_SERVLETPEER, KIV_BUNDLE_ROOT, kToken,
                                     kiv::toString(kGood), "no:int32,name:wstring"});
        ASSERT_TRUE(peer_->running());
        const std::string line = peer_->readLine(20000);
        // rfind with position 0 matches at the start of the line or not at all; the line is
        // printed on failure.
        ASSERT_EQ(line.rfind("port ", 0), 0u) << line;
        port_ = line.substr(5);
    }
    // Sets the token before connecting, since it belongs in the first frame. RESULT_OK does not
    // yet mean a usable link, so the test waits for isReady(). EXPECT is used because ASSERT
    // cannot return from a function with a result.
    kiv::IComponent* connect() {
        kiv::IComponent* client = make("kiv.net.TCPClient");
        Record token;
        token.setValueByName("_accessToken", std::string(kToken));
        client->setProperty("AccessToken", token, kiv::Order());
        std::string address = "127.0.0.1";
        EXPECT_EQ(kivtest::call(client, "connect", address, port_), RESULT_OK);
        return client;
    }
    // Serves the run-later queue until `done` holds (10 s at most); some states (a connection
    // becoming ready) change without queueing anything, so it looks every 25 ms.
    bool serveUntil(const std::function<bool()>& done) {
        for (int round = 0; round < 400 && !done(); ++round) {
            kiv_runlater_run();
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        // Asks once more, so that what the last round brought about still counts.
        return done();
    }

    kivtest::RunLaterHost host_;
    std::unique_ptr<kivtest::PeerProcess> peer_;
    std::string port_;
    std::string file_;
};

TEST_F(TwoProcessTest, ARemoteProviderSavesAndQueriesUntilThePeerDies) {
    ASSERT_NO_FATAL_FAILURE(startPeer());
    Record definition("dataset");
    mvc3test::defineTable(definition, L"goods", kGood);
    IDataSet* dataSet = makeDataSet(definition);
    ASSERT_EQ(dataSet->loadConfigure(), RESULT_OK);
    kiv::IComponent* component = make("kiv.mvc3.RemoteDataProvider");
    auto* provider = kiv::mvc3::IRemoteDataProvider::cast(component);
    ASSERT_TRUE(dataSet->installPlugToSlot("DataProvider", component));
    kiv::IComponent* client = connect();
    ASSERT_TRUE(provider->setIO(client));
    // Client and provider become ready separately, and the save below needs both.
    ASSERT_TRUE(serveUntil([&] { return client->isReady() && component->isReady(); }));
    mvc3test::SignalProbe saved;
    ASSERT_TRUE(saved.listen(dataSet, "kiv.mvc3.signal.dataset.AfterDataSetUpdateData"));
    mvc3test::SignalProbe loaded;
    ASSERT_TRUE(loaded.listen(dataSet, "kiv.mvc3.signal.dataset.AfterDataSetLoadData"));
    mvc3test::SignalProbe errors;
    ASSERT_TRUE(errors.listenText(dataSet, "kiv.mvc3.signal.dataset.ErrorInfo"));

    IDataTable* goods = tableOf(dataSet, L"goods");
    int index = -1;
    ASSERT_EQ(goods->appendObjectById("g1", index), RESULT_OK);
    ASSERT_EQ(goods->setWString("g1", L"name", L"阀"), RESULT_OK);
    ASSERT_EQ(dataSet->save(), RESULT_OK);
    // An error ends the wait too, so a failed save shows its text on the next line and does not
    // run out the 10 s.
    ASSERT_TRUE(serveUntil([&] { return saved.empties == 1 || !errors.texts.empty(); }));
    ASSERT_TRUE(errors.texts.empty()) << kiv::toString(errors.texts[0]);
    EXPECT_EQ(saved.empties, 1);

    // Emptying the local stores first means the name read back below can only come from the query.
    dataSet->clearData();
    ASSERT_EQ(provider->query(Record()), RESULT_OK);
    ASSERT_TRUE(serveUntil([&] { return loaded.empties == 1; }));
    std::wstring name;
    EXPECT_EQ(goods->getWString("g1", L"name", name), RESULT_OK);
    EXPECT_EQ(name, L"阀");

    peer_->kill();
    // Gives the next save a change to send.
    ASSERT_EQ(goods->setInt32("g1", L"no", 5), RESULT_OK);
    // The result is ignored on purpose: the save has to fail whether or not the lost link was
    // noticed in time.
    serveUntil([&] { return !component->isReady() || !client->isReady(); });
    dataSet->save();
    // The failure is judged by the ErrorInfo signal, not by what save() returns.
    ASSERT_TRUE(serveUntil([&] { return !errors.texts.empty(); }));
    EXPECT_EQ(errors.texts[0], L"远程连接无效，保存失败！");
    EXPECT_EQ(goods->setInt32("g1", L"no", 6), RESULT_OK) << "the stores are writable";
    provider->removeIO();
}

}  // namespace

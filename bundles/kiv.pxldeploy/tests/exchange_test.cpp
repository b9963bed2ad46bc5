// The deployment exchange on loopback in one process: designer double, server, client and tray
// double.

#include "deploy_testkit.h"
#include "kiv.pxldeploy/remotecallqueue.h"
#include "kiv/component/business.h"
#include "kiv/component/icomponentwrapper.h"
#include "kiv/rmi/rmiservicetable.h"
#include "kiv/runtime/componentmanager.h"

namespace {

using deploytest::addEntry;
using deploytest::call;
using deploytest::drawing;
using deploytest::OwnedComponent;
using deploytest::wide;
using deploytest::writeFile;

class Exchange : public deploytest::DeployExchange {
protected:
    void SetUp() override {
        DeployExchange::SetUp();
        writeFile(lib_.file("part.pxl"), drawing(""));
        writeFile(lib_.file("valve.pxl"), drawing(""));
        writeFile(sys_.file("base.pxl"), drawing(""));
        writeFile(project_.file("a.pxl"), drawing("insert{ block=\":lib/part.pxl\" }"));
        writeFile(project_.file("b.pxl"), drawing("insert{ block=\":lib/part.pxl\" } "
                                                  "insert{ block=\":lib/valve.pxl\" }"));
        writeFile(project_.file("c.pxl"), drawing("insert{ block=\":sys/base.pxl\" }"));
        // A custom signal slot whose signal type a class definition in the library gives (the
        // engine keeps that class for the process).
        writeFile(lib_.file("signaltypes.pxl"), drawing(""));
        writeFile(
            project_.file("e.pxl"),
            "r{ define{ singleton=false } content{ } script{ csignalslots{ s{ "
            "type=\":lib/signaltypes.pxl@changed\"; slot=\"onValve\"; code=\"x = 1\" } } } }");
        writeFile(project_.file("broken.pxl"), drawing("insert{ block=\":lib/missing.pxl\" }"));
        projectList_.setValueByName("projectRoot", wide(project_.path()));
    }

    void listOf(kiv::data::Record& list, std::initializer_list<const char*> projectFiles) {
        list.copyFrom(projectList_, true);
        for (const char* name : projectFiles) {
            addEntry(list, "externalPxlFileList", wide(project_.file(name)));
        }
    }

    bool exchangeOf(std::initializer_list<const char*> projectFiles) {
        kiv::data::Record list;
        listOf(list, projectFiles);
        return exchange(list);
    }
    bool handOverOf(std::initializer_list<const char*> projectFiles) {
        kiv::data::Record list;
        listOf(list, projectFiles);
        return handOver(list);
    }

    kiv::data::Record projectList_;
};

TEST_F(Exchange, BlocksComeBackOnceWithoutTheListedFiles) {
    kiv::data::Record list;
    listOf(list, {"a.pxl", "b.pxl"});
    addEntry(list, "pxlLibFileList", L":lib/valve.pxl");
    ASSERT_TRUE(exchange(list));
    ASSERT_EQ(answerCount(), 1u);
    EXPECT_TRUE(answerSuccess(0));
    // valve.pxl is listed itself, so only the block comes back.
    EXPECT_EQ(answerUrls(0), (std::vector<std::wstring>{L":lib/part.pxl"}));
}

TEST_F(Exchange, AListWithoutEitherListSucceedsEmpty) {
    ASSERT_TRUE(exchange(kiv::data::Record()));
    ASSERT_EQ(answerCount(), 1u);
    EXPECT_TRUE(answerSuccess(0));
    EXPECT_TRUE(answerUrls(0).empty());
}

// Each row: the project files listed, the flag and the URLs that come back.
struct Outcome {
    const char* name;
    std::vector<const char*> files;
    bool success;
    std::vector<std::wstring> urls;
};

class ExchangeOutcome : public Exchange, public ::testing::WithParamInterface<Outcome> {};

TEST_P(ExchangeOutcome, AnswersFlagAndUrls) {
    kiv::data::Record list;
    listOf(list, {});
    for (const char* name : GetParam().files) {
        const std::string path = name[0] == '/' ? std::string(name) : project_.file(name);
        addEntry(list, "externalPxlFileList", wide(path));
    }
    ASSERT_TRUE(exchange(list));
    ASSERT_EQ(answerCount(), 1u);
    EXPECT_EQ(answerSuccess(0), GetParam().success);
    EXPECT_EQ(answerUrls(0), GetParam().urls);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ExchangeOutcome,
    ::testing::Values(
        Outcome{"SystemFolderBlock", {"c.pxl"}, true, {L":sys/base.pxl"}},
        Outcome{"ClassDefinitionOfASignal", {"e.pxl"}, true, {L":lib/signaltypes.pxl"}},
        Outcome{"MissingResourceEmptiesTheList", {"a.pxl", "broken.pxl"}, false, {}},
        Outcome{"MissingListedFileKeepsTheList", {"a.pxl", "none.pxl"}, false, {L":lib/part.pxl"}},
        Outcome{"OutsideTheRootsIsRefused", {"a.pxl", "/etc/hostname"}, false, {L":lib/part.pxl"}}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

// The engine keeps the signal's class and the drawing's generated script for the process:
// every run still answers the class it needs.
TEST_F(Exchange, AClassReadBeforeIsAnsweredByEveryRun) {
    ASSERT_TRUE(exchangeOf({"e.pxl"}));
    kiv::data::Record again;
    listOf(again, {"e.pxl"});
    ASSERT_EQ(call(client_.get(), "start", again), kiv::RESULT_OK);
    ASSERT_TRUE(serve([&] { return answerCount() == 2u; }));
    for (unsigned i : {0u, 1u}) {
        EXPECT_TRUE(answerSuccess(i)) << i;
        EXPECT_EQ(answerUrls(i), (std::vector<std::wstring>{L":lib/signaltypes.pxl"})) << i;
    }
}

// A transport let in with the token that goes before the tool answered: the designer, who
// waits for the answer, hears a failed one with no URL, whether or not it said "connected",
// and when its slot releases the server on it.
struct GoneBeforeTheAnswer {
    const char* name;
    bool saysConnected;
    bool releasesTheServer;
};

class ToolGoneBeforeTheAnswer : public Exchange,
                                public ::testing::WithParamInterface<GoneBeforeTheAnswer> {};

TEST_P(ToolGoneBeforeTheAnswer, IsAFailedAnswer) {
    ASSERT_TRUE(handOverOf({"a.pxl"}));
    if (GetParam().releasesTheServer) {
        kiv::IComponent* server = server_.release();
        call(designer_.get(), "releaseOnAnswer", server);
    }
    OwnedComponent peer = connectedPeer();
    ASSERT_NE(peer, nullptr);
    if (GetParam().saysConnected) {
        // Served before the close: both come through the run-later queue.
        const kiv::RMITaskRunLater connected(peer.get(), "kiv.pxldeploy.DeployServer.connected",
                                             kiv::BusinessObject(), std::string(), true);
        ASSERT_EQ(kiv::asyncall(connected), kiv::RESULT_OK);
    }
    call(peer.get(), "close");
    ASSERT_TRUE(serve([&] { return answerCount() > 0; }));
    serve([] { return false; }, 100);
    ASSERT_EQ(answerCount(), 1u);
    EXPECT_FALSE(answerSuccess(0));
    EXPECT_TRUE(answerUrls(0).empty());
}

INSTANTIATE_TEST_SUITE_P(Closes, ToolGoneBeforeTheAnswer,
                         ::testing::Values(GoneBeforeTheAnswer{"BeforeConnected", false, false},
                                           GoneBeforeTheAnswer{"AfterConnected", true, false},
                                           GoneBeforeTheAnswer{"ReleasingTheServer", true, true}),
                         [](const ::testing::TestParamInfo<GoneBeforeTheAnswer>& info) {
                             return std::string(info.param.name);
                         });

// A tool that answered and then goes is no second answer.
TEST_F(Exchange, AToolThatGoesAfterItsAnswerAddsNoAnswer) {
    ASSERT_TRUE(exchangeOf({"a.pxl"}));
    ASSERT_EQ(answerCount(), 1u);
    client_.reset();
    serve([] { return false; }, 300);
    EXPECT_EQ(answerCount(), 1u);
    EXPECT_TRUE(answerSuccess(0));
}

// Notes how many components live when the watched one's teardown begins.
struct TeardownWatch : kiv::IComponentWrapper {
    void onComponentRelease(kiv::IComponent*) override {
        liveThen = kiv::ComponentManager::instance().count();
    }
    size_t liveThen = 0;
};

// The transport calls the client and the server on its own threads until it ends: a released
// one ends it before its own teardown begins, so no call comes in while it goes.
TEST_F(Exchange, AReleasedClientOrServerEndsItsTransportBeforeItsTeardown) {
    ASSERT_TRUE(exchangeOf({"a.pxl"}));
    for (OwnedComponent* owned : {&client_, &server_}) {
        TeardownWatch watch;
        ASSERT_TRUE((*owned)->runtimeData().connect(&watch));
        const size_t live = kiv::ComponentManager::instance().count();
        owned->reset();
        // Its transport component is gone then; it is still registered itself.
        EXPECT_EQ(watch.liveThen, live - 1);
    }
}

TEST_F(Exchange, AnEntryHeldAsNarrowTextIsSkipped) {
    kiv::data::Record list;
    listOf(list, {"a.pxl"});
    list.get("pxlLibFileList")
        .push(std::string())
        .setValueByName("url", project_.file("broken.pxl"));
    ASSERT_TRUE(exchange(list));
    EXPECT_TRUE(answerSuccess(0));
}

TEST_F(Exchange, WithoutATokenTheClientConnectsNowhereAndQuits) {
    ASSERT_TRUE(handOverOf({"a.pxl"}));
    startClient("");
    EXPECT_TRUE(serve([&] { return trayCloses() > 0; }));
    serve([] { return false; }, 200);
    EXPECT_EQ(answerCount(), 0u);
    // That is the run's end: the tool does not take it for one the user ended.
    std::wstring how = L"用户退出了发布工具";
    EXPECT_EQ(call(client_.get(), "abandon", how), kiv::RESULT_NONE);
}

TEST_F(Exchange, ARefusedConnectQuitsTheTray) {
    ASSERT_TRUE(handOverOf({"a.pxl"}));
    const std::string token = token_;
    server_.reset();  // nothing listens on the port any more
    startClient(token);
    EXPECT_TRUE(serve([&] { return trayCloses() > 0; }));
}

TEST_F(Exchange, WrongAndReplayedTokensAreClosedBeforeAnyCall) {
    ASSERT_TRUE(exchangeOf({"a.pxl"}));
    ASSERT_EQ(answerCount(), 1u);
    const std::string spent = token_;
    for (const std::string& token : {std::string("0123456789abcdef"), spent}) {
        startClient(token);
        EXPECT_TRUE(serve([&] { return trayCloses() > 0; })) << token;
        serve([] { return false; }, 200);
        EXPECT_EQ(answerCount(), 1u) << token;
    }
}

TEST_F(Exchange, AConnectionWithoutATokenIsClosedBeforeAnyCall) {
    ASSERT_TRUE(handOverOf({"a.pxl"}));
    OwnedComponent raw(kiv::createComponent("kiv.net.TCPClient", nullptr));
    ASSERT_NE(raw, nullptr);
    std::string address = "127.0.0.1";
    std::string port = std::to_string(port_);
    call(raw.get(), "connect", address, port);
    const kiv::RMITaskRunLater connected(raw.get(), "kiv.pxldeploy.DeployServer.connected",
                                         kiv::BusinessObject(), std::string(), true);
    serve([&] { return deploytest::intOut(raw.get(), "getState") == 3; }, 2000);
    kiv::asyncall(connected);
    EXPECT_TRUE(serve([&] { return deploytest::intOut(raw.get(), "getState") != 3; }));
    // The server's token is still unspent: the tool's client gets through afterwards.
    startClient(token_);
    EXPECT_TRUE(serve([&] { return answerCount() == 1u; }));
}

TEST_F(Exchange, BothComponentsWithdrawTheirServices) {
    startClient(token_);
    for (const char* service :
         {"kiv.pxldeploy.DeployServer.connected", "kiv.pxldeploy.DeployClient.start"}) {
        EXPECT_NE(kiv::getComponentByRMIService(nullptr, service), nullptr) << service;
    }
    client_.reset();
    server_.reset();
    for (const char* service :
         {"kiv.pxldeploy.DeployServer.connected", "kiv.pxldeploy.DeployServer.onStart",
          "kiv.pxldeploy.DeployClient.start", "kiv.pxldeploy.DeployClient.finshed"}) {
        EXPECT_EQ(kiv::getComponentByRMIService(nullptr, service), nullptr) << service;
    }
}

TEST_F(Exchange, AFreshTokenRevokesThePreviousOne) {
    ASSERT_TRUE(handOverOf({"a.pxl"}));
    const std::string first = token_;
    ASSERT_TRUE(handOverOf({"a.pxl"}));
    EXPECT_NE(first, token_);
    EXPECT_EQ(token_.size(), 64u);
    startClient(first);
    EXPECT_TRUE(serve([&] { return trayCloses() > 0; }));
    serve([] { return false; }, 200);
    EXPECT_EQ(answerCount(), 0u);
}

TEST_F(Exchange, AServerThatCannotListenIssuesNoToken) {
    ASSERT_TRUE(handOverOf({"a.pxl"}));
    kiv::data::Record taken;
    taken.setValueByName("port", port_);  // held by the first server
    kiv::writeConfig("kiv.pxldeploy", taken);
    OwnedComponent second(kiv::createComponent("kiv.pxldeploy.DeployServer", nullptr));
    ASSERT_NE(second, nullptr);
    kiv::IComponent* reporter = designer_.get();
    call(second.get(), "setReporter", reporter);
    std::string token = "kept";
    int port = -1;
    EXPECT_EQ(call(second.get(), "issueToken", token, port), kiv::RESULT_NONE);
    EXPECT_EQ(token, "kept");
    EXPECT_EQ(port, -1);
    // The designer's deploy dialog hears why: the port, which another designer may hold.
    const std::wstring why = L"发布服务无法在端口 " + std::to_wstring(port_) + L" 监听";
    EXPECT_TRUE(serve([&] { return !reportStarting(why).empty(); }))
        << (reportTexts().empty() ? std::string("no report") : kiv::toString(reportTexts().back()));
}

TEST_F(Exchange, OnStartOutsideTheConnectedSessionIsRefused) {
    bool success = true;
    kiv::data::Record urls;
    EXPECT_EQ(call(server_.get(), "onStart", success, urls), kiv::RESULT_NONE);
    EXPECT_EQ(answerCount(), 0u);
}

TEST_F(Exchange, TwoStartsGiveTwoRunsWithTheirOwnLists) {
    ASSERT_TRUE(exchangeOf({"a.pxl"}));
    kiv::data::Record second;
    listOf(second, {"c.pxl"});
    kiv::data::Record third;
    listOf(third, {"broken.pxl"});
    ASSERT_EQ(call(client_.get(), "start", second), kiv::RESULT_OK);
    ASSERT_EQ(call(client_.get(), "start", third), kiv::RESULT_OK);
    ASSERT_TRUE(serve([&] { return answerCount() == 3u; }));
    EXPECT_EQ(answerUrls(1), (std::vector<std::wstring>{L":sys/base.pxl"}));
    EXPECT_FALSE(answerSuccess(2));
}

TEST_F(Exchange, TheServerReleasedWhileItSignalsEndsTheExchangeSafely) {
    kiv::IComponent* server = server_.get();
    call(designer_.get(), "releaseOnAnswer", server);
    server_.release();  // the designer double releases it
    kiv::data::Record list;
    listOf(list, {"a.pxl"});
    call(server, "setFileList", list);
    ASSERT_EQ(call(server, "issueToken", token_, port_), kiv::RESULT_OK);
    startClient(token_);
    EXPECT_TRUE(serve([&] { return trayCloses() > 0; }));
    EXPECT_EQ(answerCount(), 1u);
}

// Calls taken on another thread and queued behind one that releases the server would run on
// what the release freed: they are dropped.
TEST_F(Exchange, CallsQueuedBehindOneThatReleasesTheServerAreDropped) {
    kiv::pxldeploy::RemoteCallQueue queue;
    kiv::IComponent* server = server_.release();
    std::vector<int> ran;
    std::thread([&] {
        queue.runOrQueue(server, [&] {
            ran.push_back(1);
            server->release();
            return kiv::RESULT_OK;
        });
        for (int later : {2, 3}) {
            queue.runOrQueue(server, [&ran, later] {
                ran.push_back(later);
                return kiv::RESULT_OK;
            });
        }
    }).join();
    ASSERT_TRUE(ran.empty());
    queue.runQueued(server);
    EXPECT_EQ(ran, std::vector<int>{1});
    serve([] { return false; }, 50);  // the run-later items for the released server
}

}  // namespace

// The deploy server's port: held from a token's issue until its session's tool has gone, a free
// one unless the configuration fixes it, so designers on one machine deploy in turn or at once.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "deploy_testkit.h"
#include "kiv.pxldeploy/deployendpoint.h"

namespace {

using deploytest::addEntry;
using deploytest::call;
using deploytest::drawing;
using deploytest::OwnedComponent;
using deploytest::wide;
using deploytest::writeFile;

// Whether a listening socket could bind 127.0.0.1:port now; 0 asks for a free port, which
// `bound` then names.
bool canBind(int port, int* bound = nullptr) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
              ::listen(fd, 1) == 0;
    if (ok && bound != nullptr) {
        socklen_t size = sizeof address;
        ok = ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0;
        *bound = ntohs(address.sin_port);
    }
    ::close(fd);
    return ok;
}

class ServerPort : public deploytest::DeployExchange {
protected:
    void SetUp() override {
        DeployExchange::SetUp();
        writeFile(lib_.file("part.pxl"), drawing(""));
        writeFile(project_.file("a.pxl"), drawing("insert{ block=\":lib/part.pxl\" }"));
        list_.setValueByName("projectRoot", wide(project_.path()));
        addEntry(list_, "externalPxlFileList", wide(project_.file("a.pxl")));
    }

    // The section without a "port": the designers' own deploys.
    static void unconfigurePort() { kiv::deleteConfig("kiv.pxldeploy"); }
    static void configurePort(int port) {
        kiv::data::Record section;
        section.setValueByName("port", port);
        kiv::writeConfig("kiv.pxldeploy", section);
    }

    // The tool of the last handOver ends its session and goes away.
    bool deployAndLeave() {
        if (!handOver(list_)) return false;
        startClient(token_);
        if (!serve([&] { return trayCloses() > 0; })) return false;
        client_.reset();
        tray_.reset();
        return true;
    }

    bool portFreed(int port) {
        return serve([&] { return canBind(port); });
    }

    kiv::data::Record list_;
};

TEST_F(ServerPort, WithoutAConfiguredPortAFreeOneIsTaken) {
    unconfigurePort();
    ASSERT_TRUE(handOver(list_));
    EXPECT_GT(port_, 0);
    EXPECT_NE(port_, kiv::pxldeploy::kDefaultPort);
    EXPECT_FALSE(canBind(port_));
}

TEST_F(ServerPort, AfterTheSessionThePortIsFree) {
    unconfigurePort();
    ASSERT_TRUE(deployAndLeave());
    EXPECT_EQ(answerCount(), 1u);
    EXPECT_TRUE(portFreed(port_));
}

TEST_F(ServerPort, AWaitingTokenKeepsThePort) {
    unconfigurePort();
    ASSERT_TRUE(deployAndLeave());
    ASSERT_TRUE(handOver(list_));  // the next deploy's tool has not connected yet
    serve([] { return false; }, 100);
    EXPECT_FALSE(canBind(port_));
    startClient(token_);
    EXPECT_TRUE(serve([&] { return answerCount() == 2u; }));
}

// The configured port is kept (the remote form needs it), and the next designer gets it once the
// first one's session ended.
TEST_F(ServerPort, TwoServersTakeAFixedPortInTurn) {
    int fixed = 0;
    ASSERT_TRUE(canBind(0, &fixed));
    configurePort(fixed);
    ASSERT_TRUE(deployAndLeave());
    EXPECT_EQ(port_, fixed);
    ASSERT_TRUE(portFreed(fixed));
    // The second designer's server. The process's service table serves the exchange's calls
    // by name, so the first one goes first.
    ASSERT_TRUE(newServer());
    ASSERT_TRUE(deployAndLeave());
    EXPECT_EQ(port_, fixed);
    EXPECT_EQ(answerCount(), 2u);
}

// Without a configured port two designers' servers listen at once, each on a port of its own.
// (In one process the service table serves the exchange's calls by name, so only the first
// server's tool is served here; designers run in processes of their own.)
TEST_F(ServerPort, TwoServersWithoutAConfiguredPortListenAtOnce) {
    unconfigurePort();
    ASSERT_TRUE(handOver(list_));
    const int firstPort = port_;
    OwnedComponent second(kiv::createComponent("kiv.pxldeploy.DeployServer", nullptr));
    ASSERT_NE(second, nullptr);
    std::string token;
    int secondPort = -1;
    ASSERT_EQ(call(second.get(), "issueToken", token, secondPort), kiv::RESULT_OK);
    EXPECT_NE(secondPort, firstPort);
    EXPECT_FALSE(canBind(firstPort));
    EXPECT_FALSE(canBind(secondPort));
    // The first one's tool deploys while the second waits for its own.
    startClient(token_);
    ASSERT_TRUE(serve([&] { return trayCloses() > 0; }));
    EXPECT_EQ(answerCount(), 1u);
    client_.reset();
    EXPECT_TRUE(portFreed(firstPort));
    EXPECT_FALSE(canBind(secondPort));
    second.reset();
    EXPECT_TRUE(canBind(secondPort));
}

// A transport admitted with the token that goes before it says "connected": the token is spent
// and nobody else can come in, so the port goes back and the designer hears the failure.
TEST_F(ServerPort, ATransportThatGoesBeforeConnectedGivesThePortBack) {
    unconfigurePort();
    ASSERT_TRUE(handOver(list_));
    OwnedComponent transport = connectedPeer();
    ASSERT_NE(transport, nullptr);
    call(transport.get(), "close");
    transport.reset();
    EXPECT_TRUE(portFreed(port_)) << "port " << port_ << " still bound";
    EXPECT_TRUE(serve([&] {
        const std::vector<std::wstring> texts = reportTexts();
        return !texts.empty() && texts.back() == L"发布失败：发布工具已断开连接";
    })) << "the designer is not told";
    ASSERT_TRUE(serve([&] { return answerCount() == 1u; }));
    EXPECT_FALSE(answerSuccess(0));
    startClient(token_);  // the spent token lets no tool in
    serve([] { return false; }, 500);
    EXPECT_EQ(answerCount(), 1u);
}

// The designer could not start the tool: the revoked token gives the port back and lets no
// tool in.
TEST_F(ServerPort, ARevokedTokenGivesThePortBack) {
    unconfigurePort();
    ASSERT_TRUE(handOver(list_));
    ASSERT_FALSE(canBind(port_));
    EXPECT_EQ(call(server_.get(), "revokeToken"), kiv::RESULT_OK);
    EXPECT_TRUE(canBind(port_)) << "port " << port_ << " still bound";
    EXPECT_TRUE(serve([&] {
        const std::vector<std::wstring> texts = reportTexts();
        return !texts.empty() && texts.back() == L"发布工具未能启动，未能发布";
    })) << "the designer is not told";
    startClient(token_);
    serve([] { return false; }, 500);
    EXPECT_EQ(answerCount(), 0u);
    ASSERT_TRUE(handOver(list_));  // the next token is served as ever
    startClient(token_);
    EXPECT_TRUE(serve([&] { return answerCount() > 0; }));
}

// The endpoint names where the next token's server listens as a tool on this machine reaches
// it; the server binds IPv4 addresses only, so an IPv6 one is named as it is and never listens.
TEST_F(ServerPort, TheEndpointIsWhereTheServerListens) {
    struct Case {
        std::string address;  // of the section, none when empty
        std::string endpoint;
        bool listens;
    };
    const Case cases[] = {
        {"", "127.0.0.1", true},
        {"0.0.0.0", "127.0.0.1", true},
        {"127.0.0.2", "127.0.0.2", true},
        {"::", "::", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        kiv::data::Record section;
        section.setValueByName("port", 0);
        if (!c.address.empty()) section.setValueByName("address", c.address);
        kiv::writeConfig("kiv.pxldeploy", section);
        OwnedComponent server(kiv::createComponent("kiv.pxldeploy.DeployServer", nullptr));
        ASSERT_NE(server, nullptr);
        std::string address;
        int port = -1;
        ASSERT_EQ(call(server.get(), "endpoint", address, port), kiv::RESULT_OK);
        EXPECT_EQ(address, c.endpoint);
        EXPECT_EQ(port, 0);
        std::string token;
        EXPECT_EQ(call(server.get(), "issueToken", token, port) == kiv::RESULT_OK, c.listens);
    }
    unconfigurePort();
}

}  // namespace

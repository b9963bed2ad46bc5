// The local network utility made by id: its node type and the bridge that turns the status
// signals of its server's connections and its peer clients into the remote-call IO feature's.

#include <gtest/gtest.h>

#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "net_testkit.h"
#include "signalspy.h"

namespace {

using nettest::call;

class LocalNetUtilTest : public nettest::NetBundleTest {};

TEST_F(LocalNetUtilTest, IsOneNodeOfTypeTwoUntilSetOtherwise) {
    kiv::IComponent* util = make("kiv.net.LocalNetUtil");
    // Asking twice for the same id yields the same object, so the node type set below is shared by
    // all who ask for it.
    EXPECT_EQ(util, make("kiv.net.LocalNetUtil"));
    int type = 0;
    ASSERT_EQ(call(util, "getNodeType", type), kiv::RESULT_OK);
    EXPECT_EQ(type, 2);
    kiv::data::Record record;
    // The value is named "_nodeType" inside the record, while the property that receives it is
    // "nodetype".
    record.setValueByName("_nodeType", 1);
    ASSERT_EQ(util->setProperty("nodetype", record, kiv::Order()), kiv::RESULT_OK);
    call(util, "getNodeType", type);
    EXPECT_EQ(type, 1);
    int value = 7;
    EXPECT_EQ(call(util, "reserved1", value), kiv::RESULT_OK);
}

// An empty sent list means that the status must cause no signal at all.
struct BridgeCase {
    const char* slot;
    int status;
    std::vector<std::string> sent;
};

// Uses WithParamInterface because the fixture already derives from a test class; TestWithParam
// would add a second ::testing::Test base.
class Bridge : public LocalNetUtilTest, public ::testing::WithParamInterface<BridgeCase> {};

TEST_P(Bridge, TurnsStatusIntoTheFeatureSignal) {
    const BridgeCase& c = GetParam();
    kiv::IComponent* util = make("kiv.net.LocalNetUtil");
    nettest::SignalSpy spy;
    // The spy has to listen before the status is reported, or it would miss the signal.
    ASSERT_TRUE(spy.listenToFeature(util));
    kiv::IComponent* about =
        make(std::string(c.slot) == "client" ? "kiv.net.TCPClient" : "kiv.net.ConnectionIO");
    int status = c.status;
    if (std::string(c.slot) == "client") {
        std::string address = "127.0.0.1";
        std::string port = "1";
        ASSERT_EQ(call(util, "onTCPClientConnectStatueChange", about, address, port, status),
                  kiv::RESULT_OK);
    } else {
        ASSERT_EQ(call(util, "onTCPServerConnectStatueChange", about, status), kiv::RESULT_OK);
    }
    EXPECT_EQ(spy.whats(), c.sent);
    // The signal must name the very connection or client whose status changed, not the utility
    // that passes it on.
    for (const auto& entry : spy.entries()) EXPECT_EQ(entry.about, about);
}

// Status 2 is where the slots differ: a server connection reports "close", a client "error". The
// cases have no name generator, so they are numbered by position, and inserting one renames those
// after it.
INSTANTIATE_TEST_SUITE_P(
    Statuses, Bridge,
    ::testing::Values(BridgeCase{"server", 3, {"connected"}}, BridgeCase{"server", 1, {"close"}},
                      BridgeCase{"server", 2, {"close"}}, BridgeCase{"server", 4, {}},
                      BridgeCase{"client", 3, {"connected"}}, BridgeCase{"client", 1, {"close"}},
                      BridgeCase{"client", 2, {"error"}}, BridgeCase{"client", 0, {}}));

}  // namespace

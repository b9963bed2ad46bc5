// kiv.net loaded from the run tree: its description against its tables, the classes by id and
// their properties by name.

#include <gtest/gtest.h>

#include <string>

#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "net_testkit.h"

namespace {

using nettest::NetBundleTest;

// These compare pointers. The inequality proves something only while the first server is still
// alive when the second is made, since a freed object could pass its address on.
TEST_F(NetBundleTest, SingletonsAnswerOneObjectAndOthersANewOne) {
    EXPECT_EQ(make("kiv.net.ConnectionManager"), make("kiv.net.ConnectionManager"));
    EXPECT_NE(make("kiv.net.TCPServer"), make("kiv.net.TCPServer"));
}

// Set by name, then get by name: what the record carries.
struct PropertyCase {
    const char* name;
    const char* classId;
    const char* property;
    kiv::data::Variant value;  // under `key`; none for an empty record
    kiv::RESULT setResult;
    kiv::RESULT getResult;
    // The set value is stored under this key as well, so one name serves both directions. It is
    // the record's key and differs from the property's name: "Port" travels as "_port".
    const char* key;  // read back under this key
};

// The value under the key as text (numbers in decimal); empty when absent.
std::string readBack(const kiv::data::Record& record, const char* key) {
    // Text is tried before the number, and both sides of a comparison go through the same steps,
    // so 100 set as a number is compared with whatever the component wrote in one common form.
    std::string text;
    if (record.getValueByName(key, text)) return text;
    long long number = 0;
    if (record.getValueByName(key, number)) return std::to_string(number);
    return std::string();
}

// WithParamInterface adds only the parameter. NetBundleTest already brings the gtest Test base,
// and TestWithParam would bring in a second one.
class PropertyByName : public NetBundleTest, public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(PropertyByName, SetsAndReads) {
    const PropertyCase& c = GetParam();
    kiv::IComponent* component = make(c.classId);
    ASSERT_NE(component, nullptr);
    kiv::data::Record value;
    // Emptiness is judged by the variant's type and not by its value, so the 0 of "pool0" is still
    // put in the record and the refusal is about that number, not about a missing key.
    if (c.value.type() != kiv::data::Variant().type()) value.setValueByName(c.key, c.value, true);
    // The order is empty, so the component looks for the value under the property's own key, such
    // as "_port".
    EXPECT_EQ(component->setProperty(c.property, value, kiv::Order()), c.setResult);
    kiv::data::Record out;
    kiv::Order order;
    EXPECT_EQ(component->getProperty(c.property, out, order), c.getResult);
    // Values are compared only when both calls succeed. After a refused set the get may still
    // answer: "pool101" expects RESULT_NONE from the set and RESULT_OK from the get, which then
    // reads a pool size other than 101.
    if (c.getResult == kiv::RESULT_OK && c.setResult == kiv::RESULT_OK) {
        EXPECT_EQ(readBack(out, c.key), readBack(value, c.key));
    }
}

// The rows pin the edges. A pool size of 100 is taken while 101 and 0 are refused. RESULT_NONE
// means a known property with nothing usable in it, as for a server port never set;
// RESULT_NO_PROPERTY means the class has no such property or, as with the access tokens, none that
// can be read. The server's port is a number but the client's is text, so the two rows differ in
// type under the same "_port" key.
INSTANTIATE_TEST_SUITE_P(
    Table, PropertyByName,
    ::testing::Values(
        PropertyCase{"serverPortAnyCase", "kiv.net.TCPServer", "port",
                     kiv::data::Variant(static_cast<unsigned short>(4321)), kiv::RESULT_OK,
                     kiv::RESULT_OK, "_port"},
        PropertyCase{"serverPortUnset", "kiv.net.TCPServer", "Port", kiv::data::Variant(),
                     kiv::RESULT_NONE, kiv::RESULT_NONE, "_port"},
        PropertyCase{"pool100", "kiv.net.TCPServer", "IOService_PoolSize", kiv::data::Variant(100),
                     kiv::RESULT_OK, kiv::RESULT_OK, "_io_service_pool_size"},
        PropertyCase{"pool101", "kiv.net.TCPServer", "IOService_PoolSize", kiv::data::Variant(101),
                     kiv::RESULT_NONE, kiv::RESULT_OK, "_io_service_pool_size"},
        PropertyCase{"pool0", "kiv.net.TCPServer", "IOService_PoolSize", kiv::data::Variant(0),
                     kiv::RESULT_NONE, kiv::RESULT_OK, "_io_service_pool_size"},
        PropertyCase{"bindAddress", "kiv.net.TCPServer", "BindAddress",
                     kiv::data::Variant(std::string("0.0.0.0")), kiv::RESULT_OK, kiv::RESULT_OK,
                     "_bindAddress"},
        PropertyCase{"serverTokenWriteOnly", "kiv.net.TCPServer", "AccessToken",
                     kiv::data::Variant(std::string("t")), kiv::RESULT_OK, kiv::RESULT_NO_PROPERTY,
                     "_accessToken"},
        PropertyCase{"clientPortIsText", "kiv.net.TCPClient", "PORT",
                     kiv::data::Variant(std::string("26279")), kiv::RESULT_OK, kiv::RESULT_OK,
                     "_port"},
        PropertyCase{"clientAddress", "kiv.net.TCPClient", "Address",
                     kiv::data::Variant(std::string("127.0.0.1")), kiv::RESULT_OK, kiv::RESULT_OK,
                     "_address"},
        PropertyCase{"clientTokenWriteOnly", "kiv.net.TCPClient", "AccessToken",
                     kiv::data::Variant(std::string("t")), kiv::RESULT_OK, kiv::RESULT_NO_PROPERTY,
                     "_accessToken"},
        PropertyCase{"ioHasNone", "kiv.net.ConnectionIO", "Port", kiv::data::Variant(),
                     kiv::RESULT_NO_PROPERTY, kiv::RESULT_NO_PROPERTY, "_port"},
        PropertyCase{"managerHasNone", "kiv.net.ConnectionManager", "Port", kiv::data::Variant(),
                     kiv::RESULT_NO_PROPERTY, kiv::RESULT_NO_PROPERTY, "_port"},
        PropertyCase{"udpServerHasNone", "kiv.net.UDPServer", "Port", kiv::data::Variant(),
                     kiv::RESULT_NO_PROPERTY, kiv::RESULT_NO_PROPERTY, "_port"}),
    [](const ::testing::TestParamInfo<PropertyCase>& info) {
        // The row's name becomes part of the test's name, so it must be unique in the table and
        // hold only letters, digits and underscores.
        return std::string(info.param.name);
    });

TEST_F(NetBundleTest, UdpClientKeepsNoAddress) {
    kiv::IComponent* client = make("kiv.net.UDPClient");
    kiv::data::Record in;
    in.setValueByName("_address", std::string("1.2.3.4"));
    ASSERT_EQ(client->setProperty("Address", in, kiv::Order()), kiv::RESULT_OK);
    kiv::data::Record out;
    kiv::Order order;
    ASSERT_EQ(client->getProperty("Address", out, order), kiv::RESULT_OK);
    // Set and get both answer RESULT_OK, so only the text read back can tell whether the address
    // was kept.
    EXPECT_EQ(out.getValueByName("_address").toString(), "");
}

TEST_F(NetBundleTest, KeyOrderNamesTheKeyASetReads) {
    kiv::IComponent* server = make("kiv.net.TCPServer");
    kiv::data::Record value;
    value.setValueByName("other", kiv::data::Variant(static_cast<unsigned short>(77)), true);
    kiv::Order order;
    // The order tells setProperty which key of the record holds the value. The record has no
    // "_port", so without this item the set would find no port in it.
    order.addItem("other");
    ASSERT_EQ(server->setProperty("Port", value, order), kiv::RESULT_OK);
    kiv::data::Record out;
    kiv::Order written;
    ASSERT_EQ(server->getProperty("Port", out, written), kiv::RESULT_OK);
    unsigned short port = 0;
    // The get was given an empty order, so 77 went in under "other" and comes out under the
    // property's own key. The key named for the set is not remembered.
    EXPECT_TRUE(out.getValueByName("_port", port));
    EXPECT_EQ(port, 77);
}

}  // namespace

// Which server addresses the local context manager serves, refuses as unreachable or as
// malformed.

#include <gtest/gtest.h>

#include "kiv.system/serveraddress.h"

namespace {

using kiv::system::classifyServerAddress;
using kiv::system::ServerAddressKind;

struct AddressCase {
    const char* address;
    ServerAddressKind kind;
};

class ServerAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ServerAddress, IsClassified) {
    EXPECT_EQ(classifyServerAddress(GetParam().address), GetParam().kind) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerAddress,
    ::testing::Values(AddressCase{"127.0.0.1", ServerAddressKind::Loopback},
                      AddressCase{"127.1.2.3:8080", ServerAddressKind::Loopback},
                      AddressCase{"localhost", ServerAddressKind::Loopback},
                      AddressCase{"LocalHost:9000", ServerAddressKind::Loopback},
                      AddressCase{"::1", ServerAddressKind::Loopback},
                      AddressCase{"[::1]:9000", ServerAddressKind::Loopback},
                      AddressCase{"10.0.0.9", ServerAddressKind::Remote},
                      AddressCase{"10.0.0.9:502", ServerAddressKind::Remote},
                      AddressCase{"plant-server.example", ServerAddressKind::Remote},
                      AddressCase{"[fe80::1]", ServerAddressKind::Remote},
                      AddressCase{"a b", ServerAddressKind::Malformed},
                      AddressCase{"", ServerAddressKind::Malformed},
                      AddressCase{"127.0.0.1:0", ServerAddressKind::Malformed},
                      AddressCase{"127.0.0.1:70000", ServerAddressKind::Malformed},
                      AddressCase{"127.0.0.1:", ServerAddressKind::Malformed},
                      AddressCase{"300.1.1.1", ServerAddressKind::Malformed},
                      AddressCase{"[127.0.0.1]", ServerAddressKind::Malformed},
                      AddressCase{"[::1", ServerAddressKind::Malformed},
                      AddressCase{"host..name", ServerAddressKind::Malformed},
                      AddressCase{"-host", ServerAddressKind::Malformed}));

}  // namespace

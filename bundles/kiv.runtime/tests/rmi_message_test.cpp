// The byte form of remote-method messages.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bytes_testkit.h"
#include "kiv/base/bytearray.h"
#include "kiv/component/variantio.h"
#include "kiv/rmi/rmimessage.h"

namespace {

using kivtest::bytesOf;

const std::vector<unsigned char> kServiceName = {9,   0,   0,   0,   'c', 'a', 'l',
                                                 'c', '.', 'a', 'd', 'd', 0};

std::vector<unsigned char> joined(std::initializer_list<std::vector<unsigned char>> parts) {
    std::vector<unsigned char> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST(RmiMessageTest, CallHasTheWireLayout) {
    kiv::ByteArray out;
    kiv::rmi::writeCallHeader(out, kiv::rmi::Call, "calc.add", 0x0102030405060708ull, true, false);
    const kiv::VariantIO a(2), b(3);
    const kiv::VariantIO* args[] = {&a, &b};
    ASSERT_TRUE(kiv::rmi::writeArgumentLists(out, args, 2));
    const auto expected = joined({{0x60, 0xC0, 0x1E, 0x00, 0, 0, 0, 0},
                                  kServiceName,
                                  {8, 7, 6, 5, 4, 3, 2, 1, 3, 7},
                                  {2, 0, 5, 2, 0, 0, 0, 5, 3, 0, 0, 0}});
    EXPECT_EQ(bytesOf(out), expected);
}

TEST(RmiMessageTest, RunLaterCallWithoutCustomerHasNoMarkers) {
    kiv::ByteArray out;
    kiv::rmi::writeCallHeader(out, kiv::rmi::RunLaterCall, "calc.add", 0, true, true);
    ASSERT_TRUE(kiv::rmi::writeArgumentLists(out, nullptr, 0));
    const auto expected = joined(
        {{0x60, 0xC0, 0x1E, 0x00, 2, 0, 0, 0}, kServiceName, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0}});
    EXPECT_EQ(bytesOf(out), expected);
}

TEST(RmiMessageTest, ResponseHasTheWireLayout) {
    kiv::ByteArray out;
    kiv::rmi::writeResponseHeader(out, "calc.add", 0x0102030405060708ull, 3);
    const kiv::VariantIO sum(5);
    const kiv::VariantIO* values[] = {&sum};
    ASSERT_TRUE(kiv::rmi::writeArgumentLists(out, values, 1));
    const auto expected = joined({{0x60, 0xC0, 0x1E, 0x00, 1, 0, 0, 0},
                                  kServiceName,
                                  {8, 7, 6, 5, 4, 3, 2, 1, 3},
                                  {1, 0, 5, 5, 0, 0, 0}});
    EXPECT_EQ(bytesOf(out), expected);
}

TEST(RmiMessageTest, ReadingStopsAtTheEndOfAShortMessage) {
    kiv::ByteArray out;
    kiv::rmi::writeCallHeader(out, kiv::rmi::Call, "calc.add", 42, false, false);
    const kiv::VariantIO a(1);
    const kiv::VariantIO* args[] = {&a};
    ASSERT_TRUE(kiv::rmi::writeArgumentLists(out, args, 1));
    for (unsigned length = 0; length < out.size(); ++length) {
        kiv::ByteArray cut;
        cut.create(out.getBuffer(), length);
        kiv::rmi::MessageStart start;
        bool serviceRead = false;
        uint64_t customer = 0;
        std::vector<std::unique_ptr<kiv::VariantIO>> values;
        const bool complete = kiv::rmi::readMessageStart(cut, start, serviceRead) && serviceRead &&
                              kiv::rmi::readCustomer(cut, customer, true) &&
                              kiv::rmi::readValueLists(cut, values) && values.size() == 1;
        EXPECT_FALSE(complete) << "length " << length;
    }
}

}  // namespace

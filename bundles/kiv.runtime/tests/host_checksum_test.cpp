#include <gtest/gtest.h>

#include <string>

#include "kiv/host/checksum.h"

namespace {

const char kCheck[] = "123456789";

TEST(HostChecksumTest, MatchesThePublishedCheckValues) {
    EXPECT_EQ(kiv::getCRC32(kCheck, 9), 0xCBF43926u);
    EXPECT_EQ(kiv::getCRC32(kCheck), 0xCBF43926u);
    EXPECT_EQ(kiv::getCRC32(std::string(kCheck)), 0xCBF43926u);
    EXPECT_EQ(kiv::getCRC32(0xFFFFFFFFu, kCheck, 9), 0xCBF43926u);
    EXPECT_EQ(kiv::getCRC8(kCheck, 9), 0xA1);
    EXPECT_EQ(kiv::getCRC8(std::string(kCheck)), 0xA1);
}

TEST(HostChecksumTest, TextFormsStopAtTheFirstZero) {
    const std::string withZero(
        "1234\0"
        "56789",
        10);
    EXPECT_EQ(kiv::getCRC32(withZero), kiv::getCRC32("1234", 4));
    EXPECT_EQ(kiv::getCRC8(withZero), kiv::getCRC8("1234", 4));
    EXPECT_NE(kiv::getCRC32(withZero.data(), 10), kiv::getCRC32("1234", 4));
}

TEST(HostChecksumTest, EmptyInputsGiveZero) {
    EXPECT_EQ(kiv::getCRC32(kCheck, 0), 0u);
    EXPECT_EQ(kiv::getCRC32(kCheck, -5), 0u);
    EXPECT_EQ(kiv::getCRC32(""), 0u);
    EXPECT_EQ(kiv::getCRC8(kCheck, 0), 0);
    EXPECT_EQ(kiv::getCRC8(std::string()), 0);
}

TEST(HostChecksumTest, ContinuingNeedsTheComplementOfThePreviousResult) {
    const unsigned first = kiv::getCRC32(kCheck, 4);
    EXPECT_EQ(kiv::getCRC32(~first, kCheck + 4, 5), 0xCBF43926u);
    EXPECT_NE(kiv::getCRC32(first, kCheck + 4, 5), 0xCBF43926u);
    // An empty further block leaves the checksum as it was.
    EXPECT_EQ(kiv::getCRC32(~first, kCheck, 0), first);
}

}  // namespace

/*
 * Pins the CRC-32 and CRC-8 helpers to known check values, then compares the CRC-32 code with a
 * slow bit-by-bit register over many lengths and alignments. Overloads that take text stop at the
 * first zero byte, those with a length read that many bytes, and the one with a leading number
 * resumes from a raw register value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kiv/support/checksum.h"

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
    // The literal is split because "\056" would be read as one octal escape. The 10 bytes are four
    // digits, the zero and five digits.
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
    // A negative length counts as empty instead of turning into a huge unsigned one.
    EXPECT_EQ(kiv::getCRC32(kCheck, -5), 0u);
    EXPECT_EQ(kiv::getCRC32(""), 0u);
    EXPECT_EQ(kiv::getCRC8(kCheck, 0), 0);
    EXPECT_EQ(kiv::getCRC8(std::string()), 0);
}

TEST(HostChecksumTest, ContinuingNeedsTheComplementOfThePreviousResult) {
    const unsigned first = kiv::getCRC32(kCheck, 4);
    // A result is the register XORed with 0xFFFFFFFF, so ~first gives back the register as it
    // stood after "1234".
    EXPECT_EQ(kiv::getCRC32(~first, kCheck + 4, 5), 0xCBF43926u);
    EXPECT_NE(kiv::getCRC32(first, kCheck + 4, 5), 0xCBF43926u);
    // An empty further block leaves the checksum as it was.
    EXPECT_EQ(kiv::getCRC32(~first, kCheck, 0), first);
}

// The register stepped bit by bit, for comparison with the table-driven code.
uint32_t bitwiseCRC32(const unsigned char* data, size_t length) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

TEST(HostChecksumTest, EveryLengthAndAlignmentAgreesWithTheBitwiseRegister) {
    // The 8 spare bytes keep the longest run inside the buffer: offset 7 + 4096 = 4103 of 4104.
    std::vector<unsigned char> bytes(4096 + 8);
    uint32_t seed = 12345;
    for (unsigned char& byte : bytes) {
        seed = seed * 1103515245u + 12345u;
        // Bits 16 to 23 are used because the low bits of such a generator repeat after short
        // periods.
        byte = static_cast<unsigned char>(seed >> 16);
    }
    for (size_t offset = 0; offset < 8; ++offset) {
        for (size_t length : {1, 7, 8, 9, 15, 16, 17, 63, 64, 65, 1000, 4096}) {
            const unsigned char* data = bytes.data() + offset;
            EXPECT_EQ(kiv::getCRC32(data, static_cast<int>(length)), bitwiseCRC32(data, length))
                << offset << "+" << length;
        }
    }
    // Split anywhere, the continued checksum is the same.
    const unsigned whole = kiv::getCRC32(bytes.data(), 1000);
    const unsigned head = kiv::getCRC32(bytes.data(), 333);
    EXPECT_EQ(kiv::getCRC32(~head, bytes.data() + 333, 667), whole);
}

}  // namespace

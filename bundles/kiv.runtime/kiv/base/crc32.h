#pragma once
// The standard reflected CRC-32 (polynomial 0x04C11DB7, as zlib and PNG use it).

namespace kiv {

// CRC-32 of `length` bytes; 0 for no bytes.
unsigned crc32(const unsigned char* data, unsigned length);

// Runs the CRC-32 register from `start` as it is (no complement on entry) over `length` bytes
// and returns the complemented register; with 0xFFFFFFFF it equals crc32(data, length).
unsigned crc32From(unsigned start, const unsigned char* data, unsigned length);

}  // namespace kiv

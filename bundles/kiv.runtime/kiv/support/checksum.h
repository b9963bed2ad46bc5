#pragma once
// CRC-32 (the checksum of zlib and ZIP) and CRC-8 (the 1-Wire CRC) of texts and byte blocks.

#include <string>

#include "kivcommon/api.h"

namespace kiv {

// CRC-32 of the text's characters up to its first zero character.
KIV_API unsigned getCRC32(const std::string& text);
// CRC-32 of a zero-terminated text.
KIV_API unsigned getCRC32(const char* text);
// CRC-32 of `length` bytes; 0 when `length` is 0 or less.
KIV_API unsigned getCRC32(const void* data, int length);
// Runs the CRC-32 register from `start` as it is over `length` bytes and returns the
// complemented register. With 0xFFFFFFFF it equals getCRC32(data, length); to continue a
// checksum over a further block, pass the complement of the previous result. No bytes give
// the complement of `start`.
KIV_API unsigned getCRC32(unsigned start, const void* data, int length);

// CRC-8/MAXIM of the text's characters up to its first zero character.
KIV_API unsigned char getCRC8(const std::string& text);
// CRC-8/MAXIM of `length` bytes; 0 when `length` is 0 or less.
KIV_API unsigned char getCRC8(const void* data, int length);

}  // namespace kiv

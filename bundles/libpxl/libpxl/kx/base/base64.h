#pragma once
// Base64 (RFC 4648 alphabet, '=' padding, no line breaks).

#include <cstdint>
#include <string>

#include "kivcommon/api.h"

namespace kx {

// Replaces out with the encoding; leaves it as it is for no input. Always true.
KIV_API bool Base64Encode(const void* bytes, uint32_t length, std::string& out);
// Appends the decoded bytes to out, skipping characters outside the alphabet. Always true.
KIV_API bool Base64Decode(const void* text, uint32_t length, std::string& out);

}  // namespace kx

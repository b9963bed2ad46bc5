#pragma once
// Base64 text (RFC 4648 alphabet, '=' padding, no line breaks) of byte buffers.

#include <string>

#include "kivcommon/api.h"

namespace kiv {

// Replaces text by the Base64 text of the bytes; no bytes leave text as it was. Always true.
KIV_API bool Base64Encode(const unsigned char* data, unsigned long length, std::string& text);
// Appends the bytes decoded from the Base64 text to bytes, skipping characters outside the
// alphabet. Always true.
KIV_API bool Base64Decode(const unsigned char* text, unsigned long length, std::string& bytes);

}  // namespace kiv

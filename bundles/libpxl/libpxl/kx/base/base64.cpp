/*
 * Adapts the kivcommon Base64 routines to untyped buffers; the true result carries no information
 * about malformed input.
 */
#include "kx/base/base64.h"

#include "kivcommon/base64.h"

namespace kx {

bool Base64Encode(const void* bytes, uint32_t length, std::string& out) {
    kivcommon::base64Encode(static_cast<const unsigned char*>(bytes), length, out);
    return true;
}

bool Base64Decode(const void* text, uint32_t length, std::string& out) {
    kivcommon::base64Decode(static_cast<const unsigned char*>(text), length, out);
    return true;
}

}  // namespace kx

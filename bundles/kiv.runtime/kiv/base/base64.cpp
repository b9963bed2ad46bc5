/*
 * Hands both conversions to the kivcommon codec and reports success unconditionally, so the result
 * says nothing about the input.
 */
#include "kiv/base/base64.h"

#include "kivcommon/base64.h"

namespace kiv {

bool Base64Encode(const unsigned char* data, unsigned long length, std::string& text) {
    kivcommon::base64Encode(data, length, text);
    return true;
}

bool Base64Decode(const unsigned char* text, unsigned long length, std::string& bytes) {
    kivcommon::base64Decode(text, length, bytes);
    return true;
}

}  // namespace kiv

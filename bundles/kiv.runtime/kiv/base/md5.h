#pragma once
// MD5 digests (RFC 1321) of bytes, texts and files.

#include <cstdint>
#include <string>

#include "kivcommon/api.h"

namespace kiv {

// An MD5 digest context: start, add any number of times, finish.
class KIV_API Md5Context {
public:
    Md5Context() { start(); }
    void start();
    void add(const void* data, uint32_t length);
    void finish(unsigned char digest[16]);

private:
    void transform(const unsigned char block[64]);

    uint32_t state_[4];
    uint64_t bitCount_;
    unsigned char buffer_[64];
};

// Digest text (32 lower-case hex digits) of the string's bytes.
KIV_API std::string md5(const std::string& text);
// Digest text of the text's UTF-16 code units, each as two bytes, low byte first.
KIV_API std::string md5(const std::wstring& text);
// Digest text of the file's content; empty when the file cannot be opened.
KIV_API std::string filemd5(const std::wstring& path);

}  // namespace kiv

#include "kiv/base/md5.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "kiv/base/codepage.h"
#include "kivcommon/utf16.h"

namespace kiv {

namespace {

constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

uint32_t rotateLeft(uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

std::string hexText(const unsigned char digest[16]) {
    static const char kHex[] = "0123456789abcdef";
    std::string text(32, '0');
    for (int i = 0; i < 16; ++i) {
        text[2 * i] = kHex[digest[i] >> 4];
        text[2 * i + 1] = kHex[digest[i] & 15];
    }
    return text;
}

std::string digestText(const void* data, std::size_t length) {
    Md5Context context;
    const auto* p = static_cast<const unsigned char*>(data);
    while (length > 0) {
        const uint32_t piece = length > 0x40000000u ? 0x40000000u : static_cast<uint32_t>(length);
        context.add(p, piece);
        p += piece;
        length -= piece;
    }
    unsigned char digest[16];
    context.finish(digest);
    return hexText(digest);
}

}  // namespace

void Md5Context::start() {
    state_[0] = 0x67452301;
    state_[1] = 0xefcdab89;
    state_[2] = 0x98badcfe;
    state_[3] = 0x10325476;
    bitCount_ = 0;
}

void Md5Context::transform(const unsigned char block[64]) {
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) {
        x[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 |
               uint32_t(block[4 * i + 2]) << 16 | uint32_t(block[4 * i + 3]) << 24;
    }
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) & 15;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) & 15;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) & 15;
        }
        const uint32_t next = b + rotateLeft(a + f + kSine[i] + x[g], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

void Md5Context::add(const void* data, uint32_t length) {
    if (data == nullptr || length == 0) return;
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t used = static_cast<std::size_t>((bitCount_ >> 3) & 63);
    bitCount_ += uint64_t(length) << 3;
    if (used > 0) {
        const std::size_t room = 64 - used;
        if (length < room) {
            std::memcpy(buffer_ + used, p, length);
            return;
        }
        std::memcpy(buffer_ + used, p, room);
        transform(buffer_);
        p += room;
        length -= static_cast<uint32_t>(room);
    }
    for (; length >= 64; p += 64, length -= 64) transform(p);
    if (length > 0) std::memcpy(buffer_, p, length);
}

void Md5Context::finish(unsigned char digest[16]) {
    unsigned char lengthBytes[8];
    const uint64_t bits = bitCount_;
    for (int i = 0; i < 8; ++i) lengthBytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    static const unsigned char kPadding[64] = {0x80};
    const std::size_t used = static_cast<std::size_t>((bits >> 3) & 63);
    add(kPadding, static_cast<uint32_t>(used < 56 ? 56 - used : 120 - used));
    add(lengthBytes, 8);
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 4; ++k)
            digest[4 * i + k] = static_cast<unsigned char>(state_[i] >> (8 * k));
    }
    start();
}

std::string md5(const std::string& text) {
    return digestText(text.data(), text.size());
}

std::string md5(const std::wstring& text) {
    // The code units as unicodeToUtf16 makes them, written straight into their bytes.
    std::string bytes(text.size() * 4, '\0');
    char* out = &bytes[0];
    const auto put = [&out](char16_t unit) {
        *out++ = static_cast<char>(unit & 0xFF);
        *out++ = static_cast<char>(unit >> 8);
    };
    kivcommon::forEachUtf16Unit(text.data(), text.size(), put);
    return digestText(bytes.data(), static_cast<std::size_t>(out - bytes.data()));
}

std::string filemd5(const std::wstring& path) {
    std::string native;
    unicodeToUtf8(path, native);
    if (native.empty()) return std::string();
    std::FILE* file = std::fopen(native.c_str(), "rb");
    if (file == nullptr) return std::string();
    constexpr std::size_t kChunk = 2097152;
    std::unique_ptr<unsigned char[]> chunk(new unsigned char[kChunk]);
    Md5Context context;
    std::size_t got;
    while ((got = std::fread(chunk.get(), 1, kChunk, file)) > 0) {
        context.add(chunk.get(), static_cast<uint32_t>(got));
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::string();
    unsigned char digest[16];
    context.finish(digest);
    return hexText(digest);
}

}  // namespace kiv

#include "kiv.net/messageframe.h"

#include <cstring>

namespace kiv::net {

namespace {

void put32(unsigned char* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}
void put16(unsigned char* at, uint16_t value) {
    at[0] = static_cast<unsigned char>(value);
    at[1] = static_cast<unsigned char>(value >> 8);
}
uint32_t get32(const unsigned char* at) {
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}
uint16_t get16(const unsigned char* at) {
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}

}  // namespace

void MessageFrame::reset() {
    setHeader(0, FRAME_UNFILLED, 0, 0, 0);
}

void MessageFrame::setHeader(int32_t id, uint16_t type, int32_t count, uint32_t index,
                             uint32_t length) {
    unsigned char* at = image_.data();
    put32(at, static_cast<uint32_t>(id));
    put16(at + 4, type);
    put32(at + 6, static_cast<uint32_t>(count));
    put32(at + 10, index);
    put32(at + 14, length);
    id_ = id;
    type_ = type;
    count_ = count;
    index_ = index;
    length_ = length;
}

void MessageFrame::setControl(uint16_t type, const unsigned char* body, uint32_t length) {
    if (length > kMaxBody) length = kMaxBody;
    if (length > 0) std::memcpy(this->body(), body, length);
    setHeader(0, type, type == FRAME_HEARTBEAT ? 0 : 1, 0, length);
}

bool MessageFrame::decodeHeader() {
    const unsigned char* at = image_.data();
    id_ = static_cast<int32_t>(get32(at));
    type_ = get16(at + 4);
    count_ = static_cast<int32_t>(get32(at + 6));
    index_ = get32(at + 10);
    length_ = get32(at + 14);
    if (length_ <= kMaxBody) return true;
    length_ = 0;
    return false;
}

}  // namespace kiv::net

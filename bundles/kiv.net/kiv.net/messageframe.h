#pragma once
// One frame of the transport as it travels on the wire: an 18-byte little-endian header and a
// body of at most 4078 bytes, kept in a fixed 4096-byte image beside its decoded header.

#include <array>
#include <cstdint>

namespace kiv::net {

enum FrameType : uint16_t {
    FRAME_DATA = 0,
    FRAME_HELLO = 1,  // first frame of a client that carries an access token
    FRAME_HEARTBEAT = 2,
    FRAME_UNFILLED = 6,  // in memory only
};

class MessageFrame {
public:
    static constexpr unsigned kHeaderSize = 18;
    static constexpr unsigned kMaxBody = 4078;
    static constexpr unsigned kFrameSize = kHeaderSize + kMaxBody;

    MessageFrame() { reset(); }

    // Back to id 0, type 6, count 0, index 0, length 0 in the image and the fields.
    void reset();
    // Writes the header fields into the image and the decoded members; the body is the caller's.
    void setHeader(int32_t id, uint16_t type, int32_t count, uint32_t index, uint32_t length);
    // Fills a frame of the type with the body (at most kMaxBody bytes) and id 0, count 1.
    void setControl(uint16_t type, const unsigned char* body, uint32_t length);
    // Decodes the image's header; false (length then 0) when the body length exceeds kMaxBody.
    bool decodeHeader();

    unsigned char* data() { return image_.data(); }
    const unsigned char* data() const { return image_.data(); }
    unsigned char* body() { return image_.data() + kHeaderSize; }
    const unsigned char* body() const { return image_.data() + kHeaderSize; }
    // Header and body as written on the wire.
    unsigned wireSize() const { return kHeaderSize + length_; }

    int32_t id() const { return id_; }
    uint16_t type() const { return type_; }
    int32_t count() const { return count_; }
    uint32_t index() const { return index_; }
    uint32_t length() const { return length_; }

private:
    std::array<unsigned char, kFrameSize> image_;
    int32_t id_ = 0;
    uint16_t type_ = FRAME_UNFILLED;
    int32_t count_ = 0;
    uint32_t index_ = 0;
    uint32_t length_ = 0;
};

}  // namespace kiv::net

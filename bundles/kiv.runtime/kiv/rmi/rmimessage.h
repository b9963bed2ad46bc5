#pragma once
// The byte form of remote-method messages: calls, run-later calls and responses.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/component/procargs.h"
#include "kivcommon/api.h"

namespace kiv {

class CommandArgs;
struct DecodedKey;
class VariantIO;

namespace rmi {

// The kind field of a message.
enum MessageKind : int32_t {
    Call = 0,
    Response = 1,
    RunLaterCall = 2,
};

constexpr uint32_t kMagic = 2015328;  // 0x1EC060
// Marker bytes after a non-zero customer id.
constexpr uint8_t kHasCallbackMethod = 3;
constexpr uint8_t kNoCallbackMethod = 6;
constexpr uint8_t kHasErrorMethod = 5;
constexpr uint8_t kNoErrorMethod = 7;

// Magic, kind, service name, customer id and, for a non-zero id, the two marker bytes.
KIV_API void writeCallHeader(ByteArray& out, MessageKind kind, const std::string& service,
                             uint64_t customer, bool hasCallbackMethod, bool hasErrorMethod);
// Magic, kind Response, service name, customer id and result code.
KIV_API void writeResponseHeader(ByteArray& out, const std::string& service, uint64_t customer,
                                 uint8_t result);
// The 16-bit count and each argument list; false when a list cannot be written or there are
// more than 65535.
KIV_API bool writeArgumentLists(ByteArray& out, const VariantIO* const* args, int count);

// The fixed start of a message read at position 0.
struct MessageStart {
    uint32_t magic = 0;
    int32_t kind = -1;
    std::string service;
};
// Reads magic and kind (false when shorter than 8 bytes) and, when the magic fits, the
// service name (`serviceRead` false when that fails).
KIV_API bool readMessageStart(const ByteArray& in, MessageStart& out, bool& serviceRead);
// Reads the customer id and, when it is not 0, skips the two marker bytes.
KIV_API bool readCustomer(const ByteArray& in, uint64_t& customer, bool withMarkers);

// Reads `count` argument lists into the list, which already holds its parameter codes, and
// prepares its argument array. False when a list cannot be read, does not convert to its
// parameter's kind, there are more lists than parameters or an input is missing.
bool readArgumentsByKey(const ByteArray& in, int count, CommandArgs& list);
// Argument lists read in place for a key of plain inputs: a byte array borrows the message's
// bytes, a number is copied into a slot of its own. The arguments live as long as the message
// and this object.
class ArgumentViews {
public:
    static constexpr size_t kMaxArguments = 4;

    // Whether the key's parameters can all be read so.
    static bool fits(const DecodedKey& key);
    // False when `count` is not the key's count or a list is not of its parameter's own
    // kind (the lists then need converting).
    bool read(const ByteArray& in, int count, const DecodedKey& key);
    void** args() { return native_.data(); }

private:
    struct alignas(8) Number {
        unsigned char bytes[8];
    };
    std::optional<ByteArray> bytes_[kMaxArguments];  // made for the byte arrays only
    Number numbers_[kMaxArguments];
    ProcArgs native_;
};

// Reads the 16-bit count and that many argument lists as they are; false when one cannot be
// read.
KIV_API bool readValueLists(const ByteArray& in, std::vector<std::unique_ptr<VariantIO>>& out);

}  // namespace rmi
}  // namespace kiv

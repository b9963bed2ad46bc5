#include "kiv/rmi/rmimessage.h"

#include <limits>

#include "kiv/base/bytearray.h"
#include "kiv/component/commandargs.h"
#include "kiv/component/commanddispatch.h"
#include "kiv/component/variantio.h"
#include "kiv/component/variantioobjects.h"

namespace kiv::rmi {

void writeCallHeader(ByteArray& out, MessageKind kind, const std::string& service,
                     uint64_t customer, bool hasCallbackMethod, bool hasErrorMethod) {
    out.write(kMagic);
    out.write(static_cast<int32_t>(kind));
    out.writeString(service);
    out.write(static_cast<unsigned long long>(customer));
    if (customer != 0) {
        out.write(
            static_cast<unsigned char>(hasCallbackMethod ? kHasCallbackMethod : kNoCallbackMethod));
        out.write(static_cast<unsigned char>(hasErrorMethod ? kHasErrorMethod : kNoErrorMethod));
    }
}

void writeResponseHeader(ByteArray& out, const std::string& service, uint64_t customer,
                         uint8_t result) {
    out.write(kMagic);
    out.write(static_cast<int32_t>(Response));
    out.writeString(service);
    out.write(static_cast<unsigned long long>(customer));
    out.write(static_cast<unsigned char>(result));
}

bool writeArgumentLists(ByteArray& out, const VariantIO* const* args, int count) {
    if (count < 0 || count > std::numeric_limits<uint16_t>::max()) return false;
    out.write(static_cast<unsigned short>(count));
    for (int i = 0; i < count; ++i) {
        if (args[i] == nullptr || !args[i]->writeToByteArray(out)) return false;
    }
    return true;
}

bool readMessageStart(const ByteArray& in, MessageStart& out, bool& serviceRead) {
    serviceRead = false;
    in.setPosition(0);
    if (in.size() < 8) return false;
    in.read(&out.magic);
    in.read(&out.kind);
    if (out.magic != kMagic) return true;
    serviceRead = in.readString(out.service);
    return true;
}

bool readCustomer(const ByteArray& in, uint64_t& customer, bool withMarkers) {
    unsigned long long id = 0;
    if (in.read(&id) == 0) return false;
    customer = id;
    if (withMarkers && id != 0) {
        unsigned char markers[2];
        if (in.readBytes(markers, 2) != 2) return false;
    }
    return true;
}

bool readArgumentsByKey(const ByteArray& in, int count, CommandArgs& list) {
    list.clear();
    if (count < 0 || static_cast<size_t>(count) > list.codes().size()) return false;
    if (static_cast<unsigned>(count) > in.remaining()) return false;  // a list takes a byte
    for (int i = 0; i < count; ++i) {
        VariantIO value;
        if (!value.readFromByteArray(in) || !list.append(value)) return false;
    }
    return list.prepare();
}

bool ArgumentViews::fits(const DecodedKey& key) {
    if (!key.wellFormed || key.codes.size() > kMaxArguments) return false;
    for (const ArgumentCode& code : key.codes) {
        if (!code.validMode || code.array || code.output) return false;
        if (code.kind != type::TYPE_BYTEARRAY && variantio::numberWidth(code.kind) == 0) {
            return false;
        }
    }
    return true;
}

bool ArgumentViews::read(const ByteArray& in, int count, const DecodedKey& key) {
    if (count < 0 || static_cast<size_t>(count) != key.codes.size()) return false;
    native_.clear();
    for (int i = 0; i < count; ++i) {
        const type::DATA_TYPE kind = key.codes[i].kind;
        unsigned char kindByte = 0;
        if (in.read(&kindByte) == 0 || kindByte != static_cast<unsigned char>(kind)) return false;
        if (kind == type::TYPE_BYTEARRAY) {
            // As VariantIO reads it: a missing length is an empty array.
            unsigned n = 0;
            if (in.remaining() >= 4) in.read(&n);
            if (n > in.remaining()) return false;
            ByteArray& bytes = bytes_[i].emplace(0, 512);
            bytes.attach(in, in.getPosition(), n);
            in.setPosition(in.getPosition() + n);
            native_.push(&bytes);
            continue;
        }
        const unsigned width = variantio::numberWidth(kind);
        if (in.remaining() < width) return false;
        in.readBytes(numbers_[i].bytes, width);
        if (kind == type::TYPE_BOOL) numbers_[i].bytes[0] = numbers_[i].bytes[0] != 0 ? 1 : 0;
        native_.push(numbers_[i].bytes);
    }
    return true;
}

bool readValueLists(const ByteArray& in, std::vector<std::unique_ptr<VariantIO>>& out) {
    unsigned short count = 0;
    if (in.read(&count) == 0 || count > in.remaining()) return false;
    out.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        auto value = std::make_unique<VariantIO>();
        if (!value->readFromByteArray(in)) return false;
        out.push_back(std::move(value));
    }
    return true;
}

}  // namespace kiv::rmi

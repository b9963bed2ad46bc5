/*
 * Converts between a notification's native arguments and a byte payload, with the mask deciding
 * the number and kind of values on both sides. Reading accepts a payload only if its count equals
 * the mask's and each value converts.
 */
#include "kiv/component/notifypayload.h"

#include "kiv/component/commandargs.h"
#include "kiv/component/commanddispatch.h"
#include "kiv/component/procargs.h"

namespace kiv {

namespace {

std::vector<std::string> codesOf(const std::string& mask) {
    CommandArgs list;
    list.setKey(mask);
    return list.codes();
}

}  // namespace

bool writeNotifyPayload(const std::string& mask, void** args, ByteArray& payload) {
    const std::vector<std::string> codes = codesOf(mask);
    // Written before the arguments are checked, so the payload already holds bytes when the result
    // is false.
    payload.write(static_cast<short>(codes.size()));
    if (ProcArgs::countOf(args) < static_cast<int64_t>(codes.size())) return false;
    for (size_t i = 0; i < codes.size(); ++i) {
        // Arguments start at index 1: two codes read args[1] and args[2].
        auto value = argumentFromNative(codes[i], args[i + 1]);
        if (!value || !value->writeToByteArray(payload)) return false;
    }
    return true;
}

bool readNotifyPayload(const std::string& mask, const ByteArray& payload,
                       std::vector<std::unique_ptr<VariantIO>>& values) {
    values.clear();
    payload.setPosition(0);
    short count = 0;
    if (payload.size() < 2 || payload.read(&count) == 0) return false;
    const std::vector<std::string> codes = codesOf(mask);
    if (count < 0 || static_cast<size_t>(count) != codes.size()) return false;
    for (const std::string& code : codes) {
        VariantIO read;
        bool output = false;
        std::unique_ptr<VariantIO> value;
        if (read.readFromByteArray(payload))
            value = convertCallArgument(code[0], code[1], read, output);
        // A value flagged as output is refused like one that fails to convert.
        if (value == nullptr || output) {
            values.clear();
            return false;
        }
        values.push_back(std::move(value));
    }
    return true;
}

}  // namespace kiv

#pragma once
// The bytes a notification travels in through a message queue: the argument count as a short,
// then one VariantIO per argument of the notification's mask.

#include <memory>
#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/component/variantio.h"
#include "kivcommon/api.h"

namespace kiv {

// Appends the count and the arguments args[1..] as the mask names them; false when an
// argument is missing or has no native form.
KIV_API bool writeNotifyPayload(const std::string& mask, void** args, ByteArray& payload);

// Reads a payload into call arguments of the mask's kinds; false (and `values` cleared) when
// the count or any value does not fit the mask. Received bytes are outside input.
KIV_API bool readNotifyPayload(const std::string& mask, const ByteArray& payload,
                               std::vector<std::unique_ptr<VariantIO>>& values);

}  // namespace kiv

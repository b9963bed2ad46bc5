#include "kiv.net/signals.h"

#include "kiv/base/bytearray.h"
#include "kiv/component/feature.h"

namespace kiv::net {

RESULT announceIO(IComponent* sender, const char* id, IComponent* io) {
    Feature feature(signal::kIOFeature, io);
    return sendSignal(sender, id, signal::kIOFeatureKey, feature);
}

RESULT announceRequestError(IComponent* sender, IComponent* io, const ByteArray& bytes,
                            const std::wstring& text) {
    Feature feature(signal::kIOFeature, io);
    ByteArray copy(bytes);
    std::wstring message = text;
    return sendSignal(sender, signal::kIORequestError, signal::kIORequestErrorKey, feature, copy,
                      message);
}

}  // namespace kiv::net

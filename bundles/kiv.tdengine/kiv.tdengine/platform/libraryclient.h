#pragma once
// The store's own client library, loaded with dlopen from a path the run tree's configuration
// names; each of the ten functions resolved by its C name.

#include <memory>
#include <string>

#include "kiv.tdengine/platform/tsclient.h"

namespace kiv::tdengine::platform {

// The loaded client, or null with `why` set when the library or one of its symbols is
// missing.
std::shared_ptr<ITsClient> loadLibraryClient(const std::string& path, std::string& why);

}  // namespace kiv::tdengine::platform

#pragma once
// The per-user folders where the runtime keeps its data and its run-time lock files.

#include <string>

#include "kivcommon/api.h"

namespace kiv::platform {

// The runtime's data folder: $KIV_DATA_DIR, else $XDG_DATA_HOME/kiv, else
// ~/.local/share/kiv. Only the path is computed; nothing is created.
KIV_API std::string dataFolder();

// Where per-user run-time files such as instance locks live: $XDG_RUNTIME_DIR/kiv when the
// session provides that folder, else the data folder.
KIV_API std::string runtimeFolder();

}  // namespace kiv::platform

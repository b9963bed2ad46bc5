#pragma once
// The system's random source.

#include <cstddef>

#include "kivcommon/api.h"

namespace kiv::platform {

// Fills the buffer with bytes from the kernel's random source.
// Throws std::runtime_error naming the failing call when the source fails.
KIV_API void fillRandom(void* buffer, std::size_t size);

}  // namespace kiv::platform

#pragma once
// Random bytes drawn from a per-thread stock that one read of the kernel's source refills.

#include <cstddef>

#include "kivcommon/api.h"

namespace kiv::platform {

// Fills the buffer as fillRandom does, from the calling thread's stock of bytes read ahead in
// blocks. Each byte is handed out once; a process made by fork drops the stock it inherited, so
// parent and child never share bytes. For identifiers, not for keys. Throws as fillRandom.
KIV_API void drawRandom(void* buffer, std::size_t size);

}  // namespace kiv::platform

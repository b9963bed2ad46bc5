#pragma once
// File access of the runtime. Paths are native (UTF-8) paths.

#include <cstddef>
#include <cstdint>
#include <string>

#include "kivcommon/api.h"

namespace kiv::platform {

// Reads the whole file into `out`. False (and `out` untouched) when the file cannot be
// opened or read completely.
KIV_API bool readFile(const std::string& path, std::string& out);
// Reads the whole file into a new block of the C allocator, not zeroed first, that the caller
// frees (null for an empty file). False, nothing allocated, when the file cannot be opened or
// read completely or holds more than `maxSize` bytes.
KIV_API bool readFileBlock(const std::string& path, std::size_t maxSize, unsigned char*& block,
                           std::size_t& size);

// Writes the bytes atomically: a temporary file in the same folder is written, flushed and
// renamed over `path`. On any failure the old file is left as it was and false is returned.
// The new file gets the permissions of the user's umask (or those of the file it replaces).
KIV_API bool writeFileAtomic(const std::string& path, const void* data, std::size_t size);

// Size of the file in bytes; -1 when it cannot be examined.
KIV_API int64_t fileSize(const std::string& path);

KIV_API bool fileExists(const std::string& path);
KIV_API bool isDirectory(const std::string& path);

}  // namespace kiv::platform

#pragma once
// The check a compound file (the container of a BIFF workbook) passes before FreeXL, which
// trusts it, reads it: the header with its sector sizes, the allocation tables and every chain
// they hold (inside the file, free of cycles), directory entries whose names are at most 64
// bytes and even, and streams whose sizes their chains cover.

#include <string>
#include <vector>

namespace kiv::utility::xl {

// Reads the open file through `fd` (pread, the offset is left alone); false with `error` set
// for a file that is not a sound compound file.
bool checkCompoundFile(int fd, std::string& error);

// Checks the file as checkCompoundFile does and, when it is sound, hands out in `bytes` the
// stream of the first name in `names` that the directory holds (empty when it holds none).
bool readCheckedStream(int fd, const std::vector<std::u16string>& names,
                       std::vector<unsigned char>& bytes, std::string& error);

}  // namespace kiv::utility::xl

#pragma once
// The check a BIFF workbook stream passes before FreeXL, which trusts its records, reads it: the
// cells the sheets' DIMENSIONS records announce stay within the import's cap, and every string
// of the FORMAT and shared-string (SST) records lies inside its record and the CONTINUE records
// that carry it on.

#include <string>
#include <vector>

namespace kiv::utility::xl {

// False with `error` set for a stream FreeXL must not see.
bool checkBiffStream(const std::vector<unsigned char>& stream, std::string& error);

}  // namespace kiv::utility::xl

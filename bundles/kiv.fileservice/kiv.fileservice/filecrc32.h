#pragma once
// "kiv.fileservice.FileCRC32": checksums of files, whole or in parts (kiv/support/filechecksum.h).

#include <string>

#include "kiv.fileservice/interfaces.h"

namespace kiv::fileservice {

class FileCRC32Impl : public IFileCRC32 {
public:
    ~FileCRC32Impl() override;

    // 0, the text empty, for fewer than one part or a file that cannot be read whole.
    RESULT getFilePartsCRC32(const std::wstring& path, int parts, std::string& text) override;
    // 0, the checksum untouched, for a file that cannot be read.
    RESULT getFileCRC32(const std::wstring& path, unsigned& checksum) override;
};

}  // namespace kiv::fileservice

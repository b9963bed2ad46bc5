#include "kiv.fileservice/filecrc32.h"

#include "kiv/support/filechecksum.h"

namespace kiv::fileservice {

FileCRC32Impl::~FileCRC32Impl() {
    runtimeData().release();
}

RESULT FileCRC32Impl::getFilePartsCRC32(const std::wstring& path, int parts, std::string& text) {
    return filePartsCRC32(path, parts, text) ? RESULT_OK : RESULT_NONE;
}

RESULT FileCRC32Impl::getFileCRC32(const std::wstring& path, unsigned& checksum) {
    return fileCRC32(path, checksum) ? RESULT_OK : RESULT_NONE;
}

}  // namespace kiv::fileservice

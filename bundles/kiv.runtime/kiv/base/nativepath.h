#pragma once
// Wide paths and std::filesystem paths. The library's own wide conversion of a path handles
// ASCII only and throws on anything else; file names here are UTF-8 on disk, so every
// conversion goes through UTF-8.

#include <filesystem>
#include <string>

#include "kiv/base/codepage.h"

namespace kiv {

inline std::filesystem::path nativePath(const std::wstring& path) {
    std::string native;
    unicodeToUtf8(path, native);
    return std::filesystem::path(native);
}

inline std::wstring widePath(const std::filesystem::path& path) {
    const std::string& native = path.native();
    std::wstring wide;
    utf8ToUnicode(native.data(), static_cast<int>(native.size()), wide);
    return wide;
}

}  // namespace kiv

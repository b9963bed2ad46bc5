#pragma once
// File helpers of the designer tests.

#include <filesystem>
#include <fstream>
#include <string>

#include "kiv/base/textutils.h"

namespace pxltest {

inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Writes the file, making its folders first.
inline void writeTextCreatingFolders(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

inline std::wstring wide(const std::string& path) {
    return kiv::toWString(path);
}

}  // namespace pxltest

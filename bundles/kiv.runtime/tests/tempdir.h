#pragma once
#include <fstream>
#include <string>

#include "kivtest/tempdir.h"

namespace kivtest {

// Writes the bytes of the text to the file, replacing it.
inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace kivtest

#pragma once
// Whole-file reading and writing for the tests that check what lands on disk.

#include <fstream>
#include <iterator>
#include <string>

namespace basetest {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace basetest

#pragma once
// Test support for files: whole files read and written as bytes, paths widened.

#include <fstream>
#include <iterator>
#include <string>

namespace kivtest {

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Each char widened as it is (ASCII paths and names).
inline std::wstring wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

}  // namespace kivtest

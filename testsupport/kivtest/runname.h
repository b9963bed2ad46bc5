#pragma once
// Names of their own for each run of a test in one process, for tests that fill process-wide
// tables which keep what they were given for the life of the process.

#include <atomic>
#include <string>

namespace kivtest {

// "<stem><n>", n counting the calls in this process.
inline std::string nameOfThisRun(const std::string& stem) {
    static std::atomic<int> runs{0};
    return stem + std::to_string(++runs);
}

// nameOfThisRun of a plain ASCII stem, as a wide string.
inline std::wstring wideNameOfThisRun(const std::string& stem) {
    const std::string name = nameOfThisRun(stem);
    return std::wstring(name.begin(), name.end());
}

}  // namespace kivtest

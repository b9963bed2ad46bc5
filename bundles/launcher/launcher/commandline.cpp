/*
 * Reads the arguments as pairs of a switch and its value, and finds the first required switch that
 * they lack.
 */
#include "launcher/commandline.h"

namespace kiv::launcher {

CommandLine::CommandLine(int argc, const char* const* argv) {
    if (argv == nullptr) return;
    // A last switch without a value is dropped; a repeated one keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (argv[i] == nullptr || argv[i + 1] == nullptr) continue;
        values_[argv[i]] = argv[i + 1];
    }
}

std::string CommandLine::value(const std::string& name) const {
    auto found = values_.find(name);
    return found == values_.end() ? std::string() : found->second;
}

std::optional<std::string> firstMissing(const CommandLine& line,
                                        const std::vector<RequiredSwitch>& required) {
    for (const RequiredSwitch& entry : required) {
        if (!line.has(entry.name)) return std::string(entry.usage);
    }
    return std::nullopt;
}

}  // namespace kiv::launcher

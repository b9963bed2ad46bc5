#pragma once
// The command line of a launcher program as switch/value pairs, and the usage messages that a
// missing switch produces.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kiv::launcher {

// Arguments after the program path, read in pairs: a later pair with the same switch replaces
// the earlier value, and a switch left without a value at the end is dropped.
class CommandLine {
public:
    CommandLine() = default;
    CommandLine(int argc, const char* const* argv);

    bool has(const std::string& name) const { return values_.count(name) != 0; }
    // The switch's value; empty when it is missing.
    std::string value(const std::string& name) const;
    const std::map<std::string, std::string>& values() const { return values_; }

private:
    std::map<std::string, std::string> values_;
};

// A switch a program needs and the text it shows when the switch is missing.
struct RequiredSwitch {
    const char* name;
    const char* usage;
};

// The usage text of the first switch of `required` (checked in order) that is missing.
std::optional<std::string> firstMissing(const CommandLine& line,
                                        const std::vector<RequiredSwitch>& required);

}  // namespace kiv::launcher

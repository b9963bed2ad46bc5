#pragma once
// The program's command line on the runtime workbench: a free prefix, "?", then key=value pairs
// joined by "&" (x?user=u1&server=s1). Empty pieces are dropped, a later pair replaces an
// earlier one of the same key, keys compare exactly; "user" and "server" must be present.

#include <optional>
#include <string>

namespace kiv::bworkbench {

struct CommandLineLogin {
    std::wstring user;
    std::wstring server;
};

// Nothing when the argument is malformed.
std::optional<CommandLineLogin> parseCommandLine(const std::wstring& argument);

}  // namespace kiv::bworkbench

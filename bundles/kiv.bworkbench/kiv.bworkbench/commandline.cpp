#include "kiv.bworkbench/commandline.h"

#include <map>
#include <vector>

#include "kiv/base/textutils.h"

namespace kiv::bworkbench {

std::optional<CommandLineLogin> parseCommandLine(const std::wstring& argument) {
    std::vector<std::wstring> halves;
    splitWString(argument, L'?', halves);
    if (halves.size() != 2) return std::nullopt;
    std::vector<std::wstring> pairs;
    splitWString(halves[1], L'&', pairs);
    std::map<std::wstring, std::wstring> values;
    for (const std::wstring& pair : pairs) {
        std::vector<std::wstring> parts;
        splitWString(pair, L'=', parts);
        if (parts.size() != 2) return std::nullopt;
        values[parts[0]] = parts[1];
    }
    const auto user = values.find(L"user");
    const auto server = values.find(L"server");
    if (user == values.end() || server == values.end()) return std::nullopt;
    return CommandLineLogin{user->second, server->second};
}

}  // namespace kiv::bworkbench

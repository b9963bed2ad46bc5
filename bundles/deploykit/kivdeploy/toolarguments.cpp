#include "kivdeploy/toolarguments.h"

#include "kiv/base/textutils.h"

namespace kiv::deploy {

std::vector<std::string> deployToolArguments(const std::wstring& target,
                                             const std::string& server) {
    std::vector<std::string> arguments;
    if (!target.empty()) arguments.insert(arguments.end(), {"-target", toString(target)});
    if (!server.empty() && server != kToolDefaultServer) {
        arguments.insert(arguments.end(), {"-server", server});
    }
    return arguments;
}

}  // namespace kiv::deploy

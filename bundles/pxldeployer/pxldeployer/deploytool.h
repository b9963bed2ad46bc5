#pragma once
// The deployment tool's sequence behind main: one instance, the graphics library started with
// the folders of the command line, then the deployment client (the designer's token from the
// environment; "-target", "-server" and "-port" when given) with a tray icon and a status
// window until the designer ends the session or the user leaves through the tray. Without the
// folders, or without a token, it says how it is used.

#include <optional>
#include <string>

namespace kiv::launcher {
class CommandLine;
}  // namespace kiv::launcher

namespace kiv::deployer {

// The usage text (in Chinese) of the first missing switch ("-pxllib", then "-pxlsys"), or none.
std::optional<std::string> missingSwitch(const launcher::CommandLine& line);

// Takes the one-time access token the designer put into the environment and removes it, so
// that programs started later do not inherit it; empty when there is none.
std::string takeDeployToken();
// The same for the port the designer's server listens on ("KIV_DEPLOY_PORT").
std::string takeDeployPort();

// The whole run; answers the process's exit code, 0 on every path.
int runDeployTool(int argc, char** argv);

}  // namespace kiv::deployer

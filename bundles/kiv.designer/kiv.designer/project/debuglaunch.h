#pragma once
// The command line of the module runner ("runner" of the program folder) for one UI module
// under the debugger: the module URL, "-debug", the runtime's aliases, the graphics library's
// folders and the workspace's bundle folder.

#include <string>
#include <vector>

namespace kiv::designer {

struct DebugLaunchValues {
    std::wstring moduleUrl;
    std::wstring projectLocation;   // the runtime's "lib"
    std::wstring solutionLocation;  // the runtime's "atelix"
    // The graphics library's ":lib", ":sys" and ":prj" folders, empty when unresolved.
    std::wstring graphicsLib;
    std::wstring graphicsSys;
    std::wstring graphicsPrj;
    // An existing workspace folder, else empty.
    std::wstring workspace;
};

// The arguments after the program, in UTF-8.
std::vector<std::string> debugRunnerArguments(const DebugLaunchValues& values);

// The graphics library's three folders as it resolves them now.
void takeGraphicsFolders(DebugLaunchValues& values);

}  // namespace kiv::designer

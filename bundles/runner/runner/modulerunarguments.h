#pragma once
// The module runner's command line: the module URL first (a ".jm" resource URL), then
// "-debug", "lib=<folder>;atelix=<folder>;" (the runtime's aliases),
// "lib=<folder>;sys=<folder>;prj=<folder>" (the graphics library's folders, any of them) and
// "path=<folder>" (an extra bundle folder), in any order.

#include <string>
#include <vector>

namespace kiv::modulerunner {

struct ModuleRunArguments {
    std::wstring moduleUrl;
    bool debug = false;
    std::wstring runtimeLib;
    std::wstring runtimeAtelix;
    std::wstring graphicsLib;
    std::wstring graphicsSys;
    std::wstring graphicsPrj;
    std::wstring bundleFolder;
};

// Reads the arguments after the program name; false for a missing or bad module URL or an
// argument it does not know.
bool parseModuleRunArguments(const std::vector<std::string>& arguments, ModuleRunArguments& out);

// The text shown when the arguments are refused.
std::string moduleRunnerUsage();

}  // namespace kiv::modulerunner

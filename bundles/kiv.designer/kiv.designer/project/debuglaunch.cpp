#include "kiv.designer/project/debuglaunch.h"

#include "kiv/base/codepage.h"
#include "kx/base/resource.h"

namespace kiv::designer {

namespace {

std::string utf8(const std::wstring& text) {
    std::string out;
    unicodeToUtf8(text, out);
    return out;
}

std::wstring graphicsFolder(const wchar_t* alias) {
    std::wstring folder;
    if (!kx::getResourceUrl(alias, folder)) folder.clear();
    return folder;
}

}  // namespace

std::vector<std::string> debugRunnerArguments(const DebugLaunchValues& values) {
    std::vector<std::string> arguments{utf8(values.moduleUrl), "-debug"};
    arguments.push_back("lib=" + utf8(values.projectLocation) +
                        ";atelix=" + utf8(values.solutionLocation) + ";");
    std::string folders;
    const std::pair<const char*, const std::wstring*> parts[] = {{"lib=", &values.graphicsLib},
                                                                 {"sys=", &values.graphicsSys},
                                                                 {"prj=", &values.graphicsPrj}};
    for (const auto& [key, folder] : parts) {
        if (folder->empty()) continue;
        if (!folders.empty()) folders += ";";
        folders += key + utf8(*folder);
    }
    if (!folders.empty()) arguments.push_back(folders);
    if (!values.workspace.empty()) {
        arguments.push_back("path=" + utf8(values.workspace) +
                            "/kivcomponent/bundles/linux/release/");
    }
    return arguments;
}

void takeGraphicsFolders(DebugLaunchValues& values) {
    values.graphicsLib = graphicsFolder(L":lib");
    values.graphicsSys = graphicsFolder(L":sys");
    values.graphicsPrj = graphicsFolder(L":prj");
}

}  // namespace kiv::designer

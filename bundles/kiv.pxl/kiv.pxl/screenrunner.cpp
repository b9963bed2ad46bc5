#include "kiv.pxl/screenrunner.h"

#include <filesystem>
#include <system_error>

#include "kiv.pxl/projectpaths.h"
#include "kiv/base/textutils.h"
#include "kiv/log/log.h"
#include "kiv/resources/resourcepath.h"
#include "kivdeploy/programlauncher.h"
#include "kivdeploy/toolarguments.h"
#include "kx/base/resource.h"

namespace kiv::pxl {

namespace {

constexpr const char* kRunner = "ksui_runner";
constexpr const char* kDeployer = "pxldeployer";

std::wstring runnerResolved(bool graphics, const std::wstring& alias) {
    std::wstring out;
    if (graphics) {
        if (!kx::getResourceUrl(alias, out)) out.clear();
    } else if (!getResourceUrl(alias, out, true)) {
        out.clear();
    }
    return out;
}

bool isSeparator(wchar_t c) {
    return c == L'/' || c == L'\\';
}

}  // namespace

LibraryFolders currentLibraryFolders() {
    return LibraryFolders{runnerResolved(false, L":lib"), runnerResolved(true, L":lib"),
                          runnerResolved(true, L":sys")};
}

bool screenPathInProject(const std::wstring& projectFolder, const std::wstring& path,
                         std::wstring& relative) {
    std::wstring folder = projectFolder;
    while (!folder.empty() && isSeparator(folder.back())) folder.pop_back();
    if (folder.empty() || path.size() < folder.size() + 2) return false;
    std::wstring head = path.substr(0, folder.size());
    if (toLower(head) != toLower(folder) || !isSeparator(path[folder.size()])) return false;
    relative = path.substr(folder.size() + 1);
    return !relative.empty();
}

std::string runnerTypeOf(const std::wstring& projectFolder) {
    std::error_code error;
    const bool model = std::filesystem::is_regular_file(
        nativePath(projectFolder + L"/数据模型/Dictionary.rec"), error);
    return model ? "qel" : "pxl";
}

std::vector<std::string> runnerArguments(const std::string& program, const std::wstring& root,
                                         const std::wstring& name, const std::wstring& screen,
                                         bool antialias, const LibraryFolders& folders,
                                         const std::string& type) {
    return {program,
            "-r",
            toString(root),
            "-p",
            toString(name),
            "-f",
            toString(screen),
            "-t",
            type,
            "-a",
            antialias ? "1" : "0",
            "-kivlib",
            toString(folders.kivLib),
            "-pxllib",
            toString(folders.pxlLib),
            "-pxlsys",
            toString(folders.pxlSys)};
}

std::vector<std::string> deployerArguments(const std::string& program,
                                           const LibraryFolders& folders) {
    return {program, "-pxllib", toString(folders.pxlLib), "-pxlsys", toString(folders.pxlSys)};
}

bool startScreenRunner(const std::wstring& projectFolder, const std::wstring& screen,
                       bool antialias) {
    const std::string program = deploy::platform::programPath(kRunner);
    if (program.empty()) {
        logWriteRecord(L"pxl", L"画面运行程序 ksui_runner 不存在", 1);
        return false;
    }
    const std::filesystem::path folder = nativePath(projectFolder).lexically_normal();
    const std::filesystem::path named = folder.has_filename() ? folder : folder.parent_path();
    return deploy::platform::startProgram(
        runnerArguments(program, widePath(named.parent_path()), widePath(named.filename()), screen,
                        antialias, currentLibraryFolders(), runnerTypeOf(projectFolder)));
}

// The deployment tool's path; empty, and logged, when it is missing.
std::string deployerProgram() {
    std::string program = deploy::platform::programPath(kDeployer);
    if (program.empty()) logWriteRecord(L"pxl", L"发布程序 pxldeployer 不存在", 1);
    return program;
}

bool deployerInstalled() {
    return !deployerProgram().empty();
}

bool startDeployer(const std::string& token, int port, const std::wstring& target,
                   const std::string& server) {
    const std::string program = deployerProgram();
    if (program.empty()) return false;
    std::vector<std::string> environment;
    if (!token.empty()) {
        environment = {"KIV_DEPLOY_TOKEN=" + token, "KIV_DEPLOY_PORT=" + std::to_string(port)};
    }
    std::vector<std::string> arguments = deployerArguments(program, currentLibraryFolders());
    const std::vector<std::string> where = deploy::deployToolArguments(target, server);
    arguments.insert(arguments.end(), where.begin(), where.end());
    return deploy::platform::startProgram(arguments, environment);
}

}  // namespace kiv::pxl

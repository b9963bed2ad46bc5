#pragma once
// Running a screen of the project in the screen runner and starting the deployment tool: their
// argument vectors and the checks before a start.

#include <string>
#include <vector>

namespace kiv::pxl {

// The library folders the companion programs are told of.
struct LibraryFolders {
    std::wstring kivLib;  // ":lib" of the runtime
    std::wstring pxlLib;  // ":lib" of the graphics library
    std::wstring pxlSys;  // ":sys" of the graphics library
};

// The folders as the runtime and the graphics library resolve them now.
LibraryFolders currentLibraryFolders();

// The screen's path relative to the project folder: the path must begin with the folder
// (letters compared without case) followed by a separator and at least one more character;
// the relative part keeps its letter case.
bool screenPathInProject(const std::wstring& projectFolder, const std::wstring& path,
                         std::wstring& relative);

// The runner's kind of a project: "qel" when it has a data model (数据模型/Dictionary.rec),
// which the runner then runs with the project's devices, so that bound values show; else "pxl",
// the drawing alone.
std::string runnerTypeOf(const std::wstring& projectFolder);

// "<program> -r <root> -p <name> -f <screen> -t <type> -a <0|1> -kivlib .. -pxllib .. -pxlsys ..".
std::vector<std::string> runnerArguments(const std::string& program, const std::wstring& root,
                                         const std::wstring& name, const std::wstring& screen,
                                         bool antialias, const LibraryFolders& folders,
                                         const std::string& type);
// "<program> -pxllib .. -pxlsys ..".
std::vector<std::string> deployerArguments(const std::string& program,
                                           const LibraryFolders& folders);

// Starts the screen runner of the program folder on the screen of the project folder (its
// parent is the project root, its own name the project's), of the project's kind; false when
// the runner is missing or did not start.
bool startScreenRunner(const std::wstring& projectFolder, const std::wstring& screen,
                       bool antialias);
// Whether the deployment tool is there to be started (a missing one is logged).
bool deployerInstalled();
// Starts the deployment tool; false when it is missing or did not start.
// With a token, the deployment server's one-time token and port reach the tool in its
// environment ("KIV_DEPLOY_TOKEN", "KIV_DEPLOY_PORT") and nowhere else.
// The target folder and the server address go to the tool as deploy::deployToolArguments
// makes them.
bool startDeployer(const std::string& token = std::string(), int port = -1,
                   const std::wstring& target = std::wstring(),
                   const std::string& server = std::string());

}  // namespace kiv::pxl

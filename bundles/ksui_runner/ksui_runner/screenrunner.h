#pragma once
// The screen runner's sequence behind main: start the runtime and the graphics library with the
// folders of the command line, put a tray icon up, run the UI module of the application type on
// the drawing file and show its scene in a modal dialog; then stop everything.

#include <string>

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::runner {

class RunnerArguments;

// The UI module of an application type ("pxl", "qel", "pxlt"); empty for another type.
std::wstring moduleUrlOf(const std::string& type);

// The drawing file of "-f" inside the project root/name, as a file path; empty when it does not
// exist or when the project name or the file leads out of the project folder.
std::wstring resolveDrawingFile(const std::wstring& projectRoot, const std::wstring& projectName,
                                const std::wstring& file);

// The value record handed to the module through "setModuleValue".
void buildModuleValue(const RunnerArguments& arguments, data::Record& value);

// The whole run; answers the process's exit code, 0 on every path.
int runScreenRunner(int argc, char** argv);

}  // namespace kiv::runner

#pragma once
// The shell tool's work, apart from its component: a table of numbered texts, documents
// handed to the desktop's viewer and programs started from a command line.
//
// A document is a folder or a regular file without an execute bit that is no ".desktop" file;
// anything else is refused (0) with a line on "AppShellTool". A command line is split into
// program and arguments (no shell); the program is an absolute path or a bare name found in
// PATH, a relative name with a separator is refused. Each start is logged on "AppShellTool".

#include <map>
#include <string>

#include "kiv/base/result.h"
#include "projecttool/platform/shelllauncher.h"

namespace kiv::projecttool {

class ShellTool {
public:
    explicit ShellTool(ShellLauncher& launcher = desktopShellLauncher()) : launcher_(launcher) {}

    RESULT setArgument(int index, const std::wstring& value);
    // 0 and `value` untouched for an index never set.
    RESULT argument(int index, std::wstring& value) const;
    RESULT openFile(const std::wstring& path);
    RESULT runProgram(const std::wstring& commandLine);

private:
    ShellLauncher& launcher_;
    std::map<int, std::wstring> arguments_;
};

}  // namespace kiv::projecttool

#pragma once
// The scan of a workspace for its four kinds of solutions and projects: a copy of the solution
// template with one child per file found under each kind, and the messages of the kinds whose
// folder is missing.

#include <string>
#include <vector>

namespace kiv::data {
class Record;
}

namespace kiv::jask {

class WorkspaceDialogs;

// The number of parts of a path split at '/', empty parts kept.
int pathDepth(const std::wstring& path);

// Appends one child per matching file of the folder and of its subfolders while their depth is
// at most `depthLimit` (keyword the file's name without its last suffix, wide "path" its
// absolute path). Dot entries and symbolic links are skipped, and so are names that are not
// UTF-8 (logged on "JASKlication"): their wide path would name no file. Patterns ("*.sln")
// match without regard to case. False when the folder does not exist.
bool scanFolder(const std::wstring& folder, int depthLimit,
                const std::vector<std::wstring>& patterns, data::Record& node);

// Fills `out` (already a copy of the template) for the workspace folder; answers the collected
// messages, empty when every kind's folder exists.
std::wstring scanWorkspace(const std::wstring& workspaceFolder, const std::wstring& name,
                           data::Record& out);

// scanWorkspace, then one "错误" box listing the messages after the heading, when there are any.
void scanAndReport(const std::wstring& workspaceFolder, const std::wstring& name, data::Record& out,
                   WorkspaceDialogs& dialogs);

}  // namespace kiv::jask

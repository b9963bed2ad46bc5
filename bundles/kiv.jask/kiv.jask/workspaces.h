#pragma once
// Workspaces: the workspace utility's logic. A workspace root holds one folder per workspace
// (each marked by an entry ".ws") and the symbol library "pxltlib"; its file ".root" names the
// current workspace, and the IDE configuration ":kiv/atelix.cfg" holds the root, the workspace
// and the project folders derived from them. Copies are handed to a deploy worker; what the
// user sees goes through WorkspaceOutputs and WorkspaceDialogs.

#include <array>
#include <functional>
#include <list>
#include <string>

#include "kiv/data/record.h"

namespace kiv::data {
class Variant;
}

namespace kiv::jask {

class WorkspaceDialogs;

// Where the utility's lines, percentages, refreshes and signals go.
class WorkspaceOutputs {
public:
    virtual ~WorkspaceOutputs() = default;
    // False while no text edit is plugged: log lines are dropped then.
    virtual bool hasLog() const = 0;
    virtual void appendLog(const std::wstring& line) = 0;
    virtual void clearLog() = 0;
    virtual void setProgress(int percent) = 0;
    // Calls "updateUI" of the plugged workspace module, when there is one.
    virtual void refreshModule() = 0;
    virtual void configureChanged(int value) = 0;
};

class Workspaces {
public:
    static constexpr int kPathCount = 10;
    using Paths = std::array<std::wstring, kPathCount>;
    // Hands a job and its values to the deploy worker.
    using Submit = std::function<void(const data::Record& job, const data::Record& values)>;

    Workspaces(WorkspaceOutputs& outputs, WorkspaceDialogs& dialogs, Submit submit);

    int loadWorkspaces(data::Record& out);
    int setWorkspaceRoot(const std::wstring& root, std::wstring& message);
    int createWorkspace(const std::wstring& root, const std::wstring& name, std::wstring& message);
    int switchWorkspace(const std::wstring& root, const std::wstring& name);
    int setAtelixPath(const std::wstring& path);
    int updateWorkspace(const std::wstring& root, const std::wstring& name);
    int currentWorkspace(std::wstring& root, std::wstring& name);
    int hasCurrentWorkspace();
    // The deploy worker's items, on the GUI thread.
    void onRunLater(const std::list<data::Variant>& items);

    const Paths& paths() const { return paths_; }
    // Writes the ten keys for the root and the workspace, keeping the configuration's child
    // records; false when the configuration cannot be read or written.
    bool updateIdeConfiguration(const std::wstring& root, const std::wstring& workspace);
    bool writeRootFile(const std::wstring& root, const std::wstring& workspace,
                       std::wstring& error);

private:
    bool reloadConfiguration();
    bool writeConfiguration();
    bool loadPaths(Paths& paths, bool log);
    void log(const std::wstring& line);
    void copyLibrary(const std::wstring& absoluteRoot, bool announceTwice);

    WorkspaceOutputs& outputs_;
    WorkspaceDialogs& dialogs_;
    Submit submit_;
    std::wstring configUrl_ = L":kiv/atelix.cfg";
    data::Record config_;
    std::wstring idePath_;
    bool idePathGiven_ = false;
    Paths paths_;
    std::wstring templateFolder_ = L":lib/templates_qt5/";
};

// One path segment: not blank, no separator, not "." or "..".
bool isWorkspaceName(const std::wstring& name);
// The absolute form of a path with '/' separators.
std::wstring absolutePath(const std::wstring& path);
// Writes the record atomically, readable and writable by the owner only.
bool writePrivateRecord(const data::Record& record, const std::wstring& path);

}  // namespace kiv::jask

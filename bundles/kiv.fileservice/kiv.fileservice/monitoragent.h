#pragma once
// "kiv.fileservice.MonitorAgent": a monitor with a list of folders that turns every change into
// a signal any component can connect to.

#include <string>
#include <vector>

#include "kiv.fileservice/interfaces.h"

namespace kiv::fileservice {

class MonitorAgentImpl : public IMonitorAgent {
public:
    static constexpr const char* kAdded = "kiv.fileservice.signal.monitor.added";
    static constexpr const char* kRemoved = "kiv.fileservice.signal.monitor.removed";
    static constexpr const char* kModified = "kiv.fileservice.signal.monitor.modified";
    static constexpr const char* kRenamed = "kiv.fileservice.signal.monitor.renamed";
    static constexpr const char* kFolderAndName = "#C #C";
    static constexpr const char* kFolderAndNames = "#C #C #C";

    ~MonitorAgentImpl() override;

    RESULT getDirectories(std::vector<std::wstring>& folders) override;
    // Folders added once the agent is plugged are watched after restartMonitor.
    RESULT addDirectory(const std::wstring& folder) override;
    RESULT onMonitorStarted() override { return RESULT_OK; }
    RESULT onMonitorStopped() override { return RESULT_OK; }
    RESULT onFileAdded(const std::wstring& folder, const std::wstring& name) override;
    RESULT onFileRemoved(const std::wstring& folder, const std::wstring& name) override;
    RESULT onFileModified(const std::wstring& folder, const std::wstring& name) override;
    RESULT onFileRenamed(const std::wstring& folder, const std::wstring& oldName,
                         const std::wstring& newName) override;

    // "DirectoryArray" (any case): one child "item" per folder, its folder as "value".
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override;

private:
    RESULT send(const char* signal, const std::wstring& folder, const std::wstring& name);

    std::vector<std::wstring> folders_;
};

}  // namespace kiv::fileservice

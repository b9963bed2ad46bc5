#pragma once
// The IDE configuration ":kiv/atelix.cfg" and the runtime configuration record built from it.

#include <string>

#include "kiv/data/record.h"

namespace kiv::launcher {

// Reads the IDE configuration at construction; reports not loaded when the file is missing,
// unreadable, not trusted (see isTrustedConfigFile) or lacks a required folder.
class VConfig {
public:
    // The default reads ":kiv/atelix.cfg"; tests name another URL or path.
    explicit VConfig(std::wstring url = L":kiv/atelix.cfg");
    virtual ~VConfig() = default;

    bool isLoaded() const { return loaded_; }
    // The runtime configuration record ("configure"); empty while not loaded.
    data::Record& configure() { return configure_; }
    // Reads the file and rebuilds the configure record; false leaves the record as it was.
    bool load();

    const std::wstring& workspaceFolder() const { return workspaceFolder_; }
    const std::wstring& ideFolder() const { return ideFolder_; }
    const std::wstring& releaseFolder() const { return releaseFolder_; }

private:
    data::Record file_;
    std::wstring url_;
    std::wstring workspaceFolder_;
    std::wstring ideFolder_;
    std::wstring releaseFolder_;
    bool loaded_ = false;
    data::Record configure_;
};

}  // namespace kiv::launcher

#pragma once
// The application's configuration: named sections of one record kept in "config.rec" in the
// application's data folder.

#include <string>

#include "kiv/data/record.h"
#include "kiv/support/lock.h"
#include "kivcommon/api.h"

namespace kiv {

// The configuration record of one application with its file. Every operation takes the
// object's lock, so any thread may call it.
class KIV_API Configuration {
public:
    static constexpr const char* kFileName = "config.rec";

    // `dataFolder` is the runtime's data folder (UTF-8); empty means the platform's.
    explicit Configuration(std::string dataFolder = std::string());
    Configuration(const Configuration&) = delete;
    Configuration& operator=(const Configuration&) = delete;

    // The process-wide configuration; its file is saved once more when the runtime unloads.
    static Configuration& instance();

    // Names the application and reads its file. False for an empty name (nothing changes) and
    // when there is no readable file; an unreadable file is kept aside as
    // "config.rec.bad[.<n>]" and the record starts empty.
    bool load(const std::string& applicationName);

    // Copies the section (keyword included) into `out`; false for the nil record or an unknown
    // section.
    bool read(const std::string& section, data::Record& out) const;
    // Replaces or creates the section with a copy of the record (its keyword stays the
    // section name).
    bool write(const std::string& section, const data::Record& in);
    // Removes the section; false when there is none.
    bool remove(const std::string& section);
    // Writes the file (atomically) when something changed or it does not exist yet. False
    // without an application name, when the file cannot be written, or while an unreadable
    // file could not be kept aside.
    bool save();

    std::string applicationName() const;
    std::wstring appUserDataFolder() const;
    // The path of the file; empty without an application name.
    std::string filePath() const;

private:
    bool saveLocked();

    mutable Lock lock_;
    std::string dataFolder_;
    std::string applicationName_;
    std::wstring appFolder_;
    data::Record record_;
    bool writeNeeded_ = false;
    bool blocked_ = false;  // an unreadable file is still in the way
};

// Entries into the process-wide configuration.
KIV_API bool readConfig(const std::string& section, data::Record& out);
// The section's boolean value; false when the section or the value is missing.
KIV_API bool readConfigFlag(const std::string& section, const std::string& name);
KIV_API bool writeConfig(const std::string& section, const data::Record& in);
KIV_API bool deleteConfig(const std::string& section);
KIV_API bool saveConfig();
KIV_API std::string applicationName();
KIV_API std::wstring appUserDataFolder();

// Runtime start: names the application, reads its "config.rec" and gives the log file its
// default folder. False for an empty name or when no file was read.
KIV_API bool loadConfig(const std::string& applicationName);
// Writes "config.rec" when needed (what saveConfig does).
bool writeConfigFile();

}  // namespace kiv

#pragma once
// The runtime configuration record: the search folders and resource aliases a program hands
// the runtime before it creates any component.

#include <string>

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::launcher {

// Loads programFolder + "runtime.cfg" into `record` when the file is private to this user
// (platform::isPrivateFile); otherwise, or when it cannot be read, the record stays empty.
bool loadRuntimeConfig(const std::wstring& programFolder, data::Record& record);

// Applies the record's "bundles" (search folders that exist; a relative one counts from
// `baseFolder`, never from the current folder), then its "aliases" (each "alias" with a "name"
// and a "path" that exists below `baseFolder` or resolves through the runtime: a file, a
// resource URL, or a name under a search folder). Bad entries are skipped.
void applyRuntimeConfig(const data::Record& record, const std::wstring& baseFolder = {});

// Starts the runtime for the program `name` with its log file (appended) from the folder its
// file really is in, whatever `argv0` says; answers that folder (ending in '/'), empty when it
// cannot be read.
std::wstring startRuntime(const std::string& name, const std::string& logFile, const char* argv0);

// startRuntime with the log "<name>.log", then applies the program folder's runtime configuration.
void startProgramRuntime(const std::string& name, const char* argv0);

}  // namespace kiv::launcher

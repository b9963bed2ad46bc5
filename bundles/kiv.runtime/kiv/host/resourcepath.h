#pragma once
// The process-wide resource search set: the program's base folder and the ordered search
// folders that resource names are resolved against.

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace kiv {

// Base folder plus ordered search folders; every member is guarded by one mutex.
class ResourcePathSet {
public:
    // The set of the process.
    static ResourcePathSet& instance();

    // Sets the base folder ('\' becomes '/', a trailing '/' is added; empty clears it).
    void setBaseFolder(const std::wstring& folder);
    std::wstring baseFolder() const;

    // Appends a search folder (a trailing '/' is added unless it ends with '/' or '\').
    // A folder already listed is not added again (true); an empty folder gives false.
    bool appendSearchFolder(const std::wstring& folder, const std::wstring& second);
    std::vector<std::wstring> searchFolders() const;

    // Tries the base folder + name, then (for a name beginning with ':') the alias table,
    // then each search folder + name, then the name itself; `out` receives the first path
    // that exists. A name with a ".." segment is never joined to a folder.
    bool resolve(const std::wstring& name, std::wstring& out, bool check) const;
    // The same search, for a file that is about to be written: a ':' name is mapped without
    // requiring the file to exist.
    bool resolveAbsolute(const std::wstring& name, std::wstring& out) const;

private:
    bool resolveIn(const std::wstring& name, std::wstring& out, bool check) const;

    mutable std::mutex mutex_;
    std::wstring base_;
    std::vector<std::pair<std::wstring, std::wstring>> folders_;
};

// ResourcePathSet::resolve on the process-wide set.
bool getResourceUrl(const std::wstring& url, std::wstring& out, bool check = true);
// ResourcePathSet::resolveAbsolute on the process-wide set.
bool getAbsUrl(const std::wstring& url, std::wstring& out);
// Appends a search folder to the process-wide set.
bool appendResourcePath(const std::wstring& folder, const std::wstring& second);

}  // namespace kiv

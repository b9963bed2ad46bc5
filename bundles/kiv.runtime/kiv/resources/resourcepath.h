#pragma once
// The process-wide resource search set: the program's base folder, the ordered search folders
// and the alias table that resource names are resolved against.

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "kiv/resources/resourcealias.h"
#include "kivcommon/api.h"

namespace kiv {

// Base folder, ordered search folders and alias table; safe to use from any thread.
class KIV_API ResourcePathSet {
public:
    ResourcePathSet() = default;
    ResourcePathSet(const ResourcePathSet&) = delete;
    ResourcePathSet& operator=(const ResourcePathSet&) = delete;

    // The set of the process.
    static ResourcePathSet& instance();

    // Sets the base folder ('\' becomes '/', a trailing '/' is added; empty clears it).
    void setBaseFolder(const std::wstring& folder);
    std::wstring baseFolder() const;

    // Appends a search folder with an info text kept beside it (a trailing '/' is added unless
    // it ends with '/' or '\'). A folder already listed is kept as it is (true); an empty
    // folder gives false.
    bool appendPath(const std::wstring& folder, const std::wstring& info);
    bool appendSearchFolder(const std::wstring& folder, const std::wstring& info) {
        return appendPath(folder, info);
    }
    std::vector<std::wstring> searchFolders() const;

    ResourceAliasTable& aliases() { return aliases_; }
    const ResourceAliasTable& aliases() const { return aliases_; }

    // Tries the base folder + name, then (for a name beginning with ':') the alias table
    // alone, then each search folder + name, then the name itself; `out` receives the first
    // path that exists. A name that climbs out of a folder is never joined to it. False leaves
    // `out` untouched.
    bool resolve(const std::wstring& name, std::wstring& out, bool check) const;
    // The same search for a file about to be written: a ':' name is mapped without requiring
    // the file to exist, and no joined path may lead out of its folder through a link.
    bool resolveAbsolute(const std::wstring& name, std::wstring& out) const;

    // Finds the folder of a bundle by name (narrow texts in the local code page): `path` is
    // the folder found and `root` the folder it was found in, so that root + name == path
    // (for a ':' name, root is the folder part of the resolved path; for a name found as
    // given, root is empty). False leaves both untouched.
    bool findBundleFolder(const std::string& name, std::string& path, std::string& root) const;

private:
    bool search(const std::wstring& name, std::wstring& out, bool check, bool forWriting,
                std::wstring* root) const;

    mutable std::mutex mutex_;
    std::vector<std::pair<std::wstring, std::wstring>> folders_;  // path, info
    ResourceAliasTable aliases_;                                  // holds the base folder
};

// ResourcePathSet::resolve on the process-wide set.
KIV_API bool getResourceUrl(const std::wstring& url, std::wstring& out, bool check = true);
// ResourcePathSet::resolveAbsolute on the process-wide set.
KIV_API bool getAbsUrl(const std::wstring& url, std::wstring& out);
// ":alias/rest" through the jask folders of the process-wide alias table only.
bool getJaskResourceUrl(const std::wstring& url, std::wstring& out);
// Appends a search folder to the process-wide set.
KIV_API bool appendResourcePath(const std::wstring& folder, const std::wstring& info);
// Registers the folder as the alias's folder in the process-wide table; always true.
KIV_API bool appendResourceAlias(const std::wstring& alias, const std::wstring& folder);
// Registers the base folder, "jask/" and the folder as the alias's jask folder; always true.
KIV_API bool appendJaskResourceAlias(const std::wstring& alias, const std::wstring& folder);
// Changes whenever the process-wide set gets a base folder, a search folder or an alias through
// the functions above; caches of failed look-ups hold until it changes.
uint64_t resourceFolderGeneration();

}  // namespace kiv

#pragma once
// The library's configuration: a data tree kept in config.dat of the configuration folder.

#include <string>

#include "kivcommon/api.h"
#include "kx/data/data.h"

namespace kx {

struct KIV_API ConfigFile {
    std::wstring path;  // empty while no file belongs to the process
    Data tree;

    // Reads folder/config.dat into the tree and keeps its path for saving.
    void open(const std::wstring& folder);
    // Forgets the file; the tree stays and is no longer saved.
    void close() { path.clear(); }
    // Writes the tree to its file; nothing while there is no file path.
    void save() const;
};

// The process's configuration; dropped unsaved when the library is unloaded.
KIV_API ConfigFile& configFile();

}  // namespace kx

/*
 * Loads and saves one lazily made, never deleted configuration tree; callers must save to keep
 * changes.
 */
#include "kx/data/configfile.h"

namespace kx {

void ConfigFile::open(const std::wstring& folder) {
    path = folder + L"/config.dat";
    tree.load(path);
}

void ConfigFile::save() const {
    if (!path.empty()) tree.save(path);
}

ConfigFile& configFile() {
    static ConfigFile* file = new ConfigFile;
    return *file;
}

}  // namespace kx

// Entries for the graphics library's readers and the screen-project files.

#include <string>

#include "entries/fuzzentries.h"
#include "entries/fuzzfile.h"
#include "kiv.pxl/project/projectdata.h"
#include "kiv.pxl/project/projectscan.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kx/data/configfile.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"

namespace kivfuzz {

int fuzzDataText(const uint8_t* data, size_t size) {
    kx::Data tree;
    if (tree.readFromString(std::string(reinterpret_cast<const char*>(data), size))) {
        std::string buffer;
        tree.writeToBuffer(buffer);
    }
    return 0;
}

int fuzzDataBuffer(const uint8_t* data, size_t size) {
    const std::string buffer(reinterpret_cast<const char*>(data), size);
    kx::Data tree;
    int pos = 0;
    tree.readFromBuffer(buffer, pos);
    return 0;
}

int fuzzDrawingFile(const uint8_t* data, size_t size) {
    const FuzzFile file(data, size, ".pxl");
    kx::Data tree;
    kx::readPxlFile(file.widePath(), tree);
    return 0;
}

// The graphics configuration "config.dat" of a configuration folder, read and saved again.
int fuzzConfigFile(const uint8_t* data, size_t size) {
    const FuzzFolder folder;
    if (!folder.write("config.dat", data, size)) return 0;
    kx::ConfigFile config;
    config.open(kiv::toWString(folder.path()));
    config.save();
    return 0;
}

// A screen project's "project.pxlprj": listed by the project scan, then its screens written to
// the project's data list as when the project is saved.
int fuzzProjectFile(const uint8_t* data, size_t size) {
    const FuzzFolder folder;
    if (!folder.write(std::string("p/") + kiv::pxl::kProjectFileName, data, size)) return 0;
    kiv::data::Record solution;
    kiv::pxl::scanProjects(kiv::toWString(folder.path()), solution);
    const std::wstring project = kiv::toWString(folder.path() + "/p");
    kiv::data::Record tree;
    if (tree.loadFromRecordFile(project + L"/" + kiv::toWString(kiv::pxl::kProjectFileName))) {
        kiv::pxl::writeScreenList(project, tree);
    }
    return 0;
}

}  // namespace kivfuzz

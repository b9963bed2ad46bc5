// Entry for the second edition's project file: record XML read as the project manager opens
// it (keywords and names lower-cased), its header, then saved as the project saves it.

#include <cstdlib>
#include <string>

#include "entries/fuzzentries.h"
#include "entries/fuzzfile.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"

namespace kivfuzz {

namespace {

struct ProjectHeader {
    std::wstring id;
    std::wstring type;
    std::wstring name;
};

bool readHeader(const kiv::data::Record& project, ProjectHeader& header) {
    return project.getValueByName("projectid", header.id) &&
           project.getValueByName("projecttype", header.type) &&
           project.getValueByName("name", header.name);
}

}  // namespace

// A project that opens is saved and read again: it must read, with the same header and the
// same content.
int fuzzProjectFile2(const uint8_t* data, size_t size) {
    const FuzzFile file(data, size, ".prj");
    kiv::data::Record project;
    if (kiv::readXML(file.widePath(), true, true, project) != kiv::RESULT_OK) return 0;
    ProjectHeader header;
    if (!readHeader(project, header)) return 0;
    const FuzzFile saved(nullptr, 0, ".prj");
    if (kiv::writeXML(project, saved.widePath()) != kiv::RESULT_OK) std::abort();
    kiv::data::Record again;
    ProjectHeader reread;
    if (kiv::readXML(saved.widePath(), true, true, again) != kiv::RESULT_OK ||
        !readHeader(again, reread)) {
        std::abort();
    }
    if (reread.id != header.id || reread.type != header.type || reread.name != header.name) {
        std::abort();
    }
    // What was accepted is what was stored.
    std::string read;
    std::string stored;
    project.writeToString(read);
    again.writeToString(stored);
    if (read != stored) std::abort();
    return 0;
}

}  // namespace kivfuzz

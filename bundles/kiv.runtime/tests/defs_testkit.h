#pragma once
// Test support for definition lookups: points the resource base folder at a temporary folder
// for one test and writes fixture files into it.

#include <filesystem>
#include <fstream>
#include <string>

#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/tempdir.h"

namespace kivtest {

// A temporary folder that is the resource base folder while the object lives.
class ResourceFolder {
public:
    ResourceFolder() : saved_(kiv::ResourcePathSet::instance().baseFolder()) {
        kiv::ResourcePathSet::instance().setBaseFolder(
            std::filesystem::path(dir_.path()).wstring());
    }
    ~ResourceFolder() { kiv::ResourcePathSet::instance().setBaseFolder(saved_); }
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

    const std::string& path() const { return dir_.path(); }

    // Writes `text` to the relative path, creating its folders.
    void write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = std::filesystem::path(dir_.path()) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void makeFolder(const std::string& relative) const {
        std::filesystem::create_directories(std::filesystem::path(dir_.path()) / relative);
    }
    void remove(const std::string& relative) const {
        std::filesystem::remove(std::filesystem::path(dir_.path()) / relative);
    }

private:
    TempDir dir_;
    std::wstring saved_;
};

// Reads an XML text into `record` as definition files are read; true on success.
inline bool readXmlText(const std::string& xml, kiv::data::Record& record) {
    TempDir dir;
    std::ofstream(dir.file("fixture.xml"), std::ios::binary) << xml;
    return kiv::readXML(dir.wfile("fixture.xml"), false, false, record) == kiv::RESULT_OK;
}

}  // namespace kivtest

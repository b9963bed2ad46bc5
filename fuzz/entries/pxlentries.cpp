// Entries for the graphics library's readers.

#include <string>

#include "entries/fuzzentries.h"
#include "entries/fuzzfile.h"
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

}  // namespace kivfuzz

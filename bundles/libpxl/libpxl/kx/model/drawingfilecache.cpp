#include "kx/model/drawingfilecache.h"

#include <map>
#include <memory>

#include "kx/base/services.h"
#include "kx/data/data.h"

namespace kx {

namespace {

// Alive from start-up until the map is destroyed at exit.
struct DrawingFileCache {
    DrawingFileCache() { alive = true; }
    ~DrawingFileCache() { alive = false; }

    std::map<std::wstring, std::unique_ptr<Data>> files;
    static bool alive;
};

bool DrawingFileCache::alive = false;

DrawingFileCache cache;

}  // namespace

bool readDrawingTree(const std::wstring& path, Data& tree) {
    if (LibraryServices& services = libraryServices(); services.readPxlFile)
        return services.readPxlFile(path, tree);
    return tree.load(path);
}

bool writeDrawingTree(const std::wstring& path, const Data& tree, int format) {
    if (LibraryServices& services = libraryServices(); services.writePxlFile)
        return services.writePxlFile(path, tree, format);
    return tree.save(path);
}

Data& cachedDrawingFile(const std::wstring& path) {
    if (!DrawingFileCache::alive) return Data::none();
    auto found = cache.files.find(path);
    if (found != cache.files.end()) return *found->second;
    auto tree = std::make_unique<Data>();
    if (!readDrawingTree(path, *tree)) return Data::none();
    Data& stored = *tree;
    cache.files.emplace(path, std::move(tree));
    return stored;
}

void clearDrawingFileCache() {
    if (DrawingFileCache::alive) cache.files.clear();
}

}  // namespace kx

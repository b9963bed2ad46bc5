/*
 * Turns a deploy configuration into the file list of the deployment tool. Each file goes into
 * "deployFiles" with its source and target path, and drawings to be loaded are also listed by URL
 * under one of two keys. An empty configuration takes a separate branch that sends the whole
 * library folder.
 */
#include "kiv.pxlt/deploy/librarydeploylist.h"

#include <string>

#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kivdeploy/deploylist.h"
#include "kivdeploy/deployworker.h"

namespace kiv::pxlt {

namespace {

constexpr const char* kExternalFiles = "externalPxlFileList";
constexpr const char* kLibraryFiles = "pxlLibFileList";

void addFile(data::Record& fileList, const std::wstring& file, const std::wstring& path) {
    data::Record& entry = fileList.get("deployFiles").push(std::string());
    entry.setValueByName("file", file);
    entry.setValueByName("path", path);
}

bool isDrawing(const std::wstring& path) {
    // A bare ".pxl" does not count, and the comparison is case-sensitive, so "a.PXL" is no
    // drawing.
    return path.size() > 4 && path.compare(path.size() - 4, 4, L".pxl") == 0;
}

}  // namespace

bool listsNoFiles(const data::Record& config) {
    return config.const_at(kExternalFiles).count() == 0 &&
           config.const_at(kLibraryFiles).count() == 0;
}

int libraryDeployList(const data::Record& config, data::Record& fileList) {
    data::Record& drawings = fileList.get(kExternalFiles);
    data::Record& libraryDrawings = fileList.get(kLibraryFiles);
    // Creates the list up front, so it is present even when no file is added.
    fileList.get("deployFiles");
    const std::wstring library = deploy::resolvedResource(L":lib");
    if (listsNoFiles(config)) {
        if (library.empty()) return 0;
        const int added = deploy::addFolderToDeployList(fileList, library, L"pxl/lib/", false);
        const data::Record& files = fileList.const_at("deployFiles");
        for (unsigned int i = 0; i < files.count(); ++i) {
            std::wstring path;
            files.const_at(i).getValueByName("path", path);
            if (!isDrawing(path)) continue;
            // Swaps the target prefix for the alias: "pxl/lib/a/b.pxl" becomes ":lib/a/b.pxl".
            libraryDrawings.push(std::string())
                .setValueByName("url", L":lib/" + path.substr(std::wstring(L"pxl/lib/").size()));
        }
        return added;
    }
    int added = 0;
    const data::Record& external = config.const_at(kExternalFiles);
    std::wstring firstRoot;
    for (unsigned int i = 0; i < external.count(); ++i) {
        const data::Record& entry = external.const_at(i);
        const std::wstring name = toWString(entry.keyword());
        std::wstring root;
        entry.getValueByName("root", root);
        // Files from other roots are still sent, but they do not become drawings to load.
        if (i == 0) firstRoot = root;
        const std::wstring file = root + L"/" + name;
        addFile(fileList, file, L"pxl/wgt/" + name);
        // The tool loads drawings of one folder besides the library: the first entry's root.
        if (isDrawing(name) && root == firstRoot) {
            drawings.push(std::string()).setValueByName("url", file);
        }
        ++added;
    }
    if (!firstRoot.empty()) fileList.setValueByName("projectRoot", firstRoot);
    const data::Record& listed = config.const_at(kLibraryFiles);
    for (unsigned int i = 0; i < listed.count(); ++i) {
        std::wstring url;
        listed.const_at(i).getValueByName("url", url);
        const std::wstring file = deploy::resolvedResource(url);
        // Comes before the substr below, which needs a path longer than the library folder plus
        // its separator. A skipped entry is not counted in the result.
        if (file.empty() || library.empty() || file.size() <= library.size() + 1 ||
            file.compare(0, library.size(), library) != 0) {
            continue;  // the tool reports what it cannot load
        }
        // With the library at "/d/lib", "/d/lib/x/a.pxl" is cut at 7 and goes to
        // "pxl/lib/x/a.pxl".
        addFile(fileList, file, L"pxl/lib/" + file.substr(library.size() + 1));
        libraryDrawings.push(std::string()).setValueByName("url", url);
        ++added;
    }
    return added;
}

}  // namespace kiv::pxlt

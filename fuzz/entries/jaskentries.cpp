// Entries for the solution manager's readers: an application manifest ("info.jask") and the
// scan of a workspace tree for its solutions and projects.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "entries/fuzzentries.h"
#include "entries/fuzzfile.h"
#include "kiv.jask/manifest.h"
#include "kiv.jask/solutionscan.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"

namespace kivfuzz {

namespace {

// The folders a workspace scan looks into, and the workspace itself.
const char* const kPlaces[] = {"kivcomponent/bundles/", "tulkproject/", "ksln/", "pxlproject/", ""};

// The relative path of one input line below the workspace: the first byte picks the place
// (its low bits) and whether the last part is a symbolic link to its own folder (0x08); the
// rest are parts split at '/', with empty parts, ".", ".." and NUL bytes left out, eight parts at
// most of 64 bytes each.
bool linePath(const std::string& line, std::string& path, bool& link) {
    if (line.empty()) return false;
    const unsigned char head = static_cast<unsigned char>(line[0]);
    path = kPlaces[head % 5];
    link = (head & 0x08) != 0;
    int parts = 0;
    size_t start = 1;
    while (start <= line.size() && parts < 8) {
        size_t slash = line.find('/', start);
        if (slash == std::string::npos) slash = line.size();
        const std::string part = line.substr(start, std::min<size_t>(slash - start, 64));
        start = slash + 1;
        if (part.empty() || part == "." || part == ".." || part.find('\0') != std::string::npos) {
            continue;
        }
        path += (parts++ > 0 ? "/" : "") + part;
    }
    return parts > 0;
}

}  // namespace

int fuzzManifest(const uint8_t* data, size_t size) {
    const FuzzFolder folder;
    if (!folder.write("app/info.jask", data, size)) return 0;
    kiv::jask::ApplicationInfo info;
    info.folder = kiv::toWString(folder.path() + "/app");
    info.manifestPath = info.folder + L"/" + kiv::jask::kManifestName;
    if (kiv::jask::readManifest(info)) kiv::jask::isPlainApplicationId(info.id);
    return 0;
}

// One file (or link) a line, 32 lines at most; the scan must name only files that exist.
int fuzzWorkspaceScan(const uint8_t* data, size_t size) {
    const FuzzFolder folder;
    if (folder.path().empty()) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (int lines = 0; start < text.size() && lines < 32; ++lines) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string path;
        bool link = false;
        if (linePath(text.substr(start, end - start), path, link)) {
            const std::string full = folder.path() + "/" + path;
            if (folder.write(path, nullptr, 0) && link) {
                ::unlink(full.c_str());
                const int linked = ::symlink(".", full.c_str());
                (void)linked;
            }
        }
        start = end + 1;
    }
    kiv::data::Record out("workspace");
    kiv::jask::scanWorkspace(kiv::toWString(folder.path()), L"fuzz", out);
    for (unsigned i = 0; i < out.count(); ++i) {
        const kiv::data::Record& kind = out.const_at(i);
        for (unsigned j = 0; j < kind.count(); ++j) {
            // A kind's own folder is named whether it exists or not; each file it lists must.
            std::wstring path;
            if (!kind.const_at(j).getValueByName("path", path)) continue;
            struct stat status;
            if (::lstat(kiv::toString(path).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
                std::abort();
            }
        }
    }
    return 0;
}

}  // namespace kivfuzz

// The event sources of the component document, one step of a typed path at a time: the roots,
// a folder's sub-folders and drawing files, a drawing's events, the component's own events and
// the built-in object classes with theirs.

#include "kiv.pxlt/platform/qtwidgetheaders.h"
#include "kiv/base/nativepath.h"

#include "kiv.pxlt/document/pxlfileimpl.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <filesystem>

#include "kiv.pxlt/editor/pxlwidget.h"
#include "kivcommon/pathguard.h"
#include "kx/base/encoding.h"
#include "kx/base/resource.h"
#include "kx/file/pxlfile.h"

namespace kiv::pxlt {

namespace {

constexpr int kSignalEvents = 6;
constexpr int kNotifyEvents = 7;

// The file path of a resource url, empty unless it resolves inside the folder of its alias
// (the part before the first "/").
std::wstring eventSourcePath(const std::string& url) {
    const std::wstring wide = kx::toWString(url);
    std::wstring resolved;
    std::wstring root;
    const size_t slash = wide.find(L'/');
    if (slash == std::wstring::npos || !kx::getResourceUrl(wide, resolved) ||
        !kx::getResourceUrl(wide.substr(0, slash), root) || root.empty()) {
        return std::wstring();
    }
    if (!kivcommon::resolvesInsideFolder(nativePath(root),
                                         nativePath(resolved).lexically_normal())) {
        return std::wstring();
    }
    return resolved;
}

// Each child of the node, its keyword after the prefix.
void pushEventNames(const kx::Data& node, const std::string& prefix, data::Record& out) {
    for (int i = 0; i < node.count(); ++i) out.push(prefix + node.const_at(i).keyword());
}

void pushDefinedEvents(const kx::Data& tree, int kind, const std::string& prefix,
                       data::Record& out) {
    const kx::Data& define = tree.const_at("define");
    if (kind == kSignalEvents) pushEventNames(define.const_at("signals"), prefix, out);
    if (kind == kNotifyEvents) pushEventNames(define.const_at("notifies"), prefix, out);
}

}  // namespace

// Folders and files (no links, no "." and ".."), in the file system's order; a folder keeps
// its whole name.
void PXLFileImpl::listFolderEntries(const std::string& url, const std::wstring& folder,
                                    data::Record& out) {
    const QFileInfoList entries =
        QDir(QString::fromStdWString(folder))
            .entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                           QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir() || entry.suffix() == QStringLiteral("pxl")) {
            out.push(url + entry.fileName().toStdString());
        }
    }
}

RESULT PXLFileImpl::listEventSources(const std::string& path, int kind, data::Record& out) {
    if (path.empty()) return RESULT_NONE;
    const char first = path.front();
    const char last = path.back();
    if (first == ':' && last == ':') {
        out.push(":lib");
        if (designerKind() == 1) out.push(":prj");
    } else if (first == ':' && last == '/') {
        const std::wstring folder = eventSourcePath(path);
        if (!folder.empty() && QFileInfo(QString::fromStdWString(folder)).isDir()) {
            listFolderEntries(path, folder, out);
        }
    } else if (first == ':' && last == '@') {
        const std::wstring file = eventSourcePath(path.substr(0, path.size() - 1));
        kx::Data tree;
        if (!file.empty() && kx::readPxlFile(file, tree) != kx::PXL_NONE) {
            pushDefinedEvents(tree, kind, path, out);
        }
    } else if (path == ".") {
        kx::Data tree;
        if (kx::readPxlFile(url_, tree) == kx::PXL_NONE) return RESULT_OK;
        pushDefinedEvents(tree, kind, ".", out);
        for (int i = 0; i < builtinEvents_.count(); ++i) {
            out.push("." + builtinEvents_.const_at(i).keyword());
        }
    } else if (first == '.' && last == '@' && path.size() > 2) {
        const kx::Data& events = builtinEvents_.const_at(path.substr(1, path.size() - 2));
        if (kind == kSignalEvents) pushEventNames(events.const_at("signal"), path, out);
        if (kind == kNotifyEvents) pushEventNames(events.const_at("notify"), path, out);
    }
    return RESULT_OK;
}

}  // namespace kiv::pxlt

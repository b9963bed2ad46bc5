#include "kiv.jask/solutionscan.h"

#include <QDir>
#include <QFileInfo>

#include "kiv.jask/workspacedialogs.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/support/format.h"

namespace kiv::jask {

namespace {

struct KindRow {
    const char* keyword;
    const wchar_t* pattern;
    const wchar_t* folder;  // below the workspace folder
    int extraDepth;
    const wchar_t* message;
};

const KindRow kKinds[] = {
    {"sln", L"*.sln", L"/kivcomponent/bundles", 4, L"扫描C++解决方案失败，扫描路径：%ls"},
    {"tulk", L"*.mprj", L"/tulkproject", 2, L"扫描工业件定义工程失败，扫描路径：%ls"},
    {"ksln", L"*.ksln", L"/ksln", 2, L"扫描J+工业件解决方案失败，扫描路径：%ls"},
    {"pxlprj", L"*.qelprj", L"/pxlproject", 2, L"扫描图监工程失败，扫描路径：%ls"},
};

// Hidden entries are left out of both listings by not asking for them.
constexpr QDir::Filters kScanFiles = QDir::Files | QDir::NoSymLinks;
constexpr QDir::Filters kScanFolders = QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks;

void writeKindValues(const KindRow& kind, const std::wstring& workspace,
                     const std::wstring& scanned, data::Record& child) {
    child.setValueByName("path", scanned, true);
    if (std::string(kind.keyword) == "sln") {
        child.setValueByName("debugpath", scanned + L"/windows/debug", true);
        child.setValueByName("releasepath", scanned + L"/windows/release", true);
    } else if (std::string(kind.keyword) == "tulk") {
        child.setValueByName("generator", workspace + L"/kivcomponent/generator", true);
        child.setValueByName("bundlesdefine", workspace + L"/kivcomponent/bundlesdefine", true);
    }
}

}  // namespace

int pathDepth(const std::wstring& path) {
    int parts = 1;
    for (wchar_t c : path) {
        if (c == L'/') ++parts;
    }
    return parts;
}

bool scanFolder(const std::wstring& folder, int depthLimit,
                const std::vector<std::wstring>& patterns, data::Record& node) {
    const QDir dir(QString::fromStdWString(folder));
    if (!dir.exists()) return false;
    if (pathDepth(folder) > depthLimit) return true;
    QStringList filters;
    for (const std::wstring& pattern : patterns) filters << QString::fromStdWString(pattern);
    QDir files(dir);
    files.setNameFilters(filters);
    for (const QFileInfo& file : files.entryInfoList(kScanFiles, QDir::NoSort)) {
        data::Record& child = node.push(toString(file.completeBaseName().toStdWString()));
        child.setValueByName("path", file.absoluteFilePath().toStdWString(), true);
    }
    for (const QFileInfo& sub : dir.entryInfoList(kScanFolders, QDir::NoSort)) {
        if (!scanFolder(sub.absoluteFilePath().toStdWString(), depthLimit, patterns, node)) {
            return false;
        }
    }
    return true;
}

std::wstring scanWorkspace(const std::wstring& workspaceFolder, const std::wstring& name,
                           data::Record& out) {
    out.setValueByName("path", workspaceFolder, true);
    out.setValueByName("label", name, true);
    const int depth = pathDepth(workspaceFolder);
    std::wstring messages;
    bool first = true;
    for (const KindRow& kind : kKinds) {
        const std::wstring scanned = workspaceFolder + kind.folder;
        data::Record& child = out.at(kind.keyword);
        writeKindValues(kind, workspaceFolder, scanned, child);
        if (!scanFolder(scanned, depth + kind.extraDepth, {kind.pattern}, child)) {
            const std::wstring text = formatWString(kind.message, scanned.c_str());
            messages = first ? text : messages + L"\n" + text;
        }
        first = false;
    }
    return messages;
}

void scanAndReport(const std::wstring& workspaceFolder, const std::wstring& name,
                   data::Record& out, WorkspaceDialogs& dialogs) {
    const std::wstring messages = scanWorkspace(workspaceFolder, name, out);
    if (!messages.empty()) dialogs.information(L"错误", L"扫描应用空间\n" + messages);
}

}  // namespace kiv::jask

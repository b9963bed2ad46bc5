#include "kiv.jask/solutionscan.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "kiv.jask/workspacedialogs.h"
#include "kiv/base/codepage.h"
#include "kiv/base/nativepath.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kiv/support/format.h"
#include "platform/openfolder.h"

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

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A glob pattern ('*' any run, '?' one character) against a name, ASCII letters without regard
// to case.
bool matchesPattern(const char* pattern, const char* name) {
    if (*pattern == '\0') return *name == '\0';
    if (*pattern == '*') {
        for (const char* rest = name;; ++rest) {
            if (matchesPattern(pattern + 1, rest)) return true;
            if (*rest == '\0') return false;
        }
    }
    if (*name == '\0') return false;
    const bool same = *pattern == '?' || lowerAscii(*pattern) == lowerAscii(*name);
    return same && matchesPattern(pattern + 1, name + 1);
}

bool matchesAny(const std::vector<std::string>& patterns, const std::string& name) {
    for (const std::string& pattern : patterns) {
        if (matchesPattern(pattern.c_str(), name.c_str())) return true;
    }
    return false;
}

// The name as wide text, or nothing when the runtime's path conversion does not give its bytes
// back (a name in a legacy code page): the wide text would name no file.
std::optional<std::wstring> wideOf(const std::string& name) {
    std::wstring wide = utf8ToWide(name);
    if (nativePath(wide).native() != name) return std::nullopt;
    return wide;
}

void reportSkipped(const std::wstring& folder, const std::string& name) {
    logWriteRecord(L"JASKlication",
                   L"扫描应用空间时跳过名称不是UTF-8编码的文件：" + folder + utf8ToWide(name), 3);
}

// The open folder `handle` (its absolute path `prefix`, ending in '/') and its subfolders while
// their depth is at most `depthLimit`; false when a subfolder cannot be opened.
bool scanOpen(const kiv::platform::OpenFolder& handle, const std::wstring& prefix, int depthLimit,
              const std::vector<std::string>& patterns, data::Record& node) {
    // One listing, its types from the listing itself: dot entries and links are left out, files
    // matched, folders kept for later; names the wide text cannot hold are skipped and logged.
    kiv::platform::FolderEntries entries;
    if (!handle.list(entries)) return false;
    for (const std::string& name : entries.files) {
        if (!matchesAny(patterns, name)) continue;
        const std::optional<std::wstring> wide = wideOf(name);
        if (!wide) {
            reportSkipped(prefix, name);
            continue;
        }
        const std::size_t dot = name.rfind('.');
        data::Record& child = node.push(dot == std::string::npos ? name : name.substr(0, dot));
        child.setValueByName("path", prefix + *wide, true);
    }
    for (const std::string& name : entries.folders) {
        const std::optional<std::wstring> wide = wideOf(name);
        if (!wide) {
            reportSkipped(prefix, name);
            continue;
        }
        const std::wstring sub = prefix + *wide;
        if (pathDepth(sub) > depthLimit) continue;
        const kiv::platform::OpenFolder folder(handle, name);
        if (!folder.isValid() || !scanOpen(folder, sub + L"/", depthLimit, patterns, node)) {
            return false;
        }
    }
    return true;
}

bool scanTree(const std::wstring& folder, int depthLimit, const std::vector<std::string>& patterns,
              data::Record& node) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path native = fs::absolute(nativePath(folder), error);
    if (error || !fs::is_directory(native, error)) return false;
    if (pathDepth(folder) > depthLimit) return true;
    const fs::path normal = native.lexically_normal();
    const std::optional<std::wstring> absolute = wideOf(normal.native());
    if (!absolute) return false;
    const kiv::platform::OpenFolder handle(normal.native());
    if (!handle.isValid()) return false;
    const std::wstring prefix =
        absolute->empty() || absolute->back() != L'/' ? *absolute + L"/" : *absolute;
    return scanOpen(handle, prefix, depthLimit, patterns, node);
}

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
    std::vector<std::string> narrow;
    for (const std::wstring& pattern : patterns) narrow.push_back(toString(pattern));
    return scanTree(folder, depthLimit, narrow, node);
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

void scanAndReport(const std::wstring& workspaceFolder, const std::wstring& name, data::Record& out,
                   WorkspaceDialogs& dialogs) {
    const std::wstring messages = scanWorkspace(workspaceFolder, name, out);
    if (!messages.empty()) dialogs.information(L"错误", L"扫描应用空间\n" + messages);
}

}  // namespace kiv::jask

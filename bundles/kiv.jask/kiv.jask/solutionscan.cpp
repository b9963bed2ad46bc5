#include "kiv.jask/solutionscan.h"

#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

#include "kiv.jask/workspacedialogs.h"
#include "kiv/base/nativepath.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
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
    const bool same = *pattern == '?' || std::tolower(static_cast<unsigned char>(*pattern)) ==
                                             std::tolower(static_cast<unsigned char>(*name));
    return same && matchesPattern(pattern + 1, name + 1);
}

bool matchesAny(const std::vector<std::string>& patterns, const std::string& name) {
    for (const std::string& pattern : patterns) {
        if (matchesPattern(pattern.c_str(), name.c_str())) return true;
    }
    return false;
}

// The path as wide text, or nothing when the runtime's path conversion does not give its bytes
// back (a name in a legacy code page): the wide text would name no file.
std::optional<std::wstring> wideOf(const std::filesystem::path& path) {
    std::wstring wide = widePath(path);
    if (nativePath(wide).native() != path.native()) return std::nullopt;
    return wide;
}

void reportSkipped(const std::filesystem::path& path) {
    logWriteRecord(L"JASKlication", L"扫描应用空间时跳过名称不是UTF-8编码的文件：" + widePath(path),
                   3);
}

bool scanTree(const std::wstring& folder, int depthLimit, const std::vector<std::string>& patterns,
              data::Record& node) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path native = fs::absolute(nativePath(folder), error);
    if (error || !fs::is_directory(native, error)) return false;
    if (pathDepth(folder) > depthLimit) return true;
    const std::optional<std::wstring> absolute = wideOf(native.lexically_normal());
    if (!absolute) return false;
    const std::wstring prefix =
        absolute->empty() || absolute->back() != L'/' ? *absolute + L"/" : *absolute;
    std::vector<std::wstring> subfolders;
    // One listing: dot entries and links are left out, files matched, folders kept for later;
    // names the wide text cannot hold are skipped and logged.
    for (fs::directory_iterator it(native, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code status;
        if (it->is_symlink(status)) continue;
        const bool isFolder = it->is_directory(status);
        if (!isFolder && !(it->is_regular_file(status) && matchesAny(patterns, name))) continue;
        const std::optional<std::wstring> wide = wideOf(it->path().filename());
        if (!wide) {
            reportSkipped(it->path());
            continue;
        }
        if (isFolder) {
            subfolders.push_back(prefix + *wide);
        } else {
            const std::size_t dot = name.rfind('.');
            data::Record& child = node.push(dot == std::string::npos ? name : name.substr(0, dot));
            child.setValueByName("path", prefix + *wide, true);
        }
    }
    for (const std::wstring& sub : subfolders) {
        if (!scanTree(sub, depthLimit, patterns, node)) return false;
    }
    return true;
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

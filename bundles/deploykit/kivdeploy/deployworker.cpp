/*
 * Copies files and folder trees on a background thread and queues log lines and progress for an
 * owner component. Starting clears the cancel flag and launches the derived class's run(), which
 * calls the copy routines; these check the flag between files, and cancelling sets it and joins
 * the thread. Each copy ends in either a progress step or a counted failure, and the closing
 * message is chosen from that failure count. The total has to be set before copying for the
 * percentages to mean anything.
 */
#include "kivdeploy/deployworker.h"

#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "kiv/base/codepage.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/kit/kitlog.h"
#include "kiv/tasks/runlater.h"
#include "kivcommon/pathguard.h"
#include "kx/base/resource.h"
#include "platform/openfolder.h"

namespace kiv::deploy {

namespace {

constexpr const wchar_t* kDeployLogChannel = L"Deploy";
constexpr const wchar_t* kSamePath = L"错误：发布路径与源路径相同。";
constexpr const wchar_t* kCopyFailed = L"文件复制失败！";
constexpr const wchar_t* kDeployed = L"发布";

// The folder part of a path: up to its last '/', the whole path without one.
std::wstring folderOf(const std::wstring& path) {
    // "/out/a.txt" gives "/out"; the slash itself is dropped.
    const std::size_t slash = path.rfind(L'/');
    return slash == std::wstring::npos ? path : path.substr(0, slash);
}

// The real location of a path: links of its existing part followed, the rest made lexical.
std::filesystem::path realLocation(const std::wstring& path) {
    std::string native;
    unicodeToUtf8(path, native);
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(native, error);
    std::filesystem::path real = std::filesystem::weakly_canonical(absolute, error);
    // When links cannot be resolved, the comparison falls back to the absolute path with "." and
    // ".." removed textually.
    return error ? absolute.lexically_normal() : real;
}

}  // namespace

bool foldersOverlap(const std::wstring& a, const std::wstring& b) {
    const std::filesystem::path realA = realLocation(a);
    const std::filesystem::path realB = realLocation(b);
    // Containment is tested both ways, since either folder may be the outer one.
    return kivcommon::isWithinFolder(realA, realB) || kivcommon::isWithinFolder(realB, realA);
}

std::wstring resolvedResource(const std::wstring& url) {
    std::wstring path;
    return kx::getResourceUrl(url, path) ? path : std::wstring();
}

bool endsWithSeparator(const std::wstring& path) {
    return !path.empty() && (path.back() == L'/' || path.back() == L'\\');
}

void DeployWorker::deployDependentFiles(const data::Record& list, const std::wstring& deployPath) {
    for (unsigned int i = 0; i < list.count() && !cancelled(); ++i) {
        std::wstring url;
        list.const_at(i).getValueByName("url", url);
        const std::size_t at = url.find(L":lib");
        // The part after ":lib/" becomes a path below pxl/lib: it must stay there.
        const std::wstring relative =
            at == std::wstring::npos || url.size() < at + 5 ? std::wstring() : url.substr(at + 5);
        if (relative.empty() || !kivcommon::staysInsideFolder(relative) ||
            relative.find(L'\\') != std::wstring::npos) {
            postText(L"Error:引用文件" + url + L"不合法.");
            noteFailure();
            continue;
        }
        const std::wstring source = resolvedResource(url);
        if (source.empty()) {
            postText(L"Error:引用文件" + url + L"不存在.");
            noteFailure();
            continue;
        }
        // The result can be ignored because copyFile reports and counts its own failures; the loop
        // goes on to the next entry.
        copyFile(source, deployPath + L"/pxl/lib/" + relative);
    }
}

DeployWorker::DeployWorker(IComponent* directoryUtil) {
    if (directoryUtil == nullptr) {
        directoryUtil = createComponent(std::string(utility::DirectoryUtil::kClassId), nullptr);
    }
    dirUtil_.____attach(directoryUtil);
}

DeployWorker::~DeployWorker() {
    // Destroying a std::thread that is still joinable terminates the process, so the join has to
    // happen before the members go.
    cancel();
}

bool DeployWorker::start() {
    if (running_) return false;
    // A finished run leaves its thread joinable, and assigning over a joinable std::thread would
    // terminate the process.
    if (thread_.joinable()) thread_.join();
    // A missing directory utility is only logged; the run starts all the same.
    if (!dirUtil_.isValid()) {
        kit::logText(kDeployLogChannel, 1,
                     "system deploy: no directory utility (kiv.utility.DirectoryUtil)");
    }
    // Both flags are set before the thread exists. Set afterwards, they could wipe out a cancel or
    // overwrite the false that a very short run has already stored.
    cancel_ = false;
    running_ = true;
    try {
        thread_ = std::thread([this] {
            run();
            running_ = false;
        });
    } catch (...) {
        // Creating the thread can throw; without this reset every later start() would be refused
        // as already running.
        running_ = false;
        throw;
    }
    return true;
}

void DeployWorker::cancel() {
    // Must not be called from run() itself, since a thread cannot join itself. The flag stays set
    // until the next start(), so messages posted in between are dropped.
    cancel_ = true;
    if (thread_.joinable()) thread_.join();
}

void DeployWorker::resetCounters(int total) {
    copied_ = 0;
    total_ = total;
    failures_ = 0;
}

void DeployWorker::postText(const std::wstring& text) {
    if (owner_ == nullptr || cancel_) return;
    data::Record message("msg");
    message.setValueByName("value", text, true);
    RunLaterManager::instance().add(owner_, data::Variant(message));
}

void DeployWorker::postProgress(int percent) {
    if (owner_ == nullptr || cancel_) return;
    data::Record progress("process");
    progress.setValueByName("value", std::clamp(percent, 0, 100), true);
    RunLaterManager::instance().add(owner_, data::Variant(progress));
}

void DeployWorker::postCopied() {
    ++copied_;
    // The product is formed in 64 bits because copied_ * 100 overflows an int from about 21.5
    // million files. One of three files gives 33; a total of 0 reports 100, and a count beyond the
    // total is clamped when posted.
    postProgress(total_ > 0 ? static_cast<int>(static_cast<long long>(copied_) * 100 / total_)
                            : 100);
}

void DeployWorker::finish() {
    // Progress reaches 100 even after failures, so only the text that follows tells the outcome.
    postProgress(100);
    if (failures_ == 0) {
        postText(L"系统发布成功");
    } else {
        postText(L"系统发布失败，" + std::to_wstring(failures_) + L" 个错误。");
    }
}

bool DeployWorker::copyFile(const std::wstring& source, const std::wstring& target) {
    // Compares the text only; two spellings of one file are not recognised as the same here.
    if (source == target) {
        postText(kSamePath);
        noteFailure();
        return false;
    }
    const std::wstring folder = folderOf(target);
    bool exists = false;
    // The folder is made only when the check itself succeeded and found none. A failed creation is
    // not examined here; it can only surface through the copy below.
    if (dirUtil_.folderExists(folder, exists) && !exists) dirUtil_.createFolder(folder);
    if (dirUtil_.copyFile(source, target)) {
        postText(kDeployed + source);
        postCopied();
        return true;
    }
    postText(source + kCopyFailed);
    noteFailure();
    return false;
}

bool DeployWorker::copyFolder(const QString& source, const QString& target) {
    if (source == target) {
        postText(kSamePath);
        noteFailure();
        return false;
    }
    bool exists = false;
    // The target has to exist before it is opened below, because the copy works on the two open
    // folders and not on paths.
    if (dirUtil_.folderExists(target.toStdWString(), exists) && !exists) {
        dirUtil_.createFolder(target.toStdWString());
    }
    // The absolute form is also the prefix of the source paths named in failure messages.
    const QString absolute = QFileInfo(source).absoluteFilePath();
    const OpenFolder from(absolute.toStdString());
    const OpenFolder to(target.toStdString());
    return copyTree(from, absolute.toStdWString(), to, target.toStdWString());
}

bool DeployWorker::copyTree(const OpenFolder& source, const std::wstring& sourcePath,
                            const OpenFolder& target, const std::wstring& targetPath) {
    kiv::platform::FolderEntries entries;
    if (!source.isValid() || !source.list(entries)) return true;
    bool allCopied = true;
    for (const std::string& name : entries.files) {
        if (cancel_) return false;
        const std::wstring wide = utf8ToWide(name);
        // If the target folder could not be opened, each file meant for it is reported and counted
        // as a failure, one by one.
        if (target.isValid() && source.copyFileTo(name, target)) {
            postText(kDeployed + targetPath + L"/" + wide);
            postCopied();
        } else {
            postText(sourcePath + L"/" + wide + kCopyFailed);
            noteFailure();
            allCopied = false;
        }
    }
    for (const std::string& name : entries.folders) {
        if (cancel_) return false;
        const std::wstring wide = utf8ToWide(name);
        const OpenFolder from(source, name);
        // The result is not checked: the folder may already exist, in which case the trees merge,
        // and a folder that cannot be opened shows up as failures of its files.
        target.makeFolder(name);
        const OpenFolder to(target, name);
        // A failure in one subfolder is remembered but does not stop its siblings. After a cancel
        // the recursive call also returns false, and the check at the top of the loop then ends
        // this level too.
        if (!copyTree(from, sourcePath + L"/" + wide, to, targetPath + L"/" + wide)) {
            allCopied = false;
        }
    }
    return allCopied;
}

int DeployWorker::countFiles(const QString& folder) const {
    return countTree(OpenFolder(folder.toStdString()));
}

int DeployWorker::countTree(const OpenFolder& folder) const {
    kiv::platform::FolderEntries entries;
    // A folder that cannot be opened or listed counts as 0, matching copyTree, which copies
    // nothing from it.
    if (!folder.isValid() || !folder.list(entries)) return 0;
    int count = static_cast<int>(entries.files.size());
    // Uses the same listing as copyTree, so the sum can serve as the total for the progress. The
    // cancel flag is not looked at, so a count always runs to its end.
    for (const std::string& name : entries.folders) count += countTree(OpenFolder(folder, name));
    return count;
}

}  // namespace kiv::deploy

#include "kiv.jask/systemdeploythread.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <system_error>
#include <thread>

#include "kiv.jask/ijask.h"
#include "kiv/base/nativepath.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/variant.h"
#include "kiv/support/format.h"
#include "kiv/tasks/runlater.h"
#include "kivcommon/pathguard.h"

namespace kiv::jask {

namespace {

namespace fs = std::filesystem;

// Dot files are part of a template (".ws" marks a workspace); links are never followed.
constexpr QDir::Filters kTemplateFiles = QDir::Files | QDir::Hidden | QDir::NoSymLinks;
constexpr QDir::Filters kTemplateFolders =
    QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks;
constexpr const wchar_t* kTemplateSuffix = L"tmpl";

bool isLink(const std::wstring& path) {
    std::error_code error;
    return fs::is_symlink(nativePath(path), error);
}

bool isFolder(const std::wstring& path) {
    std::error_code error;
    return fs::is_directory(nativePath(path), error);
}

// The key of a "{{key}}" text, or empty.
std::wstring placeholderKey(const std::wstring& text) {
    if (text.size() < 4 || text.compare(0, 2, L"{{") != 0 ||
        text.compare(text.size() - 2, 2, L"}}") != 0) {
        return std::wstring();
    }
    return text.substr(2, text.size() - 4);
}

// The value of the key when it is a single name or an absolute path without "..": anything
// else would lead the copy elsewhere. Where an absolute path may go is checked by the copy.
bool placeholderValue(const std::wstring& key, const data::Record& values, std::wstring& out) {
    std::wstring value;
    if (key.empty() || !values.getValueByName(toString(key), value)) return false;
    const bool absolute = !value.empty() && value.front() == L'/';
    if (value.empty() || value == L"." || value.find(L"..") != std::wstring::npos ||
        value.find(L'\\') != std::wstring::npos ||
        (!absolute && value.find(L'/') != std::wstring::npos)) {
        return false;
    }
    out = value;
    return true;
}

// A resolved name below the target folder; an absolute one stands for itself.
std::wstring joinedPath(const std::wstring& target, const std::wstring& name) {
    return !name.empty() && name.front() == L'/' ? name : target + L"/" + name;
}

std::wstring withoutTemplateSuffix(const std::wstring& name) {
    const std::size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos &&
        name.compare(dot + 1, std::wstring::npos, kTemplateSuffix) == 0) {
        return name.substr(0, dot);
    }
    return name;
}

bool hasTemplateSuffix(const QFileInfo& file) {
    return file.suffix() == QString::fromWCharArray(kTemplateSuffix);
}

int countTemplateFiles(const QString& folder) {
    const QDir dir(folder);
    if (!dir.exists()) return 0;
    int count = dir.entryInfoList(kTemplateFiles, QDir::NoSort).size();
    for (const QFileInfo& sub : dir.entryInfoList(kTemplateFolders, QDir::NoSort)) {
        count += countTemplateFiles(sub.absoluteFilePath());
    }
    return count;
}

}  // namespace

SystemDeployThread::SystemDeployThread(IComponent* directoryUtil, IComponent* htmlTemplate)
    : DeployWorker(directoryUtil) {
    if (htmlTemplate == nullptr) {
        htmlTemplate = createComponent(std::string(utility::CHtmlTemplate::kClassId), nullptr);
    }
    template_.____attach(htmlTemplate);
}

SystemDeployThread::~SystemDeployThread() {
    {
        std::lock_guard<std::mutex> guard(queueLock_);
        queue_.clear();
    }
    cancel();
    template_.release();
}

void SystemDeployThread::submit(const data::Record& job, const data::Record& values,
                                IComponent* owner) {
    auto next = std::make_unique<Job>();
    next->job.copyFrom(job, true);
    next->values.copyFrom(values, true);
    next->owner = owner;
    {
        std::lock_guard<std::mutex> guard(queueLock_);
        queue_.push_back(std::move(next));
        if (draining_) return;
        draining_ = true;
    }
    // A worker that has just found the queue empty is on its way out: wait for it to end.
    while (!start()) std::this_thread::yield();
}

void SystemDeployThread::run() {
    for (;;) {
        std::unique_ptr<Job> next;
        {
            std::lock_guard<std::mutex> guard(queueLock_);
            if (queue_.empty() || cancelled()) {
                queue_.clear();
                draining_ = false;
                return;
            }
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        if (next->owner == nullptr) continue;
        setOwner(next->owner);
        processed_ = 0;
        total_ = 0;
        lastPercent_ = 0;
        postProgress(0);
        std::wstring deployPath;
        next->job.getValueByName("deployPath", deployPath);
        if (deployPath.empty()) {
            postText(L"错误：工作空间路径为空！");
            continue;
        }
        runJob(next->job, next->values);
        postProgress(100);
    }
}

bool SystemDeployThread::withinDeployFolder(const std::wstring& path) const {
    return !deployFolder_.empty() &&
           kivcommon::resolvesInsideFolder(nativePath(deployFolder_), nativePath(path));
}

bool SystemDeployThread::insideRoot(const std::wstring& path) const {
    if (root_.empty() || path.empty()) return false;
    const fs::path root = nativePath(root_);
    const fs::path target = nativePath(path);
    if (!kivcommon::resolvesInsideFolder(root, target)) return false;
    std::error_code error;
    const fs::path realRoot = fs::weakly_canonical(root, error);
    const fs::path realTarget = fs::weakly_canonical(target, error);
    return !error && realRoot.lexically_normal() != realTarget.lexically_normal() &&
           realRoot.lexically_normal() / "" != realTarget.lexically_normal() / "";
}

void SystemDeployThread::runJob(const data::Record& job, const data::Record& values) {
    const std::string kind = job.keyword();
    std::wstring source;
    std::wstring target;
    std::wstring workspace;
    root_.clear();
    job.getValueByName("sourcePath", source);
    job.getValueByName("deployPath", target);
    job.getValueByName("workspace", workspace);
    job.getValueByName("root", root_);
    if (!insideRoot(target) || isLink(target)) {
        postText(L"错误：目标路径不在工作空间根目录内：" + target);
        return;
    }
    if (kind != "update" && isFolder(target)) {
        std::error_code error;
        fs::remove_all(nativePath(target), error);
        postText(L"删除" + target);
    }
    deployFolder_ = target;
    total_ = countTemplateFiles(QString::fromStdWString(source));
    std::wstring errors;
    copyTree(source, target, values, errors);
    if (kind == "update") {
        for (unsigned int i = 0; i < job.count() && !cancelled(); ++i) {
            const data::Record& child = job.const_at(i);
            if (child.keyword() != "pxltlib") continue;
            std::wstring library;
            std::wstring libraryTarget;
            child.getValueByName("sourcePath", library);
            child.getValueByName("tagetPath", libraryTarget);
            if (libraryTarget.empty() || !isFolder(libraryTarget)) continue;
            if (!insideRoot(libraryTarget) || isLink(libraryTarget)) {
                postText(L"错误：目标路径不在工作空间根目录内：" + libraryTarget);
                continue;
            }
            std::error_code error;
            fs::remove_all(nativePath(libraryTarget), error);
            deployFolder_ = libraryTarget;
            copyTree(library, libraryTarget, data::Record::nil(), errors);
        }
    }
    if (!errors.empty()) postText(errors);
    if (cancelled()) return;
    if (kind == "new" || kind == "switch") {
        postText(formatWString(L"设置当前工作空间：%ls\n", workspace.c_str()));
        postRefresh();
        if (kind == "new") postCreated();
    } else if (kind == "root") {
        postText(formatWString(L"当前图元库位置：%ls\n", target.c_str()));
    } else if (kind == "update") {
        postText(formatWString(L"更新当前工作空间：%ls成功。\n", workspace.c_str()));
    }
}

bool SystemDeployThread::copyTree(const std::wstring& source, const std::wstring& target,
                                  const data::Record& values, std::wstring& error) {
    if (isLink(target)) {
        error += L"复制" + target + L"失败！";
        return false;
    }
    if (!isFolder(target)) {
        std::error_code created;
        fs::create_directories(nativePath(target), created);
    }
    bool copied = true;
    const QDir folder(QString::fromStdWString(source));
    for (const QFileInfo& file : folder.entryInfoList(kTemplateFiles, QDir::NoSort)) {
        if (cancelled()) return false;
        const std::wstring name = resolveFileName(file.fileName().toStdWString(), values);
        const std::wstring path = joinedPath(target, name);
        if (!withinDeployFolder(path)) {
            error += L"复制" + path + L"失败！";
            copied = false;
            continue;
        }
        if (hasTemplateSuffix(file)) {
            std::wstring reason;
            if (template_.generate(file.absoluteFilePath().toStdWString(), values, path, reason)) {
                postCopiedFile(path);
            } else {
                error += L"创建" + path + L"失败, " + reason;
                copied = false;
            }
            continue;
        }
        std::error_code status;
        const fs::path native = nativePath(path);
        if (fs::symlink_status(native, status).type() != fs::file_type::not_found) {
            std::error_code removed;
            if (!fs::remove(native, removed) || removed) {
                postText(L"删除" + path + L"失败");
                postText(L"请关闭相关程序后重试");
                continue;
            }
        }
        std::error_code copyError;
        if (fs::copy_file(nativePath(file.absoluteFilePath().toStdWString()), native,
                          fs::copy_options::none, copyError) &&
            !copyError) {
            postCopiedFile(path);
        } else {
            error += L"复制" + path + L"失败！";
            copied = false;
        }
    }
    for (const QFileInfo& sub : folder.entryInfoList(kTemplateFolders, QDir::NoSort)) {
        if (cancelled()) return false;
        const std::wstring name = resolveFolderName(sub.fileName().toStdWString(), values);
        const std::wstring path = joinedPath(target, name);
        if (!withinDeployFolder(path)) {
            error += L"复制" + path + L"失败！";
            copied = false;
            continue;
        }
        if (!copyTree(sub.absoluteFilePath().toStdWString(), path, values, error)) copied = false;
    }
    return copied;
}

std::wstring SystemDeployThread::resolveFolderName(const std::wstring& name,
                                                   const data::Record& values) {
    std::wstring value;
    return placeholderValue(placeholderKey(name), values, value) ? value : name;
}

std::wstring SystemDeployThread::resolveFileName(const std::wstring& name,
                                                 const data::Record& values) {
    const std::size_t dot = name.find(L'.');
    const std::wstring base = dot == std::wstring::npos ? name : name.substr(0, dot);
    const std::wstring key = placeholderKey(base);
    if (!key.empty()) {
        std::wstring value;
        if (!placeholderValue(key, values, value)) return name;
        const std::wstring named =
            dot == std::wstring::npos ? value : value + L"." + name.substr(dot + 1);
        return withoutTemplateSuffix(named);
    }
    return withoutTemplateSuffix(name);
}

void SystemDeployThread::postCopiedFile(const std::wstring& path) {
    postText(L"拷贝" + path);
    ++processed_;
    const int percent =
        total_ > 0 ? static_cast<int>(static_cast<long long>(processed_) * 100 / total_) : 100;
    // One item per step: a tree of thousands of files still sends at most a hundred.
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    postProgress(percent);
}

void SystemDeployThread::postRefresh() {
    if (owner() == nullptr || cancelled()) return;
    RunLaterManager::instance().add(owner(), data::Variant(100));
}

void SystemDeployThread::postCreated() {
    if (owner() == nullptr || cancelled()) return;
    data::Record created("configureChanged");
    created.setValueByName("value", static_cast<int>(kConfigCreated), true);
    RunLaterManager::instance().add(owner(), data::Variant(created));
}

}  // namespace kiv::jask

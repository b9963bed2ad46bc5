#pragma once
// DeployWorker: the frame of the designers' system deploy. It copies files and folder trees on
// a worker thread and reports to its owner component through the run-later queue, in posting
// order: records "msg" (one log line, wide string "value") and "process" (progress in percent,
// int32 "value"). A designer supplies run() with its own configuration and deploy steps.

#include <QString>
#include <atomic>
#include <string>
#include <thread>

#include "kiv.utility/directoryutil.h"

namespace kiv {
class IComponent;
}

namespace kiv::data {
class Record;
}

namespace kiv::platform {
class OpenFolder;
}

namespace kiv::deploy {

using kiv::platform::OpenFolder;

// True when one of the two folders lies inside the other or they are the same, links of their
// existing parts followed.
bool foldersOverlap(const std::wstring& a, const std::wstring& b);
// The path a resource url resolves to through the graphics library, or empty.
std::wstring resolvedResource(const std::wstring& url);
bool endsWithSeparator(const std::wstring& path);

class DeployWorker {
public:
    // Without a directory component one is created by id ("kiv.utility.DirectoryUtil").
    explicit DeployWorker(IComponent* directoryUtil = nullptr);
    // Cancels and joins a running worker: the owner may go once this returns.
    virtual ~DeployWorker();
    DeployWorker(const DeployWorker&) = delete;
    DeployWorker& operator=(const DeployWorker&) = delete;

    // Starts run() on a new thread; false while a run is still going.
    bool start();
    // Asks the running worker to stop before its next file and waits for it.
    void cancel();
    bool isRunning() const { return running_; }

    // Copies one file, replacing the target; its folder is made first. Reports "发布" + source
    // and the progress, or the failure.
    bool copyFile(const std::wstring& source, const std::wstring& target);
    // Copies the visible files and folders of the tree (links are skipped), never over an
    // existing file. True when nothing failed.
    bool copyFolder(const QString& source, const QString& target);
    // The files copyFolder would copy.
    int countFiles(const QString& folder) const;
    // Copies each entry of the list (children with a wide "url" containing ":lib") to the path
    // after ":lib/" below <deployPath>/pxl/lib; an entry leading out of there or not resolving is
    // reported as a failure.
    void deployDependentFiles(const data::Record& list, const std::wstring& deployPath);

    void postText(const std::wstring& text);
    // Clamped to 0..100.
    void postProgress(int percent);

    int copied() const { return copied_; }
    int total() const { return total_; }
    int failures() const { return failures_; }

protected:
    // The deploy; runs on the worker thread.
    virtual void run() = 0;

    void setOwner(IComponent* owner) { owner_ = owner; }
    IComponent* owner() const { return owner_; }
    const utility::DirectoryUtil& directoryUtil() const { return dirUtil_; }
    // A new run: counters back to 0, total as given.
    void resetCounters(int total);
    void addToTotal(int files) { total_ += files; }
    void noteFailure() { ++failures_; }
    bool cancelled() const { return cancel_; }
    // The closing lines: progress 100, then the success text, or the failure text with the
    // number of failures.
    void finish();

private:
    void postCopied();
    bool copyTree(const OpenFolder& source, const std::wstring& sourcePath,
                  const OpenFolder& target, const std::wstring& targetPath);
    int countTree(const OpenFolder& folder) const;

    IComponent* owner_ = nullptr;
    utility::DirectoryUtil dirUtil_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<bool> cancel_{false};
    int copied_ = 0;
    int total_ = 0;
    int failures_ = 0;
};

}  // namespace kiv::deploy

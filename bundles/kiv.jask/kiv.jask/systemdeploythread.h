#pragma once
// SystemDeployThread: the workspace utility's deploy worker. It copies the workspace template
// or the symbol library into a workspace root on a thread of its own, one job after the other
// in the order they were handed over: "tmpl" files are filled from the values, {{key}} names
// take the key's value, every other file replaces its target. Its owner hears of it through
// the run-later queue: "msg" lines, "process" percentages, the refresh request 100 and, when a
// "new" job ends, a record "configureChanged" with the int32 "value" 1.

#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "kiv.utility/htmltemplate.h"
#include "kiv/data/record.h"
#include "kivdeploy/deployworker.h"

namespace kiv::jask {

class SystemDeployThread : public deploy::DeployWorker {
public:
    // Without components they are created by id ("kiv.utility.DirectoryUtil",
    // "kiv.utility.CHtmlTemplate").
    explicit SystemDeployThread(IComponent* directoryUtil = nullptr,
                                IComponent* htmlTemplate = nullptr);
    // Drops the jobs not begun, stops the running one before its next file and joins.
    ~SystemDeployThread() override;

    // Queues a copy of the job and the values for the owner and starts the worker unless it
    // is running already. The job's keyword is its kind; "root" names the workspace root every
    // target must lie inside.
    void submit(const data::Record& job, const data::Record& values, IComponent* owner);

    // The name a file or folder of the template gets in the target.
    static std::wstring resolveFolderName(const std::wstring& name, const data::Record& values);
    static std::wstring resolveFileName(const std::wstring& name, const data::Record& values);

protected:
    void run() override;

private:
    struct Job {
        data::Record job;
        data::Record values;
        IComponent* owner = nullptr;
    };

    void runJob(const data::Record& job, const data::Record& values);
    bool copyTree(const std::wstring& source, const std::wstring& target,
                  const data::Record& values, std::wstring& error);
    void postCopiedFile(const std::wstring& path);
    void postRefresh();
    void postCreated();
    // Strictly inside the job's root, links followed.
    bool insideRoot(const std::wstring& path) const;
    // Inside the folder being deployed into, links followed.
    bool withinDeployFolder(const std::wstring& path) const;

    utility::CHtmlTemplate template_;
    std::mutex queueLock_;
    std::deque<std::unique_ptr<Job>> queue_;
    bool draining_ = false;
    std::wstring root_;
    std::wstring deployFolder_;
    int processed_ = 0;
    int total_ = 0;
    int lastPercent_ = 0;
};

}  // namespace kiv::jask

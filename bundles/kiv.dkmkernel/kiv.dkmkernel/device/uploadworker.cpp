/*
 * Takes upload jobs from a queue on one background thread and carries each through the same path:
 * check the storage folder, send its files over FTP, write the outcome to the sync file, then
 * report it through the websocket client. The queue, the stop and exit flags, the thread handle
 * and the client live in one shared block under one lock. The thread holds its own reference to
 * that block, which lets the destructor give up waiting for a long upload and leave the thread to
 * finish.
 */
#include "kiv.dkmkernel/device/uploadworker.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "kiv.dkmkernel/device/storagefolder.h"
#include "kiv.dkmkernel/device/webdatamessages.h"
#include "kiv.dkmkernel/kernellog.h"
#include "kiv.websocket/iclient.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace kiv::dkmkernel {

namespace {

using webdata::kChannel;
using webdata::kUnit;
constexpr const char* kFtpClientClass = "kiv.ftpclient.FtpClient";
constexpr int kTransferMode = 2;

// Calls a procedure of the FTP client by name with the given arguments.
template <class... Args>
bool ftpCall(IComponent& ftp, const char* procedure, Args&... args) {
    // The first slot carries the argument count and the others the addresses of the arguments, so
    // callers pass named variables; login, for example, gets a count of 2 and two pointers.
    void* array[] = {ProcArgs::countSlot(sizeof...(Args)), &args...};
    return ftp.kpc(procedure, array) == RESULT_OK;
}

void logRefused(const UploadJob& job, const std::string& what) {
    logKernel(kChannel, 2, kUnit, __LINE__,
              toWString("sync path " + job.syncPath + " refused: " + what +
                        " is not below the save folder."));
}

// The regular files of the storage folder but its sync file, by name; false when the folder
// cannot be listed or a link in it leads out of the save folder.
bool filesToUpload(const UploadJob& job, const std::filesystem::path& local,
                   std::vector<std::filesystem::path>& files) {
    std::error_code error;
    if (!std::filesystem::is_directory(local, error)) return false;
    const std::filesystem::path saveFolder = webdata::nativePath(job.savePath);
    for (auto entry = std::filesystem::directory_iterator(local, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        // The sync file is local bookkeeping that upload rewrites afterwards, so it is not sent.
        // Subfolders are skipped, not descended into.
        if (!entry->is_regular_file(error) || entry->path().filename() == "sync") continue;
        // One refused link stops the whole folder: files already collected are not sent either,
        // because uploadFolder returns before it makes a client.
        if (!webdata::liesBelowSaveFolder(saveFolder, entry->path())) {
            logRefused(job, "a link in its folder");
            return false;
        }
        files.push_back(entry->path());
    }
    // Directory order is unspecified; sorting makes the upload order repeatable.
    std::sort(files.begin(), files.end());
    return !error;
}

// Uploads the files of the storage folder, none when a link in it is refused. A file the
// server refuses is logged and the next one goes on; false when any file or step failed or the
// folder is missing.
bool uploadFolder(const UploadJob& job, const std::filesystem::path& local) {
    std::vector<std::filesystem::path> files;
    if (!filesToUpload(job, local, files)) return false;
    IComponent* ftp = createComponent(std::string(kFtpClientClass), nullptr);
    if (ftp == nullptr) return false;
    std::string host = job.ftpHost;
    std::string user = job.ftpUser;
    std::string password = job.ftpPassword;
    int mode = kTransferMode;
    bool tls = job.ftpTls;
    ftpCall(*ftp, "setUseTls", tls);  // a client without the choice keeps its own
    // Each step needs the one before it, and the first failure skips the rest and the file loop.
    const bool ready = ftpCall(*ftp, "connect", host) && ftpCall(*ftp, "login", user, password) &&
                       ftpCall(*ftp, "setTransferMode", mode);
    // An empty folder counts as uploaded once the session is ready. With three files of which the
    // second fails, the third is still sent and the result is false.
    bool success = ready;
    const std::wstring remote = L"/" + toWString(job.syncPath);
    for (std::size_t i = 0; ready && i < files.size(); ++i) {
        std::wstring from = webdata::widePath(files[i]);
        // File x.dat of sync path a1 goes to /a1/x.dat.
        std::wstring to = remote + L"/" + webdata::widePath(files[i].filename());
        if (ftpCall(*ftp, "upload", from, to)) continue;
        success = false;
        logKernel(kChannel, 2, kUnit, __LINE__,
                  toWString("sync path " + job.syncPath + ": upload of ") + to + L" failed.");
    }
    ftpCall(*ftp, "close");
    ftp->release();
    return success;
}

}  // namespace

// State common to the worker object and its thread, freed when the last of the two lets go of it.
// Members other than the lock are read and changed under the lock.
struct UploadWorker::Shared {
    std::mutex lock;
    std::condition_variable wake;
    std::deque<UploadJob> jobs;
    bool stop = false;
    bool exited = false;
    std::thread thread;
    ComponentWeakHandle client;  // guarded by lock

    void run() {
        for (;;) {
            UploadJob job;
            {
                std::unique_lock<std::mutex> hold(lock);
                wake.wait(hold, [&] { return stop || !jobs.empty(); });
                // Stop is tested before the queue, so jobs still waiting at shutdown are dropped.
                // A job already taken runs to its end.
                if (stop) break;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            // A failed upload is logged; the thread waits for the next job.
            runGuarded(kUnit, __LINE__, [&] { upload(job); });
        }
        // Set under the lock, as the destructor's timed wait tests it there.
        std::lock_guard<std::mutex> hold(lock);
        exited = true;
        wake.notify_all();
    }

    // Folder and sync file are checked separately. A refused folder means no upload and no sync
    // file, but the platform still gets a failure report. A failed upload is written to the sync
    // file too, where the device's next check finds it and asks again.
    void upload(const UploadJob& job) {
        logKernel(kChannel, 3, kUnit, __LINE__, toWString("sync path:" + job.syncPath));
        const std::filesystem::path local = webdata::storageFolder(job.savePath, job.syncPath);
        if (local.empty()) logRefused(job, "its folder");
        const bool success = !local.empty() && uploadFolder(job, local);
        const std::wstring syncFile = webdata::syncFileOf(job.savePath, job.syncPath);
        if (!local.empty() && syncFile.empty()) logRefused(job, "its sync file");
        if (!syncFile.empty()) writeSyncState(syncFile, success);
        report(job, success);
    }

    static void writeSyncState(const std::wstring& syncFile, bool success) {
        data::Record sync;
        // Loading first keeps the record's other keys, such as "finish"; an unreadable file starts
        // an empty record.
        if (!sync.loadFromRecordFile(syncFile)) sync.clear();
        sync.setValueByName("sync", success ? webdata::kUploaded : webdata::kFailed);
        sync.writeToRecordFile(syncFile);
    }

    void report(const UploadJob& job, bool success) {
        // The lock keeps the client from being replaced during the send. Without a client the
        // outcome is not reported.
        std::lock_guard<std::mutex> hold(lock);
        if (auto* client = websocket::IClient::cast(this->client.get())) {
            client->send(webdata::taskResult(job.taskId, job.syncPath, success),
                         websocket::kOpText);
        }
    }
};

UploadWorker::UploadWorker() : shared_(std::make_shared<Shared>()) {}

UploadWorker::~UploadWorker() {
    std::unique_lock<std::mutex> hold(shared_->lock);
    shared_->stop = true;
    // Dropped before the wait, so a thread that outlives this object no longer sends through the
    // client.
    shared_->client.reset();
    shared_->wake.notify_all();
    // No job was ever posted, so there is no thread to wait for.
    if (!shared_->thread.joinable()) return;
    const bool ended = shared_->wake.wait_for(hold, std::chrono::milliseconds(kStopWaitMs),
                                              [&] { return shared_->exited; });
    hold.unlock();
    if (ended) {
        shared_->thread.join();
    } else {
        // Still uploading: it ends on its own and keeps the shared state alive meanwhile.
        shared_->thread.detach();
    }
}

void UploadWorker::setClient(IComponent* client) {
    std::lock_guard<std::mutex> hold(shared_->lock);
    shared_->client.assign(client);
}

void UploadWorker::post(UploadJob job) {
    std::lock_guard<std::mutex> hold(shared_->lock);
    shared_->jobs.push_back(std::move(job));
    if (!shared_->thread.joinable()) {
        // The thread captures this copy and not the worker object, which may be gone before the
        // thread ends.
        std::shared_ptr<Shared> shared = shared_;
        shared_->thread = std::thread([shared] { shared->run(); });
    }
    shared_->wake.notify_all();
}

}  // namespace kiv::dkmkernel

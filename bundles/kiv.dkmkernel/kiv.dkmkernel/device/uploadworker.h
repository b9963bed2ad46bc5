#pragma once
// The web data device's uploads: a long-lived thread, woken for each job, that copies a
// storage folder's files to the FTP server, records the outcome in the storage's sync file and
// reports it to the platform through the websocket client. The queue lock is held only to take
// a job. Stopping waits a bounded time; a thread still busy then finishes on its own, holding
// only state it shares with no one else.

#include <memory>
#include <string>

namespace kiv {
class IComponent;
}

namespace kiv::dkmkernel {

struct UploadJob {
    std::string taskId;
    std::string syncPath;  // one folder name under savePath
    std::wstring savePath;
    std::string ftpHost;
    std::string ftpUser;
    std::string ftpPassword;
    bool ftpTls = true;  // FTPS
};

class UploadWorker {
public:
    // How long the destructor waits for a busy thread.
    static constexpr int kStopWaitMs = 2000;

    UploadWorker();
    ~UploadWorker();
    UploadWorker(const UploadWorker&) = delete;
    UploadWorker& operator=(const UploadWorker&) = delete;

    // The websocket client the results are sent through (null: none).
    void setClient(IComponent* client);
    // Queues the job and wakes the thread (started on first use).
    void post(UploadJob job);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace kiv::dkmkernel

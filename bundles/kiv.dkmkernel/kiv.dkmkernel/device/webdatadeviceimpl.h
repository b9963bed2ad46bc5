#pragma once
// The web data device component: its plug slot "websocket" (a websocket client, whose signals
// it connects to its handlers "onReceive" and "onStatus"), its feature slot "StorageServer"
// and the named plug "WebClient". Publishes every newer frame as a data message, follows the
// platform's login replies and subscriptions, queues the uploads the platform's task
// additions ask for and acknowledges finished transfers in the storage's sync file.

#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "kiv.dkmcommon/features.h"
#include "kiv.dkmkernel/device/uploadworker.h"
#include "kiv.dkmkernel/iwebdatadevice.h"
#include "kiv.dkmkernel/kernelcomponent.h"
#include "kiv.websocket/iwebsocketclient.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/kit/plugtable.h"

namespace kiv::dkmkernel {

class WebDataDeviceImpl : public KernelComponent<kit::PlugsByTable<IWebDataDevice>> {
public:
    // With a class description the device is registered with the runtime before it starts up,
    // so that its own client's signals reach it and its first check can be scheduled. Without
    // one (made directly) it stays unregistered.
    explicit WebDataDeviceImpl(MetaObject* meta = nullptr, IComponent* parent = nullptr);
    ~WebDataDeviceImpl() override;

    // 0 asks for a storage check (then again in a day), 1 for an upload run of every queued
    // upload.
    RESULT onRunLater(const std::list<data::Variant>& items) override;

    IComponent* getPlug(const std::string& slotName) override;

    IComponent* client() override;
    bool setClient(IComponent* client) override;
    bool setStorageServer(IComponent* server) override;
    bool clearClient() override;
    bool clearStorageServer() override;
    RESULT isOnline(bool& online) override;
    RESULT isDataSubscribed(bool& subscribed) override;
    RESULT setReceiver(const std::string& receiver) override;
    RESULT setSender(const std::string& sender) override;
    RESULT setSyncOptions(bool keep, bool sync) override;
    RESULT setSavePath(const std::wstring& path) override;
    RESULT setFtpAccount(const std::string& host, const std::string& user,
                         const std::string& password) override;
    RESULT publishFrame(dkmcommon::IFrame* frame) override;
    RESULT spare() override;
    RESULT publishWarnings(const data::Record& events) override;

    // Handlers of the websocket client's signals: one received message (UTF-8 text) with its
    // op code, and the connection status (3: connected).
    RESULT onReceive(const std::string& message, int opCode);
    RESULT onStatus(int status);

    // Task id and sync path of every upload asked for and not yet run.
    std::vector<std::pair<std::string, std::string>> pendingUploads() const;

private:
    // Save path, sender, receiver, websocket URL and FTP account from the configuration section
    // "kiv.dkmkernel.WebDataDevice"; the FTP password from the file it names, only when no one
    // but its owner can read it.
    void readSettings();
    // A websocket client of its own, plugged and connecting to the URL.
    void openClient(const std::string& url, const std::string& caFile);
    // Hands every queued upload to the upload thread.
    void startUploads();
    // Asks the platform for a transfer task for every finished storage not yet transferred.
    void checkStorages();
    void send(const std::string& message);
    void onTask(const data::Record& task);
    void acknowledgeFinish(const std::string& taskId, const std::string& syncPath);
    // Connect to and leave the signals of the websocket client entering and leaving its slot.
    void followClient(IComponent* client);
    void leaveClient(IComponent* client);

    PlugSlotS<websocket::IClient> client_;
    FeaturePlugSlotS<dkmcommon::feature::StorageServer> storageServer_;
    mutable std::mutex lock_;  // settings and state, between the signal and frame threads
    bool online_ = false;
    bool dataSubscribed_ = false;
    bool alarmSubscribed_ = false;
    std::wstring savePath_;
    std::string sender_;
    std::string receiver_;
    std::string ftpHost_;
    std::string ftpUser_;
    std::string ftpPassword_;
    bool ftpTls_ = true;
    int64_t lastPublished_ = -1;
    bool keep_ = true;
    bool syncEnabled_ = true;
    data::Record parameters_;
    IComponent* ownClient_ = nullptr;  // made from the websocket URL setting
    mutable std::mutex uploadLock_;
    std::vector<std::pair<std::string, std::string>> uploads_;
    // Last: it goes first, before the state its jobs were copied from.
    UploadWorker uploader_;
};

}  // namespace kiv::dkmkernel

/*
 * Connects the device to a web platform: it publishes frames, tracks subscriptions and the online
 * state, and negotiates the upload of finished storages. A timer item leads onRunLater to
 * checkStorages, which sends a task request for each storage still to be transferred. The
 * platform's answer arrives in onReceive, onTask queues it, and a second run-later item makes
 * startUploads hand it to the upload worker. A later finish message marks the storage's sync
 * record, which ends its cycle. lock_ guards settings and flags, and uploadLock_ the queued
 * uploads; the two are not held together.
 */
#include "kiv.dkmkernel/device/webdatadeviceimpl.h"

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/iframe.h"
#include "kiv.dkmkernel/device/storagefolder.h"
#include "kiv.dkmkernel/device/webdatamessages.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/kernellog.h"
#include "kiv/base/sysutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"
#include "kiv/runtime/config.h"
#include "kiv/tasks/runlater.h"
#include "kivcommon/ownerfile.h"

namespace kiv::dkmkernel {

namespace {

constexpr const char* kClientSlot = "websocket";
constexpr const char* kStorageServerSlot = "StorageServer";
constexpr int kDecimals = 2;
using webdata::kChannel;
using webdata::kUnit;
constexpr const char* kSettingsSection = "kiv.dkmkernel.WebDataDevice";
// The first check comes 30 seconds after construction, and later ones a day apart: 24 x 3600 x
// 1000 = 86400000 ms.
constexpr int kFirstCheckMs = 30000;
constexpr int kCheckPeriodMs = 86400000;
// Codes carried by the run-later items, by which onRunLater tells a due check from queued uploads.
constexpr int kCheckItem = 0;
constexpr int kUploadItem = 1;

void scheduleCheck(IComponent* device, int milliseconds) {
    const data::Variant item(kCheckItem);
    add_timer_runlater(milliseconds, device, &item);
}
constexpr const wchar_t* kParameterFile = L":lib/dkmkernel/数据模型/param.json";

// Connecting and disconnecting must name the same signal, so both take the id from here; it is
// built on first use.
const EventId& receiveSignal() {
    static const EventId id(kWebsocketReceiveSignal, kWebsocketReceiveKey);
    return id;
}

const EventId& statusSignal() {
    static const EventId id(kWebsocketStatusSignal, kWebsocketStatusKey);
    return id;
}

}  // namespace

WebDataDeviceImpl::WebDataDeviceImpl(MetaObject* meta, IComponent* parent)
    : client_(kClientSlot, this), storageServer_(kStorageServerSlot, this) {
    // The slots need their handlers before readSettings runs, because that may plug in a client
    // made from the settings, and followClient is what connects its signals.
    plugs_
        .slot(
            client_, kWebsocketClientId, [this](IComponent* client) { followClient(client); },
            [this](IComponent* client) { leaveClient(client); })
        .featureSlot(storageServer_);
    if (meta != nullptr) runtimeData().create(meta, this, parent, true);
    // A missing or unreadable file leaves every key empty.
    if (!parameters_.loadFromRecordFile(kParameterFile)) parameters_.clear();
    readSettings();
    scheduleCheck(this, kFirstCheckMs);
}

// A missing section leaves the members as they are. The same fields can be set later through the
// setters, which overwrite what was read here.
void WebDataDeviceImpl::readSettings() {
    data::Record settings;
    if (!readConfig(kSettingsSection, settings)) return;
    settings.getValueByName("savePath", savePath_);
    settings.getValueByName("sender", sender_);
    settings.getValueByName("receiver", receiver_);
    settings.getValueByName("ftpHost", ftpHost_);
    settings.getValueByName("ftpUser", ftpUser_);
    settings.getValueByName("ftpTls", ftpTls_);
    std::string url;
    std::string caFile;
    settings.getValueByName("websocketUrl", url);
    settings.getValueByName("websocketCaFile", caFile);
    // Stands before the password file step, whose early return would otherwise skip the client
    // when no such file is named.
    if (!url.empty()) openClient(url, caFile);
    std::string passwordFile;
    if (!settings.getValueByName("ftpPasswordFile", passwordFile) || passwordFile.empty()) return;
    std::string why;
    if (!kivcommon::readOwnerOnlyFile(passwordFile, ftpPassword_, why)) {
        logKernel(kChannel, 2, kUnit, __LINE__,
                  toWString("FTP password file " + passwordFile + " refused: it " + why + "."));
    }
}

// Makes the device's own client when the settings give a URL. The steps run in order and stop at
// the first failure: address and CA file are set before opening, and the client is plugged before
// opening, so its signals are already connected when the first status arrives.
void WebDataDeviceImpl::openClient(const std::string& url, const std::string& caFile) {
    IComponent* made = createComponent(std::string(websocket::kClientClass), nullptr);
    auto* client = websocket::IWebSocketClient::cast(made);
    if (client == nullptr || client->setUrl(url) != RESULT_OK ||
        client->setCaFile(caFile) != RESULT_OK || !setClient(made) || client->open() != RESULT_OK) {
        logKernel(kChannel, 2, kUnit, __LINE__,
                  toWString("websocket client for " + url + " not made."));
        // Only a failure after plugging leaves the client in the slot; it must come out before its
        // reference is released.
        if (made != nullptr && client_.get() == made) client_.unplug();
        if (made != nullptr) made->release();
        return;
    }
    // Keeps the reference from createComponent, which the destructor releases. A client plugged
    // from outside is not recorded here.
    ownClient_ = made;
}

// Unplugging comes first, so that leaveClient can disconnect the signals and take the client from
// the uploader while the client still exists.
WebDataDeviceImpl::~WebDataDeviceImpl() {
    client_.unplug();
    storageServer_.unplug();
    if (ownClient_ != nullptr) ownClient_->release();
    runtimeData().release();
}

// Outside callers ask for "WebClient", which differs from the slot's own name; other names give
// null.
IComponent* WebDataDeviceImpl::getPlug(const std::string& slotName) {
    return slotName == "WebClient" ? client() : nullptr;
}

// Messages go to onReceive, connection changes to onStatus, and the uploader gets the same client
// for its results. A component without the websocket interface is ignored.
void WebDataDeviceImpl::followClient(IComponent* client) {
    if (client == nullptr || client->as(kWebsocketClientId) == nullptr) return;
    connectSignalOrLog(kChannel, kUnit, __LINE__, client, receiveSignal(), this, "onReceive");
    connectSignalOrLog(kChannel, kUnit, __LINE__, client, statusSignal(), this, "onStatus");
    uploader_.setClient(client);
}

// Undoes followClient connection by connection. Uploads still running finish, but their results
// are not sent unless another client is plugged in by then.
void WebDataDeviceImpl::leaveClient(IComponent* client) {
    if (client == nullptr) return;
    disconnectSignal(client, receiveSignal(), this, "onReceive");
    disconnectSignal(client, statusSignal(), this, "onStatus");
    uploader_.setClient(nullptr);
}

IComponent* WebDataDeviceImpl::client() {
    return client_.get();
}

bool WebDataDeviceImpl::setClient(IComponent* client) {
    return client_.plug(client);
}

bool WebDataDeviceImpl::setStorageServer(IComponent* server) {
    return storageServer_.plug(server);
}

bool WebDataDeviceImpl::clearClient() {
    return client_.unplug();
}

bool WebDataDeviceImpl::clearStorageServer() {
    return storageServer_.unplug();
}

RESULT WebDataDeviceImpl::isOnline(bool& online) {
    std::lock_guard<std::mutex> hold(lock_);
    online = online_;
    return RESULT_OK;
}

RESULT WebDataDeviceImpl::isDataSubscribed(bool& subscribed) {
    std::lock_guard<std::mutex> hold(lock_);
    subscribed = dataSubscribed_;
    return RESULT_OK;
}

RESULT WebDataDeviceImpl::setReceiver(const std::string& receiver) {
    std::lock_guard<std::mutex> hold(lock_);
    receiver_ = receiver;
    return RESULT_OK;
}

RESULT WebDataDeviceImpl::setSender(const std::string& sender) {
    std::lock_guard<std::mutex> hold(lock_);
    sender_ = sender;
    return RESULT_OK;
}

// Read when a check comes due. A check that finds sync switched off does not schedule another, so
// switching it on after that does not resume the series.
RESULT WebDataDeviceImpl::setSyncOptions(bool keep, bool sync) {
    std::lock_guard<std::mutex> hold(lock_);
    keep_ = keep;
    syncEnabled_ = sync;
    return RESULT_OK;
}

RESULT WebDataDeviceImpl::setSavePath(const std::wstring& path) {
    std::lock_guard<std::mutex> hold(lock_);
    savePath_ = path;
    return RESULT_OK;
}

// Jobs copy the account and the save path when they are posted, so a change reaches later jobs and
// not those already with the worker.
RESULT WebDataDeviceImpl::setFtpAccount(const std::string& host, const std::string& user,
                                        const std::string& password) {
    std::lock_guard<std::mutex> hold(lock_);
    ftpHost_ = host;
    ftpUser_ = user;
    ftpPassword_ = password;
    return RESULT_OK;
}

// Without a client the message is dropped, not kept for later.
void WebDataDeviceImpl::send(const std::string& message) {
    if (websocket::IClient* client = client_.get()) client->send(message, websocket::kOpText);
}

// Publishes a frame once. Without a client it returns before the stamp is recorded, so the same
// frame can still go out after a client is plugged in.
RESULT WebDataDeviceImpl::publishFrame(dkmcommon::IFrame* frame) {
    if (frame == nullptr || client_.get() == nullptr) return RESULT_OK;
    long long stamp = 0;
    frame->timeStamp(stamp);
    std::string sender;
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Stamps must be positive and strictly rising: after 100, a frame stamped 100 or 90 is
        // skipped and 101 is sent. Test and update share one lock, so two calls with the same
        // stamp send one message.
        if (stamp <= 0 || stamp <= lastPublished_) return RESULT_OK;
        lastPublished_ = stamp;
        sender = sender_;
    }
    send(webdata::dataMessage(webdata::frameObject(*frame, parameters_, kDecimals), sender));
    return RESULT_OK;
}

// Reduces a batch of items to two flags, so codes 1, 1, 0 give one startUploads and one check.
// Items that do not convert to a number are passed over.
RESULT WebDataDeviceImpl::onRunLater(const std::list<data::Variant>& items) {
    bool check = false;
    bool upload = false;
    for (const data::Variant& item : items) {
        int code = -1;
        if (!item.get(code)) continue;
        check = check || code == kCheckItem;
        upload = upload || code == kUploadItem;
    }
    // Uploads go first, because the returns below belong to the check and would skip them.
    if (upload) startUploads();
    if (!check) return RESULT_OK;
    bool ready = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (!syncEnabled_) return RESULT_OK;
        ready = !savePath_.empty() && !receiver_.empty();
    }
    if (!ready) {
        // The series of checks ends here.
        logKernel(kChannel, 3, kUnit, __LINE__, L"savePath or receiver is null.");
        return RESULT_OK;
    }
    checkStorages();
    // Scheduled even when checkStorages gave up early, for instance while offline; the next
    // attempt is then a day away.
    scheduleCheck(this, kCheckPeriodMs);
    return RESULT_OK;
}

void WebDataDeviceImpl::startUploads() {
    std::vector<std::pair<std::string, std::string>> entries;
    {
        std::lock_guard<std::mutex> hold(uploadLock_);
        // Empties the queue in one step, so entries added meanwhile wait for their own run-later
        // item. The queue lock is released before lock_ is taken.
        entries.swap(uploads_);
    }
    // Held across the loop, so the jobs of one batch share the same path and account.
    std::lock_guard<std::mutex> hold(lock_);
    for (auto& [taskId, syncPath] : entries) {
        uploader_.post({taskId, syncPath, savePath_, ftpHost_, ftpUser_, ftpPassword_, ftpTls_});
    }
}

// Asks the platform for a transfer of each inactive storage whose sync record says it is still
// due. Does nothing while offline or when the client or the storage server is absent.
void WebDataDeviceImpl::checkStorages() {
    std::wstring savePath;
    std::string receiver;
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (!online_) return;
        savePath = savePath_;
        receiver = receiver_;
    }
    if (storageServer_.component() == nullptr || client_.get() == nullptr) return;
    data::Record storages;
    void* args[] = {ProcArgs::countSlot(1), &storages};
    if (storageServer_.feature().kpc(dkmcommon::kGetStorageListProcedure, args) != RESULT_OK) {
        return;
    }
    for (unsigned int i = 0; i < storages.count(); ++i) {
        const data::Record& storage = storages.const_at(i);
        const std::string name = storage.keyword();
        bool active = false;
        storage.getValueByName("active", active);
        if (active) continue;
        // A storage named like a path, or reached through a link leading out of the save
        // folder, is not ours to transfer.
        const std::wstring file = webdata::syncFileOf(savePath, name);
        if (file.empty()) {
            // A name that is not a single folder name is skipped silently; a well-formed one that
            // resolves outside the save folder is logged.
            if (webdata::isSyncPath(name)) {
                logKernel(
                    kChannel, 2, kUnit, __LINE__,
                    toWString("storage " + name + " refused: it is not below the save folder."));
            }
            continue;
        }
        data::Record sync;
        // A missing or unreadable sync file counts as not requested yet.
        if (!sync.loadFromRecordFile(file)) sync.clear();
        int state = webdata::kNotRequested;
        bool finish = false;
        sync.getValueByName("sync", state);
        sync.getValueByName("finish", finish);
        // Requested and uploaded storages are left alone, so a request is not repeated daily. A
        // failed one is asked for again, until "finish" closes it for good.
        if (finish || (state != webdata::kNotRequested && state != webdata::kFailed)) continue;
        send(webdata::taskRequest(generateGuid(), receiver, name));
        sync.setValueByName("sync", static_cast<int>(webdata::kRequested));
        if (!sync.writeToRecordFile(file)) {
            logKernel(kChannel, 2, kUnit, __LINE__, L"sync file not written: " + file);
        }
    }
}

RESULT WebDataDeviceImpl::spare() {
    return RESULT_OK;
}

RESULT WebDataDeviceImpl::publishWarnings(const data::Record&) {
    return RESULT_OK;
}

// Any status other than connected counts as offline, which makes checkStorages return at once.
RESULT WebDataDeviceImpl::onStatus(int status) {
    std::lock_guard<std::mutex> hold(lock_);
    online_ = status == websocket::kConnected;
    return RESULT_OK;
}

// Sorts a platform message by the keys it holds. Text that does not parse is ignored, and the
// result is still RESULT_OK.
RESULT WebDataDeviceImpl::onReceive(const std::string& message, int) {
    data::Record received;
    if (!received.loadFromString(message)) return RESULT_OK;
    std::string request;
    received.getValueByName("request", request);
    if (request == "login") {
        // A login answer without a result keeps -1 and so counts as refused.
        int result = -1;
        received.getValueByName("result", result);
        std::lock_guard<std::mutex> hold(lock_);
        online_ = result == 0;
    }
    // "subscribe" is looked at first and the handler returns after a match, so a message holding
    // both changes the flags once.
    for (const char* kind : {"subscribe", "unsubscribe"}) {
        if (received.countForKeyword(kind) == 0) continue;
        std::wstring subject;
        received.const_at(kind, 0u).getValueByName("subject", subject);
        const bool on = std::string(kind) == "subscribe";
        std::lock_guard<std::mutex> hold(lock_);
        // The subject is searched for the words, so one naming both data and alarm switches both
        // flags.
        if (subject.find(L"data") != std::wstring::npos) dataSubscribed_ = on;
        if (subject.find(L"alarm") != std::wstring::npos) alarmSubscribed_ = on;
        return RESULT_OK;
    }
    if (received.countForKeyword("task") != 0) onTask(received.const_at("task", 0u));
    return RESULT_OK;
}

// Handles two kinds of task. One with an "addition" is about an upload and must carry this
// device's sender id; one without is a finish notice and must carry its receiver id. Tasks for
// other ids are ignored.
void WebDataDeviceImpl::onTask(const data::Record& task) {
    std::string taskId;
    task.getValueByName("id", taskId);
    std::string sender;
    std::string receiver;
    {
        std::lock_guard<std::mutex> hold(lock_);
        sender = sender_;
        receiver = receiver_;
    }
    if (task.countForKeyword("addition") != 0) {
        const data::Record& addition = task.const_at("addition", 0u);
        std::string senderId;
        if (addition.countForKeyword("sender") != 0) {
            addition.const_at("sender", 0u).getValueByName("id", senderId);
        }
        std::string syncPath;
        addition.getValueByName("syncPath", syncPath);
        if (senderId != sender || !webdata::isSyncPath(syncPath)) return;
        bool create = false;
        bool success = true;
        // Whether the key was present matters: a missing "create" or "success" queues nothing,
        // whatever the default above.
        const bool hasCreate = addition.getValueByName("create", create);
        const bool hasSuccess = addition.getValueByName("success", success);
        {
            std::lock_guard<std::mutex> hold(uploadLock_);
            // A create asks for the upload, a failed success for it again: both queue it.
            if (hasCreate && create) uploads_.emplace_back(taskId, syncPath);
            if (hasSuccess && !success) uploads_.emplace_back(taskId, syncPath);
        }
        // The upload is started from onRunLater, not from within the message handler. If nothing
        // was queued, startUploads finds an empty list.
        const data::Variant item(kUploadItem);
        add_runlater(this, &item);
        return;
    }
    bool finish = false;
    std::string receiverId;
    if (task.countForKeyword("receiver") != 0) {
        task.const_at("receiver", 0u).getValueByName("id", receiverId);
    }
    if (!task.getValueByName("finish", finish) || !finish || receiverId != receiver) return;
    std::string syncPath;
    task.getValueByName("syncPath", syncPath);
    if (webdata::isSyncPath(syncPath)) acknowledgeFinish(taskId, syncPath);
}

// Answers first and records second, so the platform gets its acknowledgement even when the sync
// file is refused or cannot be read.
void WebDataDeviceImpl::acknowledgeFinish(const std::string& taskId, const std::string& syncPath) {
    send(webdata::finishAcknowledgement(taskId, syncPath));
    std::wstring savePath;
    {
        std::lock_guard<std::mutex> hold(lock_);
        savePath = savePath_;
    }
    const std::wstring file = webdata::syncFileOf(savePath, syncPath);
    if (file.empty()) {
        logKernel(
            kChannel, 2, kUnit, __LINE__,
            toWString("sync path " + syncPath + " refused: it is not below the save folder."));
        return;
    }
    data::Record sync;
    if (!sync.loadFromRecordFile(file)) return;  // an unreadable file is not created
    // From here on checkStorages passes this storage over, whatever its sync state.
    sync.setValueByName("finish", true);
    sync.writeToRecordFile(file);
}

// A copy of the entries startUploads has not taken yet; jobs already with the worker are not in
// it.
std::vector<std::pair<std::string, std::string>> WebDataDeviceImpl::pendingUploads() const {
    std::lock_guard<std::mutex> hold(uploadLock_);
    return uploads_;
}

}  // namespace kiv::dkmkernel

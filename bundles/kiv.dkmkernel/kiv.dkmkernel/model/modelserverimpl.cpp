/*
 * Passes the frames and alarm batches of a data model on to a storage, a frame receiver, a web
 * data device, local views and remote client sessions. appendFrame and appendWarnings call the
 * clients from the calling thread and queue the same data for onRunLater, which raises the local
 * events on the owner thread. The client map, the last frame, the active alarms and both queues
 * are shared under lock_; peers, views and the storage are called after it is released. A remote
 * session must be in clients_, through login or onRequestData, before writeVariable accepts its
 * writes.
 */
#include "kiv.dkmkernel/model/modelserverimpl.h"

#include <cmath>

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmkernel/imodel.h"
#include "kiv.dkmkernel/ivariablewriter.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/kernellog.h"
#include "kiv.dkmkernel/model/componentcalls.h"
#include "kiv.dkmkernel/model/peercalls.h"
#include "kiv/component/eventid.h"
#include "kiv/component/feature.h"
#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"
#include "kiv/kit/frame.h"
#include "kiv/rmi/rmiservicetable.h"
#include "kiv/support/format.h"
#include "kiv/tasks/runlater.h"
#include "kiv/tasks/task.h"

namespace kiv::dkmkernel {

namespace {

constexpr const char* kServerViewsSlot = "Views";
constexpr const char* kServerReceiverSlot = "StorageFrameReceiver";
constexpr const char* kWebDataDeviceSlot = "WebDataDevice";
constexpr const char* kStorageSlot = "TDEngine";

}  // namespace

ModelServerImpl::ModelServerImpl(MetaObject* meta, IComponent* parent)
    : views_(kServerViewsSlot, this),
      storageFrameReceiver_(kServerReceiverSlot, this),
      webDataDevice_(kWebDataDeviceSlot, this),
      storage_(kStorageSlot, this) {
    // The storage is installed through setTDEngine rather than by a bare plug, so that it also
    // receives the model's data definition. A view is told of this server when it joins and that
    // its owner is gone when it leaves.
    plugs_
        .multiSlot(
            views_, nullptr,
            [this](IComponent* view) { tellViewOfOwner(view, "setModelServer", this); },
            [](IComponent* view) { tellViewOwnerGone(view, "setModelServer"); })
        .featureSlot(storageFrameReceiver_)
        .slot(webDataDevice_, kWebDataDeviceId)
        .slot(storage_, kTDEngineId)
        .installedBy([this](IComponent* storage) { return setTDEngine(storage); });
    runtimeData().create(meta, this, parent, true);
    // The quoted strings are method names of this class: renaming one of those methods means
    // changing its string here too.
    kit::publishService(kServerRequestDataService, this, "onRequestData");
    kit::publishService(kServerSetDataService, this, "onSetData");
    kit::publishService(kServerWriteDataService, this, "onWriteData");
    // A remote query is answered to its caller, so it goes to a procedure with outputs.
    remoteQuery_ = std::make_unique<RemoteQueryService>(
        [this](const std::vector<std::string>& fields, long long from, long long to,
               data::Record& rows) { queryRows(fields, from, to, rows); });
    registerSharedServiceToRMI(kServerQueryDataService, remoteQuery_.get(),
                               RemoteQueryService::kProcedure);
    // Two separate frames: appendFrame fills frameWriter_ on the model's thread while
    // announceFrames fills announced_ on the owner thread, so neither overwrites a frame the other
    // is using.
    dkmcommon::FrameWriter::create(frameWriter_);
    dkmcommon::FrameWriter::create(announced_);
}

ModelServerImpl::~ModelServerImpl() {
    // The services go first, while the frames, the slots and remoteQuery_ they work on still
    // exist. remoteQuery_ holds a lambda over this object, so it must not stay registered past
    // this point.
    unregisterServiceFromRMI(this);
    unregisterServiceFromRMI(remoteQuery_.get());
    frameWriter_.release();
    announced_.release();
    views_.clear();
    storageFrameReceiver_.unplug();
    webDataDevice_.unplug();
    storage_.unplug();
    runtimeData().release();
}

IComponent* ModelServerImpl::getPlug(const std::string& slotName) {
    return slotName == "Model" ? model() : nullptr;
}

IComponent* ModelServerImpl::model() {
    return model_.get();
}

bool ModelServerImpl::addView(IComponent* view) {
    return views_.add(view);
}

bool ModelServerImpl::setStorageFrameReceiver(IComponent* receiver) {
    return storageFrameReceiver_.plug(receiver);
}

bool ModelServerImpl::setWebDataDevice(IComponent* device) {
    return webDataDevice_.plug(device);
}

// Model and storage may arrive in either order: setModel gives the definition to a storage already
// plugged, and this method covers the storage that comes later. A missing definition does not fail
// the plug.
bool ModelServerImpl::setTDEngine(IComponent* storage) {
    if (!storage_.plug(storage)) return false;
    // Plugged after the model: it gets the definition the model would have given it.
    auto* define = dkmcommon::IDataDefine::cast(model_.get());
    if (tdengine::ITDEngine* adapter = storage_.get(); adapter != nullptr && define != nullptr)
        adapter->setDataDefine(define);
    return true;
}

bool ModelServerImpl::removeView(IComponent* view) {
    return views_.remove(view);
}

bool ModelServerImpl::clearStorageFrameReceiver() {
    return storageFrameReceiver_.unplug();
}

bool ModelServerImpl::clearWebDataDevice() {
    return webDataDevice_.unplug();
}

bool ModelServerImpl::clearTDEngine() {
    return storage_.unplug();
}

RESULT ModelServerImpl::setLoginRequired(int required) {
    loginRequired_ = static_cast<unsigned char>(required & 0xFF);
    return RESULT_OK;
}

// The caller holds lock_. Copied handles let it send after releasing the lock, when login or
// logout may already be changing the map. Entries whose session is gone are skipped but stay in
// clients_ until their name is reused or logged out.
std::vector<ComponentWeakHandle> ModelServerImpl::liveClients() const {
    std::vector<ComponentWeakHandle> out;
    out.reserve(clients_.size());
    for (const auto& entry : clients_) {
        ComponentWeakHandle client;
        client.copyFrom(entry.second);
        if (!client.isEmpty()) out.push_back(std::move(client));
    }
    return out;
}

// Works on a list taken beforehand, so a view that adds or removes views during its call does not
// disturb the loop.
void ModelServerImpl::forEachView(const std::function<void(Feature&)>& call) {
    std::vector<IComponent*> views;
    views_.components(views);
    for (IComponent* component : views) {
        if (component == nullptr) continue;
        feature::View view(component);
        call(view);
    }
}

RESULT ModelServerImpl::onRequestData(const data::Record&) {
    if (loginRequired_ != 0) {
        logKernelText(kModelChannel, 3, L"onRequestData ignored: this server needs a login.");
        return RESULT_OK;
    }
    ScopedLock hold(lock_);
    // Without logins there is one fixed entry, so the latest requesting session replaces the one
    // before. Being in the map is also what lets that session pass isLoggedInSession.
    clients_[L"user"] = getCurrentRMISessionHandle();
    return RESULT_OK;
}

// Compares the calling session itself with the stored handles; the name it is stored under plays
// no part. A remote call without a session counts as not logged in. Takes lock_ itself.
bool ModelServerImpl::isLoggedInSession() const {
    IComponent* session = getCurrentRMISession();
    if (session == nullptr) return !isServingRemoteCall();  // an in-process caller
    ScopedLock hold(lock_);
    for (const auto& entry : clients_) {
        if (entry.second.get() == session) return true;
    }
    return false;
}

// Shared by onSetData and onWriteData. A refused session, an unknown variable, a missing value or
// an unsupported type all end in RESULT_OK without a write, so the result does not tell a caller
// whether anything was written.
RESULT ModelServerImpl::writeVariable(const data::Record& request, const char* service) {
    std::string field;
    request.getValueByName("field", field);
    if (!isLoggedInSession()) {
        logKernelText(
            kModelChannel, 2,
            toWString(std::string(service) + " refused for a session not logged in: " + field));
        return RESULT_OK;
    }
    IModel* model = IModel::cast(model_.get());
    if (model == nullptr) return RESULT_OK;
    IComponent* reader = nullptr;
    if (model->getVariableReader(field, reader) != RESULT_OK) return RESULT_OK;
    // Only a variable whose reader also offers the writer interface can be written.
    IVariableWriter* writer = IVariableWriter::cast(reader);
    data::Variant value;
    if (writer == nullptr || !request.getValueByName("value", value)) return RESULT_OK;
    const auto type = value.type();
    if (type != type::TYPE_DOUBLE && type != type::TYPE_INT32 && type != type::TYPE_BOOL) {
        return RESULT_OK;
    }
    int kind = 0;
    writer->getType(kind);
    logKernelText(kModelChannel, 3, toWString(std::string(service) + " writes " + field));
    // The variable's own type decides the write; the value is converted to it.
    const double number = value.toDouble();
    switch (kind) {
        case kValueDouble:
            writer->setDouble(number);
            break;
        case kValueInt32:
            // Rounds to the nearest integer, halves away from zero: 2.6 writes 3 and -2.5 writes
            // -3. For a bool variable any nonzero number is true, so 0.4 writes true there but 0
            // here.
            writer->setInt(static_cast<int>(std::lround(number)));
            break;
        case kValueBool:
            writer->setBool(number != 0);
            break;
        default:
            break;
    }
    return RESULT_OK;
}

RESULT ModelServerImpl::onSetData(const data::Record& request) {
    return writeVariable(request, kServerSetDataService);
}

RESULT ModelServerImpl::onWriteData(const data::Record& request) {
    return writeVariable(request, kServerWriteDataService);
}

// Without a storage `rows` is left as it came in. Both the remote query service and onQueryData
// end up here.
void ModelServerImpl::queryRows(const std::vector<std::string>& fields, long long from,
                                long long to, data::Record& rows) {
    if (tdengine::ITDEngine* storage = storage_.get()) storage->query(fields, from, to, rows);
}

RESULT ModelServerImpl::onQueryData(unsigned long long queryId,
                                    const std::vector<std::string>& fields, long long from,
                                    long long to) {
    if (storage_.get() == nullptr) return RESULT_OK;
    data::Record rows;
    queryRows(fields, from, to, rows);
    long long id = static_cast<long long>(queryId);
    forEachView([&](Feature& view) {
        // The slots point at locals, so `id` and `rows` are valid only until this call returns.
        void* args[] = {ProcArgs::countSlot(2), &id, &rows};
        view.kpc("onQueryResult", args);
    });
    return RESULT_OK;
}

// The receiver and the web device get the caller's frame directly, even if writing it to bytes
// fails afterwards. Storage, clients and the owner thread are served only once the bytes are
// complete.
RESULT ModelServerImpl::appendFrame(dkmcommon::IFrame* frame) {
    if (frame == nullptr) return RESULT_NONE;
    if (storageFrameReceiver_.component() != nullptr) {
        callWithComponent(storageFrameReceiver_.feature(), "appendFrame", frame);
    }
    if (IWebDataDevice* device = webDataDevice_.get()) device->publishFrame(frame);
    ByteArray bytes;
    std::vector<ComponentWeakHandle> clients;
    {
        ScopedLock hold(lock_);
        lastFrame_.clear();
        if (frame->writeTo(lastFrame_) != RESULT_OK) {
            // Never sent truncated: the last frame stays empty until the next good one.
            lastFrame_.clear();
            logKernelText(kModelChannel, 2, L"Frame write failed; not sent.");
            return RESULT_NONE;
        }
        // Rewound before reading the bytes into the server's own frame, and again afterwards so
        // that the copies made below start at the beginning.
        lastFrame_.setPosition(0);
        if (dkmcommon::IFrame* own = frameWriter_.writer()) own->readFrom(lastFrame_, false);
        lastFrame_.setPosition(0);
        // With 1000 frames waiting, the next one pushes out the oldest and raises droppedFrames_
        // by one; the queue stays at 1000.
        if (pendingFrames_.size() >= kPendingFrameLimit) {
            pendingFrames_.pop_front();
            ++droppedFrames_;
        }
        pendingFrames_.push_back(lastFrame_);
        clients = liveClients();
        if (!clients.empty()) bytes = lastFrame_;  // the clients' copy, sent outside the lock
    }
    if (tdengine::ITDEngine* storage = storage_.get()) storage->insertFrame(frameWriter_.writer());
    bytes.setPosition(0);
    callPeers(clients, kClientReceiveFrameService, bytes);
    // Code 1 tells onRunLater that frames are waiting; appendWarnings uses 0 for alarms.
    const data::Variant item(1);
    if (!add_runlater(this, &item)) {
        // No owner thread serves the queue: nothing would announce the frames.
        ScopedLock hold(lock_);
        pendingFrames_.clear();
    }
    return RESULT_OK;
}

// Keeps activeAlarms_ equal to the alarms raised and not yet ended; the caller holds lock_. Type 1
// raises, type 2 ends. For variable 7 and code 3, a type 1 at time 100 is stored, another at time
// 200 leaves the first entry with time 100, and a type 2 removes it. A type 2 without an entry
// does nothing. Events apply in batch order.
void ModelServerImpl::applyAlarmEvents(const data::Record& events) {
    for (unsigned int i = 0; i < events.count(); ++i) {
        const data::Record& event = events.const_at(i);
        ActiveAlarm alarm;
        event.getValueByName("warningType", alarm.type);
        event.getValueByName("variableIndex", alarm.variable);
        event.getValueByName("time", alarm.time);
        event.getValueByName("warningCode", alarm.code);
        event.getValueByName("value", alarm.value);
        const AlarmKey key(alarm.variable, alarm.code);
        auto found = activeAlarms_.find(key);
        if (found == activeAlarms_.end()) {
            if (alarm.type == 1) activeAlarms_.emplace(key, alarm);
        } else if (alarm.type == 2 && found->second.type == 1) {
            activeAlarms_.erase(found);
        }
    }
}

RESULT ModelServerImpl::appendWarnings(const data::Record& events) {
    std::vector<ComponentWeakHandle> clients;
    {
        ScopedLock hold(lock_);
        // The batch is queued and applied under one lock, so a login sees its effect on the active
        // alarms completely or not at all. An empty batch is still queued for the local event, but
        // no client is called.
        pendingAlarms_.push(events);
        applyAlarmEvents(events);
        if (events.count() > 0) clients = liveClients();
    }
    callPeers(clients, kClientReceiveWarningService, events);
    const data::Variant item(0);
    add_runlater(this, &item);
    return RESULT_OK;
}

// Each frame in turn through the owner thread's own frame; the views see the newest.
void ModelServerImpl::announceFrames() {
    std::deque<ByteArray> frames;
    std::size_t dropped = 0;
    {
        ScopedLock hold(lock_);
        // Swapping keeps lock_ only for a moment, so appendFrame is not held up while handlers
        // run. The drop count returns to zero, so each loss is logged once.
        frames.swap(pendingFrames_);
        std::swap(dropped, droppedFrames_);
    }
    if (dropped > 0) {
        logKernelText(
            kModelChannel, 2,
            formatWString(L"%zu frames were not announced: the owner thread was busy.", dropped));
    }
    dkmcommon::IFrameWriter* announced = announced_.writer();
    if (announced == nullptr || frames.empty()) return;
    IComponent* frame = announced_.component();
    for (ByteArray& bytes : frames) {
        bytes.setPosition(0);
        if (announced->readFrom(bytes, false) != RESULT_OK) continue;
        // The same frame component is refilled on every turn, so a handler must read what it needs
        // during the event. Three waiting frames give three events but one onDataChange per view,
        // after the loop.
        void* args[] = {ProcArgs::countSlot(1), &frame};
        runtimeData().sendEvent(
            EventId(dkmcommon::kFrameDataChangedSignal, dkmcommon::kFrameDataChangedKey), args);
    }
    forEachView([&](Feature& view) { callWithComponent(view, "onDataChange", frame); });
}

// Several queued items are folded into at most one alarm pass and one frame pass: codes 1, 1, 0
// send all waiting alarm batches first, then all waiting frames. A later call may find its queue
// already emptied, which is harmless.
RESULT ModelServerImpl::onRunLater(const std::list<data::Variant>& items) {
    bool alarms = false;
    bool frame = false;
    for (const data::Variant& item : items) {
        int code = -1;
        item.get(code);
        alarms = alarms || code == 0;
        frame = frame || code == 1;
    }
    if (alarms) {
        data::Record batches;
        {
            ScopedLock hold(lock_);
            batches.swap(pendingAlarms_);
        }
        for (unsigned int i = 0; i < batches.count(); ++i) {
            data::Record& batch = batches.at(i);
            void* args[] = {ProcArgs::countSlot(1), &batch};
            runtimeData().sendEvent(EventId(kWarningMessageSignal, kWarningMessageKey), args);
            if (IWebDataDevice* device = webDataDevice_.get()) {
                // Empty batches raise the event above but are not published to the device.
                if (batch.count() > 0) device->publishWarnings(batch);
            }
        }
    }
    if (frame) announceFrames();
    return RESULT_OK;
}

void ModelServerImpl::postDeviceStatus(int status) {
    std::vector<ComponentWeakHandle> clients;
    {
        ScopedLock hold(lock_);
        clients = liveClients();
    }
    callPeers(clients, kClientDeviceStatusService, status);
}

RESULT ModelServerImpl::postDeviceStatus1() {
    postDeviceStatus(1);
    return RESULT_OK;
}

RESULT ModelServerImpl::postDeviceStatus0() {
    postDeviceStatus(0);
    return RESULT_OK;
}

RESULT ModelServerImpl::postDeviceStatusMinus1() {
    postDeviceStatus(-1);
    return RESULT_OK;
}

// A null model only empties the handle. Otherwise the definition goes to the views, to both server
// frames and to the storage, if one is plugged.
RESULT ModelServerImpl::setModel(IComponent* model) {
    model_.assign(model);
    if (model == nullptr) return RESULT_OK;
    forEachView([&](Feature& view) { callWithComponent(view, "setDataDefine", model); });
    auto* define = dkmcommon::IDataDefine::cast(model);
    if (dkmcommon::IFrameWriter* own = frameWriter_.writer()) own->setDefine(define);
    if (dkmcommon::IFrameWriter* announced = announced_.writer()) announced->setDefine(define);
    if (tdengine::ITDEngine* storage = storage_.get()) storage->setDataDefine(define);
    return RESULT_OK;
}

// Registers `client` under `name` and brings it up to date with the last frame and the active
// alarms. When no login is required nothing is registered or sent; onRequestData does the
// registering then.
RESULT ModelServerImpl::login(const std::wstring& name, const std::wstring&, const std::wstring&,
                              const std::wstring&, IComponent* client) {
    if (loginRequired_ == 0) return RESULT_OK;
    ByteArray bytes;
    data::Record active;
    {
        ScopedLock hold(lock_);
        ComponentWeakHandle& entry = clients_[name];
        IComponent* holder = entry.get();
        // A name held by a live session is not taken over by another peer.
        if (holder != nullptr && holder != client && isServingRemoteCall()) {
            logKernelText(kModelChannel, 2, L"Login refused: the name is held by another session.");
            return RESULT_NONE;
        }
        entry.assign(client);
        // Rebuilt with the field names applyAlarmEvents reads, so the client receives them through
        // the same service as a new batch. Alarms and last frame are copied under one lock and
        // sent after it is released.
        for (const auto& alarm : activeAlarms_) {
            data::Record& child = active.push(std::string());
            child.setValueByName("warningType", alarm.second.type);
            child.setValueByName("variableIndex", alarm.second.variable);
            child.setValueByName("time", alarm.second.time);
            child.setValueByName("warningCode", alarm.second.code);
            child.setValueByName("value", alarm.second.value);
        }
        bytes = lastFrame_;
    }
    bytes.setPosition(0);
    callPeer(client, kClientLastFrameService, bytes);
    callPeer(client, kClientReceiveWarningService, active);
    return RESULT_OK;
}

RESULT ModelServerImpl::logout(const std::wstring& name) {
    if (loginRequired_ == 0) return RESULT_OK;
    ScopedLock hold(lock_);
    // An unknown name erases nothing and still returns RESULT_OK.
    clients_.erase(name);
    return RESULT_OK;
}

}  // namespace kiv::dkmkernel

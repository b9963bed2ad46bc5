/*
 * Takes in frames, warnings and device status from a model server and passes them on to views,
 * frame receivers and signal listeners. The remote calls only store their data under lock_ and
 * queue a run-later code; onRunLater then picks up what is stored and calls the listeners with
 * lock_ released. Requests go the other way through server_, and the answer to a query comes back
 * to onQueryResult.
 */
#include "kiv.dkmkernel/model/modelclientimpl.h"

#include <utility>

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/model/componentcalls.h"
#include "kiv.dkmkernel/model/peercalls.h"
#include "kiv/component/business.h"
#include "kiv/component/cachedprocedure.h"
#include "kiv/component/componentuse.h"
#include "kiv/component/eventid.h"
#include "kiv/component/feature.h"
#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"
#include "kiv/kit/frame.h"
#include "kiv/rmi/rmiservicetable.h"
#include "kiv/tasks/runlater.h"
#include "kiv/tasks/task.h"

namespace kiv::dkmkernel {

namespace {

constexpr const char* kViewsSlot = "Views";
constexpr const char* kReceiverSlot = "FrameReceiver";
constexpr const char* kQueryResultProcedure = "onQueryResult";
constexpr const char* kAppendFrameProcedure = "appendFrame";

}  // namespace

ModelClientImpl::ModelClientImpl(MetaObject* meta, IComponent* parent)
    : views_(kViewsSlot, this), frameReceivers_(kReceiverSlot, this) {
    plugs_
        .multiSlot(
            views_, nullptr,
            [this](IComponent* view) { tellViewOfOwner(view, "setModelClient", this); },
            [](IComponent* view) { tellViewOwnerGone(view, "setModelClient"); })
        .multiSlot(frameReceivers_, nullptr);
    runtimeData().create(meta, this, parent, true);
    // Both frames use this client as their definition, which is why the destructor calls
    // clearDefine on them before it releases them.
    for (dkmcommon::FrameWriter* writer : {&current_, &last_}) {
        if (dkmcommon::FrameWriter::create(*writer)) writer->writer()->setDefine(this);
    }
    dictionary_.setWarningStore(&warnings_);
    // Published last, because a remote call may come in once a service is known and needs the
    // frames and the dictionary set up.
    kit::publishService(kClientReceiveFrameService, this, "onReceiveFrame");
    kit::publishService(kClientLastFrameService, this, "onReceiveLastFrameOnLogin");
    kit::publishService(kClientReceiveWarningService, this, "onReceiveWarning");
    kit::publishService(kClientDeviceStatusService, this, "onDeviceStatus");
}

ModelClientImpl::~ModelClientImpl() {
    // The watch and the remote services end first, before the lists and frames that the remote
    // calls feed are torn down.
    serverWatch_.watch(nullptr);
    unregisterServiceFromRMI(this);
    {
        ScopedLock hold(lock_);
        pendingFrames_.clear();
        spareFrames_.clear();
    }
    for (dkmcommon::FrameWriter* writer : {&current_, &last_}) {
        if (dkmcommon::IFrameWriter* frame = writer->writer()) frame->clearDefine();
        writer->release();
    }
    views_.clear();
    frameReceivers_.clear();
    runtimeData().release();
}

// When the dictionary does not load, the views are not told and the answer is RESULT_NONE. After a
// successful load they are handed this client as their definition, also on a reload.
RESULT ModelClientImpl::loadDefine(const data::Record& dictionary) {
    if (!dictionary_.load(dictionary, CVariableDefineMap::kClientMode)) return RESULT_NONE;
    tellViews("setDataDefine", this);
    return RESULT_OK;
}

bool ModelClientImpl::addView(IComponent* view) {
    return views_.add(view);
}

bool ModelClientImpl::addFrameReceiver(IComponent* receiver) {
    return frameReceivers_.add(receiver);
}

bool ModelClientImpl::removeView(IComponent* view) {
    return views_.remove(view);
}

bool ModelClientImpl::removeFrameReceiver(IComponent* receiver) {
    return frameReceivers_.remove(receiver);
}

// A feature without a component detaches: the watch ends and the answer is RESULT_OK. Otherwise
// the new server is watched and asked for its data at once, and the result is that of the request.
RESULT ModelClientImpl::attachServer(const Feature& server) {
    server_.assign(server.component());
    IComponent* peer = server_.get();
    serverWatch_.watch(peer);
    if (peer == nullptr) return RESULT_OK;
    return callPeer(peer, kServerRequestDataService, data::Record::nil());
}

// Moves the watch to the session the present remote call came in on, replacing the one
// attachServer set. Without a session, or with one already watched, nothing changes.
void ModelClientImpl::watchCallingSession() {
    // Used while it is watched: its own thread may release it meanwhile.
    const ComponentWeakHandle calling = getCurrentRMISessionHandle();
    const ComponentUse session(calling);
    if (session.get() != nullptr && !serverWatch_.isWatching(session.get())) {
        serverWatch_.watch(session.get());
    }
}

bool ModelClientImpl::queue(RunLaterCode code) {
    const data::Variant item(static_cast<int>(code));
    return add_runlater(this, &item);
}

// Only the latest status is kept: if 1 and then 2 arrive before the run-later, listeners are sent
// 2 and never see 1.
RESULT ModelClientImpl::onDeviceStatus(int status) {
    {
        ScopedLock hold(lock_);
        deviceStatus_ = status;
    }
    queue(kDeviceStatus);
    return RESULT_OK;
}

RESULT ModelClientImpl::onReceiveLastFrameOnLogin(const ByteArray& frame) {
    watchCallingSession();
    {
        ScopedLock hold(lock_);
        // A later login frame overwrites one not yet applied.
        lastFrame_.copyFrom(frame);
    }
    queue(kLastFrame);
    return RESULT_OK;
}

RESULT ModelClientImpl::onReceiveFrame(const ByteArray& frame) {
    watchCallingSession();
    bool first = false;
    {
        ScopedLock hold(lock_);
        // The frame is stored and the flag read and set under one lock. applyFrames empties the
        // list and clears the flag under the same lock, so a frame is either in the list it takes
        // or finds the flag false and queues a new item. Of three frames arriving before the
        // run-later, only the first queues.
        spareFrames_.takeInto(pendingFrames_, frame);
        first = !framesQueued_;
        framesQueued_ = true;
    }
    // The run-later that takes the list takes every frame in it: one queued item per list.
    if (first && !queue(kFrames)) {
        // The frame stays in pendingFrames_ and is delivered along with the later one.
        ScopedLock hold(lock_);
        framesQueued_ = false;  // refused: the next frame tries again
    }
    return RESULT_OK;
}

RESULT ModelClientImpl::onReceiveWarning(const data::Record& events) {
    watchCallingSession();
    {
        ScopedLock hold(lock_);
        // Each call adds its events as one nested batch; sendAlarms flattens them.
        pendingAlarms_.push(events);
    }
    queue(kAlarms);
    return RESULT_OK;
}

// Repeated codes collapse into one pass, so three queued statuses in one list send one signal. The
// order is fixed whatever the order of the items: the login frame is applied before the pushed
// frames, so that current_ ends on the pushed ones.
RESULT ModelClientImpl::onRunLater(const std::list<data::Variant>& items) {
    bool due[4] = {};
    for (const data::Variant& item : items) {
        int code = -1;
        // The range check guards the index into due; a new run-later code needs a larger array and
        // limit as well.
        if (item.get(code) && code >= 0 && code < 4) due[code] = true;
    }
    if (due[kDeviceStatus]) sendDeviceStatus();
    if (due[kLastFrame]) applyLastFrame();
    if (due[kFrames]) applyFrames();
    if (due[kAlarms]) sendAlarms();
    return RESULT_OK;
}

void ModelClientImpl::sendDeviceStatus() {
    int status = 0;
    {
        ScopedLock hold(lock_);
        status = deviceStatus_;
    }
    void* args[] = {ProcArgs::countSlot(1), &status};
    runtimeData().sendEvent(EventId(dkmcommon::kDeviceStatusSignal, dkmcommon::kDeviceStatusKey),
                            args);
}

void ModelClientImpl::applyLastFrame() {
    {
        // Held during the read, since a remote call may overwrite lastFrame_. Only current_ is
        // filled here, so frame receivers do not get the login frame.
        ScopedLock hold(lock_);
        lastFrame_.setPosition(0);
        if (dkmcommon::IFrameWriter* frame = current_.writer()) frame->readFrom(lastFrame_, false);
    }
    announceCurrent();
}

void ModelClientImpl::applyFrames() {
    std::vector<HeldFrame> frames;
    {
        ScopedLock hold(lock_);
        // Swapping keeps the lock short: frames that arrive while this list is worked off gather
        // in the emptied one and queue their own item.
        frames.swap(pendingFrames_);
        framesQueued_ = false;
    }
    dkmcommon::IFrameWriter* current = current_.writer();
    dkmcommon::IFrameWriter* last = last_.writer();
    std::vector<IComponent*> receivers;
    frameReceivers_.components(receivers);
    // Each receiver's procedure is looked up once for the whole list; a receiver released
    // meanwhile is passed over.
    std::vector<std::pair<Feature, CachedProcedure>> targets;
    targets.reserve(receivers.size());
    for (IComponent* receiver : receivers) {
        const dkmcommon::feature::StorageFrameReceiver feature(receiver);
        if (!feature.isValid()) continue;
        targets.emplace_back(feature, CachedProcedure(kAppendFrameProcedure));
    }
    // Receivers get each readable frame in order of arrival, while views and the signal are told
    // once after the loop: three frames give three appendFrame calls per receiver but one
    // announcement.
    for (HeldFrame& held : frames) {
        ByteArray& bytes = held.bytes;
        bytes.setPosition(0);
        if (current != nullptr) current->readFrom(bytes, false);
        // The first read has moved the position, and last_ needs the same bytes from the start.
        bytes.setPosition(0);
        // A frame last_ cannot read is not passed to the receivers, although current_ has already
        // been given it.
        if (last == nullptr || last->readFrom(bytes, true) != RESULT_OK) continue;
        for (auto& [target, procedure] : targets) callWithComponent(target, procedure, last);
    }
    // The list's storage and the frames' blocks go back for the next frames.
    {
        ScopedLock hold(lock_);
        // Blocks beyond kCount are not kept; clearing the list below frees them.
        for (HeldFrame& held : frames) {
            if (spareFrames_.count() >= SpareFrames::kCount) break;
            spareFrames_.giveBack(std::move(held));
        }
        frames.clear();
        // Clearing keeps the vector's capacity, which is handed back only while no new frame is
        // waiting. Swapping with a filled list would move those frames into the local vector and
        // lose them.
        if (pendingFrames_.empty()) pendingFrames_.swap(frames);
    }
    announceCurrent();
}

void ModelClientImpl::announceCurrent() {
    IComponent* frame = current_.component();
    tellViews(kOnDataChangeProcedure, frame);
    void* args[] = {ProcArgs::countSlot(1), &frame};
    runtimeData().sendEvent(
        EventId(dkmcommon::kFrameDataChangedSignal, dkmcommon::kFrameDataChangedKey), args);
}

void ModelClientImpl::sendAlarms() {
    data::Record received;
    {
        ScopedLock hold(lock_);
        // The swap takes all batches at once, so a later item for the same warnings finds nothing
        // and stops at the count check below.
        received.swap(pendingAlarms_);
    }
    data::Record flat;
    // Batches of two and one events become one record of three, in order of arrival.
    for (unsigned int i = 0; i < received.count(); ++i) {
        const data::Record& batch = received.const_at(i);
        for (unsigned int j = 0; j < batch.count(); ++j) flat.push(batch.const_at(j));
    }
    if (flat.count() == 0) return;
    void* args[] = {ProcArgs::countSlot(1), &flat};
    runtimeData().sendEvent(EventId(kWarningMessageSignal, kWarningMessageKey), args);
}

// Returns a list of its own, so a view that enters or leaves the slot during a call does not
// disturb the caller's loop.
std::vector<IComponent*> ModelClientImpl::viewComponents() const {
    std::vector<IComponent*> out;
    views_.components(out);
    return out;
}

void ModelClientImpl::tellViews(const char* procedure, IComponent* argument) {
    for (IComponent* component : viewComponents()) {
        if (component == nullptr) continue;
        feature::View view(component);
        callWithComponent(view, procedure, argument);
    }
}

// With no server attached nothing is sent and the answer is still RESULT_OK.
RESULT ModelClientImpl::writeData(const data::Record& request) {
    IComponent* peer = server_.get();
    if (peer == nullptr) return RESULT_OK;
    return callPeer(peer, kServerWriteDataService, request);
}

// With no server the answer is RESULT_OK too, but no onQueryResult follows. queryId travels with
// the request, and the views receive an id next to the rows to match them to their query.
RESULT ModelClientImpl::queryData(unsigned long long queryId,
                                  const std::vector<std::string>& fields, long long from,
                                  long long to) {
    IComponent* peer = server_.get();
    if (peer == nullptr) return RESULT_OK;
    // The answer comes back to onQueryResult on the run-later.
    const RMITask task(peer, kServerQueryDataService, BusinessObject(this), kQueryResultProcedure);
    return asyncall(task, queryId, fields, from, to);
}

RESULT ModelClientImpl::onQueryResult(unsigned long long queryId, const data::Record& rows) {
    // Views read the id as a signed 64-bit value, so one above 9223372036854775807 reaches them as
    // negative.
    long long id = static_cast<long long>(queryId);
    // The argument array cannot hold a pointer to the const rows; one copy, made once, serves all
    // views.
    data::Record copy;
    copy.copyFrom(rows);
    for (IComponent* component : viewComponents()) {
        if (component == nullptr) continue;
        feature::View view(component);
        void* args[] = {ProcArgs::countSlot(2), &id, &copy};
        view.kpc(kQueryResultProcedure, args);
    }
    return RESULT_OK;
}

}  // namespace kiv::dkmkernel

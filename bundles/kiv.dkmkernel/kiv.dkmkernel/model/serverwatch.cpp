#include "kiv.dkmkernel/model/serverwatch.h"

#include <algorithm>

#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/kernellog.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"

namespace kiv::dkmkernel {

namespace {

constexpr const char* kSlot = "onSessionStatus";

const EventId& statusEvent() {
    static const EventId id(ServerWatch::kSessionStatusSignal, ServerWatch::kSessionStatusKey);
    return id;
}

}  // namespace

ServerWatch::ServerWatch(std::function<void()> lost)
    : meta_(new MetaObject(nullptr, "kiv.dkmkernel.ServerWatch", "kiv.dkmkernel.IServerWatch",
                           nullptr, false)),
      lost_(std::move(lost)) {
    meta_->incRef();
    meta_->registerKpcCallBack(kSlot, kSessionStatusKey, &ServerWatch::onSessionStatus);
    meta_->addSignalSlot(kSlot, statusEvent());
    runtimeData().create(meta_, this, nullptr, false);
}

ServerWatch::~ServerWatch() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        letGo(false);
    }
    runtimeData().release();
    meta_->decRef();
}

void ServerWatch::letGo(bool keepWatched) {
    std::vector<Kept> kept;
    kept.swap(kept_);
    // No signal is disconnected here: a session not calling in may be released by its own
    // thread meanwhile. Its connection stays in its table (the slot passes over sessions not
    // watched) until it is released, or until it is watched again.
    for (Kept& entry : kept) {
        if (keepWatched && entry.handle == watched_.load() && entry.session.get() != nullptr) {
            kept_.push_back(std::move(entry));
            break;
        }
    }
    if (kept_.empty()) watched_ = kNone;
}

bool ServerWatch::watch(IComponent* session) {
    std::lock_guard<std::mutex> hold(mutex_);
    if (session == nullptr) {
        letGo(false);
        return false;
    }
    auto found = std::find_if(kept_.begin(), kept_.end(),
                              [&](const Kept& entry) { return entry.address == session; });
    if (found != kept_.end()) {
        if (found->handle == session->handle() && found->session.get() == session) {
            watched_ = found->handle;
            return found->connected;
        }
        kept_.erase(found);  // gone: another component now lives at its address
    }
    if (kept_.size() >= kKeptSessions) letGo(true);
    Kept entry;
    entry.address = session;
    entry.handle = session->handle();
    // Kept even without a signal, so that the same session is not tried again.
    entry.session.assign(session);
    // The session calls in, so it is not released meanwhile; a connection left when it was
    // let go before goes first, so that it reports once.
    disconnectSignal(session, statusEvent(), this, kSlot);
    entry.connected = connectSignalOrLog(kKernelChannel, "ServerWatch", __LINE__, session,
                                         statusEvent(), this, kSlot);
    const bool connected = entry.connected;
    kept_.push_back(std::move(entry));
    watched_ = session->handle();
    return connected;
}

bool ServerWatch::isWatching(IComponent* session) const {
    return session != nullptr && session->handle() == watched_.load(std::memory_order_acquire);
}

std::size_t ServerWatch::connectedCount() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return static_cast<std::size_t>(std::count_if(
        kept_.begin(), kept_.end(), [](const Kept& entry) { return entry.connected; }));
}

RESULT ServerWatch::onSessionStatus(IComponent* self, void** args) {
    if (ProcArgs::countOf(args) < 4) return RESULT_OK;
    const int status = *static_cast<int*>(args[4]);
    if (status != kSessionClosed && status != kSessionFailed) return RESULT_OK;
    auto& watch = *static_cast<ServerWatch*>(self);
    IComponent* sender = args[1] != nullptr ? *static_cast<IComponent**>(args[1]) : nullptr;
    // A session watched before that closes now leads to no server of this client.
    if (sender != nullptr && sender->handle() != watch.watched_.load()) return RESULT_OK;
    watch.lost_();
    return RESULT_OK;
}

}  // namespace kiv::dkmkernel

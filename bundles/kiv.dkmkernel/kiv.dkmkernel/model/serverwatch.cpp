#include "kiv.dkmkernel/model/serverwatch.h"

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
    stopWatching();
    runtimeData().release();
    meta_->decRef();
}

void ServerWatch::stopWatching() {
    std::lock_guard<std::mutex> hold(mutex_);
    IComponent* old = session_.get();
    if (old != nullptr && connected_) disconnectSignal(old, statusEvent(), this, kSlot);
    session_.reset();
    connected_ = false;
}

bool ServerWatch::watch(IComponent* session) {
    stopWatching();
    if (session == nullptr) return false;
    std::lock_guard<std::mutex> hold(mutex_);
    // Kept even without a signal, so that the same session is not tried again.
    session_.assign(session);
    connected_ = connectSignalOrLog(kKernelChannel, "ServerWatch", __LINE__, session, statusEvent(),
                                    this, kSlot);
    return connected_;
}

bool ServerWatch::isWatching(IComponent* session) const {
    std::lock_guard<std::mutex> hold(mutex_);
    return session != nullptr && session_.get() == session;
}

RESULT ServerWatch::onSessionStatus(IComponent* self, void** args) {
    if (ProcArgs::countOf(args) < 4) return RESULT_OK;
    const int status = *static_cast<int*>(args[4]);
    if (status == kSessionClosed || status == kSessionFailed) {
        static_cast<ServerWatch*>(self)->lost_();
    }
    return RESULT_OK;
}

}  // namespace kiv::dkmkernel

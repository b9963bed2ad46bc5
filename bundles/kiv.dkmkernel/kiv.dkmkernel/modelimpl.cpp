/*
 * Presents a ModelObject, which owns the dictionary and the devices, as a component with a state
 * and one slot for a model server. A successful loadDefine moves the state to loaded and
 * introduces the model to the plugged server; the uninstall hook takes that introduction back.
 * Device lookups go straight to the object's device configuration. The start time has a lock of
 * its own, apart from the state.
 */
#include "kiv.dkmkernel/modelimpl.h"

#include <exception>

#include "kiv.dkmkernel/idevice.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/kernellog.h"
#include "kiv/base/textutils.h"

namespace kiv::dkmkernel {

namespace {

constexpr const char* kServerSlot = "ModelServer";
constexpr const char* kUnit = "ModelImpl";

}  // namespace

// object_ receives *this while the model is still being built. The frame writers are handed the
// model as their definition, so they are created last, once its runtime data exists.
ModelImpl::ModelImpl(MetaObject* meta, IComponent* parent)
    : server_(kServerSlot, this), object_(*this) {
    runtimeData().create(meta, this, parent, true);
    object_.createFrameWriters();
}

ModelImpl::~ModelImpl() {
    stopQuietly();
    server_.unplug();
    runtimeData().release();
}

// Destructors are noexcept by default, so an exception leaving stop() there would end the process.
// Here it is logged and the teardown goes on.
void ModelImpl::stopQuietly() {
    try {
        stop();
    } catch (...) {
        logKernel(kModelChannel, 2, kUnit, __LINE__, L"Model 停止异常");
    }
}

bool ModelImpl::getPlugs(const std::string& slotName, std::vector<IComponent*>& out) {
    if (!equalsIgnoringCase(slotName, kServerSlot)) return false;
    // The pointer is added unchecked: with no server plugged the list gains a null entry and the
    // result is still true.
    out.push_back(server_.get());
    return true;
}

bool ModelImpl::installPlugToSlot(const std::string& slotName, IComponent* plug) {
    if (slotName != kServerSlot || IModelServer::cast(plug) == nullptr) return false;
    return setModelServer(plug);
}

void ModelImpl::uninstallPlugFromSlot(const std::string& slotName, IComponent* plug) {
    if (slotName == kServerSlot) {
        // A null plug stands for whatever is plugged; otherwise the plug must be a model server,
        // or the slot is left alone.
        if (plug == nullptr || IModelServer::cast(plug) != nullptr) clearModelServer();
    } else if (slotName.empty()) {
        if (plug == nullptr || plug->as(kModelServerId) != nullptr) clearModelServer();
    }
}

void ModelImpl::onUninstallPlug(const std::string& slotName, IComponent* plug) {
    if (slotName != kServerSlot || plug == nullptr) return;
    // Takes back the pointer that loadDefine gave the server, so that it does not go on using a
    // model it is no longer plugged into.
    if (IModelServer* server = IModelServer::cast(plug)) server->setModel(nullptr);
}

RESULT ModelImpl::loadDefine(const data::Record& dictionary) {
    const int state = state_.load();
    // Loading is allowed only from the new or the stopped state. After one success the state is
    // kModelLoaded, so a second call returns RESULT_NONE without touching the dictionary; after a
    // failure the state is unchanged and the load can be tried again.
    if (state != kModelNew && state != kModelStopped) return RESULT_NONE;
    if (!object_.load(dictionary)) {
        logKernelText(kModelChannel, 3, L"Dictionary load failed.");
        return RESULT_NONE;
    }
    // The state is set before the server is told, so a server that asks for it from within
    // setModel already sees the model as loaded.
    state_ = kModelLoaded;
    logKernelText(kModelChannel, 3, L"Dictionary load success.");
    if (IModelServer* server = server_.get()) server->setModel(this);
    return RESULT_OK;
}

bool ModelImpl::setModelServer(IComponent* server) {
    return server_.plug(server);
}

bool ModelImpl::clearModelServer() {
    return server_.unplug();
}

RESULT ModelImpl::getState(int& state) {
    state = state_.load();
    return RESULT_OK;
}

// Running the devices, the I/O layer and the alarm evaluation comes with the model's work
// thread; until then the model stays loaded.
RESULT ModelImpl::start() {
    return RESULT_NONE;
}

RESULT ModelImpl::pause() {
    return RESULT_NONE;
}

RESULT ModelImpl::resume() {
    return RESULT_NONE;
}

RESULT ModelImpl::stop() {
    return RESULT_NONE;
}

RESULT ModelImpl::getVariableReader(const std::string&, IComponent*& reader) {
    reader = nullptr;
    return RESULT_NONE;
}

RESULT ModelImpl::getDeviceNames(std::vector<std::string>& names) {
    names = object_.deviceConfig().devicePaths();
    return RESULT_OK;
}

RESULT ModelImpl::getDevice(const std::string& path, IComponent*& device) {
    device = object_.deviceConfig().findDevice(path);
    // `device` is written in both cases, so an unknown path leaves it null along with RESULT_NONE.
    return device != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT ModelImpl::setStartTime(const DateTime& time) {
    std::lock_guard<std::mutex> hold(timeLock_);
    startTime_ = time;
    return RESULT_OK;
}

RESULT ModelImpl::getStartTime(DateTime& time) {
    // Outside kModelRunning `time` is left untouched, although setStartTime stores a value in any
    // state.
    if (state_.load() != kModelRunning) return RESULT_NONE;
    std::lock_guard<std::mutex> hold(timeLock_);
    time = startTime_;
    return RESULT_OK;
}

}  // namespace kiv::dkmkernel

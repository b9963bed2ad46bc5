/*
 * Guards the model's life cycle with an atomic state and hands the real work to the embedded
 * object_. A load leads to loaded, start to running, pause and resume switch between running and
 * paused, and stop ends either of these; a call from a wrong state returns RESULT_NONE and changes
 * nothing. The server slot has its own mutex because the work thread asks for the server through
 * modelServer() while others plug and unplug it.
 */
#include "kiv.dkmkernel/model/modelimpl.h"

#include <exception>

#include "kiv.dkmkernel/idevice.h"
#include "kiv.dkmkernel/io/iovariable.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/kernellog.h"

namespace kiv::dkmkernel {

namespace {

constexpr const char* kServerSlot = "ModelServer";
constexpr const char* kModelUnit = "ModelImpl";

}  // namespace

// object_ is built before state_, so the ModelObject constructor may call model() on its owner but
// not modelState().
ModelImpl::ModelImpl(MetaObject* meta, IComponent* parent)
    : server_(kServerSlot, this), object_(*this) {
    plugs_
        .slot(server_, kModelServerId, {},
              [this](IComponent* plug) {
                  if (server_.releasing() == plug) return;
                  if (IModelServer* server = IModelServer::cast(plug)) server->setModel(nullptr);
              })
        .installedBy([this](IComponent* server) { return setModelServer(server); })
        .removedBy([this](IComponent*) { clearModelServer(); });
    runtimeData().create(meta, this, parent, true);
    object_.createFrameWriters();
}

ModelImpl::~ModelImpl() {
    stopQuietly();
    server_.unplug();
    runtimeData().release();
}

void ModelImpl::release() {
    if (!runtimeData().isSingleton()) {
        // The order matters: stop() ends by calling startThread(), so a thread ended before it
        // would be made anew.
        stopQuietly();
        object_.endThread();
    }
    DictionaryDataDefine<KernelComponent<kit::PlugsByTable<IModel>>>::release();
}

void ModelImpl::stopQuietly() {
    // The destructor calls this too, and an exception leaving a destructor would terminate the
    // process.
    try {
        stop();
    } catch (...) {
        logKernel(kModelChannel, 2, kModelUnit, __LINE__, L"Model 停止异常");
    }
}

bool ModelImpl::getPlugs(const std::string& slotName, std::vector<IComponent*>& out) {
    std::lock_guard<std::mutex> hold(serverLock_);
    return plugs_.getPlugs(slotName, out);
}

RESULT ModelImpl::loadDefine(const data::Record& dictionary) {
    const int state = state_.load();
    // A model that is loaded but never started is refused as well; it has to run and stop before
    // it takes another dictionary.
    if (state != kModelNew && state != kModelStopped) return RESULT_NONE;
    if (!object_.load(dictionary)) {
        logKernelText(kModelChannel, 3, L"Dictionary load failed.");
        return RESULT_NONE;
    }
    state_ = kModelLoaded;
    logKernelText(kModelChannel, 3, L"Dictionary load success.");
    // A server plugged before the load gets the model only now, once the state already says
    // loaded.
    if (IModelServer* server = modelServer()) server->setModel(this);
    return RESULT_OK;
}

bool ModelImpl::setModelServer(IComponent* server) {
    std::lock_guard<std::mutex> hold(serverLock_);
    return server_.plug(server);
}

bool ModelImpl::clearModelServer() {
    std::lock_guard<std::mutex> hold(serverLock_);
    return server_.unplug();
}

IModelServer* ModelImpl::modelServer() {
    std::lock_guard<std::mutex> hold(serverLock_);
    return server_.get();
}

RESULT ModelImpl::getState(int& state) {
    state = state_.load();
    return RESULT_OK;
}

// A start that fails leaves the state as it was.
RESULT ModelImpl::start() {
    const int state = state_.load();
    if (state != kModelLoaded && state != kModelStopped) return RESULT_NONE;
    // Set before the devices start, because onReadSamples drops samples in every state but
    // running.
    state_ = kModelRunning;
    if (!object_.start()) {
        state_ = state;
        logKernelText(kModelChannel, 3, L"Model start failed.");
        return RESULT_NONE;
    }
    return RESULT_OK;
}

RESULT ModelImpl::pause() {
    int running = kModelRunning;
    // The exchange lets just one of several concurrent callers through, and samples are already
    // being dropped when the I/O pauses.
    if (!state_.compare_exchange_strong(running, kModelPaused)) return RESULT_NONE;
    object_.pause();
    return RESULT_OK;
}

RESULT ModelImpl::resume() {
    int paused = kModelPaused;
    if (!state_.compare_exchange_strong(paused, kModelRunning)) return RESULT_NONE;
    object_.resume();
    return RESULT_OK;
}

RESULT ModelImpl::stop() {
    const int state = state_.load();
    if (state != kModelRunning && state != kModelPaused) return RESULT_NONE;
    setStartTime(DateTime::current());
    // Changed before the shutdown, so samples that arrive while the devices stop are ignored.
    state_ = kModelStopped;
    object_.stop();
    return RESULT_OK;
}

RESULT ModelImpl::getVariableReader(const std::string& name, IComponent*& reader) {
    reader = nullptr;
    io::IVariable* variable = object_.ioControl().getVariable(name);
    if (variable == nullptr) return RESULT_NONE;
    reader = variable->reader();
    return RESULT_OK;
}

RESULT ModelImpl::getDeviceNames(std::vector<std::string>& names) {
    names = object_.deviceConfig().devicePaths();
    return RESULT_OK;
}

RESULT ModelImpl::getDevice(const std::string& path, IComponent*& device) {
    device = object_.deviceConfig().findDevice(path);
    return device != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT ModelImpl::setStartTime(const DateTime& time) {
    std::lock_guard<std::mutex> hold(timeLock_);
    startTime_ = time;
    return RESULT_OK;
}

RESULT ModelImpl::getStartTime(DateTime& time) {
    // A paused model gives RESULT_NONE too, and time stays untouched.
    if (state_.load() != kModelRunning) return RESULT_NONE;
    std::lock_guard<std::mutex> hold(timeLock_);
    time = startTime_;
    return RESULT_OK;
}

}  // namespace kiv::dkmkernel

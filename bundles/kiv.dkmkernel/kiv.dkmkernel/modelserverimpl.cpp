/*
 * Keeps what is plugged into a model server: a set of views, and single slots for a frame
 * receiver, a web data device and a storage. Requests by slot name are checked and passed to the
 * add, set, remove and clear methods, which act on the slot members. The install hooks link a view
 * to the server and unlink it again. The model is held apart from these slots: it arrives through
 * setModel and is read back through model().
 */
#include "kiv.dkmkernel/modelserverimpl.h"

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmkernel/componentcalls.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/base/textutils.h"

namespace kiv::dkmkernel {

namespace {

// These names are the contract with whoever installs plugs; installing and uninstalling match them
// exactly, case included.
constexpr const char* kViewsSlot = "Views";
constexpr const char* kReceiverSlot = "StorageFrameReceiver";
constexpr const char* kWebDataDeviceSlot = "WebDataDevice";
constexpr const char* kStorageSlot = "TDEngine";

}  // namespace

ModelServerImpl::ModelServerImpl()
    : views_(kViewsSlot, this),
      storageFrameReceiver_(kReceiverSlot, this),
      webDataDevice_(kWebDataDeviceSlot, this),
      storage_(kStorageSlot, this) {}

ModelServerImpl::~ModelServerImpl() {
    // Everything is unplugged while the server and its runtime data are still whole. Left to the
    // members' own destructors, it would happen after release().
    views_.clear();
    storageFrameReceiver_.unplug();
    webDataDevice_.unplug();
    storage_.unplug();
    runtimeData().release();
}

IComponent* ModelServerImpl::getPlug(const std::string& slotName) {
    // "Model" is no plug slot: the answer comes from the reference set by setModel, and getPlugs
    // returns false for the same name.
    return slotName == "Model" ? model() : nullptr;
}

bool ModelServerImpl::getPlugs(const std::string& slotName, std::vector<IComponent*>& out) {
    if (equalsIgnoringCase(slotName, kViewsSlot)) {
        views_.components(out);
    } else if (equalsIgnoringCase(slotName, kReceiverSlot)) {
        // The single slots add their component unchecked, so an empty one contributes a null entry
        // where an empty view list would add nothing. Callers must test each pointer, as a true
        // result only means that the slot name is known.
        out.push_back(storageFrameReceiver_.component());
    } else if (equalsIgnoringCase(slotName, kWebDataDeviceSlot)) {
        out.push_back(webDataDevice_.component());
    } else if (equalsIgnoringCase(slotName, kStorageSlot)) {
        out.push_back(storage_.component());
    } else {
        return false;
    }
    return true;
}

bool ModelServerImpl::installPlugToSlot(const std::string& slotName, IComponent* plug) {
    if (plug == nullptr) return false;
    if (slotName == kViewsSlot) return addView(plug);
    if (slotName == kReceiverSlot) return setStorageFrameReceiver(plug);
    if (slotName == kWebDataDeviceSlot) {
        // The cast comes first, so a component of the wrong kind is refused before the slot is
        // asked and the device already plugged is not disturbed.
        return IWebDataDevice::cast(plug) != nullptr && setWebDataDevice(plug);
    }
    if (slotName == kStorageSlot) {
        return tdengine::ITDEngine::cast(plug) != nullptr && setTDEngine(plug);
    }
    return false;
}

void ModelServerImpl::uninstallPlugFromSlot(const std::string& slotName, IComponent* plug) {
    if (slotName == kViewsSlot) {
        removeView(plug);
    } else if (slotName == kReceiverSlot) {
        // The receiver slot is emptied whatever `plug` is; the two slots below first check that
        // the plug is null or of their kind.
        clearStorageFrameReceiver();
    } else if (slotName == kWebDataDeviceSlot) {
        if (plug == nullptr || IWebDataDevice::cast(plug) != nullptr) clearWebDataDevice();
    } else if (slotName == kStorageSlot) {
        if (plug == nullptr || tdengine::ITDEngine::cast(plug) != nullptr) clearTDEngine();
    } else if (slotName.empty()) {
        // An empty name addresses every slot at once. The view is removed by its pointer and the
        // receiver is cleared without a test, while the device and the storage go only if the plug
        // is null or answers to their id. A plugged storage passed here therefore clears the
        // storage slot and leaves the web data device in place.
        removeView(plug);
        clearStorageFrameReceiver();
        if (plug == nullptr || plug->as(kWebDataDeviceId) != nullptr) clearWebDataDevice();
        if (plug == nullptr || plug->as(kTDEngineId) != nullptr) clearTDEngine();
    }
}

void ModelServerImpl::onInstallPlug(const std::string& slotName, IComponent* plug) {
    // Only views need the back link, so plugs of the other three slots pass through both hooks
    // without a call.
    if (slotName != kViewsSlot || plug == nullptr) return;
    feature::View view(plug);
    callWithComponent(view, "setModelServer", this);
}

void ModelServerImpl::onUninstallPlug(const std::string& slotName, IComponent* plug) {
    if (slotName != kViewsSlot || plug == nullptr) return;
    feature::View view(plug);
    // The data definition is withdrawn before the server, so the view is not left holding a
    // definition after its link to the server is gone.
    callWithComponent(view, "setDataDefine", nullptr);
    callWithComponent(view, "setModelServer", nullptr);
}

IComponent* ModelServerImpl::model() {
    return model_.get();
}

bool ModelServerImpl::addView(IComponent* view) {
    return views_.add(view);
}

// No cast is tried for a receiver, neither here nor in installPlugToSlot, so the result of plug()
// alone decides whether it is taken.
bool ModelServerImpl::setStorageFrameReceiver(IComponent* receiver) {
    return storageFrameReceiver_.plug(receiver);
}

bool ModelServerImpl::setWebDataDevice(IComponent* device) {
    return webDataDevice_.plug(device);
}

bool ModelServerImpl::setTDEngine(IComponent* storage) {
    return storage_.plug(storage);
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

// Serving frames, alarms, clients and queries comes with the model's distribution.

RESULT ModelServerImpl::setLoginRequired(int) {
    return RESULT_NONE;
}

RESULT ModelServerImpl::onRequestData(const data::Record&) {
    return RESULT_NONE;
}

RESULT ModelServerImpl::onSetData(const data::Record&) {
    return RESULT_NONE;
}

RESULT ModelServerImpl::onQueryData(unsigned long long, const std::vector<std::string>&, long long,
                                    long long) {
    return RESULT_NONE;
}

RESULT ModelServerImpl::appendFrame(dkmcommon::IFrame*) {
    return RESULT_NONE;
}

RESULT ModelServerImpl::onWriteData(const data::Record&) {
    return RESULT_NONE;
}

RESULT ModelServerImpl::appendWarnings(const data::Record&) {
    return RESULT_NONE;
}

RESULT ModelServerImpl::postDeviceStatus1() {
    return RESULT_NONE;
}

RESULT ModelServerImpl::postDeviceStatus0() {
    return RESULT_NONE;
}

RESULT ModelServerImpl::postDeviceStatusMinus1() {
    return RESULT_NONE;
}

// ModelImpl calls this with itself once its dictionary has loaded, and with null when the server
// is unplugged from it. The reference is replaced without a check, so null is a valid argument and
// ends the link, and the result is RESULT_OK either way.
RESULT ModelServerImpl::setModel(IComponent* model) {
    model_.assign(model);
    return RESULT_OK;
}

RESULT ModelServerImpl::login(const std::wstring&, const std::wstring&, const std::wstring&,
                              const std::wstring&, IComponent*) {
    return RESULT_NONE;
}

RESULT ModelServerImpl::logout(const std::wstring&) {
    return RESULT_NONE;
}

}  // namespace kiv::dkmkernel

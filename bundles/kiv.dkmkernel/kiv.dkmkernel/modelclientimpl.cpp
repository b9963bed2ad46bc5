/*
 * Keeps the views and frame receivers plugged into a model client and offers the views its
 * dictionary as their data definition. Plugs arrive by slot name and are passed on to the add and
 * remove methods, which leave the bookkeeping to the two slot members. The install hooks then link
 * a view to this client or cut that link, and loadDefine hands the definition to the views once
 * the dictionary has loaded.
 */
#include "kiv.dkmkernel/modelclientimpl.h"

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmkernel/componentcalls.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/base/textutils.h"
#include "kiv/component/feature.h"

namespace kiv::dkmkernel {

namespace {

constexpr const char* kViewsSlot = "Views";
constexpr const char* kReceiverSlot = "FrameReceiver";

}  // namespace

ModelClientImpl::ModelClientImpl()
    : views_(kViewsSlot, this), frameReceivers_(kReceiverSlot, this) {}

ModelClientImpl::~ModelClientImpl() {
    // The slots are emptied here, while the client and its runtime data are still whole; the
    // members' own destructors run only after release().
    views_.clear();
    frameReceivers_.clear();
    runtimeData().release();
}

bool ModelClientImpl::getPlugs(const std::string& slotName, std::vector<IComponent*>& out) {
    // Lookup ignores case, while installing and uninstalling compare exactly: "views" lists the
    // views here, but installPlugToSlot("views", plug) returns false.
    if (equalsIgnoringCase(slotName, kViewsSlot)) {
        views_.components(out);
    } else if (equalsIgnoringCase(slotName, kReceiverSlot)) {
        frameReceivers_.components(out);
    } else {
        return false;
    }
    return true;
}

bool ModelClientImpl::installPlugToSlot(const std::string& slotName, IComponent* plug) {
    if (plug == nullptr) return false;
    if (slotName == kViewsSlot) return addView(plug);
    if (slotName == kReceiverSlot) return addFrameReceiver(plug);
    return false;
}

void ModelClientImpl::uninstallPlugFromSlot(const std::string& slotName, IComponent* plug) {
    if (slotName == kViewsSlot) {
        removeView(plug);
    } else if (slotName == kReceiverSlot) {
        removeFrameReceiver(plug);
    } else if (slotName.empty()) {
        // An empty name means the caller does not say which slot holds the plug, so removal is
        // tried in both.
        removeView(plug);
        removeFrameReceiver(plug);
    }
}

void ModelClientImpl::onInstallPlug(const std::string& slotName, IComponent* plug) {
    // Only views are told about the client; a plug in the receiver slot gets no call from either
    // hook.
    if (slotName != kViewsSlot || plug == nullptr) return;
    feature::View view(plug);
    callWithComponent(view, "setModelClient", this);
}

void ModelClientImpl::onUninstallPlug(const std::string& slotName, IComponent* plug) {
    if (slotName != kViewsSlot || plug == nullptr) return;
    feature::View view(plug);
    // The definition a view was given in loadDefine is this client itself, so it is withdrawn as
    // well, before the link to the client goes.
    callWithComponent(view, "setDataDefine", nullptr);
    callWithComponent(view, "setModelClient", nullptr);
}

RESULT ModelClientImpl::loadDefine(const data::Record& dictionary) {
    // A failed load returns before the loop, so no view is called and each keeps the definition it
    // had.
    if (!dictionary_.load(dictionary, CVariableDefineMap::kClientMode)) return RESULT_NONE;
    // This reaches the views plugged at this moment; onInstallPlug passes on the client but not
    // the definition.
    for (int i = 0; i < views_.count(); ++i)
        callWithComponent(*views_.at(i), "setDataDefine", this);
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

// Receiving frames, alarms and device status from a server, and forwarding writes and queries
// to it, come with the model's distribution.

RESULT ModelClientImpl::attachServer(const Feature&) {
    return RESULT_NONE;
}

RESULT ModelClientImpl::onReceiveFrame(const ByteArray&) {
    return RESULT_NONE;
}

RESULT ModelClientImpl::onReceiveLastFrameOnLogin(const ByteArray&) {
    return RESULT_NONE;
}

RESULT ModelClientImpl::onReceiveWarning(const data::Record&) {
    return RESULT_NONE;
}

RESULT ModelClientImpl::onDeviceStatus(int) {
    return RESULT_NONE;
}

RESULT ModelClientImpl::writeData(const data::Record&) {
    return RESULT_NONE;
}

RESULT ModelClientImpl::queryData(unsigned long long, const std::vector<std::string>&, long long,
                                  long long) {
    return RESULT_NONE;
}

RESULT ModelClientImpl::onQueryResult(unsigned long long, const data::Record&) {
    return RESULT_NONE;
}

}  // namespace kiv::dkmkernel

#include "kiv.dkmkernel/modelclientimpl.h"

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmkernel/componentcalls.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/kernelproperties.h"
#include "kiv/component/feature.h"
#include "kiv/component/propertyaccess.h"

namespace kiv::dkmkernel {

namespace {

constexpr const char* kViewsSlot = "Views";
constexpr const char* kReceiverSlot = "FrameReceiver";

}  // namespace

ModelClientImpl::ModelClientImpl()
    : views_(kViewsSlot, kViewFeature, this),
      frameReceivers_(kReceiverSlot, dkmcommon::kStorageFrameReceiverFeature, this) {}

ModelClientImpl::~ModelClientImpl() {
    views_.clear();
    frameReceivers_.clear();
    runtimeData().release();
}

bool ModelClientImpl::getPlugs(const std::string& slotName, std::vector<IComponent*>& out) {
    FeatureSlotList* slot = matchesName(slotName, kViewsSlot)      ? &views_
                            : matchesName(slotName, kReceiverSlot) ? &frameReceivers_
                                                                      : nullptr;
    if (slot == nullptr) return false;
    for (IComponent* plug : slot->components()) out.push_back(plug);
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
        removeView(plug);
        removeFrameReceiver(plug);
    }
}

RESULT ModelClientImpl::setProperty(const std::string&, const data::Record&, const Order&) {
    return RESULT_NO_PROPERTY;
}

RESULT ModelClientImpl::getProperty(const std::string& name, data::Record& out, Order& order) {
    return getDefinitionProperty(*this, name, out, order);
}

void ModelClientImpl::onInstallPlug(const std::string& slotName, IComponent* plug) {
    if (slotName != kViewsSlot || plug == nullptr) return;
    Feature view(kViewFeature, plug);
    callWithComponent(view, "setModelClient", this);
}

void ModelClientImpl::onUninstallPlug(const std::string& slotName, IComponent* plug) {
    if (slotName != kViewsSlot || plug == nullptr) return;
    Feature view(kViewFeature, plug);
    callWithComponent(view, "setDataDefine", nullptr);
    callWithComponent(view, "setModelClient", nullptr);
}

RESULT ModelClientImpl::loadDefine(const data::Record& dictionary) {
    if (!dictionary_.load(dictionary, CVariableDefineMap::kClientMode)) return RESULT_NONE;
    for (Feature* view : views_.features()) callWithComponent(*view, "setDataDefine", this);
    return RESULT_OK;
}

bool ModelClientImpl::addView(IComponent* view) {
    return views_.plug(view);
}

bool ModelClientImpl::addFrameReceiver(IComponent* receiver) {
    return frameReceivers_.plug(receiver);
}

bool ModelClientImpl::removeView(IComponent* view) {
    return views_.unplug(view);
}

bool ModelClientImpl::removeFrameReceiver(IComponent* receiver) {
    return frameReceivers_.unplug(receiver);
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

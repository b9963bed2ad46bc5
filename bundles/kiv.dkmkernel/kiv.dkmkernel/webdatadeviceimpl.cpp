#include "kiv.dkmkernel/webdatadeviceimpl.h"

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/base/textutils.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"

namespace kiv::dkmkernel {

namespace {

constexpr const char* kClientSlot = "websocket";
constexpr const char* kStorageServerSlot = "StorageServer";

const EventId& receiveSignal() {
    static const EventId id(kWebsocketReceiveSignal, kWebsocketReceiveKey);
    return id;
}

const EventId& statusSignal() {
    static const EventId id(kWebsocketStatusSignal, kWebsocketStatusKey);
    return id;
}

}  // namespace

WebDataDeviceImpl::WebDataDeviceImpl()
    : client_(kClientSlot, this), storageServer_(kStorageServerSlot, this) {}

WebDataDeviceImpl::~WebDataDeviceImpl() {
    client_.unplug();
    storageServer_.unplug();
    runtimeData().release();
}

IComponent* WebDataDeviceImpl::getPlug(const std::string& slotName) {
    return slotName == "WebClient" ? client() : nullptr;
}

bool WebDataDeviceImpl::getPlugs(const std::string& slotName, std::vector<IComponent*>& out) {
    if (equalsIgnoringCase(slotName, kClientSlot)) {
        out.push_back(client_.component());
    } else if (equalsIgnoringCase(slotName, kStorageServerSlot)) {
        out.push_back(storageServer_.component());
    } else {
        return false;
    }
    return true;
}

bool WebDataDeviceImpl::installPlugToSlot(const std::string& slotName, IComponent* plug) {
    if (plug == nullptr) return false;
    if (slotName == kClientSlot) {
        return websocket::IClient::cast(plug) != nullptr && setClient(plug);
    }
    if (slotName == kStorageServerSlot) return setStorageServer(plug);
    return false;
}

void WebDataDeviceImpl::uninstallPlugFromSlot(const std::string& slotName, IComponent* plug) {
    if (slotName == kClientSlot) {
        if (plug == nullptr || websocket::IClient::cast(plug) != nullptr) clearClient();
    } else if (slotName == kStorageServerSlot) {
        clearStorageServer();
    } else if (slotName.empty()) {
        if (plug == nullptr || plug->as(kWebsocketClientId) != nullptr) clearClient();
        clearStorageServer();
    }
}

void WebDataDeviceImpl::onInstallPlug(const std::string& slotName, IComponent* plug) {
    if (slotName != kClientSlot || plug == nullptr || plug->as(kWebsocketClientId) == nullptr) {
        return;
    }
    connectSignal(plug, receiveSignal(), this, "onReceive", false);
    connectSignal(plug, statusSignal(), this, "onStatus", false);
}

void WebDataDeviceImpl::onUninstallPlug(const std::string& slotName, IComponent* plug) {
    if (slotName != kClientSlot || plug == nullptr) return;
    disconnectSignal(plug, receiveSignal(), this, "onReceive");
    disconnectSignal(plug, statusSignal(), this, "onStatus");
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

// Publishing frames, the storage transfer and the platform messages come with the web data
// device's messages.

RESULT WebDataDeviceImpl::isOnline(bool&) {
    return RESULT_NONE;
}

RESULT WebDataDeviceImpl::isDataSubscribed(bool&) {
    return RESULT_NONE;
}

RESULT WebDataDeviceImpl::setReceiver(const std::string&) {
    return RESULT_NONE;
}

RESULT WebDataDeviceImpl::setSender(const std::string&) {
    return RESULT_NONE;
}

RESULT WebDataDeviceImpl::setSyncOptions(bool, bool) {
    return RESULT_NONE;
}

RESULT WebDataDeviceImpl::setSavePath(const std::wstring&) {
    return RESULT_NONE;
}

RESULT WebDataDeviceImpl::setFtpAccount(const std::string&, const std::string&,
                                        const std::string&) {
    return RESULT_NONE;
}

RESULT WebDataDeviceImpl::publishFrame(dkmcommon::IFrame*) {
    return RESULT_NONE;
}

RESULT WebDataDeviceImpl::spare() {
    return RESULT_OK;
}

RESULT WebDataDeviceImpl::publishWarnings(const data::Record&) {
    return RESULT_OK;
}

RESULT WebDataDeviceImpl::onReceive(const std::string&, int) {
    return RESULT_NONE;
}

RESULT WebDataDeviceImpl::onStatus(int) {
    return RESULT_NONE;
}

}  // namespace kiv::dkmkernel

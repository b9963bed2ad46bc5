#include "kiv.net/multicastclient.h"

#include <stdexcept>

#include "kiv.net/broadcastsender.h"
#include "kiv.net/netlog.h"
#include "kiv/kit/accessors.h"

namespace kiv::net {

MulticastClientImpl::MulticastClientImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

MulticastClientImpl::~MulticastClientImpl() {
    runtimeData().release();
    sender_.reset();
}

RESULT MulticastClientImpl::setBoardcastAddress(const std::string& address) {
    std::lock_guard<std::mutex> hold(mutex_);
    address_ = address;
    return RESULT_OK;
}

RESULT MulticastClientImpl::getBoardcastAddress(std::string& address) {
    std::lock_guard<std::mutex> hold(mutex_);
    address = address_;
    return RESULT_OK;
}

RESULT MulticastClientImpl::setPort(unsigned short port) {
    std::lock_guard<std::mutex> hold(mutex_);
    port_ = port;
    return RESULT_OK;
}

RESULT MulticastClientImpl::getPort(unsigned short& port) {
    std::lock_guard<std::mutex> hold(mutex_);
    port = port_;
    return RESULT_OK;
}

RESULT MulticastClientImpl::send(const ByteArray& datagram) {
    std::lock_guard<std::mutex> hold(mutex_);
    if (!sender_) {
        try {
            sender_ = std::make_unique<BroadcastSender>(address_, port_);
        } catch (const std::exception&) {
            netLog(L"网络广播地址无效");
            return RESULT_NONE;
        }
    }
    sender_->send(datagram);
    return RESULT_OK;
}

RESULT MulticastClientImpl::setProperty(const std::string& name, const data::Record& value,
                                        const Order& order) {
    return kit::setPropertyByName(*this, name, value, order);
}

RESULT MulticastClientImpl::getProperty(const std::string& name, data::Record& value,
                                        Order& order) {
    return kit::getPropertyByName(*this, name, value, order);
}

}  // namespace kiv::net

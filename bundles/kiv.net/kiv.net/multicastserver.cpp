#include "kiv.net/multicastserver.h"

#include <exception>

#include "kiv.net/broadcastreceiver.h"
#include "kiv.net/netlog.h"
#include "kiv.net/signals.h"
#include "kiv/base/codepage.h"
#include "kiv/kit/accessors.h"

namespace kiv::net {

namespace {

thread_local bool delivering = false;
thread_local uint32_t deliveringFrom = 0;

}  // namespace

bool receivingFrom(uint32_t& source) {
    if (!delivering) return false;
    source = deliveringFrom;
    return true;
}

MulticastServerImpl::MulticastServerImpl(MetaObject* meta, IComponent* parent)
    : interfaces_(listLocalInterfaces()) {
    runtimeData().create(meta, this, parent, true);
}

MulticastServerImpl::~MulticastServerImpl() {
    stop();
    runtimeData().release();
}

RESULT MulticastServerImpl::setPort(unsigned short port) {
    std::lock_guard<std::mutex> hold(mutex_);
    port_ = port;
    return RESULT_OK;
}

RESULT MulticastServerImpl::getPort(unsigned short& port) {
    std::lock_guard<std::mutex> hold(mutex_);
    port = port_;
    return RESULT_OK;
}

RESULT MulticastServerImpl::start() {
    std::lock_guard<std::mutex> hold(mutex_);
    if (interfaces_.empty()) return RESULT_NONE;
    if (!receiver_) {
        try {
            receiver_ = std::make_unique<BroadcastReceiver>(
                port_,
                [this](const ByteArray& datagram, uint32_t source) { deliver(datagram, source); });
        } catch (const std::exception& error) {
            std::wstring text;
            ansiToUnicode(error.what(), text);
            netLog(L"广播接收端口不能使用：" + text);
            return RESULT_NONE;
        }
    }
    receiver_->start();
    return RESULT_OK;
}

RESULT MulticastServerImpl::stop() {
    std::unique_ptr<BroadcastReceiver> receiver;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        receiver.swap(receiver_);
    }
    return RESULT_OK;  // the receiver's end joins its thread
}

void MulticastServerImpl::deliver(const ByteArray& datagram, uint32_t source) {
    delivering = true;
    deliveringFrom = source;
    onReceive(datagram);
    delivering = false;
}

RESULT MulticastServerImpl::onReceive(const ByteArray& datagram) {
    netLog(L"接收广播消息，长度" + std::to_wstring(datagram.getLength()));
    ByteArray bytes(datagram);
    sendSignal(this, signal::kReceiveMulticast, signal::kReceiveMulticastKey, bytes);
    return RESULT_OK;
}

RESULT MulticastServerImpl::setProperty(const std::string& name, const data::Record& value,
                                        const Order& order) {
    return kit::setPropertyByName(*this, name, value, order);
}

RESULT MulticastServerImpl::getProperty(const std::string& name, data::Record& value,
                                        Order& order) {
    return kit::getPropertyByName(*this, name, value, order);
}

}  // namespace kiv::net

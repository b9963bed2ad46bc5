#include "kiv.net/tcpclient.h"

#include "kiv.net/iocontextpool.h"
#include "kiv.net/tcpclientcore.h"
#include "kiv.net/textproperties.h"
#include "kiv.net/transportregistry.h"
#include "kiv/base/textutils.h"
#include "kiv/kit/accessors.h"

namespace kiv::net {

TCPClientImpl::TCPClientImpl(MetaObject* meta, IComponent* parent)
    : core_(std::make_shared<TCPClientCore>(nextClientContext(), this)) {
    runtimeData().create(meta, this, parent, true);
    TransportRegistry::instance().add(this);
}

TCPClientImpl::~TCPClientImpl() {
    end();
    runtimeData().release();
}

void TCPClientImpl::release() {
    end();
    IComponent::release();
}

void TCPClientImpl::end() {
    TransportRegistry::instance().remove(this);
    core_->end();
}

RESULT TCPClientImpl::setAddress(const std::string& address) {
    core_->setAddress(address);
    return RESULT_OK;
}

RESULT TCPClientImpl::getAddress(std::string& address) {
    address = core_->address();
    return RESULT_OK;
}

RESULT TCPClientImpl::setPort(const std::string& port) {
    core_->setPort(port);
    return RESULT_OK;
}

RESULT TCPClientImpl::getPort(std::string& port) {
    port = core_->port();
    return RESULT_OK;
}

RESULT TCPClientImpl::setAccessToken(const std::string& token) {
    core_->setAccessToken(token);
    return RESULT_OK;
}

void TCPClientImpl::setChannelSettings(const ChannelSettings& settings) {
    core_->setChannelSettings(settings);
}

RESULT TCPClientImpl::connect(const std::string& address, const std::string& port) {
    return core_->connect(address, port);
}

RESULT TCPClientImpl::close() {
    core_->close();
    return RESULT_OK;
}

RESULT TCPClientImpl::flushQueue() {
    return core_->flushQueue();
}

RESULT TCPClientImpl::send(const ByteArray& message) {
    return core_->send(message);
}

RESULT TCPClientImpl::getState(int& state) {
    state = core_->state();
    return RESULT_OK;
}

bool TCPClientImpl::isReady() {
    return core_->state() == STATE_CONNECTED;
}

RESULT TCPClientImpl::setProperty(const std::string& name, const data::Record& value,
                                  const Order& order) {
    if (equalsIgnoringCase(name, "AccessToken")) {
        std::string token;
        return readText(value, order, 0, "_accessToken", token) ? setAccessToken(token)
                                                                : RESULT_NONE;
    }
    return kit::setPropertyByName(*this, name, value, order);
}

RESULT TCPClientImpl::getProperty(const std::string& name, data::Record& value, Order& order) {
    if (equalsIgnoringCase(name, "AccessToken")) return RESULT_NO_PROPERTY;  // write-only
    return kit::getPropertyByName(*this, name, value, order);
}

}  // namespace kiv::net

#include "kiv.net/tcpserver.h"

#include <exception>

#include "kiv.net/accessgate.h"
#include "kiv.net/connection.h"
#include "kiv.net/netlog.h"
#include "kiv.net/tcpservercore.h"
#include "kiv.net/textproperties.h"
#include "kiv.net/transportregistry.h"
#include "kiv/base/codepage.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"
#include "kiv/runtime/config.h"

namespace kiv::net {

namespace {

// The named setting when it is positive.
template <class T>
void readPositive(const data::Record& settings, const char* name, T& into) {
    long long value = 0;
    if (settings.getValueByName(name, value) && value > 0) into = static_cast<T>(value);
}

// The bounds of the settings section over the defaults.
void readServerSettings(ServerLimits& limits, ChannelSettings& channel) {
    data::Record settings;
    if (!readConfig(TCPServerImpl::kSettings, settings)) return;
    readPositive(settings, "maxConnections", limits.maxConnections);
    readPositive(settings, "unfinishedMessageBytes", limits.unfinishedBytes);
    readPositive(settings, "sendQueueBytes", channel.sendQueueBytes);
}

}  // namespace

TCPServerImpl::TCPServerImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    TransportRegistry::instance().add(this);
}

TCPServerImpl::~TCPServerImpl() {
    TransportRegistry::instance().remove(this);
    stop();
    runtimeData().release();
}

void TCPServerImpl::release() {
    stop();
    IComponent::release();
}

RESULT TCPServerImpl::setPort(unsigned short port) {
    std::lock_guard<std::mutex> hold(mutex_);
    port_ = port;
    return RESULT_OK;
}

RESULT TCPServerImpl::getPort(unsigned short& port) {
    std::lock_guard<std::mutex> hold(mutex_);
    if (!port_) return RESULT_NONE;
    port = *port_;
    return RESULT_OK;
}

RESULT TCPServerImpl::setPoolSize(int size) {
    if (size < 1 || size > kMaxPoolSize) return RESULT_NONE;
    std::lock_guard<std::mutex> hold(mutex_);
    poolSize_ = size;
    return RESULT_OK;
}

RESULT TCPServerImpl::getPoolSize(int& size) {
    std::lock_guard<std::mutex> hold(mutex_);
    size = poolSize_;
    return RESULT_OK;
}

RESULT TCPServerImpl::setBindAddress(const std::string& address) {
    std::lock_guard<std::mutex> hold(mutex_);
    bindAddress_ = address.empty() ? kDefaultBindAddress : address;
    return RESULT_OK;
}

RESULT TCPServerImpl::getBindAddress(std::string& address) {
    std::lock_guard<std::mutex> hold(mutex_);
    address = bindAddress_;
    return RESULT_OK;
}

RESULT TCPServerImpl::setAccessToken(const std::string& token, bool oneTime) {
    std::lock_guard<std::mutex> hold(mutex_);
    token_ = token;
    oneTime_ = oneTime;
    return RESULT_OK;
}

void TCPServerImpl::setChannelSettings(const ChannelSettings& settings) {
    std::lock_guard<std::mutex> hold(mutex_);
    settings_ = settings;
}

RESULT TCPServerImpl::start() {
    int poolSize = 0;
    std::string bindAddress;
    unsigned short port = 0;
    auto shared = std::make_shared<ServerShared>();
    {
        std::lock_guard<std::mutex> hold(mutex_);
        if (core_) return RESULT_OK;
        if (!port_) {
            netLog(L"TCP服务器未设置端口，不能启动。");
            return RESULT_NONE;
        }
        poolSize = poolSize_;
        bindAddress = bindAddress_;
        port = *port_;
        shared->settings = settings_;
        if (!token_.empty()) shared->gate = std::make_shared<AccessGate>(token_, oneTime_);
    }
    readServerSettings(shared->limits, shared->settings);
    shared->unfinished = std::make_shared<ByteBudget>(shared->limits.unfinishedBytes);
    shared->listener = this;
    // Made without the lock: making connections reaches the connection manager.
    std::unique_ptr<TCPServerCore> core;
    try {
        core = std::make_unique<TCPServerCore>(poolSize, bindAddress, port, shared);
    } catch (const std::exception& error) {
        std::wstring text;
        ansiToUnicode(error.what(), text);
        netLog(L"TCP服务器启动失败：" + text);
        return RESULT_NONE;
    }
    std::lock_guard<std::mutex> hold(mutex_);
    if (!core_) {
        port_ = core->boundPort();
        core_ = std::move(core);
    }
    return RESULT_OK;  // a core made meanwhile by another start stays; this one ends here
}

RESULT TCPServerImpl::stop() {
    std::unique_ptr<TCPServerCore> core;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        core.swap(core_);
    }
    return core ? RESULT_OK : RESULT_NONE;  // the core's end joins the pool
}

RESULT TCPServerImpl::setProperty(const std::string& name, const data::Record& value,
                                  const Order& order) {
    std::string text;
    if (equalsIgnoringCase(name, "BindAddress")) {
        return readText(value, order, 0, "_bindAddress", text) ? setBindAddress(text) : RESULT_NONE;
    }
    if (equalsIgnoringCase(name, "AccessToken")) {
        if (!readText(value, order, 0, "_accessToken", text)) return RESULT_NONE;
        bool oneTime = false;
        value.getValueByName(order.getItem(1, "_oneTime"), oneTime);
        return setAccessToken(text, oneTime);
    }
    return kit::setPropertyByName(*this, name, value, order);
}

RESULT TCPServerImpl::getProperty(const std::string& name, data::Record& value, Order& order) {
    if (equalsIgnoringCase(name, "BindAddress")) {
        std::string address;
        getBindAddress(address);
        value.setValueByName("_bindAddress", address, true);
        order.addItem("_bindAddress");
        return RESULT_OK;
    }
    if (equalsIgnoringCase(name, "AccessToken")) return RESULT_NO_PROPERTY;  // write-only
    return kit::getPropertyByName(*this, name, value, order);
}

}  // namespace kiv::net

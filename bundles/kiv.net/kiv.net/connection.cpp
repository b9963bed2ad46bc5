#include "kiv.net/connection.h"

#include <mutex>
#include <unordered_set>

#include "kiv.net/interfaces.h"
#include "kiv.net/netlog.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/rmi/rmi.h"

namespace kiv::net {

namespace {

std::mutex liveMutex;
std::unordered_set<Connection*>& live() {
    static auto* table = new std::unordered_set<Connection*>();
    return *table;
}

}  // namespace

Connection::Connection(std::shared_ptr<boost::asio::io_context> io,
                       std::shared_ptr<const ServerShared> shared)
    : FramedChannel(std::move(io), End::Server, shared->settings), shared_(std::move(shared)) {
    if (shared_->gate) requireHello(shared_->gate);
    if (shared_->unfinished) setFragmentBudget(shared_->unfinished);
    manager_ = kiv_component_create("kiv.net.ConnectionManager", nullptr);
    std::lock_guard<std::mutex> hold(liveMutex);
    live().insert(this);
}

Connection::~Connection() {
    {
        std::lock_guard<std::mutex> hold(liveMutex);
        live().erase(this);
    }
    detach();
    netLog(L"断开一个网络连接");
}

std::shared_ptr<Connection> Connection::find(Connection* address) {
    std::lock_guard<std::mutex> hold(liveMutex);
    if (address == nullptr || live().count(address) == 0) return nullptr;
    return std::static_pointer_cast<Connection>(address->weak_from_this().lock());
}

IComponent* Connection::listener() const {
    return const_cast<BusinessObject&>(shared_->listener).component();
}

void Connection::onOpened() {
    if (auto* manager = IConnectionManager::cast(manager_.component())) {
        manager->connectionStarted(this);
    }
}

void Connection::onMessage(ByteArray& message) {
    if (io_ != nullptr) setResponseDataToRMI(io_, message);
}

void Connection::onClosed() {
    netLog(L"服务器端关闭网络连接。");
    detach();
}

void Connection::detach() {
    if (announcedClose_) return;
    announcedClose_ = true;
    if (auto* io = IConnectionIO::cast(io_)) io->setConnection(nullptr);
    io_ = nullptr;
    if (auto* manager = IConnectionManager::cast(manager_.component())) {
        manager->connectionClosed(this);
    }
}

}  // namespace kiv::net

#include "kiv.net/transportregistry.h"

#include "kiv.net/interfaces.h"

namespace kiv::net {

TransportRegistry& TransportRegistry::instance() {
    static auto* registry = new TransportRegistry();
    return *registry;
}

void TransportRegistry::add(ITCPServer* server) {
    std::lock_guard<std::recursive_mutex> hold(mutex_);
    servers_.insert(server);
}

void TransportRegistry::remove(ITCPServer* server) {
    std::lock_guard<std::recursive_mutex> hold(mutex_);
    servers_.erase(server);
}

void TransportRegistry::add(ITCPClient* client) {
    std::lock_guard<std::recursive_mutex> hold(mutex_);
    clients_.insert(client);
}

void TransportRegistry::remove(ITCPClient* client) {
    std::lock_guard<std::recursive_mutex> hold(mutex_);
    clients_.erase(client);
}

void TransportRegistry::stopAll() {
    std::lock_guard<std::recursive_mutex> hold(mutex_);
    for (ITCPServer* server : servers_) server->stop();
    for (ITCPClient* client : clients_) client->close();
}

}  // namespace kiv::net

#pragma once
// The live TCP servers and clients of the process, so that one call stops them all (the
// programs' SIGINT/SIGTERM handling calls it; no component installs a signal handler).

#include <mutex>
#include <set>

namespace kiv::net {

class ITCPServer;
class ITCPClient;

class TransportRegistry {
public:
    static TransportRegistry& instance();

    void add(ITCPServer* server);
    void remove(ITCPServer* server);
    void add(ITCPClient* client);
    void remove(ITCPClient* client);
    // Stops every server and closes every client.
    void stopAll();

private:
    std::recursive_mutex mutex_;
    std::set<ITCPServer*> servers_;
    std::set<ITCPClient*> clients_;
};

}  // namespace kiv::net

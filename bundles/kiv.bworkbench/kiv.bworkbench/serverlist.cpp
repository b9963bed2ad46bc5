#include "kiv.bworkbench/serverlist.h"

#include "kiv/component/procargs.h"

namespace kiv::bworkbench {

void ServerList::start() {
    if (running_) return;
    running_ = true;
    send("start");
}

void ServerList::stop() {
    if (!running_) return;
    running_ = false;
    send("stop");
}

void ServerList::send(const char* procedure) {
    for (int i = 0; i < count(); ++i) {
        NetServer* server = at(i);
        if (server == nullptr || !server->isValid()) continue;
        void* args[] = {ProcArgs::countSlot(0)};
        server->kpc(procedure, args);
    }
}

}  // namespace kiv::bworkbench

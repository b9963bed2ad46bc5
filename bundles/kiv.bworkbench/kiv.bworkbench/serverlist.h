#pragma once
// The network servers of a workbench ("kiv.common.feature.NetServer"), started and stopped
// once per run whichever of the loop's end and the exit notification comes first.

#include <string>

#include "kiv/component/plugslots.h"
#include "kiv/component/typedfeature.h"

namespace kiv::bworkbench {

inline constexpr char kNetServerFeature[] = "kiv.common.feature.NetServer";
using NetServer = TypedFeature<kNetServerFeature>;

class ServerList : public FeaturePlugSlotM<NetServer> {
public:
    ServerList(const std::string& name, IComponent* owner) : FeaturePlugSlotM(name, owner) {}

    // "start" to every server in slot order, unless they run already.
    void start();
    // "stop" to every server in slot order, when they run.
    void stop();
    bool running() const { return running_; }

private:
    void send(const char* procedure);

    bool running_ = false;
};

}  // namespace kiv::bworkbench

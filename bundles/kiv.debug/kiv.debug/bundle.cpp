// kiv.debug: the debugger and the debug project the application designer drives. The suite
// ships no debug server, so no session ever starts.

#include "kiv.debug/debuggerimpl.h"
#include "kiv.debug/debugprojectimpl.h"
#include "kiv/kit/entry.h"

namespace kiv::debug {

namespace {

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.debug");
    // The debugger's three signals under the feature prefix keep the ids the designer connects;
    // the bundle's own signal definitions take the "kiv.debug.signal." prefix only.
    bundle.known({"kiv.IComponent", "kiv.debug.feature.signal.debugger.request",
                  "kiv.debug.feature.signal.debugger.connect",
                  "kiv.debug.feature.signal.debugger.disconnect"});
    bundle.feature("kiv.debug.feature.RequestFromExecuter").service("getModuleUrl", ")C");
    bundle.signal("kiv.debug.signal.debugger.connectError", "", "the debug server is unreachable")
        .signal("kiv.debug.signal.debugger.gotoline", "#C !l", "show a line of a module");

    using D = IDebugger;
    bundle.interface<IDebugger>(IDebugger::kInterfaceId)
        .procedure<&D::setProject>("setProject", "!ZEkiv.IComponent")
        .procedure<&D::setDebugViewHelper>("setDebugViewHelper", "!ZEkiv.IComponent")
        .procedure<&D::isDebugging>("isDebugging", "")
        .procedure<&D::handleModuleRequest>("handleModuleRequest", "#C )7");
    bundle.component<DebuggerImpl>("kiv.debug.Debugger")
        .implements<IDebugger>()
        .singleton()
        .signal("kiv.debug.feature.signal.debugger.request",
                "!ZCkiv.debug.feature.RequestFromExecuter")
        .signal("kiv.debug.feature.signal.debugger.connect", "")
        .signal("kiv.debug.feature.signal.debugger.disconnect", "")
        .signal("kiv.debug.signal.debugger.connectError", "")
        .signal("kiv.debug.signal.debugger.gotoline", "#C !l")
        .plug("project", kit::componentType(IProject::kInterfaceId));

    using P = IProject;
    bundle.interface<IProject>(IProject::kInterfaceId)
        .procedure<&P::setPath>("setPath", "#C")
        .procedure<&P::path>("path", ")C")
        .procedure<&P::setExecuter>("setExecuter", "#C")
        .procedure<&P::executer>("executer", ")C")
        .procedure<&P::setHostPort>("setHostPort", "#B !l")
        .procedure<&P::hostPort>("hostPort", ")B )l")
        .procedure<&P::open>("open", "#C")
        .procedure<&P::load>("load", "")
        .procedure<&P::save>("save", "")
        .procedure<&P::close>("close", "")
        .procedure<&P::startRemoteDebug>("startRemoteDebug", "")
        .procedure<&P::stopRemoteDebug>("stopRemoteDebug", "");
    bundle.component<DebugProjectImpl>("kiv.debug.Project").implements<IProject>();
}

}  // namespace

}  // namespace kiv::debug

KIV_BUNDLE(kiv::debug::declareBundle)

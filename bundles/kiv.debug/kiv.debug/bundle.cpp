// kiv.debug: the debugger and the debug project the application designer drives, and the
// executer the module runner installs as its script debugging front end; the two meet over the
// network transport behind a one-time token.

#include "kiv.debug/debuggerimpl.h"
#include "kiv.debug/debugids.h"
#include "kiv.debug/debugprojectimpl.h"
#include "kiv.debug/executerimpl.h"
#include "kiv/kit/entry.h"

namespace kiv::debug {

namespace {

// Declares the two debugger interfaces and the component behind them. The procedure names are what
// callers by name use, so renaming one here breaks those calls without a compile error.
void declareDebugger(kit::BundleBuilder& bundle) {
    using D = IDebugger;
    bundle.interface<IDebugger>(IDebugger::kInterfaceId)
        .procedure<&D::setProject>("setProject", "!ZEkiv.IComponent")
        .procedure<&D::setDebugViewHelper>("setDebugViewHelper", "!ZEkiv.IComponent")
        .procedure<&D::isDebugging>("isDebugging", "")
        .procedure<&D::handleModuleRequest>("handleModuleRequest", "#C )7");
    using C = IDebugControl;
    // The second id makes IDebugger the base of this interface, which is why the component below
    // names just IDebugControl as implemented.
    bundle.interface<IDebugControl>(IDebugControl::kInterfaceId, IDebugger::kInterfaceId)
        .procedure<&C::issueRunnerAccess>("issueRunnerAccess", ")B )B )l")
        .procedure<&C::setBreakpoint>("setBreakpoint", "#C !l !7")
        .procedure<&C::breakpoints>("breakpoints", ")x")
        .procedure<&C::stopLocation>("stopLocation", ")C )l")
        .procedure<&C::stackReport>("stackReport", ")x")
        .procedure<&C::output>("output", ")x")
        .procedure<&C::stepOver>("stepOver", "")
        .procedure<&C::stepInto>("stepInto", "")
        .procedure<&C::stepOut>("stepOut", "")
        .procedure<&C::continueRun>("continueRun", "");
    // The constructor publishes "connected", "stopped" and "outputLine" as services by these
    // names, and issueRunnerAccess connects the server's status signal to "onServerStatus" by
    // name, so both sides have to change together. The raw slot receives the argument array
    // unconverted and checks it itself. The plug name "project" is the one getPlug answers to.
    bundle.component<DebuggerImpl>(kDebuggerClass)
        .implements<IDebugControl>()
        .singleton()
        .procedure<&DebuggerImpl::connected>("connected", "#C")
        .procedure<&DebuggerImpl::stopped>("stopped", "#C !l #x")
        .procedure<&DebuggerImpl::outputLine>("outputLine", "#C #C")
        .procedure<&DebuggerImpl::startRunner>("startRunner", "#x")
        .rawSignalSlot("onServerStatus", kServerStatusSignal, kServerStatusKey,
                       &DebuggerImpl::serverStatusSlot)
        .signal(kRequestSignal, "!ZCkiv.debug.feature.RequestFromExecuter")
        .signal(kConnectSignal, "")
        .signal(kDisconnectSignal, "")
        .signal(kConnectErrorSignal, "")
        .signal(kGotoLineSignal, kGotoLineKey)
        .signal(kChangedSignal, "")
        .plug("project", kit::componentType(IProject::kInterfaceId));
}

// Unlike the debugger, the project component is not declared a singleton, so several projects can
// exist beside the one debugger.
void declareProject(kit::BundleBuilder& bundle) {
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

// Declares the runner's side of the session. The slot name "onConnectStatueChange" is looked up as
// spelled, so it has to stay the same wherever the client's status signal is connected to it.
void declareExecuter(kit::BundleBuilder& bundle) {
    using E = IExecuter;
    bundle.interface<IExecuter>(IExecuter::kInterfaceId)
        .procedure<&E::connectTo>("connectTo", "#B !l #B")
        .procedure<&E::state>("state", "")
        .procedure<&E::start>("start", "#x !l")
        .procedure<&E::setMode>("setMode", "#C !l !l !l");
    bundle.component<ExecuterImpl>(kExecuterClass)
        .implements<IExecuter>()
        .rawSignalSlot("onConnectStatueChange", kClientStatusSignal, kClientStatusKey,
                       &ExecuterImpl::statusSlot);
}

// Lists the foreign ids first, then the bundle's own feature and signals, and then the interfaces
// and components that refer to them.
void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.debug");
    // The debugger's three signals under the feature prefix keep the ids the designer connects;
    // the bundle's own signal definitions take the "kiv.debug.signal." prefix only.
    bundle.known({"kiv.IComponent", kRequestSignal, kConnectSignal, kDisconnectSignal,
                  "kiv.net.IConnectionIO", "kiv.net.ITCPClient", "kiv.net.TCPConnectStatue",
                  kServerStatusSignal, kClientStatusSignal});
    // The debugger's request signal names this feature in its signature, so the two ids must stay
    // equal.
    bundle.feature("kiv.debug.feature.RequestFromExecuter").service("getModuleUrl", ")C");
    // The debugger component declares these three signals again with the same keys. A signal is
    // sent under id and key together, so a key changed in one place has to change in the other and
    // in the sending code.
    bundle.signal(kConnectErrorSignal, "", "the debug server is unreachable")
        .signal(kGotoLineSignal, kGotoLineKey, "show a line of a module")
        .signal(kChangedSignal, "", "the debug session's stop, output or breakpoints changed");
    declareDebugger(bundle);
    declareProject(bundle);
    declareExecuter(bundle);
    // The debugger publishes the first three services and the runner calls them; the debugger
    // calls the last two over the session's connection.
    bundle.remoteServices(
        {kConnectedService, kStoppedService, kOutputService, kStartService, kSetModeService});
}

}  // namespace

}  // namespace kiv::debug

// Stands outside the namespace, hence the full name; declareBundle has internal linkage and can be
// named like this within this source file.
KIV_BUNDLE(kiv::debug::declareBundle)

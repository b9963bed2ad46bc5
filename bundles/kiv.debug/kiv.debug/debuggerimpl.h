#pragma once
// "kiv.debug.Debugger": the one debugger of the designer process. It listens on the debug
// project's host and port (127.0.0.1 and a free port by default) behind a one-time token,
// admits the runner that presents it, hands that runner the breakpoints, keeps the stop it
// reports (file, line, stack) and its output, and lets the runner go on by step or continue.

#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kiv.debug/idebugcontrol.h"
#include "kiv.debug/platform/runnerprocess.h"
#include "kiv/component/component.h"
#include "kiv/component/componentweakref.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::debug {

class DebuggerImpl : public IDebugControl {
public:
    DebuggerImpl(MetaObject* meta, IComponent* parent);
    ~DebuggerImpl() override;

    IComponent* getPlug(const std::string& name) override;
    // The end of a runner the debugger ended, told in the log and the output.
    RESULT onRunLater(const std::list<data::Variant>& items) override;

    RESULT setProject(IComponent* project) override;
    RESULT setDebugViewHelper(IComponent* helper) override;
    // 3 while a runner is connected.
    RESULT isDebugging() override;
    RESULT handleModuleRequest(const std::wstring& moduleUrl, bool& handled) override;

    RESULT issueRunnerAccess(std::string& token, std::string& host, int& port) override;
    RESULT setBreakpoint(const std::wstring& file, int line, bool on) override;
    RESULT breakpoints(data::Record& out) override;
    RESULT stopLocation(std::wstring& file, int& line) override;
    RESULT stackReport(data::Record& out) override;
    RESULT output(data::Record& out) override;
    RESULT stepOver() override;
    RESULT stepInto() override;
    RESULT stepOut() override;
    RESULT continueRun() override;

    // Listening for the project's start of remote debugging: a fresh token, the connect error
    // signal when the port cannot be had.
    RESULT listen(const std::string& host, int port);
    // Ends the session, stops listening and asks the runner the launch started to end.
    RESULT stopListening();
    // The debug launch: starts the runner with the command's children "argument" and
    // "variable" (each "text"), in order, after ending the one an earlier launch started; 0
    // when a runner is connected or it does not start.
    RESULT startRunner(const data::Record& command);

    // Remote services of the runner (run-later calls of its session).
    RESULT connected(const std::wstring& moduleUrl);
    RESULT stopped(const std::wstring& file, int line, const data::Record& report);
    RESULT outputLine(const std::wstring& title, const std::wstring& text);

    // The server's connection status (raw slot: IO component, status).
    static RESULT serverStatusSlot(IComponent* component, void** args);

private:
    static void hold(ComponentWeakRef*& ref, IComponent* component);
    bool fromSession() const;
    void onConnectionClosed(IComponent* io);
    void sendBreakpoints(int mode);
    RESULT resumeWith(int mode, int first, int last);
    void endSession();
    void beginSession(ComponentWeakHandle io, const std::wstring& moduleUrl);
    // Removes the connection's waiting announcement; false when it has none.
    bool takePending(IComponent* io, std::wstring& url);
    void changed();
    void addOutput(const std::wstring& line);
    // Asks the runner the debugger started to end; its end is told later.
    void endRunner();

    ComponentWeakRef* project_ = nullptr;
    ComponentWeakRef* helper_ = nullptr;
    Component server_;
    std::string host_ = "127.0.0.1";
    int port_ = 0;
    bool listening_ = false;
    // The connection the server admitted last, and the one that became the session.
    ComponentWeakHandle admitted_;
    ComponentWeakHandle session_;
    // Announcements that came before the server's word that it admitted their connection (the
    // two reach this thread through different queues), with their module urls.
    std::vector<std::pair<ComponentWeakHandle, std::wstring>> pending_;
    std::map<std::wstring, std::set<int>> breakpoints_;
    bool stopped_ = false;
    std::wstring stopFile_;
    int stopLine_ = 0;
    data::Record report_;
    std::vector<std::wstring> output_;
    platform::RunnerProcess runner_;
    bool closing_ = false;
};

}  // namespace kiv::debug

#pragma once
// "kiv.debug.Executer": the module runner's front end of the runtime's script debugger. It
// connects to the designer's debugger with the one-time token it was given, applies the
// breakpoints and run modes the designer sends (on the remote-call pool: a stopped script holds
// the runner's GUI thread) and reports each stop with its stack, and every output line. When the
// designer lets a stopped run go on, the window that was in front at the stop comes up again.

#include <atomic>
#include <mutex>
#include <string>

#include "kiv.debug/frontwindow.h"
#include "kiv.debug/iexecuter.h"
#include "kiv/component/component.h"
#include "kiv/component/feature.h"
#include "kiv/script/debugger.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::debug {

class ExecuterImpl : public IExecuter, public IDebugExecuter {
public:
    ExecuterImpl(MetaObject* meta, IComponent* parent);
    ~ExecuterImpl() override;

    // Ends the transport first: its thread calls statusSlot until then.
    void release() override;

    RESULT connectTo(const std::string& host, int port, const std::string& token) override;
    RESULT state() override;
    RESULT start(const data::Record& breakpoints, int mode) override;
    RESULT setMode(const std::wstring& file, int mode, int first, int last) override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;

    bool isActive() override { return ready_; }
    void onStop(const std::wstring& file, int line) override;
    void onStackReport(const std::wstring& file, const data::Record& report) override;
    void output(int channel, const std::wstring& text) override;
    void log(const std::wstring& title, const std::wstring& text) override;

    // The client's connection status, on the transport's thread.
    static RESULT statusSlot(IComponent* component, void** args);

private:
    // Stops the connection's status calls, waiting for one under way, and lets the client go.
    void endTransport();
    void report(const char* service, const std::wstring& first, const std::wstring& second);

    Component client_;
    Feature rmiIO_;
    std::mutex ioLock_;
    std::atomic<int> status_{0};
    std::atomic<bool> announced_{false};
    // Set once the debugger started the session: a close after it is the session's end. A
    // debugger that refuses the token takes the connection and closes it before any start.
    std::atomic<bool> started_{false};
    bool refusalLogged_ = false;
    std::atomic<bool> ready_{false};
    std::atomic<bool> failed_{false};
    bool installed_ = false;
    // Set by a resume that runs on (not a step), taken on the GUI thread.
    std::atomic<bool> bringBack_{false};
    FrontWindow frontWindow_;
    std::wstring stopFile_;
    int stopLine_ = 0;
};

}  // namespace kiv::debug

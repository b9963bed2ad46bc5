#pragma once
// "kiv.debug.Project": a solution's debug settings in its ".kdbg" record file (keyword
// "DebugSettings" with "path", "executer", "host" and "port"). Starting remote debugging lets
// the debugger listen on the host and port (127.0.0.1 and a free port when unset).

#include <string>

#include "kiv.debug/iproject.h"
#include "kiv/component/component.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::debug {

class DebuggerImpl;

class DebugProjectImpl : public IProject {
public:
    DebugProjectImpl(MetaObject* meta, IComponent* parent);
    ~DebugProjectImpl() override;

    RESULT setPath(const std::wstring& path) override;
    RESULT path(std::wstring& out) override;
    RESULT setExecuter(const std::wstring& executer) override;
    RESULT executer(std::wstring& out) override;
    RESULT setHostPort(const std::string& host, int port) override;
    RESULT hostPort(std::string& host, int& port) override;
    RESULT open(const std::wstring& file) override;
    // A missing or unreadable file reads as empty texts and port -1.
    RESULT load() override;
    // Written atomically; 0 without an open file or on a failed write.
    RESULT save() override;
    RESULT close() override;
    // 0 when the debugger cannot listen (it signals the connect error).
    RESULT startRemoteDebug() override;
    RESULT stopRemoteDebug() override;

private:
    void reset();
    DebuggerImpl* debugger();

    // The process's one debugger, not owned.
    Component debugger_;
    std::wstring file_;
    std::wstring path_;
    std::wstring executer_;
    std::string host_;
    int port_ = -1;
};

}  // namespace kiv::debug

#pragma once
// "kiv.debug.Project": a solution's debug settings in its ".kdbg" record file (keyword
// "DebugSettings" with "path", "executer", "host" and "port"). The suite has no debug server:
// remote debugging never starts.

#include <string>

#include "kiv.debug/iproject.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::debug {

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
    // 0, logged on "debug".
    RESULT startRemoteDebug() override;
    RESULT stopRemoteDebug() override { return RESULT_OK; }

private:
    void reset();

    std::wstring file_;
    std::wstring path_;
    std::wstring executer_;
    std::string host_;
    int port_ = -1;
};

}  // namespace kiv::debug

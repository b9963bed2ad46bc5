#pragma once
// "kiv.debug.IProject": the debug settings of one solution (debug path, executer, host and
// port), kept in the solution's debug-settings file, and the start and stop of remote debugging.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::debug {

class IProject : public PassiveComponent {
public:
    KIV_INTERFACE(IProject, "kiv.debug.IProject")

    virtual RESULT setPath(const std::wstring& path) = 0;
    virtual RESULT path(std::wstring& out) = 0;
    virtual RESULT setExecuter(const std::wstring& executer) = 0;
    virtual RESULT executer(std::wstring& out) = 0;
    virtual RESULT setHostPort(const std::string& host, int port) = 0;
    virtual RESULT hostPort(std::string& host, int& port) = 0;
    // Names the settings file that load and save use.
    virtual RESULT open(const std::wstring& file) = 0;
    virtual RESULT load() = 0;
    virtual RESULT save() = 0;
    virtual RESULT close() = 0;
    virtual RESULT startRemoteDebug() = 0;
    virtual RESULT stopRemoteDebug() = 0;
};

}  // namespace kiv::debug

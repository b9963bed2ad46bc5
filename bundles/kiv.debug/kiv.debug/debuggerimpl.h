#pragma once
// "kiv.debug.Debugger": the one debugger of the process. No debug server is installed, so it
// never debugs; it keeps the project and helper it is given and hands the project out as its
// plug "project".

#include "kiv.debug/idebugger.h"
#include "kiv/component/componentweakref.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::debug {

class DebuggerImpl : public IDebugger {
public:
    DebuggerImpl(MetaObject* meta, IComponent* parent);
    ~DebuggerImpl() override;

    IComponent* getPlug(const std::string& name) override;

    RESULT setProject(IComponent* project) override;
    RESULT setDebugViewHelper(IComponent* helper) override;
    RESULT isDebugging() override { return RESULT_NONE; }
    RESULT handleModuleRequest(const std::wstring& moduleUrl, bool& handled) override;

private:
    static void hold(ComponentWeakRef*& ref, IComponent* component);

    ComponentWeakRef* project_ = nullptr;
    ComponentWeakRef* helper_ = nullptr;
};

}  // namespace kiv::debug

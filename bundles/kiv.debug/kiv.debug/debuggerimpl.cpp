#include "kiv.debug/debuggerimpl.h"

#include "kiv/component/componentruntimedata.h"

namespace kiv::debug {

DebuggerImpl::DebuggerImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

DebuggerImpl::~DebuggerImpl() {
    hold(project_, nullptr);
    hold(helper_, nullptr);
    runtimeData().release();
}

// Held by weak reference: the project belongs to its solution manager.
void DebuggerImpl::hold(ComponentWeakRef*& ref, IComponent* component) {
    if (ref != nullptr) ref->decRef();
    ref = component != nullptr ? component->runtimeData().weakRef() : nullptr;
    if (ref != nullptr) ref->incRef();
}

IComponent* DebuggerImpl::getPlug(const std::string& name) {
    return name == "project" && project_ != nullptr ? project_->component() : nullptr;
}

RESULT DebuggerImpl::setProject(IComponent* project) {
    hold(project_, project);
    return RESULT_OK;
}

RESULT DebuggerImpl::setDebugViewHelper(IComponent* helper) {
    hold(helper_, helper);
    return RESULT_OK;
}

RESULT DebuggerImpl::handleModuleRequest(const std::wstring&, bool& handled) {
    handled = false;
    return RESULT_OK;
}

}  // namespace kiv::debug

/*
 * Publishes one action as a component: construction creates the runtime data and then the action,
 * destruction undoes them in the reverse order, and getActionHandle passes out the action's id.
 */
#include "kiv.script/scriptsaveaction.h"

#include "kiv/component/componentruntimedata.h"

namespace kiv::script {

ScriptSaveAction::ScriptSaveAction(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    action_.create("kiv.script.action.save", L"保存", this, std::string());
}

ScriptSaveAction::~ScriptSaveAction() {
    action_.destroy();
    runtimeData().release();
}

RESULT ScriptSaveAction::getActionHandle(unsigned long long& out) {
    out = action_.handleId();
    return RESULT_OK;
}

}  // namespace kiv::script

#pragma once
// ScriptSaveAction ("kiv.script.SaveAction"): the module script editor's save action, a small
// component with the action feature whose "getActionHandle" gives the number of its action
// handle. The UI editor attaches that handle to its own save action, so that Ctrl+S in the
// script and the editor's save command are one action.

#include <cstdint>

#include "kiv/component/action.h"
#include "kiv/component/basiccomponent.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::script {

class ScriptSaveAction : public PassiveComponent {
public:
    static constexpr const char* kClassId = "kiv.script.SaveAction";

    ScriptSaveAction(MetaObject* meta, IComponent* parent);
    ~ScriptSaveAction() override;

    RESULT getActionHandle(unsigned long long& out);
    Action& action() { return action_; }

private:
    Action action_;
};

}  // namespace kiv::script

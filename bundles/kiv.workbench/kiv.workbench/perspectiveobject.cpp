#include "kiv.workbench/perspectiveobject.h"

namespace kiv::workbench {

PerspectiveObject::PP_Action::PP_Action(const Action* action, PerspectiveObject* object)
    : Action(action), id_(action->id()), object_(object) {}

PerspectiveObject::PP_Action::~PP_Action() = default;

void PerspectiveObject::PP_Action::onDestroy() {
    // The map owns this handle: removing the entry deletes it.
    object_->actions.remove(id_);
}

PerspectiveObject::PerspectiveObject(PerspectiveImpl* owner) : owner(owner) {}

PerspectiveObject::~PerspectiveObject() {
    actions.clear();
    views.clear();
    // Nobody else holds the perspective's resource: it goes with the perspective.
    resource.release();
}

}  // namespace kiv::workbench

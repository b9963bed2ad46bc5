/*
 * Resends an action's exec signal in the name of a weakly held owner block.
 */
#include "kiv.gui/menu/menublockinner.h"

#include "kiv.gui/signals.h"

namespace kiv::gui {

MenuBlockInnerImpl::~MenuBlockInnerImpl() {
    owner_.____detach(false);
}

RESULT MenuBlockInnerImpl::setOwner(IComponent* block) {
    // The old owner is released first, so passing null ends the relay.
    owner_.____detach(false);
    if (block != nullptr) owner_.____attach(block);
    return RESULT_OK;
}

RESULT MenuBlockInnerImpl::onActionExec(const Feature& action) {
    if (IComponent* block = owner_.component()) {
        Feature relayed(action);
        sendSignal(block, kActionExecSignal, relayed);
    }
    return RESULT_OK;
}

}  // namespace kiv::gui

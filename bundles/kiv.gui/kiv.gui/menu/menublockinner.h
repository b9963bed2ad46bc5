#pragma once
// MenuBlockInnerImpl ("kiv.gui.MenuBlockInner"): the relay an action block creates as its child.
// When the block's action runs, the relay sends the exec signal from the block, so listeners
// connect to the block rather than to its private action. Once the block is gone the relay
// does nothing.

#include "kiv/component/basiccomponent.h"
#include "kiv/component/component.h"
#include "kiv/component/feature.h"
#include "kiv/component/interfacecast.h"

namespace kiv::gui {

class IMenuBlockInner : public BasicComponent {
public:
    KIV_INTERFACE(IMenuBlockInner, "kiv.gui.IMenuBlockInner")

    // Relays for `block` from now on (a weak hold), or for none (null).
    virtual RESULT setOwner(IComponent* block) = 0;
};

class MenuBlockInnerImpl : public IMenuBlockInner {
public:
    ~MenuBlockInnerImpl() override;

    RESULT setOwner(IComponent* block) override;
    // Signal slot "onActionExec": the exec signal again, sent from the owner block; always 3.
    RESULT onActionExec(const Feature& action);

private:
    Component owner_;
};

}  // namespace kiv::gui

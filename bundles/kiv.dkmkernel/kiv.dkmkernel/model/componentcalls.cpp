/*
 * Wraps one component pointer in the argument array of a call by name, and builds on that the
 * calls that tell a view who owns it.
 */
#include "kiv.dkmkernel/model/componentcalls.h"

#include "kiv.dkmkernel/features.h"
#include "kiv/component/cachedprocedure.h"
#include "kiv/component/feature.h"
#include "kiv/component/procargs.h"

namespace kiv::dkmkernel {

void callWithComponent(Feature& target, const std::string& procedure, IComponent* argument) {
    // Slot 0 carries the argument count, slot 1 the address of the pointer, not the pointer
    // itself; a null argument still counts as one.
    void* args[] = {ProcArgs::countSlot(1), &argument};
    target.kpc(procedure, args);
}

void callWithComponent(Feature& target, CachedProcedure& procedure, IComponent* argument) {
    void* args[] = {ProcArgs::countSlot(1), &argument};
    procedure.call(target.component(), args);
}

void tellViewOfOwner(IComponent* view, const char* setter, IComponent* owner) {
    feature::View handle(view);
    callWithComponent(handle, setter, owner);
}

void tellViewOwnerGone(IComponent* view, const char* setter) {
    feature::View handle(view);
    callWithComponent(handle, "setDataDefine", nullptr);
    callWithComponent(handle, setter, nullptr);
}

}  // namespace kiv::dkmkernel

/*
 * Ties the dictionary, the device configuration and two frame writers to one owning model, through
 * which a successful load is announced.
 */
#include "kiv.dkmkernel/modelobject.h"

#include "kiv.dkmkernel/imodel.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"

namespace kiv::dkmkernel {

ModelObject::ModelObject(IModel& owner) : owner_(owner) {
    dictionary_.setContext(nullptr, &deviceConfig_);
    deviceConfig_.setModel(&owner);
}

ModelObject::~ModelObject() {
    frameWriter1_.release();
    frameWriter2_.release();
}

void ModelObject::createFrameWriters() {
    for (dkmcommon::FrameWriter* writer : {&frameWriter1_, &frameWriter2_}) {
        // A writer that cannot be created is skipped and the other is still tried.
        if (dkmcommon::FrameWriter::create(*writer)) (*writer)->setDefine(&owner_);
    }
}

bool ModelObject::load(const data::Record& dictionary) {
    if (!dictionary_.load(dictionary, CVariableDefineMap::kModelMode)) return false;
    // Slot 0 carries the argument count, so a signal without arguments still needs this
    // one-element array.
    void* args[] = {ProcArgs::countSlot(0)};
    owner_.runtimeData().sendEvent(EventId(kModelLoadSignal, ""), args);
    return true;
}

}  // namespace kiv::dkmkernel

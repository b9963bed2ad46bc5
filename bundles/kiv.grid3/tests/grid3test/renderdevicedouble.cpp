/*
 * Records the images sent to a render device, in order, and hands the test a copy of the journal.
 */
#include "renderdevicedouble.h"

#include "kiv/base/textutils.h"
#include "viewdoubles.h"

namespace grid3test {

RenderDeviceDouble::RenderDeviceDouble(kiv::MetaObject* meta, kiv::IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

RenderDeviceDouble::~RenderDeviceDouble() {
    runtimeData().release();
}

kiv::RESULT RenderDeviceDouble::journal(std::vector<std::string>& out) {
    out = journal_;
    return kiv::RESULT_OK;
}

// Accepts any name and value; L"logo" with 3 gives "image logo 3" behind note's running number.
kiv::RESULT RenderDeviceDouble::addImage(const std::wstring& image, int value) {
    note(journal_, "image " + kiv::toString(image) + " " + std::to_string(value));
    return kiv::RESULT_OK;
}

}  // namespace grid3test

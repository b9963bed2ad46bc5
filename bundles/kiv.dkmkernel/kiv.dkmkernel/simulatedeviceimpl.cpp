#include "kiv.dkmkernel/simulatedeviceimpl.h"

namespace kiv::dkmkernel {

SimulateDeviceImpl::~SimulateDeviceImpl() {
    close();
    this->runtimeData().release();
}

RESULT SimulateDeviceImpl::start(IComponent*) {
    return RESULT_NONE;
}

RESULT SimulateDeviceImpl::stop() {
    return RESULT_NONE;
}

RESULT SimulateDeviceImpl::open() {
    return RESULT_NONE;
}

RESULT SimulateDeviceImpl::close() {
    return RESULT_OK;
}

RESULT SimulateDeviceImpl::isOpen(bool& open) {
    open = false;
    return RESULT_OK;
}

RESULT SimulateDeviceImpl::addVariable(IComponent*, const data::Record&) {
    return RESULT_NONE;
}

RESULT SimulateDeviceImpl::clearVariables() {
    return RESULT_OK;
}

RESULT SimulateDeviceImpl::write(const std::vector<std::string>&) {
    return RESULT_NONE;
}

}  // namespace kiv::dkmkernel

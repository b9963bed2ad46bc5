// The dictionary's device operations: binding I/O variables to their drivers, opening and
// closing the devices.

#include "kiv.dkmkernel/dictionary/deviceconfig.h"
#include "kiv.dkmkernel/dictionary/dictionary.h"
#include "kiv.dkmkernel/dictionary/dictionaryhost.h"
#include "kiv.dkmkernel/idevice.h"
#include "kiv/data/record.h"

namespace kiv::dkmkernel {

bool CVariableDefineMap::bindIoVariables() {
    if (!loaded_ || host_ == nullptr) return false;
    host_->setIoWorkInterval(baseInterval_);
    bool all = true;
    for (const VariableDefine* define : definitions_.byFullName()) {
        if (!isIoType(define->typeCode)) continue;
        IComponent* reader = nullptr;
        switch (host_->bindIoVariable(*define, reader)) {
            case DictionaryHost::Binding::NoQueue:
                break;
            case DictionaryHost::Binding::Made:
                if (define->device != nullptr && reader != nullptr) {
                    define->device->addVariable(reader, define->deviceAddress);
                } else {
                    all = false;
                }
                break;
            case DictionaryHost::Binding::Failed:
                all = false;
                break;
        }
    }
    return all;
}

bool CVariableDefineMap::openDevices() {
    if (!loaded_ || deviceConfig_ == nullptr) return false;
    return deviceConfig_->openAll();
}

bool CVariableDefineMap::closeDevices() {
    if (!loaded_ || host_ == nullptr || deviceConfig_ == nullptr) return false;
    deviceConfig_->stopAll();
    deviceConfig_->clearVariables();
    deviceConfig_->closeAll();
    host_->stopIo();
    return true;
}

}  // namespace kiv::dkmkernel

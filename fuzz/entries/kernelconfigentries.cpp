// Entries for the data kernel's configuration readers, after the record text: the semantic
// checks of the data dictionary, the device configuration and the alarm definitions.

#include <string>

#include "entries/fuzzentries.h"
#include "entries/fuzzfile.h"
#include "kiv.dkmkernel/dictionary/deviceconfig.h"
#include "kiv.dkmkernel/dictionary/dictionary.h"
#include "kiv.dkmkernel/dictionary/dictionaryhost.h"
#include "kiv.dkmkernel/dictionary/warningdefine.h"
#include "kiv.dkmkernel/dictionary/warningmanager.h"
#include "kiv.dkmkernel/frame/frameobject.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/data/record.h"

namespace kivfuzz {

namespace {

// The model object's side of a dictionary loaded in model mode: devices stopped, no I/O queues,
// frames dropped.
class FuzzDictionaryHost : public kiv::dkmkernel::DictionaryHost {
public:
    explicit FuzzDictionaryHost(const kiv::dkmkernel::CVariableDefineMap* dictionary)
        : warnings_(dictionary) {}

    bool devicesRunning() const override { return false; }
    void postDataFrame(kiv::dkmkernel::FrameObject* frame) override { delete frame; }
    void postEvaluationFrame(kiv::dkmkernel::FrameObject* frame) override { delete frame; }
    int frameTolerance() const override { return 0; }
    kiv::dkmkernel::WarningManager* warningManager() override { return &warnings_; }
    void setIoWorkInterval(int) override {}
    Binding bindIoVariable(const kiv::dkmkernel::VariableDefine&, kiv::IComponent*&) override {
        return Binding::NoQueue;
    }
    void stopIo() override {}

private:
    kiv::dkmkernel::WarningManager warnings_;
};

}  // namespace

// The dictionary as the model client loads it (definitions only), with the pens and the field
// list it makes on request, then loaded again over that load.
int fuzzDictionary(const uint8_t* data, size_t size) {
    kiv::data::Record record;
    if (!record.loadFromString(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    kiv::dkmkernel::CVariableDefineMap dictionary;
    for (int load = 0; load < 2; ++load) {
        dictionary.load(record, kiv::dkmkernel::CVariableDefineMap::kClientMode);
        dictionary.penRecords();
        dictionary.fieldDefines();
    }
    return 0;
}

// The dictionary as the model object loads it: devices, I/O bindings and the alarm processes
// made from it.
int fuzzModelDictionary(const uint8_t* data, size_t size) {
    kiv::data::Record record;
    if (!record.loadFromString(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    kiv::dkmkernel::CVariableDefineMap dictionary;
    kiv::dkmkernel::DeviceConfig devices;
    FuzzDictionaryHost host(&dictionary);
    dictionary.setContext(&host, &devices);
    if (dictionary.load(record, kiv::dkmkernel::CVariableDefineMap::kModelMode)) {
        dictionary.bindIoVariables();
        host.warningManager()->reloadProcesses();
        host.warningManager()->dropProcesses();
    }
    dictionary.clear();
    dictionary.setContext(nullptr, nullptr);  // the host goes first
    return 0;
}

// A device configuration file; no driver class is known, so every device is refused after
// its record is checked.
int fuzzDeviceConfig(const uint8_t* data, size_t size) {
    const FuzzFile file(data, size, ".rec");
    kiv::dkmkernel::DeviceConfig devices;
    std::wstring errors;
    devices.load(file.widePath(), errors);
    return 0;
}

// The first byte picks the variable's value kind, the rest is the "warning" record's text.
int fuzzWarningDefine(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const int kKinds[] = {kiv::dkmkernel::kValueBool, kiv::dkmkernel::kValueInt32,
                                 kiv::dkmkernel::kValueUInt32, kiv::dkmkernel::kValueDouble,
                                 kiv::dkmkernel::kValueString};
    const int valueKind = kKinds[data[0] % (sizeof(kKinds) / sizeof(kKinds[0]))];
    kiv::data::Record warning;
    if (!warning.loadFromString(std::string(reinterpret_cast<const char*>(data + 1), size - 1))) {
        return 0;
    }
    kiv::dkmkernel::WarningDefine define;
    bool enabled = false;
    std::wstring errors;
    kiv::dkmkernel::parseWarningDefine(warning, valueKind, L"v", define, enabled, errors);
    return 0;
}

}  // namespace kivfuzz

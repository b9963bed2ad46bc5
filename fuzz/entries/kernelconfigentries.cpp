// Entries for the data kernel's configuration readers, after the record text: the semantic
// checks of the data dictionary, the device configuration and the alarm definitions.

#include <string>

#include "entries/fuzzentries.h"
#include "entries/fuzzfile.h"
#include "kiv.dkmkernel/dictionary/deviceconfig.h"
#include "kiv.dkmkernel/dictionary/dictionary.h"
#include "kiv.dkmkernel/dictionary/warningdefine.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/data/record.h"

namespace kivfuzz {

// The dictionary as the model client loads it (definitions only).
int fuzzDictionary(const uint8_t* data, size_t size) {
    kiv::data::Record record;
    if (!record.loadFromString(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    kiv::dkmkernel::CVariableDefineMap dictionary;
    dictionary.load(record, kiv::dkmkernel::CVariableDefineMap::kClientMode);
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

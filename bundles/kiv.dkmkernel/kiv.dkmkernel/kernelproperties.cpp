/*
 * Maps property names to operations of a definition, a variable or a device. A getter compares the
 * name with the ones it knows, runs the matching operation into a local and passes its result, the
 * default key and the value to answerProperty. A name that matches nothing answers
 * RESULT_NO_PROPERTY, so callers can tell an unknown property from one whose operation failed.
 */
#include "kiv.dkmkernel/kernelproperties.h"

#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.dkmkernel/idevice.h"
#include "kiv.dkmkernel/ivariablewriter.h"
#include "kiv/component/propertyaccess.h"
#include "kiv/data/variant.h"

namespace kiv::dkmkernel {

RESULT getDefinitionProperty(dkmcommon::IDataDefine& define, const std::string& name,
                             data::Record& out, Order& order) {
    if (matchesName(name, "FieldCount")) {
        int count = 0;
        return answerProperty(define.fieldCount(count), "_count", count, out, order);
    }
    if (matchesName(name, "Md5")) {
        std::string signature;
        return answerProperty(define.md5(signature), "_md5", signature, out, order);
    }
    return RESULT_NO_PROPERTY;
}

RESULT getVariableProperty(IVariableWriter& variable, const std::string& name, data::Record& out,
                           Order& order) {
    if (matchesName(name, "Variable")) {
        std::string variableName;
        return answerProperty(variable.getName(variableName), "_name", variableName, out, order);
    }
    if (matchesName(name, "Index")) {
        int index = 0;
        return answerProperty(variable.getIndex(index), "_idx", index, out, order);
    }
    return RESULT_NO_PROPERTY;
}

RESULT getDeviceProperty(IDevice& device, const std::string& name, data::Record& out,
                         Order& order) {
    if (matchesName(name, "DeviceInfo")) {
        data::Record info;
        return answerProperty(device.getDeviceInfo(info), "_deviceInfo", info, out, order);
    }
    if (matchesName(name, "Name")) {
        std::string deviceName;
        return answerProperty(device.getName(deviceName), "_name", deviceName, out, order);
    }
    return RESULT_NO_PROPERTY;
}

RESULT setDeviceProperty(IDevice& device, const std::string& name, const data::Record& value,
                         const Order& order) {
    // "Name" can be read but not set: setting it ends here with RESULT_NO_PROPERTY.
    if (!matchesName(name, "DeviceInfo")) return RESULT_NO_PROPERTY;
    const data::Variant& info = value.getValueByName(order.getItem(0, "_deviceInfo"));
    // Only a value of record type reaches configure. With any other type the pointer stays null,
    // the device is left as it was and the answer is RESULT_NONE. Otherwise the result is the one
    // configure gives.
    const data::Record* record = info.type() == type::TYPE_RECORD ? info.toRecord() : nullptr;
    return record != nullptr ? device.configure(*record) : RESULT_NONE;
}

}  // namespace kiv::dkmkernel

#pragma once
// The properties of the data kernel's classes, read and written by name (ASCII case ignored):
// a get writes its key only when the operation behind it answered RESULT_OK.

#include <string>

#include "kiv/base/result.h"

namespace kiv {
class Order;
namespace data {
class Record;
}
}  // namespace kiv

namespace kiv::dkmcommon {
class IDataDefine;
}

namespace kiv::dkmkernel {

class IDevice;
class IVariableWriter;

// "FieldCount" ("_count") and "Md5" ("_md5") of a model or model client.
RESULT getDefinitionProperty(dkmcommon::IDataDefine& define, const std::string& name,
                             data::Record& out, Order& order);
// "Variable" ("_name") and "Index" ("_idx") of a variable reader.
RESULT getVariableProperty(IVariableWriter& variable, const std::string& name, data::Record& out,
                           Order& order);
// "DeviceInfo" ("_deviceInfo") and "Name" ("_name") of a device.
RESULT getDeviceProperty(IDevice& device, const std::string& name, data::Record& out, Order& order);
// "DeviceInfo": the record under the order's first key, else under "_deviceInfo".
RESULT setDeviceProperty(IDevice& device, const std::string& name, const data::Record& value,
                         const Order& order);

}  // namespace kiv::dkmkernel

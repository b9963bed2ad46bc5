#pragma once
// A project's devices: one driver component per device record of DeviceConfig.rec, created by
// the id the record names, set up with its path and parameters, and kept by its path.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv/data/record.h"

namespace kiv {
class IComponent;
}

namespace kiv::dkmkernel {

class DeviceConfig;
class IDevice;

// One device record; owns its driver.
struct DeviceDefine {
    DeviceDefine() = default;
    ~DeviceDefine();
    DeviceDefine(const DeviceDefine&) = delete;
    DeviceDefine& operator=(const DeviceDefine&) = delete;

    std::string keyword;
    std::string path;           // the record's keyword path joined with '.': the map key
    std::string parentPath;     // the same of the enclosing record
    std::wstring description;   // "驱动描述"
    std::wstring manufacturer;  // "厂商"
    std::string driverVersion;  // "驱动版本"
    std::wstring driverId;      // "驱动工业件": the driver's component id
    data::Record driverParams;  // child "driverparams"
    data::Record configure;     // child "configure"
    DeviceConfig* owner = nullptr;
    IDevice* driver = nullptr;
};

// A record with properties is a device; one without is a group whose children are walked the
// same way. Not locked: loaded with the dictionary; opened, started, stopped and closed by the
// model's start and stop.
class DeviceConfig {
public:
    // Groups nest at most this deep.
    static constexpr int kMaxGroupDepth = 512;

    DeviceConfig() = default;
    ~DeviceConfig();
    DeviceConfig(const DeviceConfig&) = delete;
    DeviceConfig& operator=(const DeviceConfig&) = delete;

    // Reads the file and creates every device's driver; faults are appended to `errors`. A
    // file that does not read keeps the previous devices; otherwise every device is tried and
    // the answer is true only when all were accepted.
    bool load(const std::wstring& path, std::wstring& errors);
    // The driver of the device with exactly this path, or null.
    IDevice* findDevice(const std::string& path) const;
    // IDevice::open on every device in path order; true when all answered RESULT_OK.
    bool openAll();
    void closeAll();
    void startAll();
    void stopAll();
    // IDevice::clearVariables on every device.
    void clearVariables();
    // Releases every driver and forgets the devices.
    void clear();

    // The model component handed to IDevice::start.
    void setModel(IComponent* model) { model_ = model; }
    // The device paths in path order.
    std::vector<std::string> devicePaths() const;
    const std::wstring& path() const { return path_; }
    const data::Record& source() const { return source_; }

private:
    bool walk(const data::Record& group, int depth, std::wstring& errors);
    std::unique_ptr<DeviceDefine> parseDevice(const data::Record& record, std::wstring& errors);

    std::wstring path_;
    data::Record source_;
    std::map<std::string, std::unique_ptr<DeviceDefine>> devices_;
    IComponent* model_ = nullptr;
};

}  // namespace kiv::dkmkernel

#include "kiv.dkmkernel/dictionary/deviceconfig.h"

#include "kiv.dkmkernel/dictionary/deviceclasscheck.h"
#include "kiv.dkmkernel/idevice.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"

namespace kiv::dkmkernel {

DeviceDefine::~DeviceDefine() {
    if (driver != nullptr) driver->release();
}

DeviceConfig::~DeviceConfig() {
    clear();
}

bool DeviceConfig::load(const std::wstring& path, std::wstring& errors) {
    data::Record loaded;
    if (!loaded.loadFromRecordFile(path)) {
        errors += L"加载设备配置文件" + path + L"失败。\n";
        return false;
    }
    path_ = path;
    clear();
    source_.swap(loaded);
    return walk(source_, 0, errors);
}

bool DeviceConfig::walk(const data::Record& group, int depth, std::wstring& errors) {
    if (depth >= kMaxGroupDepth) {
        errors += L"设备配置分组嵌套超过" + std::to_wstring(kMaxGroupDepth) + L"层。\n";
        return false;
    }
    bool ok = true;
    for (unsigned int i = 0; i < group.count(); ++i) {
        const data::Record& child = group.const_at(i);
        if (child.propertyCount() == 0) {
            ok = walk(child, depth + 1, errors) && ok;
            continue;
        }
        std::unique_ptr<DeviceDefine> device = parseDevice(child, errors);
        if (device == nullptr) {
            ok = false;
            continue;
        }
        const std::string key = device->path;
        devices_.emplace(key, std::move(device));
    }
    return ok;
}

std::unique_ptr<DeviceDefine> DeviceConfig::parseDevice(const data::Record& record,
                                                        std::wstring& errors) {
    auto device = std::make_unique<DeviceDefine>();
    device->owner = this;
    device->keyword = record.keyword();
    device->path = record.path('.');
    device->parentPath = record.const_parent().path('.');
    record.getValueByName("厂商", device->manufacturer);
    record.getValueByName("驱动版本", device->driverVersion);
    record.getValueByName("驱动描述", device->description);
    if (devices_.count(device->path) != 0) {
        errors += L"设备路径" + toWString(device->path) + L"重复。\n";
        return nullptr;
    }
    if (!record.getValueByName("驱动工业件", device->driverId)) {
        errors += L"驱动工业件名称为空。\n";
        return nullptr;
    }
    const data::Record& params = record.const_at("driverparams");
    if (params.isValid()) device->driverParams.copyFrom(params, true);

    // Only a class its bundle describes as a device is created (and its bundle loaded).
    const std::string classId = toString(device->driverId);
    IComponent* component =
        describedAsDevice(classId) ? createComponent(classId, nullptr) : nullptr;
    device->driver = IDevice::cast(component);
    if (device->driver == nullptr) {
        if (component != nullptr) component->release();
        errors += L"创建设备驱动" + device->driverId + L"失败。\n";
    } else {
        device->driver->setup(device->path, device->parentPath, device->driverId,
                              device->driverParams);
    }
    const data::Record& configure = record.const_at("configure");
    if (configure.isValid()) {
        device->configure.copyFrom(configure, true);
        if (device->driver != nullptr) device->driver->configure(device->configure);
    }
    if (device->driver == nullptr) return nullptr;
    return device;
}

IDevice* DeviceConfig::findDevice(const std::string& path) const {
    auto found = devices_.find(path);
    return found != devices_.end() ? found->second->driver : nullptr;
}

bool DeviceConfig::openAll() {
    bool all = true;
    for (auto& [path, device] : devices_) all = device->driver->open() == RESULT_OK && all;
    return all;
}

void DeviceConfig::closeAll() {
    for (auto& [path, device] : devices_) device->driver->close();
}

void DeviceConfig::startAll() {
    for (auto& [path, device] : devices_) device->driver->start(model_);
}

void DeviceConfig::stopAll() {
    for (auto& [path, device] : devices_) device->driver->stop();
}

void DeviceConfig::clearVariables() {
    for (auto& [path, device] : devices_) device->driver->clearVariables();
}

void DeviceConfig::clear() {
    devices_.clear();
}

std::vector<std::string> DeviceConfig::devicePaths() const {
    std::vector<std::string> paths;
    for (const auto& [path, device] : devices_) paths.push_back(path);
    return paths;
}

}  // namespace kiv::dkmkernel

#include "kiv.pxl/source/pxldatasource.h"

#include <cstdlib>
#include <utility>

#include "kiv.pxl/source/datasourceowner.h"
#include "kiv.pxl/source/dictionarydefine.h"
#include "kiv/data/record.h"
#include "kx/data/data.h"
#include "kx/source/datasourcemanager.h"
#include "kx/value/variable.h"

namespace kiv::pxl {

namespace {

// The variable a value-record child stands for; empty for an unknown type or unreadable value.
kx::Variable variableOf(const data::Record& child) {
    std::string type;
    child.getValueByName("type", type);
    if (type == "real") {
        double value = 0;
        if (child.getValueByName("value", value)) return kx::Variable(value);
    } else if (type == "int") {
        int value = 0;
        if (child.getValueByName("value", value))
            return kx::Variable(static_cast<long long>(value));
    } else if (type == "bool") {
        bool value = false;
        if (child.getValueByName("value", value)) return kx::Variable(value);
    } else if (type == "string") {
        std::string value;
        if (child.getValueByName("value", value)) return kx::Variable(value);
    }
    return kx::Variable();
}

}  // namespace

bool PxlDataSource::isDataModelFile(const std::wstring& path) {
    const std::wstring suffix = L".rec";
    return path.size() > suffix.size() &&
           path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

PxlDataSource::PxlDataSource(DataSourceOwner* owner) : owner_(owner) {}

PxlDataSource::~PxlDataSource() {
    stopSimulation();
}

bool PxlDataSource::load(const std::wstring& path) {
    kx::Data root;
    if (isDataModelFile(path)) {
        data::Record dictionary;
        if (!dictionary.loadFromRecordFile(path) || !dataDefineOfDictionary(dictionary, root))
            return false;
    } else if (!root.load(path)) {
        return false;
    }
    std::string name;
    root.getValue("name", name);
    setName(name);
    return loadDataDefine(root);
}

void PxlDataSource::subscribe(const std::vector<std::string>& names) {
    std::lock_guard<std::mutex> hold(subscribedLock_);
    subscribed_.insert(names.begin(), names.end());
}

void PxlDataSource::unsubscribe(const std::vector<std::string>& names) {
    std::lock_guard<std::mutex> hold(subscribedLock_);
    for (const std::string& name : names) subscribed_.erase(name);
}

std::set<std::string> PxlDataSource::subscribed() const {
    std::lock_guard<std::mutex> hold(subscribedLock_);
    return subscribed_;
}

void PxlDataSource::applyValues(const data::Record& values, bool notify) {
    if (notify && owner_ != nullptr) owner_->notifyDataChanged(values);
    long long time = 0;
    values.getValueByName("datetime", time);
    for (const std::string& name : subscribed()) {
        const data::Record& child = values.const_at(name);
        if (!child.isValid()) continue;
        kx::setData(this->name(), name, variableOf(child), time, 0);
    }
}

void PxlDataSource::startSimulation() {
    startSimulation([] { return std::rand(); }, 0);
}

void PxlDataSource::startSimulation(SimulateThread::Random random, unsigned int phase) {
    stopSimulation();
    simulation_ = std::make_unique<SimulateThread>(*this, std::move(random), phase);
    simulation_->start();
}

void PxlDataSource::stopSimulation() {
    if (simulation_ != nullptr) simulation_->stop();
}

bool PxlDataSource::isSimulating() const {
    return simulation_ != nullptr && simulation_->isRunning();
}

}  // namespace kiv::pxl

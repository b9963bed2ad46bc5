#include "kiv.pxl/source/datasourceimpl.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "kiv.pxl/ids.h"
#include "kiv.pxl/source/pxldatasource.h"
#include "kiv/base/codepage.h"
#include "kiv/component/componentruntimedata.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/kit/kitlog.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/tasks/runlater.h"
#include "kx/base/encoding.h"
#include "kx/source/datasourcemanager.h"

namespace kiv::pxl {

namespace {

constexpr const char* kDataChangedKey = "#x";
constexpr const char* kDictionarySuffix = ".tdic";
// The origin its log lines name.
constexpr const char* kLogSource = "DataSourceImpl";

// A visible "*.tdic" file name.
bool isDictionaryName(const std::string& name) {
    const std::string suffix(kDictionarySuffix);
    return name.size() > suffix.size() && name[0] != '.' &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

DataSourceImpl::DataSourceImpl(MetaObject* meta, IComponent* parent) {
    // A simulation plugged here feeds this data source.
    plugs_.slot(simulate_, ISimulate::kInterfaceId, [this](IComponent* plug) {
        if (ISimulate* simulation = ISimulate::cast(plug)) simulation->setDataSource(this);
    });
    runtimeData().create(meta, this, parent, true);
}

DataSourceImpl::~DataSourceImpl() {
    for (auto& source : sources_) source->stopSimulation();
    sources_.clear();
    simulate_.unplug();
    runtimeData().release();
}

void DataSourceImpl::release() {
    if (!runtimeData().isSingleton()) {
        for (auto& source : sources_) source->stopSimulation();
    }
    IDataSource::release();
}

bool DataSourceImpl::setSimulate(IComponent* simulate) {
    return simulate_.plug(simulate);
}

bool DataSourceImpl::unsetSimulate() {
    return simulate_.unplug();
}

RESULT DataSourceImpl::loadDataSource(const std::wstring& url) {
    std::wstring path;
    if (getResourceUrl(url, path, true) && !path.empty()) loadFile(path);
    return RESULT_OK;
}

RESULT DataSourceImpl::loadDataSources(const std::wstring& url) {
    std::wstring folder;
    if (!getResourceUrl(url, folder, true) || folder.empty()) return RESULT_OK;
    std::string native;
    unicodeToUtf8(folder, native);
    std::error_code error;
    std::filesystem::directory_iterator entries(std::filesystem::path(native), error);
    if (error) return RESULT_OK;
    std::vector<std::wstring> files;
    for (const auto& entry : entries) {
        std::error_code statusError;
        if (entry.symlink_status(statusError).type() != std::filesystem::file_type::regular) {
            continue;
        }
        if (!isDictionaryName(entry.path().filename().string())) continue;
        const std::string path = std::filesystem::absolute(entry.path(), statusError).string();
        std::wstring wide;
        if (utf8ToUnicode(path.data(), static_cast<int>(path.size()), wide)) files.push_back(wide);
    }
    for (const std::wstring& file : files) loadFile(file);
    return RESULT_OK;
}

void DataSourceImpl::loadFile(const std::wstring& path) {
    auto source = std::make_unique<PxlDataSource>(this);
    if (!source->load(path)) return;
    kx::registerDataSource(source->name(), source.get());
    bool replaced = false;
    for (auto& kept : sources_) {
        if (kept->name() != source->name()) continue;
        kept->stopSimulation();
        kept = std::move(source);
        replaced = true;
        break;
    }
    if (!replaced) sources_.push_back(std::move(source));
    kit::logOrigin(kLogChannel, 3, kLogSource, __LINE__, kx::toString(path) + " 词典加载成功。");
}

PxlDataSource* DataSourceImpl::find(const std::string& name) const {
    for (const auto& source : sources_) {
        if (source->name() == name) return source.get();
    }
    return nullptr;
}

RESULT DataSourceImpl::dataSources(std::vector<PxlDataSource*>& out) {
    for (const auto& source : sources_) out.push_back(source.get());
    return RESULT_OK;
}

RESULT DataSourceImpl::sendDataChanged(const data::Record& values) {
    data::Record sent;
    sent.copyFrom(values);
    void* args[] = {ProcArgs::countSlot(1), &sent};
    runtimeData().sendEvent(EventId(kDataChangedSignal, kDataChangedKey), args);
    return RESULT_OK;
}

RESULT DataSourceImpl::setData(const data::Record& values) {
    if (PxlDataSource* source = find(values.keyword())) source->applyValues(values, false);
    return RESULT_OK;
}

void DataSourceImpl::notifyDataChanged(const data::Record& values) {
    sendDataChanged(values);
}

void DataSourceImpl::queueSimulatedValues(const data::Record& values) {
    RunLaterManager::instance().add(this, data::Variant(values));
}

RESULT DataSourceImpl::onRunLater(const std::list<data::Variant>& items) {
    for (const data::Variant& item : items) {
        data::Record values;
        if (!item.get(values)) continue;
        // A source replaced or gone since the step was made is no longer simulated.
        PxlDataSource* source = find(values.keyword());
        if (source != nullptr && source->isSimulating()) source->applyValues(values, true);
    }
    return RESULT_OK;
}

}  // namespace kiv::pxl

#include "kiv.appconfigure/recordfileconfigure.h"

#include "kiv/base/codepage.h"
#include "kiv/runtime/config.h"
#include "platform/datafolder.h"

namespace kiv::appconfigure {

namespace {

std::wstring defaultPath() {
    std::wstring folder = appUserDataFolder();
    if (folder.empty()) ansiToUnicode(platform::dataFolder(), folder);
    while (!folder.empty() && folder.back() == L'/') folder.pop_back();
    std::wstring name;
    ansiToUnicode(RecordFileConfigureImpl::kFileName, name);
    return folder + L"/" + name;
}

}  // namespace

RecordFileConfigureImpl::RecordFileConfigureImpl(MetaObject* meta, IComponent* parent)
    : path_(defaultPath()) {
    runtimeData().create(meta, this, parent, true);
    reloadConfigure();
}

RecordFileConfigureImpl::~RecordFileConfigureImpl() {
    runtimeData().release();
}

RESULT RecordFileConfigureImpl::reloadConfigure() {
    std::lock_guard<std::mutex> hold(mutex_);
    settings_.clear();
    return settings_.loadFromRecordFile(path_) ? RESULT_OK : RESULT_NONE;
}

RESULT RecordFileConfigureImpl::setConfigure(const std::string& key, const data::Variant& value) {
    if (key.empty()) return RESULT_NONE;
    std::lock_guard<std::mutex> hold(mutex_);
    settings_.setValueByName(key, value);
    return settings_.writeToRecordFile(path_) ? RESULT_OK : RESULT_NONE;
}

RESULT RecordFileConfigureImpl::getConfigure(const std::string& key, data::Variant& value) {
    std::lock_guard<std::mutex> hold(mutex_);
    const data::Variant& found = settings_.getValueByName(key);
    if (!found.isValid()) return RESULT_NONE;
    value.copyFrom(found);
    return RESULT_OK;
}

RESULT RecordFileConfigureImpl::getAllConfigure(data::Record& all) {
    std::lock_guard<std::mutex> hold(mutex_);
    all.copyFrom(settings_, false);
    return RESULT_OK;
}

RESULT RecordFileConfigureImpl::setFile(const std::wstring& path) {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        path_ = path;
    }
    return reloadConfigure();
}

RESULT RecordFileConfigureImpl::getFile(std::wstring& path) {
    std::lock_guard<std::mutex> hold(mutex_);
    path = path_;
    return RESULT_OK;
}

}  // namespace kiv::appconfigure

#include "kiv.bworkbench/appconfigureimpl.h"

#include <vector>

#include "kiv/log/log.h"
#include "kiv/resources/resourcepath.h"

namespace kiv::bworkbench {

AppConfigureImpl::AppConfigureImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

AppConfigureImpl::~AppConfigureImpl() {
    runtimeData().release();
}

RESULT AppConfigureImpl::setConfigureURL(const std::wstring& url) {
    url_ = url;
    return reload();
}

RESULT AppConfigureImpl::getConfigureURL(std::wstring& out) {
    out = url_;
    return RESULT_OK;
}

RESULT AppConfigureImpl::reload() {
    std::wstring path;
    getResourceUrl(url_, path, true);
    // A failed load keeps the record and the table as they were.
    data::Record scratch;
    if (path.empty() || !scratch.loadFromRecordFile(path)) {
        logWriteRecord(L"系统配置", L"加载" + path + L"配置出现错误. ", 3);
        return RESULT_OK;
    }
    ValueTable values;
    flatten(scratch, values);
    record_.copyFrom(scratch, true);
    values_.swap(values);
    return RESULT_OK;
}

RESULT AppConfigureImpl::setValue(const std::string& name, const data::Variant& value) {
    values_[name] = value;
    return RESULT_OK;
}

RESULT AppConfigureImpl::getValue(const std::string& name, data::Variant& out) {
    const auto found = values_.find(name);
    if (found == values_.end()) return RESULT_NONE;
    out = found->second;
    return RESULT_OK;
}

RESULT AppConfigureImpl::getConfigureRecord(data::Record& out) {
    out.copyFrom(record_, true);
    return RESULT_OK;
}

void AppConfigureImpl::flatten(const data::Record& record, ValueTable& table) {
    std::vector<std::string> names;
    record.propertyNameArray(names);
    for (const std::string& name : names) table[name] = record.getValueByName(name);
    for (unsigned i = 0; i < record.count(); ++i) flatten(record.at(i), table);
}

}  // namespace kiv::bworkbench

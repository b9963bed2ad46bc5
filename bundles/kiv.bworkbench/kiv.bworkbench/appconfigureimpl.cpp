#include "kiv.bworkbench/appconfigureimpl.h"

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
    // A failed load keeps the record and the table as they were.
    loadConfigureFile(url_, file_);
    return RESULT_OK;
}

RESULT AppConfigureImpl::setValue(const std::string& name, const data::Variant& value) {
    file_.values[name] = value;
    return RESULT_OK;
}

RESULT AppConfigureImpl::getValue(const std::string& name, data::Variant& out) {
    const auto found = file_.values.find(name);
    if (found == file_.values.end()) return RESULT_NONE;
    out = found->second;
    return RESULT_OK;
}

RESULT AppConfigureImpl::getConfigureRecord(data::Record& out) {
    out.copyFrom(file_.record, true);
    return RESULT_OK;
}

}  // namespace kiv::bworkbench

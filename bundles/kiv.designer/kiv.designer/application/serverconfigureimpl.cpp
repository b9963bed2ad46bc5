#include "kiv.designer/application/serverconfigureimpl.h"

namespace kiv::designer {

ServerConfigureImpl::ServerConfigureImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

ServerConfigureImpl::~ServerConfigureImpl() {
    runtimeData().release();
}

RESULT ServerConfigureImpl::setConfigureUrl(const std::wstring& url) {
    url_ = url;
    return reloadConfigure();
}

RESULT ServerConfigureImpl::getConfigureUrl(std::wstring& out) {
    out = url_;
    return RESULT_OK;
}

RESULT ServerConfigureImpl::reloadConfigure() {
    // A file that cannot be read keeps the table as it was.
    loadConfigureFile(url_, file_);
    return RESULT_OK;
}

RESULT ServerConfigureImpl::getConfigureValue(const std::string& name, data::Variant& out) {
    const auto found = file_.values.find(name);
    if (found == file_.values.end()) return RESULT_NONE;
    out = found->second;
    return RESULT_OK;
}

}  // namespace kiv::designer

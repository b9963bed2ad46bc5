#include "kiv.designer/serverconfigureimpl.h"

#include "kiv.bworkbench/appconfigureimpl.h"
#include "kiv/log/log.h"
#include "kiv/resources/resourcepath.h"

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
    std::wstring path;
    getResourceUrl(url_, path, true);
    // A file that cannot be read keeps the table as it was.
    data::Record loaded;
    if (path.empty() || !loaded.loadFromRecordFile(path)) {
        logWriteRecord(L"系统配置", L"加载" + path + L"配置出现错误. ", 3);
        return RESULT_OK;
    }
    bworkbench::AppConfigureImpl::ValueTable values;
    bworkbench::AppConfigureImpl::flatten(loaded, values);
    record_.copyFrom(loaded, true);
    values_.swap(values);
    return RESULT_OK;
}

RESULT ServerConfigureImpl::getConfigureValue(const std::string& name, data::Variant& out) {
    const auto found = values_.find(name);
    if (found == values_.end()) return RESULT_NONE;
    out = found->second;
    return RESULT_OK;
}

}  // namespace kiv::designer

#include "kiv.debug/debugprojectimpl.h"

#include "kiv/component/componentruntimedata.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"

namespace kiv::debug {

namespace {

constexpr const char* kSettingsKeyword = "DebugSettings";

}  // namespace

DebugProjectImpl::DebugProjectImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

DebugProjectImpl::~DebugProjectImpl() {
    runtimeData().release();
}

RESULT DebugProjectImpl::setPath(const std::wstring& path) {
    path_ = path;
    return RESULT_OK;
}

RESULT DebugProjectImpl::path(std::wstring& out) {
    out = path_;
    return RESULT_OK;
}

RESULT DebugProjectImpl::setExecuter(const std::wstring& executer) {
    executer_ = executer;
    return RESULT_OK;
}

RESULT DebugProjectImpl::executer(std::wstring& out) {
    out = executer_;
    return RESULT_OK;
}

RESULT DebugProjectImpl::setHostPort(const std::string& host, int port) {
    host_ = host;
    port_ = port;
    return RESULT_OK;
}

RESULT DebugProjectImpl::hostPort(std::string& host, int& port) {
    host = host_;
    port = port_;
    return RESULT_OK;
}

RESULT DebugProjectImpl::open(const std::wstring& file) {
    file_ = file;
    return RESULT_OK;
}

void DebugProjectImpl::reset() {
    path_.clear();
    executer_.clear();
    host_.clear();
    port_ = -1;
}

RESULT DebugProjectImpl::load() {
    reset();
    data::Record settings;
    if (file_.empty() || !settings.loadFromRecordFile(file_) ||
        settings.keyword() != kSettingsKeyword) {
        return RESULT_OK;
    }
    settings.getValueByName("path", path_);
    settings.getValueByName("executer", executer_);
    settings.getValueByName("host", host_);
    if (!settings.getValueByName("port", port_)) port_ = -1;
    return RESULT_OK;
}

RESULT DebugProjectImpl::save() {
    if (file_.empty()) return RESULT_NONE;
    data::Record settings(kSettingsKeyword);
    settings.setValueByName("path", path_);
    settings.setValueByName("executer", executer_);
    settings.setValueByName("host", host_);
    settings.setValueByName("port", port_);
    return settings.writeToRecordFile(file_) ? RESULT_OK : RESULT_NONE;
}

RESULT DebugProjectImpl::close() {
    file_.clear();
    reset();
    return RESULT_OK;
}

RESULT DebugProjectImpl::startRemoteDebug() {
    logWriteRecord(L"debug", L"远程调试不可用", 2);
    return RESULT_NONE;
}

}  // namespace kiv::debug

#include "kiv.debug/debugprojectimpl.h"

#include "kiv.debug/debuggerimpl.h"
#include "kiv.debug/debugids.h"

#include "kiv/component/componentinfo.h"
#include "kiv/component/componentruntimedata.h"
#include "kiv/component/eventconnections.h"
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
    debugger_.____detach(false);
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

DebuggerImpl* DebugProjectImpl::debugger() {
    if (!debugger_.isValid()) {
        debugger_.____attach(createComponent(std::string(kDebuggerClass), nullptr));
    }
    return dynamic_cast<DebuggerImpl*>(debugger_.component());
}

RESULT DebugProjectImpl::startRemoteDebug() {
    DebuggerImpl* target = debugger();
    return target != nullptr ? target->listen(host_, port_) : RESULT_NONE;
}

RESULT DebugProjectImpl::stopRemoteDebug() {
    DebuggerImpl* target = debugger();
    return target != nullptr ? target->stopListening() : RESULT_OK;
}

}  // namespace kiv::debug

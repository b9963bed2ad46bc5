#include "kiv.fileservice/monitoragent.h"

#include "kiv/base/textutils.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace kiv::fileservice {

MonitorAgentImpl::~MonitorAgentImpl() {
    runtimeData().release();
}

RESULT MonitorAgentImpl::getDirectories(std::vector<std::wstring>& folders) {
    folders = folders_;
    return RESULT_OK;
}

RESULT MonitorAgentImpl::addDirectory(const std::wstring& folder) {
    folders_.push_back(folder);
    return RESULT_OK;
}

RESULT MonitorAgentImpl::send(const char* signal, const std::wstring& folder,
                              const std::wstring& name) {
    void* args[] = {ProcArgs::countSlot(2), const_cast<std::wstring*>(&folder),
                    const_cast<std::wstring*>(&name)};
    runtimeData().sendEvent(EventId(signal, kFolderAndName), args);
    return RESULT_OK;
}

RESULT MonitorAgentImpl::onFileAdded(const std::wstring& folder, const std::wstring& name) {
    return send(kAdded, folder, name);
}

RESULT MonitorAgentImpl::onFileRemoved(const std::wstring& folder, const std::wstring& name) {
    return send(kRemoved, folder, name);
}

RESULT MonitorAgentImpl::onFileModified(const std::wstring& folder, const std::wstring& name) {
    return send(kModified, folder, name);
}

RESULT MonitorAgentImpl::onFileRenamed(const std::wstring& folder, const std::wstring& oldName,
                                       const std::wstring& newName) {
    void* args[] = {ProcArgs::countSlot(3), const_cast<std::wstring*>(&folder),
                    const_cast<std::wstring*>(&oldName), const_cast<std::wstring*>(&newName)};
    runtimeData().sendEvent(EventId(kRenamed, kFolderAndNames), args);
    return RESULT_OK;
}

RESULT MonitorAgentImpl::getProperty(const std::string& name, data::Record& out, Order&) {
    if (!equalsIgnoringCase(name, "DirectoryArray")) return RESULT_NO_PROPERTY;
    std::vector<std::wstring> folders;
    if (getDirectories(folders) != RESULT_OK) return RESULT_NONE;
    for (const std::wstring& folder : folders) out.push("item").setValueByName("value", folder);
    return RESULT_OK;
}

}  // namespace kiv::fileservice

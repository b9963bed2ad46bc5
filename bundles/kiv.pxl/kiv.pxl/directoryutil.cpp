#include "kiv.pxl/directoryutil.h"

#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"

namespace kiv::utility {

namespace {

template <class... Args>
bool call(IComponent* component, const char* procedure, Args&... args) {
    if (component == nullptr) return false;
    void* array[] = {ProcArgs::countSlot(sizeof...(Args)), static_cast<void*>(&args)...};
    return component->kpc(procedure, array) == RESULT_OK;
}

}  // namespace

bool DirectoryUtil::support(const IComponent* component) const {
    return component != nullptr && const_cast<IComponent*>(component)->as(kInterfaceId) != nullptr;
}

bool DirectoryUtil::folderExists(const std::wstring& path, bool& exists) const {
    std::wstring argument = path;
    exists = false;
    return call(component(), "folderExists", argument, exists);
}

bool DirectoryUtil::createFolder(const std::wstring& path) const {
    std::wstring argument = path;
    return call(component(), "createFolder", argument);
}

bool DirectoryUtil::copyFile(const std::wstring& source, const std::wstring& target) const {
    std::wstring from = source;
    std::wstring to = target;
    bool copied = false;
    return call(component(), "copyFile", from, to, copied) && copied;
}

}  // namespace kiv::utility

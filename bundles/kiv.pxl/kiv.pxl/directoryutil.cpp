/*
 * Forwards directory operations to a component by procedure name and turns each result code into a
 * bool. The const arguments are copied into locals, and those are what the call receives.
 */
#include "kiv.pxl/directoryutil.h"

#include "kiv.pxl/procedurecall.h"
#include "kiv/component/icomponent.h"

namespace kiv::utility {

bool DirectoryUtil::support(const IComponent* component) const {
    return component != nullptr && const_cast<IComponent*>(component)->as(kInterfaceId) != nullptr;
}

bool DirectoryUtil::folderExists(const std::wstring& path, bool& exists) const {
    std::wstring argument = path;
    // Set before the call, so exists has a defined value even when the method returns false.
    exists = false;
    return pxl::callProcedure(component(), "folderExists", argument, exists) == RESULT_OK;
}

bool DirectoryUtil::createFolder(const std::wstring& path) const {
    std::wstring argument = path;
    return pxl::callProcedure(component(), "createFolder", argument) == RESULT_OK;
}

bool DirectoryUtil::copyFile(const std::wstring& source, const std::wstring& target) const {
    std::wstring from = source;
    std::wstring to = target;
    bool copied = false;
    // The call can succeed and still report that nothing was copied; both answers must be good.
    return pxl::callProcedure(component(), "copyFile", from, to, copied) == RESULT_OK && copied;
}

}  // namespace kiv::utility

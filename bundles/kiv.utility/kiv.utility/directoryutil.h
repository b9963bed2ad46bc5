#pragma once
// kiv::utility::DirectoryUtil: the typed handle of the directory component
// ("kiv.utility.DirectoryUtil") for other bundles; it binds only a component that answers
// "kiv.utility.IDirectoryUtil" and calls its operations by procedure name.

#include <string>

#include "kiv/component/component.h"
#include "kiv/component/procedurecall.h"

namespace kiv::utility {

class DirectoryUtil : public Component {
public:
    static constexpr const char* kClassId = "kiv.utility.DirectoryUtil";
    static constexpr const char* kInterfaceId = "kiv.utility.IDirectoryUtil";

    DirectoryUtil() = default;
    // Binds the component when it answers the interface.
    explicit DirectoryUtil(IComponent* component) { ____attach(component); }

    // Each answers false when unbound or when the procedure does not answer 3.
    bool exists(const std::wstring& path, bool& found) const {
        std::wstring argument = path;
        found = false;
        return callProcedure(component(), "exists", argument, found) == RESULT_OK;
    }
    bool folderExists(const std::wstring& path, bool& found) const {
        std::wstring argument = path;
        found = false;
        return callProcedure(component(), "folderExists", argument, found) == RESULT_OK;
    }
    bool createFolder(const std::wstring& path) const {
        std::wstring argument = path;
        return callProcedure(component(), "createFolder", argument) == RESULT_OK;
    }
    // Replaces an existing target.
    bool copyFile(const std::wstring& source, const std::wstring& target) const {
        std::wstring from = source;
        std::wstring to = target;
        bool copied = false;
        return callProcedure(component(), "copyFile", from, to, copied) == RESULT_OK && copied;
    }
    bool removeFile(const std::wstring& path) const {
        std::wstring argument = path;
        return callProcedure(component(), "removeFile", argument) == RESULT_OK;
    }
    // All of the name after its first dot.
    bool completeSuffix(const std::wstring& path, std::wstring& suffix) const {
        std::wstring argument = path;
        return callProcedure(component(), "completeSuffix", argument, suffix) == RESULT_OK;
    }

protected:
    bool support(const IComponent* component) const override {
        return component != nullptr &&
               const_cast<IComponent*>(component)->as(kInterfaceId) != nullptr;
    }
};

}  // namespace kiv::utility

#pragma once
// kiv::utility::DirectoryUtil: the typed proxy of the utility bundle's directory component
// ("kiv.utility.DirectoryUtil"); its operations are called by procedure name.

#include <string>

#include "kiv/component/component.h"

namespace kiv::utility {

class DirectoryUtil : public Component {
public:
    static constexpr const char* kClassId = "kiv.utility.DirectoryUtil";
    static constexpr const char* kInterfaceId = "kiv.utility.IDirectoryUtil";

    DirectoryUtil() = default;
    // Binds the component when it answers the interface.
    explicit DirectoryUtil(IComponent* component) { ____attach(component); }

    // Each answers false when unbound or when the procedure does not answer 3.
    bool folderExists(const std::wstring& path, bool& exists) const;
    bool createFolder(const std::wstring& path) const;
    // Replaces an existing target.
    bool copyFile(const std::wstring& source, const std::wstring& target) const;

protected:
    bool support(const IComponent* component) const override;
};

}  // namespace kiv::utility

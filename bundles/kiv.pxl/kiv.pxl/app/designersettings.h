#pragma once
// The designers' stored settings "prj" (project root), "lib" and "sys" (the graphics library's
// folders), and what the options dialog needs of the rest of the designer.

#include <string>

#include "kiv/component/component.h"

namespace kiv::pxl {

class DesignerSettings {
public:
    virtual ~DesignerSettings() = default;
    // Empty when unset.
    virtual std::wstring readProjectRoot() = 0;
    virtual void writeProjectRoot(const std::wstring& root) = 0;
    virtual void readLibraryPaths(std::wstring& library, std::wstring& system) = 0;
    // Stores the folders for both designers; dropped where nothing can store them.
    virtual void writeLibraryPaths(const std::wstring&, const std::wstring&) {}
};

// The settings through the designer utilities "kiv.pxlt.PxlUtil". While no project root is
// stored (or without that component) the root is the one the runtime configuration gives as
// the alias "prj"; without the component the library folders read empty and writes are
// dropped (its absence is logged once).
class PxlUtilSettings : public DesignerSettings {
public:
    PxlUtilSettings();

    std::wstring readProjectRoot() override;
    void writeProjectRoot(const std::wstring& root) override;
    void readLibraryPaths(std::wstring& library, std::wstring& system) override;
    void writeLibraryPaths(const std::wstring& library, const std::wstring& system) override;

private:
    Component utilities_;
};

// What accepting the options dialog reaches outside the options themselves.
class OptionsHost {
public:
    virtual ~OptionsHost() = default;
    // Shows the options dialog; true when accepted.
    virtual bool showOptionsDialog() = 0;
    // Closes every editor, asking about unsaved changes; false when the user cancelled.
    virtual bool closeAllEditors() = 0;
    virtual void setProjectWorkingLocation(const std::wstring& root) = 0;
    virtual void closeProject() = 0;
};

}  // namespace kiv::pxl

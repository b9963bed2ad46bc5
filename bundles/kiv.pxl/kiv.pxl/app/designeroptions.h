#pragma once
// DesignerOptions: the screen-project designer's folders: the project root and the graphics
// library's "lib" and "sys" folders, the option record "kiv.pxl.option" they are kept in, the
// resource aliases "prj" (runtime), "lib" and "sys" (graphics library), and what accepting the
// options dialog changes.

#include <string>

#include "kiv.pxl/app/designersettings.h"
#include "kiv/data/record.h"

namespace kiv::pxl {

class DesignerOptions {
public:
    static constexpr const char* kRecordName = "kiv.pxl.option";
    static constexpr const char* kDesignerRecordName = "kiv.pxlt.option";
    static constexpr const char* kProjectRootKey = "projectRootPath";
    static constexpr const char* kLibraryRootKey = "pxlLibRootPath";

    explicit DesignerOptions(DesignerSettings& settings);

    // Makes sure "kiv.pxlt.option" exists, then takes the project root and the library root
    // from "kiv.pxl.option" when it has them.
    void readOptions();
    // Start-up: the options, then the project root from the stored setting "prj" and the
    // library folders from "lib" and "sys", each made an alias when set. False when one of the
    // three folders is missing (the caller warns once).
    bool settle();
    // The "prj" alias (and, with store, the setting) follows the project root path.
    void applyProjectRootPath(bool store);
    void applyLibraryPaths(const std::wstring& library, const std::wstring& system);
    // Keeps the root and stores it in the option record; no alias, no setting.
    void setProjectRootPath(const std::wstring& root);
    // After the dialog: a changed root first closes every editor; when that is cancelled the
    // root, the "prj" alias and the open project all stay as they were.
    void showOptions(OptionsHost& host);

    const std::wstring& projectRootPath() const { return projectRootPath_; }
    const std::wstring& libraryRootPath() const { return libraryRootPath_; }
    const std::wstring& libraryPath() const { return libraryPath_; }
    const std::wstring& systemPath() const { return systemPath_; }
    data::Record& optionRecord() { return optionRecord_; }
    // Writes the option record under "kiv.pxl.option" and saves the configuration.
    void storeOptionRecord();

private:
    DesignerSettings& settings_;
    data::Record optionRecord_;
    std::wstring projectRootPath_;
    std::wstring libraryRootPath_;
    std::wstring libraryPath_;
    std::wstring systemPath_;
};

}  // namespace kiv::pxl

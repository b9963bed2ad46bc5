/*
 * Keeps the designer's folders in step across the stored settings, the option record in the
 * configuration and the resource aliases. At start-up settle() reads the record, lets the stored
 * setting override its project root, and publishes the folders as aliases. After the options
 * dialog, showOptions() reads the record again and either carries a new root on to the host, the
 * alias and the setting, or writes the old one back.
 */
#include "kiv.pxl/app/designeroptions.h"

#include "kiv.pxl/libraryroot.h"
#include "kiv/log/log.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"
#include "kx/base/resource.h"

namespace kiv::pxl {

namespace {

constexpr const wchar_t* kOptionsLogChannel = L"pxlt";
constexpr float kLogLevel = 3;

}  // namespace

DesignerOptions::DesignerOptions(DesignerSettings& settings)
    : settings_(settings), optionRecord_(kRecordName) {}

// A key the record lacks leaves its member as it was, so values from an earlier call stay in
// place.
void DesignerOptions::readOptions() {
    data::Record designer(kDesignerRecordName);
    if (!readConfig(kDesignerRecordName, designer)) {
        writeConfig(kDesignerRecordName, designer);
        saveConfig();
    }
    readConfig(kRecordName, optionRecord_);
    if (const data::Variant& library = optionRecord_.getValueByName(kLibraryRootKey);
        library.isValid()) {
        libraryRootPath_ = library.toWString();
    }
    if (const data::Variant& root = optionRecord_.getValueByName(kProjectRootKey); root.isValid()) {
        projectRootPath_ = root.toWString();
    }
}

bool DesignerOptions::settle() {
    readOptions();
    // The stored setting wins over the record's root, even when it comes back empty; only a
    // non-empty one is copied into the record.
    projectRootPath_ = settings_.readProjectRoot();
    if (!projectRootPath_.empty()) {
        optionRecord_.setValueByName(kProjectRootKey, projectRootPath_);
        storeOptionRecord();
        // The root has just come from the setting, so it is not written back there.
        applyProjectRootPath(false);
    }
    std::wstring library;
    std::wstring system;
    settings_.readLibraryPaths(library, system);
    // The same choice as the component designer's, so that both work on one root.
    const LibraryStartFolders folders =
        chooseLibraryFolders(library, system, libraryQuestion(), libraryNotice());
    if (folders.store) settings_.writeLibraryPaths(folders.library, folders.system);
    if (folders.usable) applyLibraryPaths(folders.library, folders.system);
    return folders.usable && !projectRootPath_.empty();
}

void DesignerOptions::applyProjectRootPath(bool store) {
    if (store) settings_.writeProjectRoot(projectRootPath_);
    appendResourceAlias(L"prj", projectRootPath_);
    logWriteRecord(kOptionsLogChannel, L"Application: pxl project root path: " + projectRootPath_,
                   kLogLevel);
}

void DesignerOptions::applyLibraryPaths(const std::wstring& library, const std::wstring& system) {
    libraryPath_ = library;
    systemPath_ = system;
    // The kx:: call fills the graphics library's aliases; the unqualified one used for "prj" fills
    // the runtime's.
    kx::appendResourceAlias(L"lib", library);
    logWriteRecord(kOptionsLogChannel, L"Application: pxl lib path: " + library, kLogLevel);
    kx::appendResourceAlias(L"sys", system);
    logWriteRecord(kOptionsLogChannel, L"Application: pxl sys path: " + system, kLogLevel);
}

void DesignerOptions::setProjectRootPath(const std::wstring& root) {
    projectRootPath_ = root;
    optionRecord_.setValueByName(kProjectRootKey, root);
    storeOptionRecord();
}

void DesignerOptions::showOptions(OptionsHost& host) {
    const std::wstring before = projectRootPath_;
    if (!host.showOptionsDialog()) return;
    // This overwrites projectRootPath_ with the root now in the configuration, which is why the
    // old one was saved above.
    readOptions();
    if (projectRootPath_.empty()) return;
    if (projectRootPath_ == before) {
        host.setProjectWorkingLocation(projectRootPath_);
        return;
    }
    // Only projectRootPath_ and the record hold the new root so far, so cancelling needs just
    // those two put back.
    if (!host.closeAllEditors()) {
        // Cancelled: the designer keeps working on the old root.
        setProjectRootPath(before);
        return;
    }
    host.setProjectWorkingLocation(projectRootPath_);
    applyProjectRootPath(true);
    host.closeProject();
}

void DesignerOptions::storeOptionRecord() {
    writeConfig(kRecordName, optionRecord_);
    saveConfig();
}

}  // namespace kiv::pxl

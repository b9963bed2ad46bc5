#pragma once
// kiv::pxlt::IPXLFolder ("kiv.pxlt.IPXLFolder"): the symbol library browser: its working
// location, its folder tree and the editor whose drawing its palettes serve.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::pxlt {

class IPXLFolder : public BasicComponent {
public:
    KIV_INTERFACE(IPXLFolder, "kiv.pxlt.IPXLFolder")

    virtual RESULT getWorkingLocation(std::wstring& out) = 0;
    virtual RESULT setWorkingLocation(const std::wstring& location) = 0;
    virtual IComponent* application() = 0;
    virtual bool plugApplication(IComponent* application) = 0;
    virtual bool plugMenuButton(IComponent* button) = 0;
    virtual bool plugToolBoxContainer(IComponent* container) = 0;
    virtual bool unplugApplication() = 0;
    virtual bool unplugMenuButton() = 0;
    virtual bool unplugToolBoxContainer() = 0;
    virtual RESULT changeWorkingLocation(const std::wstring& path) = 0;
    virtual RESULT forwardRequest(void* first, void* second) = 0;
    virtual RESULT noteSelection(void* item) = 0;
    virtual RESULT folderTree(data::Record& out) = 0;
    virtual RESULT noteLibrary(void* library) = 0;
    virtual RESULT refresh() = 0;
    virtual RESULT workingFolderContents(data::Record& out) = 0;
    virtual RESULT folderContents(const std::wstring& path, data::Record& out) = 0;
    virtual RESULT reserved344(void* first, void* second) = 0;
    virtual RESULT reserved345(void* item) = 0;
    virtual RESULT reserved346(void* first, void* second) = 0;
    virtual RESULT reserved347(void* first, void* second) = 0;
    virtual RESULT reserved348(void* first, void* second) = 0;
    virtual RESULT reload() = 0;
    virtual RESULT openComponentFile(const std::wstring& title, const std::wstring& url) = 0;
    // The editor is looked up among the live components; null clears it.
    virtual RESULT setCurrentEditor(IComponent* editor) = 0;
    virtual RESULT onLibraryEvent(void* event) = 0;
};

}  // namespace kiv::pxlt

#pragma once
// DocumentDock: what every dock view that follows the active editor's document answers as a
// workbench view: its dock values (the title it is given, dock area 3, moveable, no icon,
// closeable), the plugs "uiDefine", "focusUnit" and "application", the slots "PXLFolder" and
// "Application" (whose plugs a derived view may relay into its UI module), and the calls the
// workbench makes before it shows a view.

#include <string>

#include "kiv.pxlt/idockview.h"
#include "kiv.pxlt/ipxlfolder.h"
#include "kiv.workbench/iapplication.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/dockvalues.h"
#include "kiv/kit/plugtable.h"

namespace kiv::pxlt {

template <class Interface>
class DocumentDock
    : public kit::PlugsByTable<kit::DockValueStore<kit::PropertiesByName<Interface>>> {
public:
    IComponent* getPlug(const std::string& name) override {
        if (name == "uiDefine") return this->uiDefine();
        if (name == "focusUnit") return this->focusUnit();
        if (name == "application") return application();
        return nullptr;
    }
    void onInstallPlug(const std::string& slotName, IComponent* plug) override {
        relayInstall(slotName, plug);
    }
    void onUninstallPlug(const std::string& slotName, IComponent* plug) override {
        relayUninstall(slotName, plug);
    }

    IComponent* application() override { return application_.component(); }
    bool plugApplication(IComponent* application) override {
        return application_.plug(application);
    }
    bool unplugApplication() override { return application_.unplug(); }
    RESULT createView() override { return RESULT_OK; }
    RESULT show(bool& shown) override {
        shown = true;
        return RESULT_OK;
    }
    bool plugPXLFolder(IComponent* folder) override { return libraryBrowser_.plug(folder); }
    bool unplugPXLFolder() override { return libraryBrowser_.unplug(); }
    RESULT hide(void*) override { return RESULT_OK; }

protected:
    DocumentDock() {
        this->plugs_.slot(libraryBrowser_, IPXLFolder::kInterfaceId)
            .slot(application_, workbench::IApplication::kInterfaceId);
    }
    void setDockTitle(const std::wstring& title) { this->dockValues().title = title; }
    // Before the runtime data is released.
    void releaseDock() { this->plugs_.unplugAll(); }
    // A component plugged into (or taken from) "PXLFolder" or "Application".
    virtual void relayInstall(const std::string&, IComponent*) {}
    virtual void relayUninstall(const std::string&, IComponent*) {}

private:
    PlugSlotS<IPXLFolder> libraryBrowser_{"PXLFolder", this};
    PlugSlotS<workbench::IApplication> application_{"Application", this};
};

}  // namespace kiv::pxlt

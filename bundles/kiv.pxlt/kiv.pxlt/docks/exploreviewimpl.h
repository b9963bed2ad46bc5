#pragma once
// ExploreViewImpl ("kiv.pxlt.ExploreView"): the dock view "图元库管理". It hosts the library
// tool box module and relays the library browser and the designer application plugged into
// it into the module's slots of the same names; it does not follow the active editor.

#include <string>

#include "kiv.pxlt/idockview.h"
#include "kiv.pxlt/ipxlfolder.h"
#include "kiv.workbench/iapplication.h"
#include "kiv/component/component.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/feature.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/dockvalues.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::pxlt {

class ExploreViewImpl final
    : public kit::PlugsByTable<kit::SettableDockValueStore<kit::PropertiesByName<IExploreView>>> {
public:
    static constexpr const wchar_t* kModuleUrl = L":lib/pxlt/工作台/图元库工具箱.jm";

    ExploreViewImpl(MetaObject* meta, IComponent* parent);
    ~ExploreViewImpl() override;

    IComponent* getPlug(const std::string& name) override;

    IComponent* uiDefine() override;
    IComponent* focusUnit() override;
    IComponent* application() override;
    bool plugApplication(IComponent* application) override;
    bool unplugApplication() override;
    bool plugPXLFolder(IComponent* folder) override;
    bool unplugPXLFolder() override;
    RESULT reserved109(int value, void* item) override;
    RESULT isConnected() override;
    RESULT createView() override;
    RESULT show(bool& shown) override;
    RESULT reserved113(void* item) override;
    RESULT reserved114(IComponent* component) override;
    RESULT reserved115(bool flag) override;

    // The module component, or null.
    IComponent* module() const { return viewModule_.component(); }

private:
    void initialize();
    void forwardLibraryBrowser(IComponent* browser);
    void forwardApplication(IComponent* application);
    void withdrawApplication(IComponent* application);
    void withdrawLibraryBrowser(IComponent* browser);

    PlugSlotS<IPXLFolder> libraryBrowser_{"PXLFolder", this};
    PlugSlotS<workbench::IApplication> application_{"Application", this};
    Feature viewModule_{"kiv.pxlt.feature.ViewModule", nullptr};
    Component focusUnit_;
    ComponentWeakHandle heldBrowser_;
    ComponentWeakHandle heldApplication_;
};

}  // namespace kiv::pxlt

/*
 * Hosts a UI module in a dock view and passes two plugs on to it. The constructor registers both
 * slots with their relay callbacks, creates the runtime data and then starts the module. A plug
 * given to the view is installed in the module by its callback, and a weak handle kept beside it
 * lets isConnected() answer without asking the module. Teardown begins with the plugs, while the
 * module can still be reached, and ends with the runtime data.
 */
#include "kiv.pxlt/docks/exploreviewimpl.h"

#include "kiv.pxlt/docks/dockscene.h"
#include "kiv.pxlt/iapplication.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procedurecall.h"
#include "kiv/module/modulecreation.h"
#include "kiv/runtime/language.h"

namespace kiv::pxlt {

ExploreViewImpl::ExploreViewImpl(MetaObject* meta, IComponent* parent) {
    // A plug is relayed into the module's slot of the same name.
    plugs_
        .slot(
            libraryBrowser_, IPXLFolder::kInterfaceId,
            [this](IComponent* plug) { forwardLibraryBrowser(plug); },
            [this](IComponent* plug) { withdrawLibraryBrowser(plug); })
        .slot(
            application_, workbench::IApplication::kInterfaceId,
            [this](IComponent* plug) { forwardApplication(plug); },
            [this](IComponent* plug) { withdrawApplication(plug); });
    // The runtime data has to exist before initialize(), which makes the module and the focus unit
    // as children of this view.
    runtimeData().create(meta, this, parent, true);
    initialize();
}

ExploreViewImpl::~ExploreViewImpl() {
    // Unplugging comes first because a withdraw callback reaches the module through viewModule_,
    // and the module goes with the runtime data.
    plugs_.unplugAll();
    runtimeData().release();
    // The module and the focus unit are children and went with the runtime data.
    focusUnit_.____detach(false);
}

void ExploreViewImpl::initialize() {
    setTitle(tr(std::string("kiv.pxlt.PXLExploreView"), std::wstring(L"图元库管理")));
    IComponent* module = createModule(std::wstring(kModuleUrl), this);
    Feature running("kiv.common.feature.Module", module);
    // Without a running module the view keeps its title, but viewModule_ and focusUnit_ stay
    // unattached: uiDefine() then answers null and the relays only update their handles.
    if (!running.isValid()) {
        return;
    }
    callProcedure(running.component(), "activeModule");
    callProcedure(running.component(), "runModule");
    viewModule_.____attach("kiv.pxlt.feature.ViewModule", module);
    attachDockScene(this, module, focusUnit_);
}

IComponent* ExploreViewImpl::getPlug(const std::string& name) {
    if (name == "uiDefine") return uiDefine();
    if (name == "focusUnit") return focusUnit();
    if (name == "application") return application();
    return nullptr;
}

void ExploreViewImpl::forwardLibraryBrowser(IComponent* browser) {
    heldBrowser_.assign(browser);
    if (IComponent* module = viewModule_.component()) {
        module->installPlugToSlot("PXLFolder", browser);
    }
}

void ExploreViewImpl::forwardApplication(IComponent* application) {
    if (IComponent* module = viewModule_.component()) {
        module->installPlugToSlot("Application", application);
    }
    // The slot takes a workbench application, while this handle wants the designer's own
    // interface. An application that fails the cast is still installed in the module, but
    // isConnected() then answers RESULT_NONE.
    heldApplication_.assign(IApplication::cast(application));
}

void ExploreViewImpl::withdrawApplication(IComponent* application) {
    if (IComponent* module = viewModule_.component()) {
        module->uninstallPlugFromSlot("Application", application);
    }
    heldApplication_.reset();
}

void ExploreViewImpl::withdrawLibraryBrowser(IComponent* browser) {
    heldBrowser_.reset();
    if (IComponent* module = viewModule_.component()) {
        module->uninstallPlugFromSlot("PXLFolder", browser);
    }
}

IComponent* ExploreViewImpl::uiDefine() {
    IComponent* module = viewModule_.component();
    return module != nullptr ? module->getPlug("UiDefine") : nullptr;
}

IComponent* ExploreViewImpl::focusUnit() {
    return focusUnit_.component();
}

IComponent* ExploreViewImpl::application() {
    return application_.component();
}

bool ExploreViewImpl::plugApplication(IComponent* application) {
    return application_.plug(application);
}

bool ExploreViewImpl::unplugApplication() {
    return application_.unplug();
}

bool ExploreViewImpl::plugPXLFolder(IComponent* folder) {
    return libraryBrowser_.plug(folder);
}

bool ExploreViewImpl::unplugPXLFolder() {
    return libraryBrowser_.unplug();
}

RESULT ExploreViewImpl::reserved109(int, void*) {
    return RESULT_OK;
}

RESULT ExploreViewImpl::isConnected() {
    // The handles are weak, so a plug that was destroyed counts as missing: a live browser without
    // a live application gives RESULT_NONE.
    return heldBrowser_.get() != nullptr && heldApplication_.get() != nullptr ? RESULT_OK
                                                                              : RESULT_NONE;
}

RESULT ExploreViewImpl::createView() {
    return RESULT_OK;
}

RESULT ExploreViewImpl::show(bool& shown) {
    shown = true;
    return RESULT_OK;
}

RESULT ExploreViewImpl::reserved113(void*) {
    return RESULT_OK;
}

RESULT ExploreViewImpl::reserved114(IComponent*) {
    return RESULT_OK;
}

RESULT ExploreViewImpl::reserved115(bool) {
    return RESULT_OK;
}

}  // namespace kiv::pxlt

// The site-map main window: kiv.gui.ISiteMapMainWindow's properties by name and procedures, the
// features it calls on the components plugged into it, and the class with its slots.

#include "kiv.gui/bundle.h"
#include "kiv.gui/navigation/inavigation.h"
#include "kiv.gui/navigation/navwindowslots.h"
#include "kiv.gui/navigation/sitemapmainwindowimpl.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetdeclaration.h"
#include "kiv.gui/window/mainwindowstatus.h"

namespace kiv::gui {

namespace {

constexpr const char* kModuleOut = ")ZCkiv.common.feature.Module";

}  // namespace

void declareSiteMapMainWindowInterfaces(kit::BundleBuilder& bundle) {
    bundle.feature(feature::kSitemapEventCallback)
        .service("onLoadSitemap", "#x")
        .service("onRequestShowModule", "#B #C !7")
        .service("onShowModule", "#B #ZCkiv.common.feature.Module !7")
        .service("onRequestCloseModule", "#B #ZCkiv.common.feature.Module !7")
        .service("onCloseModule", "#B !7")
        .service("onCommand", "#B #x")
        .service("onRequestExit", "");
    bundle.feature(feature::kSitemapCustom).service("onGetCustomDefineById", "#B #x )x");
    bundle.feature(feature::kSitemapClientModule);
    using S = ISiteMapMainWindow;
    bundle.interface<ISiteMapMainWindow>(S::kInterfaceId, IWidget::kInterfaceId)
        .property<&S::supportStatusBar, &S::setSupportStatusBar>("SupportStatusBar", ")7", "!7",
                                                                 {"_supportStatusBar"})
        .property<&S::siteMap, &S::setSiteMap>("SiteMap", ")x", "#x", {"_sitemap"})
        .procedure<&S::setWindowIcon>("setWindowIcon", "@ZEkiv.gui.IIcon")
        .procedure<&S::close>("close", "")
        .procedure<&S::saveState>("saveState", "#B #B #B #B")
        .procedure<&S::restoreState>("restoreState", "#B #B #B #B")
        .procedure<&S::saveGeometry>("saveGeometry", "#B #B")
        .procedure<&S::restoreGeometry>("restoreGeometry", "#B #B")
        .procedure<&S::showStatusMessage>("showStatusMessage", "#C")
        .procedure<&S::executeCommand>("executeCommand", "#B #x")
        .procedure<&S::openClientModule>("openClientModule", "#B #C !7 #x")
        .procedure<&S::activateItem>("activateItem", "#B")
        .procedure<&S::reservedQuery>("reservedQuery", "")
        .procedure<&S::storeModuleRecord>("storeModuleRecord", "#B #x")
        .procedure<&S::currentModule>("currentModule", std::string(")B ") + kModuleOut)
        .procedure<&S::selectModule>("selectModule", "#B")
        .procedure<&S::listModules>("listModules", "+B")
        .procedure<&S::findModule>("findModule", std::string("#B ") + kModuleOut)
        .procedure<&S::closeModule>("closeModule", "#B")
        .procedure<&S::relay>("relay", "!l !l !l");
}

void declareSiteMapMainWindowClass(kit::BundleBuilder& bundle) {
    using Impl = SiteMapMainWindowImpl;
    auto window =
        declareWidgetComponent<Impl, ISiteMapMainWindow>(bundle, "kiv.gui.SiteMapMainWindow");
    window.plugSlot(kWidgetEventHandlerSlot, kit::featureType(feature::kWidgetEventHandler), true)
        .plugSlot(UiSiteMapMainWindow::kEventCallbackSlot,
                  kit::featureType(feature::kSitemapEventCallback), true)
        .plugSlot(UiSiteMapMainWindow::kCustomSlot, kit::featureType(feature::kSitemapCustom), true)
        .procedure<&Impl::flash>("flash", "");
    declareNavWindowSlots<Impl>(window);
}

}  // namespace kiv::gui

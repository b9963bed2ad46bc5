// The declaration of kiv.bworkbench: its seven classes in the order of the factory table, the
// procedures in the order of the procedure table (per class, getters before setters, the
// class's own handlers last), its features and notifications.

#include "kiv.bworkbench/appconfigureimpl.h"
#include "kiv.bworkbench/applicationimpl.h"
#include "kiv.bworkbench/browserworkbenchimpl.h"
#include "kiv.bworkbench/iappconfigure.h"
#include "kiv.bworkbench/iapplication.h"
#include "kiv.bworkbench/ibrowserworkbench.h"
#include "kiv.bworkbench/ids.h"
#include "kiv.bworkbench/ilogindialoginner.h"
#include "kiv.bworkbench/inavworkbench.h"
#include "kiv.bworkbench/iworkbench.h"
#include "kiv.bworkbench/logindialoginnerimpl.h"
#include "kiv.bworkbench/navworkbenchimpl.h"
#include "kiv.bworkbench/workbenchimpl.h"
#include "kiv/kit/entry.h"

namespace kiv::bworkbench {

namespace {

using kit::BundleBuilder;
using kit::componentType;
using kit::featureType;

constexpr const char* kModuleIn = "#ZCkiv.common.feature.Module";
constexpr const char* kModuleOut = ")ZCkiv.common.feature.Module";

void declareFeatures(BundleBuilder& bundle) {
    bundle.feature(feature::kLoginFeature)
        .service("setUserName", "#C")
        .service("setServerIP", "#C")
        .service("setAutoLogin", "!7")
        .service("setImageURL", "#C");
    bundle.feature(feature::kUiDefineModule)
        .service("updateUiDefine", "")
        .plug("uidefine", componentType("kiv.gui.IUiDefine"));
    bundle.feature(feature::kSiteMapApplication, "kiv.gui.feature.SitemapEventCallback")
        .service("onInit", "@ZEkiv.IComponent @ZEkiv.IComponent");
    bundle.feature(feature::kClientModule, "kiv.gui.feature.SitemapClientModule")
        .service("isDirty", ")7")
        .service("save", "")
        .plugSlot("NavWorkbench", componentType(INavWorkbench::kInterfaceId), true);
    bundle.feature(feature::kSitemapModule, "kiv.gui.feature.SitemapClientModule")
        .plugSlot("NavWorkbench", componentType(INavWorkbench::kInterfaceId), true);
    // Defined by the design workbench too; here so that servers are recognised without it.
    bundle.feature(kNetServerFeature).service("start", "").service("stop", "");
    bundle.notification(kRequestAppExitNotify, "", "the application is asked to end");
}

void declareLoginDialog(BundleBuilder& bundle) {
    using L = ILoginDialogInner;
    bundle.interface<ILoginDialogInner>(L::kInterfaceId)
        .procedure<&ILoginDialogInner::serverIP>("serverIP", ")C")
        .procedure<&ILoginDialogInner::setServerIP>("setServerIP", "#C")
        .procedure<&ILoginDialogInner::userName>("userName", ")C")
        .procedure<&ILoginDialogInner::setUserName>("setUserName", "#C")
        .procedure<&ILoginDialogInner::autoLogin>("autoLogin", ")7")
        .procedure<&ILoginDialogInner::setAutoLogin>("setAutoLogin", "!7")
        .procedure<&ILoginDialogInner::imageURL>("imageURL", ")C")
        .procedure<&ILoginDialogInner::setImageURL>("setImageURL", "#C")
        .procedure<&L::onAccept>("onAccept", ")7")
        .procedure<&L::onReject>("onReject", ")7")
        .procedure<&L::onShow>("onShow", "");
}

void declareAppConfigure(BundleBuilder& bundle) {
    using C = IAppConfigure;
    bundle.interface<IAppConfigure>(C::kInterfaceId)
        .procedure<&C::getConfigureURL>("getConfigureURL", ")C")
        .procedure<&C::setConfigureURL>("setConfigureURL", "#C")
        .procedure<&C::reload>("reload", "")
        .procedure<&C::setValue>("setValue", "#B #ZBkiv.data.Variant")
        .procedure<&C::getValue>("getValue", "#B )ZBkiv.data.Variant")
        .procedure<&C::getConfigureRecord>("getConfigureRecord", ")x");
}

void declareWorkbenches(BundleBuilder& bundle) {
    using W = IWorkbench;
    bundle.interface<IWorkbench>(W::kInterfaceId)
        .procedure<&W::setTitle>("setTitle", "#C")
        .procedure<&W::run>("run", "")
        .procedure<&W::addDockView>("addDockView", "#C @ZEkiv.IComponent !l")
        .procedure<&W::close>("close", "")
        .procedure<&W::requestUiUpdate>("requestUiUpdate", "");
    using B = IBrowserWorkbench;
    bundle.interface<IBrowserWorkbench>(B::kInterfaceId)
        .property<&B::getStartModule, &B::setStartModule>("StartModule", ")C", "#C", {"_module"})
        .property<&B::getToolButtonStyle, &B::setToolButtonStyle>("ToolButtonStyle", ")l", "!l",
                                                                  {"_toolButtonStyle"})
        .procedure<&B::setTitle>("setTitle", "#C")
        .procedure<&B::run>("run", "")
        .procedure<&B::addDockView>("addDockView", "#C @ZEkiv.IComponent !l")
        .procedure<&B::close>("close", "")
        .procedure<&B::requestUiUpdate>("requestUiUpdate", "")
        .procedure<&B::onApplicationExit>("onApplicationExit", "");
    using N = INavWorkbench;
    bundle.interface<INavWorkbench>(N::kInterfaceId)
        .property<&N::getSiteMap, &N::setSiteMap>("SiteMap", ")x", "#x", {"_siteMap"})
        .property<&N::getFullScreenShow, &N::setFullScreenShow>("FullScreenShow", ")7", "!7",
                                                                {"_isFullScreen"})
        .procedure<&N::setTitle>("setTitle", "#C")
        .procedure<&N::setSiteMapURL>("setSiteMapURL", "#C")
        .procedure<&N::setSettingsName>("setSettingsName", "#B")
        .procedure<&N::run>("run", "")
        .procedure<&N::close>("close", "")
        .procedure<&N::applySiteMap>("applySiteMap", "")
        .procedure<&N::loadSiteMap>("loadSiteMap", "#x")
        .procedure<&N::findModule>("findModule", std::string("#B ") + kModuleOut)
        .procedure<&N::setModuleRecord>("setModuleRecord", "#B #x")
        .procedure<&N::moduleQuery>("moduleQuery", "#B )x")
        .procedure<&N::runCommand>("runCommand", "#B #x")
        .procedure<&N::openModule>("openModule", "#B #C !7 #x")
        .procedure<&N::currentModule>("currentModule", std::string(")B ") + kModuleOut)
        .procedure<&N::moduleIds>("moduleIds", "+B")
        .procedure<&N::closeModule>("closeModule", "#B")
        .procedure<&N::updateModuleNavBar>("updateModuleNavBar", "#B")
        .procedure<&N::onCommand>("onCommand", "#B #x")
        .procedure<&N::onRequestShowModule>("onRequestShowModule", "#B #C !7")
        .procedure<&N::onShowModule>("onShowModule", std::string("#B ") + kModuleIn + " !7")
        .procedure<&N::onRequestCloseModule>("onRequestCloseModule",
                                             std::string("#B ") + kModuleIn + " !7")
        .procedure<&N::onCloseModule>("onCloseModule", "#B !7")
        .procedure<&N::onLoadSitemap>("onLoadSitemap", "#x")
        .procedure<&N::onRequestExit>("onRequestExit", "")
        .procedure<&N::onApplicationExit>("onApplicationExit", "")
        .procedure<&N::onRequestAppExit>("onRequestAppExit", "");
    bundle.interface<INavWorkbenchAgent>(INavWorkbenchAgent::kInterfaceId);
}

void declareApplication(BundleBuilder& bundle) {
    using A = IApplication;
    bundle.interface<IApplication>(A::kInterfaceId)
        .property<&A::getMainModule, &A::setMainModule>("MainModule", ")C", "#C", {"_mainModule"})
        .property<&A::getBackgroundImage, &A::setBackgroundImage>("BackgroundImage", ")C", "#C",
                                                                  {"_backgroundImage"})
        .property<&A::getLoginModule, &A::setLoginModule>("LoginModule", ")C", "#C",
                                                          {"_loginModule"})
        .procedure<&A::login>("login", "")
        .procedure<&A::loadMainModule>("loadMainModule", "@ZEkiv.IComponent")
        .procedure<&A::refreshUiDefine>("refreshUiDefine", "");
    // The pictures of its exit and about actions ("kiv.bworkbench.icon.<name>").
    bundle.icon("exit", L"icons/exit.png");
    bundle.icon("about", L"icons/about.png");
}

void declareClasses(BundleBuilder& bundle) {
    using L = LoginDialogInnerImpl;
    // The properties' accessors are the interface's procedures: they take no places of their own.
    bundle.component<LoginDialogInnerImpl>("kiv.bworkbench.LoginDialogInner")
        .implements<ILoginDialogInner>()
        .property<&ILoginDialogInner::serverIP, &ILoginDialogInner::setServerIP>(
            "ServerIP", ")C", "#C", {"_serverIP"})
        .property<&ILoginDialogInner::userName, &ILoginDialogInner::setUserName>(
            "UserName", ")C", "#C", {"_userName"})
        .property<&ILoginDialogInner::autoLogin, &ILoginDialogInner::setAutoLogin>(
            "AutoLogin", ")7", "!7", {"_autoLogin"})
        .property<&ILoginDialogInner::imageURL, &ILoginDialogInner::setImageURL>("ImageURL", ")C",
                                                                                 "#C", {"_url"})
        .signalSlot<&L::onLogin>("onLogin", system::kLoginSignal, system::kLoginSignalKey)
        .signalSlot<&L::onLogout>("onLogout", system::kLogoutSignal, system::kLogoutSignalKey)
        .procedure<&L::reserved1>("reserved1", "")
        .procedure<&L::reserved2>("reserved2", "")
        .procedure<&L::reserved3>("reserved3", "")
        .plugSlot("loginButton", componentType("kiv.gui.IButton"), true)
        .plugSlot("ipEdit", componentType("kiv.gui.ILineEdit"), true)
        .plugSlot("userEdit", componentType("kiv.gui.ILineEdit"), true)
        .plugSlot("passwordEdit", componentType("kiv.gui.ILineEdit"), true)
        .plugSlot("messageLabel", componentType("kiv.gui.ILabel"), true)
        .plugSlot("DialogWidget", componentType("kiv.gui.IDialog"), true)
        .plugSlot("ImageWidget", componentType("kiv.gui.IWidgetContainer"), true)
        .plugSlot("autoLoginCheckBox", componentType("kiv.gui.ICheckBox"), true)
        .plugSlot("module", featureType("kiv.common.feature.Module"), true);
    using W = WorkbenchImpl;
    bundle.component<WorkbenchImpl>(kWorkbenchClass)
        .implements<IWorkbench>()
        .singleton()
        .procedure<&W::reserved>("reserved", "")
        .notifySlot<&W::onApplicationExit>("onApplicationExit", kApplicationExitNotify, "")
        .notifySlot<&W::onRequestAppExit>("onRequestAppExit", kRequestAppExitNotify, "")
        .plug("application", componentType(IApplication::kInterfaceId))
        .plug("mainWindow", componentType("kiv.gui.IMainWindow"))
        .plugSlot("application", componentType(IApplication::kInterfaceId), true)
        .plugSlot("Server", featureType("kiv.common.feature.NetServer"), false)
        .plugSlot("module", featureType("kiv.common.feature.Module"), true)
        .plugSlot("UiDefineBlock", componentType("kiv.gui.IUiDefineBlock"), true);
    bundle.component<BrowserWorkbenchImpl>("kiv.bworkbench.BrowserWorkbench")
        .implements<IBrowserWorkbench>()
        .singleton()
        .notifySlot<&IBrowserWorkbench::onApplicationExit>("onApplicationExit",
                                                           kApplicationExitNotify, "")
        .plug("mainWindow", componentType("kiv.gui.IMainWindow"))
        .plugSlot("Server", featureType(kNetServerFeature), false)
        .plugSlot("MainModule", featureType("kiv.common.feature.Module"), true)
        .plugSlot("UiDefineBlock", componentType("kiv.gui.IUiDefineBlock"), true);
    using N = INavWorkbench;
    bundle.component<NavWorkbenchImpl>(kNavWorkbenchClass)
        .implements<INavWorkbench>()
        .feature("kiv.gui.feature.SitemapEventCallback")
        .notifySlot<&N::onApplicationExit>("onApplicationExit", kApplicationExitNotify, "")
        .notifySlot<&N::onRequestAppExit>("onRequestAppExit", kRequestAppExitNotify, "")
        .plug("SiteMapMainWindow", componentType("kiv.gui.ISiteMapMainWindow"))
        .plug("SiteMapApplication", featureType(feature::kSiteMapApplication))
        .plugSlot("Application", featureType(feature::kSiteMapApplication), true)
        .plugSlot("Server", featureType(kNetServerFeature), false);
    bundle.component<NavWorkbenchAgentImpl>(kNavWorkbenchAgentClass)
        .implements<INavWorkbenchAgent>()
        .singleton()
        .plug("Navwokbench", componentType(INavWorkbench::kInterfaceId));
    bundle.component<ApplicationImpl>("kiv.bworkbench.Application")
        .implements<IApplication>()
        .procedure<&ApplicationImpl::onActionRun>("onActionRun", "$M")
        .plug("uidefine", componentType("kiv.gui.IUiDefine"));
    bundle.component<AppConfigureImpl>("kiv.bworkbench.AppConfigure")
        .implements<IAppConfigure>()
        .property<&IAppConfigure::getConfigureURL, &IAppConfigure::setConfigureURL>(
            "configureURL", ")C", "#C", {"_configureURL"})
        .singleton();
}

void declareBundle(BundleBuilder& bundle) {
    bundle.name(kBundleName);
    bundle.known({"kiv.IComponent", "kiv.gui.IButton", "kiv.gui.ILineEdit", "kiv.gui.ILabel",
                  "kiv.gui.IDialog", "kiv.gui.IWidgetContainer", "kiv.gui.ICheckBox",
                  "kiv.gui.IUiDefine", "kiv.gui.IUiDefineBlock", "kiv.gui.IMainWindow",
                  "kiv.gui.ISiteMapMainWindow", "kiv.common.feature.Module",
                  "kiv.gui.feature.SitemapEventCallback", "kiv.gui.feature.SitemapClientModule",
                  "kiv.system.LoginStatue", system::kLoginSignal, system::kLogoutSignal,
                  kApplicationExitNotify});
    declareFeatures(bundle);
    declareLoginDialog(bundle);
    declareWorkbenches(bundle);
    declareApplication(bundle);
    declareAppConfigure(bundle);
    declareClasses(bundle);
}

}  // namespace

}  // namespace kiv::bworkbench

KIV_BUNDLE(kiv::bworkbench::declareBundle)

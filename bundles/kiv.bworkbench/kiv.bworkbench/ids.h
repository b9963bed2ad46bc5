#pragma once
// The ids of kiv.bworkbench that its classes name in code.

namespace kiv::bworkbench {

inline constexpr char kBundleName[] = "kiv.bworkbench";
inline constexpr char kWorkbenchClass[] = "kiv.bworkbench.Workbench";
inline constexpr char kNavWorkbenchClass[] = "kiv.bworkbench.NavWorkbench";
inline constexpr char kNavWorkbenchAgentClass[] = "kiv.bworkbench.NavWorkbenchAgent";
inline constexpr char kContextManagerClass[] = "kiv.system.ContextManager";
inline constexpr char kAppShellToolClass[] = "kiv.tmk2.AppShellTool";
// The login options of the application configuration.
inline constexpr char kOptionSection[] = "kiv.system.option";
// A request to leave the application, handled by every workbench.
inline constexpr char kRequestAppExitNotify[] = "kiv.bworkbench.notify.app.requestAppExit";
inline constexpr char kApplicationExitNotify[] = "kiv.gui.feature.notify.application.exit";

namespace feature {
inline constexpr char kLoginFeature[] = "kiv.bworkbench.feature.LoginFeature";
inline constexpr char kUiDefineModule[] = "kiv.bworkbench.feature.UiDefineModule";
inline constexpr char kSiteMapApplication[] = "kiv.bworkbench.feature.SiteMapApplication";
inline constexpr char kClientModule[] = "kiv.bworkbench.feature.ClientModule";
inline constexpr char kSitemapModule[] = "kiv.bworkbench.feature.SitemapModule";
}  // namespace feature

}  // namespace kiv::bworkbench

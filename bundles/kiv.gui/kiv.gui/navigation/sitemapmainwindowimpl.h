#pragma once
// SiteMapMainWindowImpl ("kiv.gui.SiteMapMainWindow"): the site-map main window component over a
// UiSiteMapMainWindow, made at construction. Besides "WidgetEventHandler" it has the plug slots
// "SitemapEventCallback" (the site map's commands and module events) and "SitemapCustom" (the
// definitions of "custommenu" items); the window finds them through getPlugs.

#include <list>
#include <string>
#include <vector>

#include "kiv.gui/navigation/isitemapmainwindow.h"
#include "kiv.gui/navigation/navwindowcomponent.h"
#include "kiv.gui/navigation/uisitemapmainwindow.h"
#include "kiv/component/typedfeature.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

namespace feature {
inline constexpr char kSitemapEventCallback[] = "kiv.gui.feature.SitemapEventCallback";
inline constexpr char kSitemapCustom[] = "kiv.gui.feature.SitemapCustom";
inline constexpr char kSitemapClientModule[] = "kiv.gui.feature.SitemapClientModule";
using SitemapEventCallback = TypedFeature<kSitemapEventCallback>;
using SitemapCustom = TypedFeature<kSitemapCustom>;
}  // namespace feature

class SiteMapMainWindowImpl
    : public NavWindowComponent<SiteMapMainWindowImpl, ISiteMapMainWindow, UiSiteMapMainWindow> {
    using Base = NavWindowComponent<SiteMapMainWindowImpl, ISiteMapMainWindow, UiSiteMapMainWindow>;

public:
    SiteMapMainWindowImpl(MetaObject* meta, IComponent* parent);
    ~SiteMapMainWindowImpl() override;

    // kiv::IComponent
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;

    // kiv::gui::ISiteMapMainWindow
    RESULT setSiteMap(const data::Record& siteMap) override;
    RESULT siteMap(data::Record& out) override;
    bool setSitemapEventCallback(IComponent* callback) override;
    bool setSitemapCustom(IComponent* custom) override;
    bool removeSitemapEventCallback() override;
    bool removeSitemapCustom() override;
    RESULT close() override;
    RESULT showStatusMessage(const std::wstring& text) override;
    RESULT executeCommand(const std::string& command, const data::Record& item) override;
    RESULT openClientModule(const std::string& id, const std::wstring& module, bool cached,
                            const data::Record& params) override;
    RESULT activateItem(const std::string& id) override;
    RESULT reservedQuery() override;
    RESULT storeModuleRecord(const std::string& id, const data::Record& record) override;
    RESULT currentModule(std::string& id, Feature& out) override;
    RESULT selectModule(const std::string& id) override;
    RESULT listModules(std::vector<std::string>& out) override;
    RESULT findModule(const std::string& id, Feature& out) override;
    RESULT closeModule(const std::string& id) override;
    RESULT relay(int a, int b, int c) override;

    // Procedures and slots by name.
    RESULT onLanguageChanged();
    RESULT onPopupHidden(IComponent* view);

private:
    FeaturePlugSlotS<feature::SitemapEventCallback> eventCallback_{
        UiSiteMapMainWindow::kEventCallbackSlot, this};
    FeaturePlugSlotS<feature::SitemapCustom> custom_{UiSiteMapMainWindow::kCustomSlot, this};
    // Apart from the window's table: a removal reaches these slots before the window's.
    kit::PlugTable sitemapPlugs_;
};

}  // namespace kiv::gui

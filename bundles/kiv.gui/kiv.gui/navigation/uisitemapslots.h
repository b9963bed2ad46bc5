#pragma once
// The places where the site-map window shows what an item opens: the three regions beside the
// bars (EmbedModule), the client region (ClientModule) and the pop-ups (PopupModule). Each tells
// its module and the event callback when it shows and closes, and asks them before it closes.

#include <QRect>
#include <string>

#include "kiv.gui/navigation/uinavinterfaces.h"
#include "kiv.gui/navigation/uisitemapmainwindow.h"
#include "kiv/data/record.h"

class QWidget;

namespace kiv::gui {

namespace sitemap {

// A module opened for an item: from the cache or new, with its show/close side and its view.
struct OpenedModule {
    common::feature::Module module;
    feature::SitemapModule side;
    QWidget* view = nullptr;
    bool isNew = false;
};

// Asks the callback, takes the cached module or creates it, and finds its view; a module
// without view is logged (`noView` is the log text's first word) and, when not cached, released
// again.
bool openModule(UiSiteMapMainWindow& window, const std::string& id, const std::wstring& value,
                const data::Record& definition, const wchar_t* noView, OpenedModule& out);
// The view is placed: "onShowModule", then "initSitemapModule" (new only), "onShowSitemapModule".
void announceShown(UiSiteMapMainWindow& window, const std::string& id,
                   const data::Record& definition, OpenedModule& opened);
// The module's and the callback's consent to close the module shown under `name`.
bool mayClose(UiSiteMapMainWindow& window, const std::string& name,
              const common::feature::Module& module);
// "onCloseSitemapModule", then "onCloseModule" and the cache's release for a cached id.
void closeModule(UiSiteMapMainWindow& window, const std::string& name,
                 common::feature::Module& module);

}  // namespace sitemap

class UiSiteMapMainWindow::EmbedModule : public IUiNavItem {
public:
    EmbedModule(UiSiteMapMainWindow* window, int region) : window_(window), region_(region) {}
    ~EmbedModule() override;
    EmbedModule(const EmbedModule&) = delete;
    EmbedModule& operator=(const EmbedModule&) = delete;

    bool show(IUiNav* nav, const data::Record& definition);
    bool close(bool ask);
    bool canClose();

    bool inUse() const { return module_.isValid() || widget_ != nullptr; }
    const std::string& name() const { return name_; }
    bool autoclose() const { return autoclose_; }
    QWidget* widget() const { return widget_; }
    const common::feature::Module& module() const { return module_; }
    // The area or menu panel the region built, else null.
    IUiNav* panel() const;

    void onNavDestroyed() override { nav_ = nullptr; }

private:
    UiSiteMapMainWindow* window_;
    int region_;
    std::string name_;
    common::feature::Module module_;
    QWidget* widget_ = nullptr;
    IUiNav* nav_ = nullptr;
    bool moduleView_ = false;
    bool autoclose_ = false;
};

class UiSiteMapMainWindow::ClientModule {
public:
    explicit ClientModule(UiSiteMapMainWindow* window) : window_(window) {}
    ~ClientModule();
    ClientModule(const ClientModule&) = delete;
    ClientModule& operator=(const ClientModule&) = delete;

    bool show(const data::Record& item);
    bool close(bool ask);
    bool canClose();
    // Loads the client navigator from the module's tool-bar block, else hides it.
    void refreshToolBar();

    bool inUse() const { return module_.isValid() || widget_ != nullptr; }
    const std::string& name() const { return name_; }
    const common::feature::Module& module() const { return module_; }
    data::Record& apiRecord() { return api_; }

private:
    UiSiteMapMainWindow* window_;
    std::string name_;
    common::feature::Module module_;
    QWidget* widget_ = nullptr;
    data::Record api_;
};

class UiSiteMapMainWindow::PopupModule : public IUiNavItem {
public:
    enum Flag : unsigned {
        kExpand = 4,
        kResize = 8,
        kWindow = 0x10,
    };

    PopupModule(UiSiteMapMainWindow* window, IUiNav* nav, const data::Record& definition);
    ~PopupModule() override;
    PopupModule(const PopupModule&) = delete;
    PopupModule& operator=(const PopupModule&) = delete;

    bool isValid() const { return module_.isValid() || widget_ != nullptr; }
    void show();
    // Whether show() would move the pop-up now (a bar item or the window moved).
    bool placementDue();
    bool canClose();

    const std::string& name() const { return name_; }
    const common::feature::Module& module() const { return module_; }
    QWidget* widget() const { return widget_; }
    IUiNav* nav() const { return nav_; }
    unsigned flags() const { return flags_; }
    const QRect& lastGeometry() const { return lastGeometry_; }

    void onNavDestroyed() override { nav_ = nullptr; }

private:
    void openModule(const std::wstring& value, const data::Record& definition);
    void openArea(const data::Record& definition);
    void openMenu(const std::string& keyword, const data::Record& definition);
    QRect target(QSize size);

    std::string name_;
    common::feature::Module module_;
    bool moduleView_ = false;
    QWidget* widget_ = nullptr;
    IUiNav* nav_ = nullptr;
    UiSiteMapMainWindow* window_;
    unsigned flags_ = 0;
    QRect lastGeometry_;
    data::Record definition_;
};

}  // namespace kiv::gui

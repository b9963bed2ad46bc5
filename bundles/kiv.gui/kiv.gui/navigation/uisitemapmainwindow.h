#pragma once
// UiSiteMapMainWindow: the Qt window of "kiv.gui.SiteMapMainWindow". A site-map record gives
// three navigation bars (top, left, right), a client region with its own navigator, the modules
// the items open (in a region beside the bars, in the client region or as pop-ups) and the
// commands handed to the event callback plugged into the owning component. Clicks are recorded
// and carried out in the owner's run-later turn; pop-ups are deleted 50 ms after they are
// queued, never inside one of their own events.

#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kiv.gui/navigation/uinavinterfaces.h"
#include "kiv.gui/navigation/uinavstyle.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"
#include "kiv/component/component.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

class QBoxLayout;
class QHBoxLayout;
class QVBoxLayout;

namespace kiv::gui {

class MainWindowStatusBar;
class UiNavBar;

class UiSiteMapMainWindow : public SizeHinted<QMainWindow>,
                            public Wrapper,
                            public INavBarEventHandler {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    class EmbedModule;
    class ClientModule;
    class PopupModule;

    // Run-later codes the owner hands back (each once per turn).
    enum RunLaterCode : unsigned {
        kRunPendingCommand = 1,
        kPlacePopup = 2,
        kDeletePendingPopups = 3,
    };
    static constexpr int kPopupDeleteDelayMs = 50;
    static constexpr const char* kEventCallbackSlot = "SitemapEventCallback";
    static constexpr const char* kCustomSlot = "SitemapCustom";

    // `owner` is the window component: it receives the run-later items and holds the event
    // callback and customisation plugs. May be null.
    explicit UiSiteMapMainWindow(QWidget* parent, IComponent* owner = nullptr);
    ~UiSiteMapMainWindow() override;
    UiSiteMapMainWindow(const UiSiteMapMainWindow&) = delete;
    UiSiteMapMainWindow& operator=(const UiSiteMapMainWindow&) = delete;

    // False (nothing changed) when a shown module refuses to close.
    bool loadSitemap(const data::Record& sitemap);
    const data::Record& sitemap() const { return sitemap_; }
    void setStatusBarVisible(bool visible);
    MainWindowStatusBar* ownStatusBar() const { return statusBar_; }
    // A valid record is copied in; the nil record removes it. False when there is nothing to
    // remove.
    bool setCustomRecord(const std::string& id, const data::Record& record);
    void retranslate();
    // The owner goes: nothing more is posted or called on it.
    void forgetOwner() { owner_ = nullptr; }
    // Closes the status bar's task list, runs the clean-up and drops the bars.
    void releaseContent();

    // Modules.
    bool closeModule(const std::string& name);
    bool currentClientModule(std::string& name, Feature& module);
    bool moduleFeature(const std::string& name, Feature& out);
    void cachedModuleNames(std::vector<std::string>& out);
    bool showClientModule(const std::string& id, const std::wstring& module, bool cached,
                          const data::Record& param);
    bool refreshClientToolBar(const std::string& name);
    bool isModuleShown(const std::string& name);
    const data::Record& moduleDefinition(const std::string& id) const;
    bool precreateModule(const std::string& id, const std::string& cached,
                         const std::wstring& module, const data::Record& definition);
    // Fills a region of the frame (1 top, 2 left, 3 right, 5 client); null puts the spacer back.
    void placeWidget(int region, QWidget* widget);

    // Commands.
    void runPendingCommand();
    bool applyAutoClose(const std::string& id, const data::Record& item);
    bool activateItem(const std::string& id);
    void sendCommand(const std::string& id, const data::Record& item);

    // Pop-ups.
    void closePopupOf(IComponent* view);
    void placeCurrentPopup();
    void deletePendingPopups();

    // What the regions and pop-ups share with the window.
    IComponent* eventCallback() const;
    IComponent* customisation() const;
    // Calls "onCloseModule" and releases the entry of a module that goes from a region.
    void moduleClosed(const std::string& name);
    bool isOwnNavigator(IUiNav* nav) const;
    void updateFrame();
    const UiNavStyle& navStyle() const { return style_; }
    UiNavBar* bar(int position) const;
    bool isQueuedForDeletion(const std::string& name) const { return toDelete_.count(name) != 0; }
    bool isQueued(const PopupModule* popup) const;
    PopupModule* currentPopup() const { return currentPopup_; }
    const std::map<std::string, PopupModule*>& popupWindows() const { return popupWindows_; }
    EmbedModule& embedded(int region);
    ClientModule& client() { return *client_; }

    // INavBarEventHandler
    IComponent* windowComponent() override { return owner_; }
    bool image(const std::wstring& url, QImage& out) override;
    bool icon(const std::wstring& url, QIcon& out) override;
    void itemClicked(IUiNav* sender, const data::RecordRef& item) override;
    void closePopup(const std::string& name, QEvent* event) override;
    CachedModule* findCachedModule(const std::string& id) override;
    Feature* createModule(const std::string& id, const std::wstring& module, int scope) override;
    bool releaseCachedModule(const std::string& id, QWidget* parent) override;
    Action* getAction(const std::string& id) override;
    void registerAction(Action* action) override;
    const std::string& sitemapName() override { return sitemapName_; }
    const data::Record& customRecord(const std::string& id) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct PendingCommand {
        QPointer<QObject> senderObject;  // the sender's widget, so a deleted one reads as null
        IUiNav* sender = nullptr;
        data::RecordRef item;
    };

    void post(unsigned code, int delayMs = 0);
    void buildBars();
    void deleteBars();
    void deleteRetiredBars();
    void resetForLoading();
    void cleanUp();
    void queuePopup(PopupModule* popup);
    void queueCurrentPopup();
    // Code 2 once until it runs.
    void postPlacement();
    void deletePopupWindows();
    void clearResources();
    void destroyCacheEntries(bool keepGlobal);
    void closeStatusTaskList();
    void colourStatusBar();
    void loadInitModules(const data::Record& given);
    void openLoadWindows();
    // A "sitemap" path of an item: through the aliases, else beside the current site-map file.
    bool loadLinkedSitemap(const std::wstring& path);
    IUiNav* pendingSender() const;
    IComponent* plugged(const char* slot) const;
    void dispatchToRegion(const std::string& id, const data::Record& item,
                          const data::Record& definition, IUiNav* sender);

    IComponent* owner_;
    MainWindowStatusBar* statusBar_ = nullptr;
    Component resource_;
    data::Record sitemap_;
    QWidget* central_ = nullptr;
    QVBoxLayout* outer_ = nullptr;
    QHBoxLayout* middle_ = nullptr;
    QVBoxLayout* centre_ = nullptr;
    QHBoxLayout* inner_ = nullptr;
    QVBoxLayout* clientColumn_ = nullptr;
    UiNavBar* top_ = nullptr;
    UiNavBar* left_ = nullptr;
    UiNavBar* right_ = nullptr;
    UiNavBar* clientBar_ = nullptr;
    // Bars a close under one of their own items' triggers retired; deleted by the window's end
    // at the latest.
    std::vector<QPointer<UiNavBar>> retiredBars_;
    PendingCommand pending_;
    std::map<std::string, PopupModule*> popupWindows_;
    std::map<std::string, std::unique_ptr<CachedModule>> cache_;
    PopupModule* currentPopup_ = nullptr;
    bool placementPosted_ = false;
    std::map<std::string, PopupModule*> toDelete_;
    std::unique_ptr<EmbedModule> embedded_[3];
    std::unique_ptr<ClientModule> client_;
    UiNavStyle style_;
    common::feature::Module noModule_;
    std::map<std::wstring, QImage> images_;
    std::map<std::wstring, QIcon> icons_;
    std::map<std::string, std::unique_ptr<Action>> actions_;
    std::set<std::string> keptWindows_;
    std::string sitemapName_;
    std::map<std::string, std::unique_ptr<data::Record>> customRecords_;
    std::wstring sitemapFile_;
};

}  // namespace kiv::gui

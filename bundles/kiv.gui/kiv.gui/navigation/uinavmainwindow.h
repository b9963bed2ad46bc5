#pragma once
// UiNavMainWindow: the Qt window of "kiv.gui.NavigationMainWindow". Its central widget holds
// three layout slots: the navigation bar module (0), an embedded module (1) and the main
// content (2); an emptied slot gets a spacer back so that the indexes keep their meaning.
// Modules are components created by id and held under "kiv.common.feature.Module"; a module
// asked for with caching is kept (hidden) when it closes and shown again on the next request.
// Requests are recorded by showModule and carried out by applyRequest in the owner's run-later
// turn; a request for the module already shown closes it. Closing asks the owner's close
// handler first.

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <map>
#include <string>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"
#include "kiv.gui/window/mainwindowstatusbar.h"
#include "kiv/component/component.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/feature.h"

class QVBoxLayout;

namespace kiv::gui {

class UiNavMainWindow : public SizeHinted<QMainWindow>, public Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    // Run-later codes the owner hands back to the window.
    enum RunLaterCode : unsigned {
        kApplyRequest = 1,
        kClearHiddenPopup = 2,
        kRepositionPopup = 3,
        kCloseModule = 4,
    };
    // Delay after which a pop-up hidden by an outside click may open again.
    static constexpr int kHiddenPopupMs = 50;

    // The owner is the component the window belongs to; a CloseGuard is asked before closing.
    explicit UiNavMainWindow(QWidget* parent, IComponent* owner = nullptr);
    ~UiNavMainWindow() override;

    bool isOpen() const { return open_; }
    void setClosed() { open_ = false; }

    // Creates the module and shows it as the navigation bar; false when the id is the one shown,
    // or the module cannot be made.
    bool showBarModule(const std::wstring& moduleId);
    const std::wstring& barModuleId() const { return barModuleId_; }
    // The component's widget fills the main content slot; false without a widget.
    bool setMainContent(IComponent* component);
    IComponent* mainContent() const { return mainContent_.get(); }

    // Records the request (the last one wins) and posts it to the owner; true.
    bool showModule(IComponent* sender, const std::wstring& moduleId, bool embed, bool cache,
                    int kind);
    void applyRequest();
    // Closes the pop-up or the embedded module when it is `module`'s component.
    bool closeModule(const Feature& module);
    // The pop-up module's widget was hidden (an outside click).
    void onPopupHidden(IComponent* module);
    void clearHiddenPopupId() { request_.hiddenPopupId.clear(); }
    // Follows the window with a pop-up of kind 1 or 2; true when it moved.
    bool repositionPopup();
    // Releases the pop-up, the embedded module and the cache, each module once.
    void releaseAll();
    // The owner goes: every module, the bar module and the window's own components are
    // released, and nothing more is posted or sent to the owner. Runs again harmlessly.
    void releaseContent();

    void setStatusBarVisible(bool show);
    MainWindowStatusBar* ownStatusBar() const { return statusBar_; }
    IComponent* resource() const { return resource_.component(); }

    const std::wstring& popupId() const { return popupId_; }
    const std::wstring& hiddenPopupId() const { return request_.hiddenPopupId; }
    const std::wstring& embeddedId() const { return embeddedId_; }
    bool isCached(const std::wstring& moduleId) const { return cache_.count(moduleId) != 0; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Request {
        ComponentWeakHandle source;
        std::wstring moduleId;
        std::wstring hiddenPopupId;
        int kind = 0;
        bool embed = false;
        bool cacheIt = false;
    };

    void post(unsigned code, int delayMs = 0);
    void resetRequest();
    void putSlot(int index, QWidget* widget);
    void restorePlaceholder(int index);
    // Keeps the module when its id is cached, else releases it.
    void closeHeld(Feature& module, const std::wstring& moduleId);
    void closePopup();
    void closeEmbedded();
    // Tells a live pop-up source that its pop-up is gone (logged) and forgets the source.
    void releasePopupSource();
    // Gives the embedded slot back, tells a live source (logged), forgets the source and closes
    // the module; the id stays.
    void dropEmbedded();
    // The module of the request, cached or new and set up; empty after a failure (logged).
    Feature takeModule(const std::wstring& moduleId, bool& created);
    void failModule(Feature& module, const std::wstring& moduleId);
    void showEmbedded(Feature& module);
    void showPopup(Feature& module, bool geometryChanged);
    QRect placeOver(QWidget* source, int kind, const QSize& size) const;
    void closeStatusPopups();
    void relayout();

    Component styleManage_;
    bool open_ = true;
    IComponent* owner_;
    std::wstring barModuleId_;
    Feature barModule_;
    QWidget* central_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    ComponentWeakHandle mainContent_;
    QPointer<MainWindowStatusBar> statusBar_;
    Component resource_;
    Feature embedded_;
    ComponentWeakHandle embeddedSource_;
    std::wstring embeddedId_;
    bool hasEmbedded_ = false;
    Feature popup_;
    ComponentWeakHandle popupSource_;
    std::wstring popupId_;
    int popupKind_ = 0;
    QRect popupGeometry_;
    std::map<std::wstring, Feature> cache_;
    Request request_;
};

}  // namespace kiv::gui

#pragma once
// The dock components: DockWidgetImpl ("kiv.gui.DockWidget"), whose content is the dock's own
// widget, and DockViewImpl ("kiv.gui.DockView"), whose content area stacks a tool bar and every
// content widget added. Both build their UiDockWidget at once under the parent's (or nearest
// widget ancestor's) widget and keep their content component by weak reference: a content
// released elsewhere reads as none. Size hints are not supported on docks.

#include <QPointer>
#include <QVBoxLayout>
#include <string>

#include "kiv.gui/menu/uitoolbar.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv.gui/window/idockwidget.h"
#include "kiv.gui/window/uidockwidget.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

template <class Interface>
class DockComponent : public WidgetComponent<Interface, UiDockWidget> {
    using Base = WidgetComponent<Interface, UiDockWidget>;

public:
    // The id is also the dock widget's object name; the id read is that name.
    RESULT setId(const std::string& id) override;
    RESULT id(std::string& out) override;
    RESULT setSizeHint(int, int) override { return RESULT_NONE; }
    RESULT sizeHint(int&, int&) override { return RESULT_NONE; }
    RESULT setMinimumSizeHint(int, int) override { return RESULT_NONE; }
    RESULT minimumSizeHint(int&, int&) override { return RESULT_NONE; }
    RESULT setMouseFocus() override { return RESULT_NONE; }
    RESULT renderToImage(int, int, const data::Record&, IComponent*& image) override {
        image = nullptr;
        return RESULT_NONE;
    }
    RESULT createWidget(IComponent* parent) override;

    RESULT setFloating(bool floating) override;
    RESULT isFloating(bool& out) override;
    RESULT setFeatures(int features) override;
    RESULT features(int& out) override;
    RESULT setTitleBarWidget(IComponent* titleBar) override;
    RESULT titleBarWidget(IComponent*& out) override;
    RESULT setWidget(IComponent* content) override;
    RESULT widget(IComponent*& out) override;
    RESULT createDock(const std::wstring& title, IComponent* content, IComponent* parent) override;
    RESULT setAllowedAreas(int areas) override;
    RESULT allowedAreas(int& out) override;

protected:
    // Puts the content's Qt widget into the dock.
    virtual void placeContent(UiDockWidget& dock, QWidget& content) = 0;
    // Runs once the dock widget is made.
    virtual void buildContentArea(UiDockWidget&) {}

private:
    ComponentWeakHandle content_;
};

class DockWidgetImpl : public DockComponent<IDockWidget> {
public:
    DockWidgetImpl(MetaObject* meta, IComponent* parent);

    // The tool tip as given; the style sheet as UTF-8 both ways.
    RESULT setToolTip(const std::wstring& text) override;
    RESULT setStyleSheet(const std::string& styleSheet) override;
    RESULT styleSheet(std::string& out) override;

protected:
    void placeContent(UiDockWidget& dock, QWidget& content) override;
};

class DockViewImpl : public DockComponent<IDockView> {
public:
    DockViewImpl(MetaObject* meta, IComponent* parent);

    RESULT setStyleSheet(const std::string&) override { return RESULT_NONE; }
    RESULT styleSheet(std::string&) override { return RESULT_NONE; }
    RESULT setToolBar(IComponent* uiDefine) override;

    // The view's tool bar, null without the dock widget.
    UiToolBar* toolBar() const { return toolBar_; }

protected:
    void placeContent(UiDockWidget& dock, QWidget& content) override;
    void buildContentArea(UiDockWidget& dock) override;

private:
    QPointer<UiToolBar> toolBar_;
    QPointer<QVBoxLayout> layout_;
};

}  // namespace kiv::gui

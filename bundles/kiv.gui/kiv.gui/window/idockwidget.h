#pragma once
// kiv::gui::IDockWidget ("kiv.gui.IDockWidget"): a widget component around a QDockWidget whose
// content is a widget component; kiv::gui::IDockView ("kiv.gui.IDockView"): a dock whose
// content area holds a tool bar above its content widgets. Each operation answers 3 when done
// and 0 when nothing was done, in particular without the dock widget.

#include <string>

#include "kiv.gui/widget/iwidget.h"

namespace kiv::gui {

class IDockWidget : public IWidget {
public:
    KIV_INTERFACE(IDockWidget, "kiv.gui.IDockWidget")

    virtual RESULT setFloating(bool floating) = 0;
    virtual RESULT isFloating(bool& out) = 0;
    // QDockWidget::DockWidgetFeatures bits: 1 closable, 2 movable, 4 floatable, 8 vertical title.
    virtual RESULT setFeatures(int features) = 0;
    virtual RESULT features(int& out) = 0;
    // The widget component shown as the title bar; null brings the usual title bar back.
    virtual RESULT setTitleBarWidget(IComponent* titleBar) = 0;
    virtual RESULT titleBarWidget(IComponent*& out) = 0;
    // 0 for a null content or one without a Qt widget. The content is not owned.
    virtual RESULT setWidget(IComponent* content) = 0;
    virtual RESULT widget(IComponent*& out) = 0;
    // create(parent), then the window title and setWidget(content).
    virtual RESULT createDock(const std::wstring& title, IComponent* content,
                              IComponent* parent) = 0;
    virtual RESULT setAllowedAreas(int areas) = 0;
    virtual RESULT allowedAreas(int& out) = 0;
};

class IDockView : public IDockWidget {
public:
    KIV_INTERFACE(IDockView, "kiv.gui.IDockView")

    // Fills the view's tool bar from the tool-bar define of the empty name of the UI definition
    // (a "kiv.gui.IUiDefine") and its actions; shown and 3 when something was built, else
    // hidden and 0.
    virtual RESULT setToolBar(IComponent* uiDefine) = 0;
};

}  // namespace kiv::gui

#pragma once
// NavigationMainWindowImpl ("kiv.gui.NavigationMainWindow"): the navigation main window
// component over a UiNavMainWindow, made at construction. Module requests and closes reach the
// window in the component's run-later turn (codes of UiNavMainWindow::RunLaterCode); a component
// plugged into "WidgetEventHandler" is asked before the window closes.

#include <list>
#include <string>
#include <vector>

#include "kiv.gui/navigation/inavigationmainwindow.h"
#include "kiv.gui/navigation/navwindowcomponent.h"
#include "kiv.gui/navigation/uinavmainwindow.h"
#include "kiv/component/feature.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class NavigationMainWindowImpl
    : public NavWindowComponent<NavigationMainWindowImpl, INavigationMainWindow, UiNavMainWindow> {
public:
    NavigationMainWindowImpl(MetaObject* meta, IComponent* parent);
    ~NavigationMainWindowImpl() override;

    // kiv::IComponent
    RESULT onRunLater(const std::list<data::Variant>& items) override;

    // kiv::gui::INavigationMainWindow
    RESULT setCentralWidget(IComponent* widget) override;
    RESULT centralWidget(IComponent*& out) override;
    RESULT setNavigationModule(const std::wstring& id) override;
    RESULT navigationModule(std::wstring& out) override;
    RESULT close() override;
    RESULT reservedOperation1() override { return RESULT_OK; }
    RESULT reservedOperation2() override { return RESULT_OK; }
    RESULT reservedOperation3() override { return RESULT_OK; }
    RESULT showStatusMessage(const std::wstring& text) override;
    RESULT requestModule(IComponent* source, const std::wstring& moduleId, int embed, int cache,
                         int kind) override;
    RESULT closeModule(const Feature& module) override;

    // Procedures and slots by name.
    RESULT onLanguageChanged() { return RESULT_OK; }
    RESULT onPopupHidden(IComponent* module);

private:
    Feature closingModule_;
};

}  // namespace kiv::gui

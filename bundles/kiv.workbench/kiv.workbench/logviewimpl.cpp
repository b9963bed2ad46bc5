/*
 * Creates the log widget in the constructor, wraps it in a focus unit in createView, and
 * afterwards switches the widget's visibility in show and hide. The application is held in a plug
 * slot and can be replaced or emptied at run time. getPlug offers the focus unit and the
 * application by name, and properties go through the kit accessors. The widget lives as long as
 * the view, so hiding it does not discard it.
 */
#include "kiv.workbench/logviewimpl.h"

#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/dialog/ilogwidget.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/kit/accessors.h"

namespace kiv::workbench {

namespace {

// Both GUI classes are created by name, so a changed class id shows up at run time and not when
// building.
constexpr const char* kLogWidgetClass = "kiv.gui.LogWidget";
constexpr const char* kFocusUnitClass = "kiv.gui.FocusUnit";
constexpr const wchar_t* kTitle = L"日志";

}  // namespace

LogViewImpl::LogViewImpl() : applicationSlot_(kApplicationSlot, this) {
    plugs_.slot(applicationSlot_, IApplication::kInterfaceId).listedWhenHeld();
    // Created without a parent, so nothing else disposes of the widget and the destructor has to
    // release it.
    logWidget_.____attach(createComponent(std::string(kLogWidgetClass), nullptr));
}

LogViewImpl::~LogViewImpl() {
    // These steps run while the members still exist, since member destructors start after this
    // body ends.
    applicationSlot_.unplug();
    runtimeData().release();
    // The log widget was made for this view alone; the focus unit is a child and goes with it.
    logWidget_.release();
    focusUnit_.____detach(false);
}

RESULT LogViewImpl::title(std::wstring& out) {
    out = kTitle;
    return RESULT_OK;
}

RESULT LogViewImpl::setDockArea(int area) {
    dockArea_ = area;
    return RESULT_OK;
}

RESULT LogViewImpl::dockArea(int& out) {
    out = dockArea_;
    return RESULT_OK;
}

RESULT LogViewImpl::isMoveable(bool& out) {
    out = true;
    return RESULT_OK;
}

RESULT LogViewImpl::isCloseable(bool& out) {
    out = true;
    return RESULT_OK;
}

bool LogViewImpl::setApplication(IComponent* application) {
    // A component that does not answer as IApplication empties the slot, so the previous
    // application does not linger.
    if (IApplication::cast(application) != nullptr) {
        applicationSlot_.plug(application);
    } else {
        applicationSlot_.unplug();
    }
    // True is returned on both paths; call application() to learn whether one is plugged in.
    return true;
}

bool LogViewImpl::clearApplication() {
    return applicationSlot_.unplug();
}

RESULT LogViewImpl::createView() {
    IComponent* unit = createComponent(std::string(kFocusUnitClass), this);
    // Empties the binding first, so that after a repeated call focusUnit_ refers to the new unit.
    focusUnit_.____detach(false);
    focusUnit_.____attach(unit);
    if (gui::IFocusUnit* typed = gui::IFocusUnit::cast(unit)) {
        typed->setWidget(logWidget_.component());
        typed->addWidget(logWidget_.component());
        // Makes this view the receiver of the focus unit's events.
        typed->setEventHandler(handle());
    }
    return RESULT_OK;
}

RESULT LogViewImpl::show(bool) {
    // Without a usable widget the call changes nothing and still reports RESULT_OK.
    if (gui::IWidget* widget = gui::IWidget::cast(logWidget_.component())) {
        widget->setVisible(true);
    }
    return RESULT_OK;
}

RESULT LogViewImpl::hide(bool) {
    if (gui::IWidget* widget = gui::IWidget::cast(logWidget_.component())) {
        widget->setVisible(false);
    }
    return RESULT_OK;
}

IComponent* LogViewImpl::getPlug(const std::string& name) {
    // Stays null until createView has run.
    if (name == "focusUnit") return focusUnit();
    if (name == "application") return application();
    return nullptr;  // "uiDefine" included: the log view has none
}

RESULT LogViewImpl::setProperty(const std::string& name, const data::Record& value,
                                const Order& order) {
    return kit::setPropertyByName(*this, name, value, order);
}

RESULT LogViewImpl::getProperty(const std::string& name, data::Record& out, Order& order) {
    return kit::getPropertyByName(*this, name, out, order);
}

}  // namespace kiv::workbench

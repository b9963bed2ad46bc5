/*
 * Each override passes the matching member pointer to forward(), which asks target() for the
 * receiver and calls the operation on it. The receiver is looked up anew at each call and not kept
 * here, so a target that appears, changes or goes takes effect with the next call. No value is
 * kept either: what a setter was given while target() was null is not passed on once a target
 * appears. The focus operations take the parallel path through forwardFocus(), and
 * designUiComponent() tests the target itself because it returns a pointer instead of a RESULT.
 */
#pragma once
// ForwardedWidget<Interface>: a widget component that has no Qt widget of its own and hands
// every widget and focus-widget operation to the widget component target() names, answering
// 0 (or null) while there is none. A class overrides what it answers itself.

#include <utility>

#include "kiv.gui/container/ifocus.h"
#include "kiv/kit/accessors.h"

namespace kiv::grid {

// The methods are marked override, so the base must bring in the matching virtuals of gui::IWidget
// and gui::IFocusWidget; an Interface that lacks one fails to compile. The class stays abstract
// until a derived class defines target().
template <class Interface>
class ForwardedWidget : public kit::PropertiesByName<Interface> {
public:
    // kiv::gui::IWidget
    RESULT setId(const std::string& id) override { return forward(&gui::IWidget::setId, id); }
    // Without a target, out keeps whatever the caller had in it, here and in the other getters.
    // The RESULT tells whether it was filled, so callers must look at it or preset the variable.
    RESULT id(std::string& out) override { return forward(&gui::IWidget::id, out); }
    RESULT setLabel(const std::wstring& label) override {
        return forward(&gui::IWidget::setLabel, label);
    }
    RESULT label(std::wstring& out) override { return forward(&gui::IWidget::label, out); }
    RESULT setIconId(const std::string& iconId) override {
        return forward(&gui::IWidget::setIconId, iconId);
    }
    RESULT iconId(std::string& out) override { return forward(&gui::IWidget::iconId, out); }
    RESULT setToolTip(const std::wstring& text) override {
        return forward(&gui::IWidget::setToolTip, text);
    }
    RESULT toolTip(std::wstring& out) override { return forward(&gui::IWidget::toolTip, out); }
    RESULT setEnabled(bool enabled) override { return forward(&gui::IWidget::setEnabled, enabled); }
    RESULT isEnabled(bool& out) override { return forward(&gui::IWidget::isEnabled, out); }
    RESULT setVisible(bool visible) override { return forward(&gui::IWidget::setVisible, visible); }
    RESULT isVisible(bool& out) override { return forward(&gui::IWidget::isVisible, out); }
    RESULT setRecord(const data::Record& record) override {
        return forward(&gui::IWidget::setRecord, record);
    }
    RESULT record(data::Record& out) override { return forward(&gui::IWidget::record, out); }
    RESULT actionHandle(unsigned long long& out) override {
        return forward(&gui::IWidget::actionHandle, out);
    }
    RESULT setAcceptDrops(bool accept) override {
        return forward(&gui::IWidget::setAcceptDrops, accept);
    }
    RESULT acceptDrops(bool& out) override { return forward(&gui::IWidget::acceptDrops, out); }
    RESULT hasFocus(bool& out) override { return forward(&gui::IWidget::hasFocus, out); }
    // Both variables go through as lvalue references, so the target writes straight into the
    // caller's width and height and nothing is copied back.
    RESULT frameSize(int& width, int& height) override {
        return forward(&gui::IWidget::frameSize, width, height);
    }
    RESULT size(int& width, int& height) override {
        return forward(&gui::IWidget::size, width, height);
    }
    RESULT frameGeometry(int& left, int& top, int& width, int& height) override {
        return forward(&gui::IWidget::frameGeometry, left, top, width, height);
    }
    RESULT setGeometry(int left, int top, int width, int height) override {
        return forward(&gui::IWidget::setGeometry, left, top, width, height);
    }
    RESULT geometry(int& left, int& top, int& width, int& height) override {
        return forward(&gui::IWidget::geometry, left, top, width, height);
    }
    RESULT setMinSize(int width, int height) override {
        return forward(&gui::IWidget::setMinSize, width, height);
    }
    RESULT minSize(int& width, int& height) override {
        return forward(&gui::IWidget::minSize, width, height);
    }
    RESULT setMaxSize(int width, int height) override {
        return forward(&gui::IWidget::setMaxSize, width, height);
    }
    RESULT maxSize(int& width, int& height) override {
        return forward(&gui::IWidget::maxSize, width, height);
    }
    RESULT isFullScreen(bool& out) override { return forward(&gui::IWidget::isFullScreen, out); }
    RESULT width(int& out) override { return forward(&gui::IWidget::width, out); }
    RESULT height(int& out) override { return forward(&gui::IWidget::height, out); }
    RESULT setSizeHint(int width, int height) override {
        return forward(&gui::IWidget::setSizeHint, width, height);
    }
    RESULT sizeHint(int& width, int& height) override {
        return forward(&gui::IWidget::sizeHint, width, height);
    }
    RESULT setMinimumSizeHint(int width, int height) override {
        return forward(&gui::IWidget::setMinimumSizeHint, width, height);
    }
    RESULT minimumSizeHint(int& width, int& height) override {
        return forward(&gui::IWidget::minimumSizeHint, width, height);
    }
    RESULT setStyleSheet(const std::string& styleSheet) override {
        return forward(&gui::IWidget::setStyleSheet, styleSheet);
    }
    RESULT styleSheet(std::string& out) override { return forward(&gui::IWidget::styleSheet, out); }
    RESULT setFont(IComponent* font) override { return forward(&gui::IWidget::setFont, font); }
    RESULT setLayout(IComponent* layout) override {
        return forward(&gui::IWidget::setLayout, layout);
    }
    RESULT setSizePolicy(int horizontal, int vertical, unsigned int horizontalStretch,
                         unsigned int verticalStretch) override {
        return forward(&gui::IWidget::setSizePolicy, horizontal, vertical, horizontalStretch,
                       verticalStretch);
    }
    // The four out parameters must keep the order of gui::IWidget::sizePolicy. The two ints and
    // the two unsigned ints could each be swapped without a compile error.
    RESULT sizePolicy(int& horizontal, int& vertical, unsigned int& horizontalStretch,
                      unsigned int& verticalStretch) override {
        return forward(&gui::IWidget::sizePolicy, horizontal, vertical, horizontalStretch,
                       verticalStretch);
    }
    // The null test is written out because forward() takes only operations that return a RESULT;
    // this one answers with the component pointer itself.
    IComponent* designUiComponent() override {
        gui::IWidget* to = target();
        return to != nullptr ? to->designUiComponent() : nullptr;
    }
    // Creation is passed on like the rest, so with no target nothing is created and the caller
    // gets RESULT_NONE. A target that appears later has not seen this call.
    RESULT create(IComponent* parent) override { return forward(&gui::IWidget::create, parent); }
    RESULT ownsAction(const Feature& action) override {
        return forward(&gui::IWidget::ownsAction, action);
    }
    RESULT setActionFeature(const Feature& action) override {
        return forward(&gui::IWidget::setActionFeature, action);
    }
    RESULT addChild(const Feature& child) override {
        return forward(&gui::IWidget::addChild, child);
    }
    // timerId is written by the target and is left as it was when there is none, so it must not be
    // used after RESULT_NONE.
    RESULT startTimer(int interval, int& timerId) override {
        return forward(&gui::IWidget::startTimer, interval, timerId);
    }
    // The id goes to the widget target() names now. It matches the one from startTimer as long as
    // the target has not changed between the two calls.
    RESULT killTimer(int timerId) override { return forward(&gui::IWidget::killTimer, timerId); }
    RESULT move(int x, int y) override { return forward(&gui::IWidget::move, x, y); }
    // With no arguments both packs of forward() are empty, and the operation is called with an
    // empty list.
    RESULT update() override { return forward(&gui::IWidget::update); }
    RESULT updateGeometry() override { return forward(&gui::IWidget::updateGeometry); }
    RESULT resize(int width, int height) override {
        return forward(&gui::IWidget::resize, width, height);
    }
    RESULT setFocus() override { return forward(&gui::IWidget::setFocus); }
    RESULT show() override { return forward(&gui::IWidget::show); }
    RESULT showFullScreen() override { return forward(&gui::IWidget::showFullScreen); }
    RESULT showMaximized() override { return forward(&gui::IWidget::showMaximized); }
    RESULT showMinimized() override { return forward(&gui::IWidget::showMinimized); }
    RESULT showNormal() override { return forward(&gui::IWidget::showNormal); }
    RESULT hide() override { return forward(&gui::IWidget::hide); }
    RESULT createWidget(IComponent* parent) override {
        return forward(&gui::IWidget::createWidget, parent);
    }
    RESULT stackUnder(IComponent* other) override {
        return forward(&gui::IWidget::stackUnder, other);
    }
    RESULT setMask(int left, int top, int right, int bottom) override {
        return forward(&gui::IWidget::setMask, left, top, right, bottom);
    }
    RESULT clearMask() override { return forward(&gui::IWidget::clearMask); }
    RESULT setMouseFocus() override { return forward(&gui::IWidget::setMouseFocus); }
    // image is a reference to the caller's pointer. Without a target it is not set to null, so a
    // caller should start with a null pointer or test the RESULT first.
    RESULT renderToImage(int width, int height, const data::Record& sample,
                         IComponent*& image) override {
        return forward(&gui::IWidget::renderToImage, width, height, sample, image);
    }
    RESULT createForUiDesign(int width, int height, const data::Record& sample, bool applySample,
                             int reserved, IComponent*& widget, bool& flag) override {
        return forward(&gui::IWidget::createForUiDesign, width, height, sample, applySample,
                       reserved, widget, flag);
    }

    // kiv::gui::IFocusWidget
    RESULT focusNotify() override { return forwardFocus(&gui::IFocusWidget::focusNotify); }
    RESULT focusNotifyAlt() override { return forwardFocus(&gui::IFocusWidget::focusNotifyAlt); }

protected:
    // The widget component the operations go to; null while there is none.
    virtual gui::IFocusWidget* target() = 0;

    // P holds the parameters the operation declares and A the arguments as they are passed,
    // because the two differ. For setMinSize P is int, int while A is int&, int&; a single pack
    // would be deduced two ways and fail to compile. The pointer type fits non-const members of
    // gui::IWidget that return a RESULT.
    template <class... P, class... A>
    RESULT forward(RESULT (gui::IWidget::*operation)(P...), A&&... args) {
        // target() is asked once and the result kept in a local, so the null test and the call see
        // the same object. The assignment needs gui::IFocusWidget to derive from gui::IWidget.
        gui::IWidget* to = target();
        // std::forward keeps lvalues as lvalues, which is what lets out parameters reach the
        // caller's variables. The call through the member pointer is still virtual, so the
        // target's own override runs.
        return to != nullptr ? (to->*operation)(std::forward<A>(args)...) : RESULT_NONE;
    }
    // Kept apart from forward() because a pointer to a member of gui::IFocusWidget does not
    // convert to a pointer to a member of its base gui::IWidget.
    RESULT forwardFocus(RESULT (gui::IFocusWidget::*operation)()) {
        gui::IFocusWidget* to = target();
        return to != nullptr ? (to->*operation)() : RESULT_NONE;
    }
};

}  // namespace kiv::grid

/*
 * Keeps a component and its Qt object linked in both directions and carries action changes between
 * them. QtLink owns the pair of pointers; WidgetBinder adds the action, whose change callbacks
 * call the holder component. Either side may go first, so each teardown path clears the opposite
 * pointer before anything is deleted.
 */
#include "kiv.gui/widget/binder.h"

#include "kiv.gui/widget/iwidget.h"
#include "kiv.gui/widget/triggerguard.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"

namespace kiv::gui {

namespace {

const EventId& actionExecSignal() {
    static const EventId id("kiv.common.feature.signal.action.exec",
                            "~ZCkiv.common.feature.Action");
    return id;
}

}  // namespace

Wrapper::~Wrapper() {
    if (binder_ != nullptr) binder_->forgetUi();
}

void QtLink::adopt(QObject* object, Wrapper* link, Binder* binder) {
    // The old object goes even when the new one is null, so adopting null simply empties the link.
    release();
    if (object == nullptr || link == nullptr) return;
    object_ = object;
    link_ = link;
    link->bind(binder);
}

void QtLink::release() {
    if (object_ == nullptr) return;
    // The back pointer is cleared before the object is retired; otherwise its destructor would
    // later call forgetUi on a binder that may no longer exist.
    link_->forgetBinder();
    retireLater(object_);  // kept while a trigger runs: it may be the widget that fired it
    forget();
}

QObject* QtLink::take() {
    QObject* object = object_;
    if (link_ != nullptr) link_->forgetBinder();
    forget();
    return object;
}

// The Wrapper is a second base beside the Qt class, so it takes a dynamic cast to reach it. Null
// comes back for a plain Qt widget, and for one bound to a binder that is not a WidgetBinder.
IWidget* componentOfWidget(const QObject* widget) {
    const auto* link = dynamic_cast<const Wrapper*>(widget);
    const auto* binder =
        link != nullptr ? dynamic_cast<const WidgetBinder*>(link->binder()) : nullptr;
    return binder != nullptr ? binder->component() : nullptr;
}

WidgetBinder::WidgetBinder(IWidget* holder) : holder_(holder) {
    create(std::string(), std::wstring(), nullptr, std::string());
}

WidgetBinder::~WidgetBinder() {
    releaseWidget();
}

void WidgetBinder::forgetUi() {
    link_.forget();
}

void WidgetBinder::releaseWidget() {
    link_.release();
}

void WidgetBinder::adopt(QWidget* widget, Wrapper* link) {
    link_.adopt(widget, link, this);
    // A feature that is already bound is kept, so replacing the widget does not undo a binding to
    // another action.
    if (widget != nullptr && !actionFeature_.isValid()) actionFeature_.bindTo(holder_);
}

void WidgetBinder::takeStateFromWidget() {
    std::wstring text;
    // Each value is copied only if the holder answers RESULT_OK; otherwise the action keeps its
    // own.
    if (holder_->label(text) == RESULT_OK) setLabel(text);
    bool flag = false;
    if (holder_->isEnabled(flag) == RESULT_OK) setEnabled(flag);
    if (holder_->isVisible(flag) == RESULT_OK) setVisible(flag);
}

void WidgetBinder::onRun() {
    if (holder_ == nullptr) return;
    // The first slot carries the argument count, followed by the address of each argument.
    void* args[] = {ProcArgs::countSlot(1), &actionFeature_};
    holder_->runtimeData().sendEvent(actionExecSignal(), args);
}

void WidgetBinder::onLabelChanged(const std::wstring& label) {
    if (holder_ != nullptr) holder_->setLabel(label);
}

void WidgetBinder::onIconIdChanged(const std::string& iconId) {
    if (holder_ != nullptr) holder_->setIconId(iconId);
}

void WidgetBinder::onTooltipChanged(const std::wstring& tooltip) {
    if (holder_ != nullptr) holder_->setToolTip(tooltip);
}

void WidgetBinder::onEnabledChanged(bool enabled) {
    if (holder_ != nullptr) holder_->setEnabled(enabled);
}

void WidgetBinder::onCheckedChanged(bool checked) {
    callFlagProcedure("setChecked", checked);
}

void WidgetBinder::onCheckableChanged(bool checkable) {
    callFlagProcedure("setCheckable", checkable);
}

void WidgetBinder::onVisibleChanged(bool visible) {
    if (holder_ != nullptr) holder_->setVisible(visible);
}

void WidgetBinder::onAttached() {
    onLabelChanged(label());
    onIconIdChanged(iconId());
    onTooltipChanged(tooltip());
    onEnabledChanged(enabled());
    onCheckableChanged(checkable());
    // Checkable is set first because a Qt button ignores setChecked while it is not checkable.
    if (checkable()) onCheckedChanged(checked());
    onVisibleChanged(visible());
}

void WidgetBinder::callFlagProcedure(const char* name, bool value) {
    if (holder_ == nullptr) return;
    std::string key;
    if (!holder_->metaObject().getKpcKey(name, key) || key != "!7") return;
    void* args[] = {ProcArgs::countSlot(1), &value};
    holder_->kpc(name, args);
}

}  // namespace kiv::gui

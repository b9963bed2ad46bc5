#include "kiv.gui/input/uibuttons.h"

#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetevents.h"
#include "kiv/component/action.h"

namespace kiv::gui {

namespace {

template <class UiX>
void connectButton(UiX* button) {
    QObject::connect(button, SIGNAL(clicked()), button, SLOT(onclicked()));
    QObject::connect(button, SIGNAL(toggled(bool)), button, SLOT(onToggled(bool)));
}

void sendFlag(const Wrapper& link, const SignalDef& signal, bool flag) {
    sendSignal(boundComponent(link), signal, flag);
}

}  // namespace

void UiButton::connectOwnSignals() {
    connectButton(this);
}

// A listener's exception stops here, as Qt cannot carry it.
void UiButton::onclicked() {
    Action* action = boundAction(*this);
    if (action == nullptr) return;
    try {
        action->runAction();
        sendFlag(*this, kButtonClickedSignal, isChecked());
    } catch (...) {
    }
}

void UiButton::onToggled(bool checked) {
    Action* action = boundAction(*this);
    if (action == nullptr) return;
    try {
        action->setChecked(checked);
        if (!isCheckable()) action->runAction();
        sendFlag(*this, kButtonToggledSignal, checked);
    } catch (...) {
    }
}

void UiCheckBox::connectOwnSignals() {
    connectButton(this);
}

void UiCheckBox::onclicked() {
    Action* action = boundAction(*this);
    if (action == nullptr) return;
    action->runAction();
    sendFlag(*this, kButtonClickedSignal, checkState() == Qt::Checked);
}

// The click runs the action; a toggle only carries the state into it.
void UiCheckBox::onToggled(bool checked) {
    Action* action = boundAction(*this);
    if (action == nullptr) return;
    action->setChecked(checked);
    sendFlag(*this, kButtonToggledSignal, checked);
    IComponent* component = boundComponent(*this);
    sendSignal(component, kDataChangedSignal, component);
}

void UiRadioButton::connectOwnSignals() {
    connectButton(this);
}

void UiRadioButton::onclicked() {
    Action* action = boundAction(*this);
    if (action == nullptr) return;
    sendFlag(*this, kButtonClickedSignal, false);
    if (action->checked() != isChecked()) action->runAction();
}

void UiRadioButton::onToggled(bool checked) {
    Action* action = boundAction(*this);
    if (action == nullptr) return;
    sendFlag(*this, kButtonToggledSignal, checked);
    if (action->checked() != checked) {
        action->setChecked(checked);
        action->runAction();
    }
}

void UiCommandLinkButton::connectOwnSignals() {
    connectButton(this);
}

void UiCommandLinkButton::onclicked() {
    Action* action = boundAction(*this);
    if (action == nullptr) return;
    action->runAction();
    sendFlag(*this, kButtonClickedSignal, false);
}

// The click runs the action; a toggle only carries the state into it.
void UiCommandLinkButton::onToggled(bool checked) {
    Action* action = boundAction(*this);
    if (action == nullptr) return;
    action->setChecked(checked);
    sendFlag(*this, kButtonToggledSignal, checked);
}

}  // namespace kiv::gui

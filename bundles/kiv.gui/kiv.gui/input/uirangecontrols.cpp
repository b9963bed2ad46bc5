/*
 * Sets up the progress bar and sends the value changes of sliders and scroll bars, both under the
 * same signal. A slider needs only a binder to send, a scroll bar needs a bound action.
 */
#include "kiv.gui/input/uirangecontrols.h"

#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetevents.h"
#include "kiv/component/action.h"

namespace kiv::gui {

UiProgressBar::UiProgressBar(QWidget* parent) : SizeHinted<QProgressBar>(parent) {
    setRange(0, 100);
    // A new QProgressBar has no progress value yet; setting 0 makes it show 0 %.
    setValue(0);
}

void UiSlider::connectOwnSignals() {
    connect(this, SIGNAL(valueChanged(int)), this, SLOT(onValueChanged(int)));
}

void UiSlider::onValueChanged(int value) {
    if (binder() == nullptr) return;
    int32_t sent = value;
    sendSignal(boundComponent(*this), kSliderValueChangedSignal, sent);
}

void UiScrollBar::connectOwnSignals() {
    connect(this, SIGNAL(valueChanged(int)), this, SLOT(onScroll(int)));
}

void UiScrollBar::onScroll(int value) {
    Action* action = boundAction(*this);
    if (action == nullptr) return;
    // An action that is not valid is skipped, but the value is still sent.
    if (action->actionValid()) action->runAction();
    int32_t sent = value;
    sendSignal(boundComponent(*this), kSliderValueChangedSignal, sent);
}

}  // namespace kiv::gui

// The range controls: the progress bar, the sliders and the scroll bars, their properties in
// the order names are compared.

#include "kiv.gui/bundle.h"
#include "kiv.gui/input/rangecontrolimpls.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::gui {

void declareRangeInterfaces(kit::BundleBuilder& bundle) {
    using P = IProgressBar;
    bundle.interface<IProgressBar>(P::kInterfaceId, IWidget::kInterfaceId)
        .property<&P::isTextVisible, &P::setTextVisible>("LabelVisible", ")7", "!7", {"_visible"})
        .property<&P::maximum, &P::setMaximum>("Maximum", ")l", "!l", {"_max"})
        .property<&P::minimum, &P::setMinimum>("Minimum", ")l", "!l", {"_min"})
        .property<&P::value, &P::setValue>("Value", ")l", "!l", {"_val"})
        .procedure<&P::reset>("reset", "");

    using S = ISlider;
    bundle.interface<ISlider>(S::kInterfaceId, IWidget::kInterfaceId)
        .property<&S::value, &S::setValue>("Value", ")l", "!l", {"_val"})
        .property<&S::maximum, &S::setMaximum>("Maximum", ")l", "!l", {"_max"})
        .property<&S::minimum, &S::setMinimum>("Minimum", ")l", "!l", {"_min"})
        .property<&S::pageStep, &S::setPageStep>("PageStep", ")l", "!l", {"_pageStep"})
        .property<&S::singleStep, &S::setSingleStep>("SingleStep", ")l", "!l", {"_singleStep"})
        .property<&S::sliderPosition, &S::setSliderPosition>("SliderPosition", ")l", "!l",
                                                             {"_sliderPosition "})
        // Stored records carry the name and the key with a trailing blank.
        .accessedAs("SliderPosition", "SliderPosition ")
        .property<&S::hasTracking, &S::setTracking>("Tracking", ")7", "!7", {"_tracking"})
        .property<&S::tickInterval, &S::setTickInterval>("TickInterval", ")l", "!l", {"_ti"})
        .property<&S::tickPosition, &S::setTickPosition>("TickPosition", ")l", "!l",
                                                         {"_tickPosition"});
    bundle.interface<IHSlider>(IHSlider::kInterfaceId, S::kInterfaceId);
    bundle.interface<IVSlider>(IVSlider::kInterfaceId, S::kInterfaceId);

    using B = IScrollBar;
    bundle.interface<IScrollBar>(B::kInterfaceId, IWidget::kInterfaceId)
        .property<&B::value, &B::setValue>("Value", ")l", "!l", {"_val"})
        .property<&B::maximum, &B::setMaximum>("Maximum", ")l", "!l", {"_max"})
        .property<&B::minimum, &B::setMinimum>("Minimum", ")l", "!l", {"_min"})
        .property<&B::pageStep, &B::setPageStep>("PageStep", ")l", "!l", {"_pagestep"})
        .property<&B::hasTracking, &B::setTracking>("Tracking", ")7", "!7", {"_tracking"})
        .property<&B::singleStep, &B::setSingleStep>("SingleStep", ")l", "!l", {"_singleStep"})
        .procedure<&B::setRange>("setRange", "!l !l");
    bundle.interface<IHScrollBar>(IHScrollBar::kInterfaceId, B::kInterfaceId);
    bundle.interface<IVScrollBar>(IVScrollBar::kInterfaceId, B::kInterfaceId);
}

void declareProgressBarClass(kit::BundleBuilder& bundle) {
    declareWidgetComponent<ProgressBarImpl, IProgressBar>(bundle, "kiv.gui.ProgressBar");
}

void declareHSliderClass(kit::BundleBuilder& bundle) {
    auto component = declareWidgetComponent<HSliderImpl, IHSlider>(bundle, "kiv.gui.HSlider");
    declareSignals(component, {kSliderValueChangedSignal});
}

void declareVSliderClass(kit::BundleBuilder& bundle) {
    auto component = declareWidgetComponent<VSliderImpl, IVSlider>(bundle, "kiv.gui.VSlider");
    declareSignals(component, {kSliderValueChangedSignal});
}

void declareHScrollBarClass(kit::BundleBuilder& bundle) {
    auto component =
        declareWidgetComponent<HScrollBarImpl, IHScrollBar>(bundle, "kiv.gui.HScrollBar");
    declareSignals(component, {kSliderValueChangedSignal});
}

void declareVScrollBarClass(kit::BundleBuilder& bundle) {
    auto component =
        declareWidgetComponent<VScrollBarImpl, IVScrollBar>(bundle, "kiv.gui.VScrollBar");
    declareSignals(component, {kSliderValueChangedSignal});
}

}  // namespace kiv::gui

#pragma once
// The range control components: ProgressBarImpl ("kiv.gui.ProgressBar"), the sliders
// ("kiv.gui.HSlider", "kiv.gui.VSlider") and the scroll bars ("kiv.gui.HScrollBar",
// "kiv.gui.VScrollBar"). Their label lives in the action only; values go to Qt unchanged.

#include "kiv.gui/input/irangecontrols.h"
#include "kiv.gui/input/uirangecontrols.h"
#include "kiv.gui/widget/widgetcomponent.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

// The label of a range control: only the action's; read without a Qt widget when
// `labelWithoutWidget`.
template <class Interface, class UiX, bool labelWithoutWidget>
class RangeComponent : public WidgetComponent<Interface, UiX> {
public:
    RESULT setLabel(const std::wstring& label) override {
        return this->withUi([&](UiX&) { this->binder().setLabel(label); });
    }
    RESULT label(std::wstring& out) override {
        if (!labelWithoutWidget && this->binder().ui() == nullptr) return RESULT_NONE;
        out = this->binder().label();
        return RESULT_OK;
    }

protected:
    // A setter or getter of the Qt widget.
    template <class Work>
    RESULT on(Work work) {
        return this->withUi(work);
    }
};

class ProgressBarImpl : public RangeComponent<IProgressBar, UiProgressBar, true> {
public:
    ProgressBarImpl(MetaObject* meta, IComponent* parent);

    // The text the bar shows.
    RESULT label(std::wstring& out) override;
    RESULT setIconId(const std::string& iconId) override;
    RESULT setTextVisible(bool visible) override;
    RESULT isTextVisible(bool& out) override;
    RESULT setMaximum(int value) override;
    RESULT maximum(int& out) override;
    RESULT setMinimum(int value) override;
    RESULT minimum(int& out) override;
    RESULT setValue(int value) override;
    RESULT value(int& out) override;
    RESULT reset() override;
};

// The operations of Qt's abstract slider that sliders and scroll bars share.
template <class Interface, class Ui, bool labelWithoutWidget>
class AbstractSliderComponent : public RangeComponent<Interface, Ui, labelWithoutWidget> {
public:
    RESULT setValue(int v) override {
        return this->on([&](Ui& ui) { ui.setValue(v); });
    }
    RESULT value(int& out) override {
        return this->on([&](Ui& ui) { out = ui.value(); });
    }
    RESULT setMaximum(int v) override {
        return this->on([&](Ui& ui) { ui.setMaximum(v); });
    }
    RESULT maximum(int& out) override {
        return this->on([&](Ui& ui) { out = ui.maximum(); });
    }
    RESULT setMinimum(int v) override {
        return this->on([&](Ui& ui) { ui.setMinimum(v); });
    }
    RESULT minimum(int& out) override {
        return this->on([&](Ui& ui) { out = ui.minimum(); });
    }
    RESULT setPageStep(int v) override {
        return this->on([&](Ui& ui) { ui.setPageStep(v); });
    }
    RESULT pageStep(int& out) override {
        return this->on([&](Ui& ui) { out = ui.pageStep(); });
    }
    RESULT setSingleStep(int v) override {
        return this->on([&](Ui& ui) { ui.setSingleStep(v); });
    }
    RESULT singleStep(int& out) override {
        return this->on([&](Ui& ui) { out = ui.singleStep(); });
    }
    RESULT setTracking(bool v) override {
        return this->on([&](Ui& ui) { ui.setTracking(v); });
    }
    RESULT hasTracking(bool& out) override {
        return this->on([&](Ui& ui) { out = ui.hasTracking(); });
    }
};

// The operations both slider classes add.
template <class Interface, Qt::Orientation Orientation>
class SliderComponent
    : public AbstractSliderComponent<Interface, Oriented<UiSlider, Orientation>, true> {
    using Ui = Oriented<UiSlider, Orientation>;

public:
    RESULT setSliderPosition(int v) override {
        return this->on([&](Ui& ui) { ui.setSliderPosition(v); });
    }
    RESULT sliderPosition(int& out) override {
        return this->on([&](Ui& ui) { out = ui.sliderPosition(); });
    }
    RESULT setTickInterval(int v) override {
        return this->on([&](Ui& ui) { ui.setTickInterval(v); });
    }
    RESULT tickInterval(int& out) override {
        return this->on([&](Ui& ui) { out = ui.tickInterval(); });
    }
    RESULT setTickPosition(int v) override {
        return this->on([&](Ui& ui) { ui.setTickPosition(static_cast<QSlider::TickPosition>(v)); });
    }
    RESULT tickPosition(int& out) override {
        return this->on([&](Ui& ui) { out = ui.tickPosition(); });
    }
};

// The range setter both scroll-bar classes add; the vertical one reads its label only with a
// Qt widget.
template <class Interface, Qt::Orientation Orientation>
class ScrollBarComponent
    : public AbstractSliderComponent<Interface, Oriented<UiScrollBar, Orientation>,
                                     Orientation == Qt::Horizontal> {
    using Ui = Oriented<UiScrollBar, Orientation>;

public:
    RESULT setRange(int minimum, int maximum) override {
        return this->on([&](Ui& ui) { ui.setRange(minimum, maximum); });
    }
};

class HSliderImpl : public SliderComponent<IHSlider, Qt::Horizontal> {
public:
    HSliderImpl(MetaObject* meta, IComponent* parent);
};

class VSliderImpl : public SliderComponent<IVSlider, Qt::Vertical> {
public:
    VSliderImpl(MetaObject* meta, IComponent* parent);
};

class HScrollBarImpl : public ScrollBarComponent<IHScrollBar, Qt::Horizontal> {
public:
    HScrollBarImpl(MetaObject* meta, IComponent* parent);
};

class VScrollBarImpl : public ScrollBarComponent<IVScrollBar, Qt::Vertical> {
public:
    VScrollBarImpl(MetaObject* meta, IComponent* parent);
};

}  // namespace kiv::gui

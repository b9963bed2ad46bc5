#pragma once
// The Qt classes of the range controls. A slider's value change is sent as
// "kiv.gui.signal.slider.valueChanged"; a scroll bar's also runs its action when it is valid.

#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv::gui {

class UiProgressBar : public SizeHinted<QProgressBar>, public Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    // Range 0 to 100, value 0.
    explicit UiProgressBar(QWidget* parent);
};

class UiSlider : public SizeHinted<QSlider>, public Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    UiSlider(Qt::Orientation orientation, QWidget* parent)
        : SizeHinted<QSlider>(orientation, parent) {}
    void connectOwnSignals();

private Q_SLOTS:
    void onValueChanged(int value);
};

class UiScrollBar : public SizeHinted<QScrollBar>, public Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    UiScrollBar(Qt::Orientation orientation, QWidget* parent)
        : SizeHinted<QScrollBar>(orientation, parent) {}
    void connectOwnSignals();

private Q_SLOTS:
    void onScroll(int value);
};

// The Qt classes as the widget component template makes them: one per orientation.
template <class UiX, Qt::Orientation Orientation>
class Oriented : public UiX {
public:
    explicit Oriented(QWidget* parent) : UiX(Orientation, parent) {}
};

}  // namespace kiv::gui

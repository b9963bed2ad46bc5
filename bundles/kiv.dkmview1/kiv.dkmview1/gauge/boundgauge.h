#pragma once
// BoundGauge<Gauge>: the Qt widget of a gauge component: the instrument with the Wrapper that
// links it to its component and the size hints the component sets. Without a stored minimum
// size hint it reports none (-1, -1), not the instrument's own. A resize repaints; while a
// component still owns the widget, its destruction sends "kiv.gui.signal.widget.destoryEvent".

#include <QResizeEvent>
#include <QSize>

#include "kiv.gui/signals.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"
#include "kiv.gui/widget/widgetevents.h"

namespace kiv::dkmview1 {

template <class Gauge>
class BoundGauge : public gui::SizeHinted<Gauge>, public gui::Wrapper {
public:
    explicit BoundGauge(QWidget* parent) : gui::SizeHinted<Gauge>(parent) {}
    ~BoundGauge() override { gui::widgetevents::sendPlain(*this, gui::kDestroyEventSignal); }

    QSize minimumSizeHint() const override {
        const QSize& stored = this->minimumSizeHintOverride();
        return this->counts(stored) ? stored : QSize(-1, -1);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        Gauge::resizeEvent(event);
        this->update();
    }
};

}  // namespace kiv::dkmview1

#pragma once
// DateRange<Interface, UiX>: the date range of a component whose Qt widget has one (the date
// and time editors, the calendar), with packed decimal dates (packeddates.h). A number that
// names no valid date or time answers 0 and changes nothing.

#include "kiv.gui/input/packeddates.h"
#include "kiv.gui/widget/widgetcomponent.h"

namespace kiv::gui {

template <class Interface, class UiX>
class DateRange : public WidgetComponent<Interface, UiX> {
public:
    RESULT setMaximumDate(unsigned long long packed) override {
        return withDate(packed, [](UiX& ui, const QDate& date) { ui.setMaximumDate(date); });
    }
    RESULT maximumDate(unsigned long long& out) override {
        return this->withUi([&](UiX& ui) { out = packDate(ui.maximumDate()); });
    }
    RESULT setMinimumDate(unsigned long long packed) override {
        return withDate(packed, [](UiX& ui, const QDate& date) { ui.setMinimumDate(date); });
    }
    RESULT minimumDate(unsigned long long& out) override {
        return this->withUi([&](UiX& ui) { out = packDate(ui.minimumDate()); });
    }

protected:
    // 0 without a Qt widget or for a number that names no date.
    template <class Work>
    RESULT withDate(unsigned long long packed, Work work) {
        UiX* ui = this->binder().ui();
        QDate date;
        if (ui == nullptr || !unpackDate(packed, date)) return RESULT_NONE;
        work(*ui, date);
        return RESULT_OK;
    }
    template <class Work>
    RESULT withTime(unsigned long long packed, Work work) {
        UiX* ui = this->binder().ui();
        QTime time;
        if (ui == nullptr || !unpackTime(packed, time)) return RESULT_NONE;
        work(*ui, time);
        return RESULT_OK;
    }
};

}  // namespace kiv::gui

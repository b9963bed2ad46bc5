/*
 * Builds both editors with their Qt widgets and gives the date-time editor its time operations.
 * Times come in through withTime, which unpacks and checks the number, and go out through
 * packTime.
 */
#include "kiv.gui/input/dateeditimpls.h"

namespace kiv::gui {

DateEditImpl::DateEditImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

DateTimeEditImpl::DateTimeEditImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

// Qt joins this with the maximum date into one limit. With 31 December and 18:00, 20:00 on 30
// December is still allowed.
RESULT DateTimeEditImpl::setMaximumTime(unsigned long long packed) {
    return withTime(packed, [](UiDateTimeEdit& ui, const QTime& time) { ui.setMaximumTime(time); });
}

RESULT DateTimeEditImpl::maximumTime(unsigned long long& out) {
    return withUi([&](UiDateTimeEdit& ui) { out = packTime(ui.maximumTime()); });
}

RESULT DateTimeEditImpl::setMinimumTime(unsigned long long packed) {
    return withTime(packed, [](UiDateTimeEdit& ui, const QTime& time) { ui.setMinimumTime(time); });
}

RESULT DateTimeEditImpl::minimumTime(unsigned long long& out) {
    return withUi([&](UiDateTimeEdit& ui) { out = packTime(ui.minimumTime()); });
}

// Replaces the time and keeps the date, within the editor's limits.
RESULT DateTimeEditImpl::setTime(unsigned long long packed) {
    return withTime(packed, [](UiDateTimeEdit& ui, const QTime& time) { ui.setTime(time); });
}

RESULT DateTimeEditImpl::time(unsigned long long& out) {
    return withUi([&](UiDateTimeEdit& ui) { out = packTime(ui.time()); });
}

}  // namespace kiv::gui

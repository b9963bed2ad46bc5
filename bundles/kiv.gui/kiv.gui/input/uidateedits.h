#pragma once
// The Qt classes of the date and time editors. A date change is sent as
// "kiv.gui.signal.dateedit.dateChanged" (year, month, day), a date-time change as
// "kiv.gui.signal.dateedit.dateTimeChanged" (milliseconds since the epoch); neither runs the
// action.

#include <QDateEdit>
#include <QDateTimeEdit>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv::gui {

class UiDateEdit : public SizeHinted<QDateEdit>, public Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    explicit UiDateEdit(QWidget* parent) : SizeHinted<QDateEdit>(parent) {}
    void connectOwnSignals();

private Q_SLOTS:
    void onDateChange(const QDate& date);
};

class UiDateTimeEdit : public SizeHinted<QDateTimeEdit>, public Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    explicit UiDateTimeEdit(QWidget* parent) : SizeHinted<QDateTimeEdit>(parent) {}
    void connectOwnSignals();

private Q_SLOTS:
    void onDateTimeChanged(const QDateTime& dateTime);
};

}  // namespace kiv::gui

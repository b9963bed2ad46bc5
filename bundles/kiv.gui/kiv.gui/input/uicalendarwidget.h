#pragma once
// UiCalendarWidget: the Qt class of the calendar. It sends a change of the selection, a click
// and an activation (year, month, day) and a change of the month shown (year, month); none of
// them runs the action.

#include <QCalendarWidget>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv::gui {

class UiCalendarWidget : public SizeHinted<QCalendarWidget>, public Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    explicit UiCalendarWidget(QWidget* parent) : SizeHinted<QCalendarWidget>(parent) {}
    void connectOwnSignals();

private Q_SLOTS:
    void onSelectionChanged();
    void onClicked(const QDate& date);
    void onActivated(const QDate& date);
    void onCurrentPageChanged(int year, int month);
};

}  // namespace kiv::gui

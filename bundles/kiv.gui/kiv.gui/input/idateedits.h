#pragma once
// The date and time editors: kiv::gui::IDateEdit ("kiv.gui.IDateEdit") and IDateTimeEdit
// ("kiv.gui.IDateTimeEdit"). Dates and times are packed decimal numbers (packeddates.h); a
// number that names no valid date or time answers 0 and changes nothing.

#include "kiv.gui/widget/iwidget.h"

namespace kiv::gui {

#define KIV_GUI_DATE_RANGE_OPERATIONS                           \
    virtual RESULT setMaximumDate(unsigned long long date) = 0; \
    virtual RESULT maximumDate(unsigned long long& out) = 0;    \
    virtual RESULT setMinimumDate(unsigned long long date) = 0; \
    virtual RESULT minimumDate(unsigned long long& out) = 0;

class IDateEdit : public IWidget {
public:
    KIV_INTERFACE(IDateEdit, "kiv.gui.IDateEdit")
    KIV_GUI_DATE_RANGE_OPERATIONS
    virtual RESULT setDate(unsigned long long date) = 0;
    virtual RESULT date(unsigned long long& out) = 0;
    // Qt's time specification (0 local time, 1 UTC, 2 offset from UTC, 3 time zone).
    virtual RESULT setTimeSpec(int spec) = 0;
    virtual RESULT timeSpec(int& out) = 0;

    // Without effect in this bundle (3); named by their table position.
    virtual RESULT reserved1265(int, int, int) = 0;
    virtual RESULT reserved1266() = 0;
};

class IDateTimeEdit : public IWidget {
public:
    KIV_INTERFACE(IDateTimeEdit, "kiv.gui.IDateTimeEdit")
    KIV_GUI_DATE_RANGE_OPERATIONS
    virtual RESULT setMaximumTime(unsigned long long time) = 0;
    virtual RESULT maximumTime(unsigned long long& out) = 0;
    virtual RESULT setMinimumTime(unsigned long long time) = 0;
    virtual RESULT minimumTime(unsigned long long& out) = 0;
    virtual RESULT setDate(unsigned long long date) = 0;
    virtual RESULT date(unsigned long long& out) = 0;
    virtual RESULT setTime(unsigned long long time) = 0;
    virtual RESULT time(unsigned long long& out) = 0;
    virtual RESULT setTimeSpec(int spec) = 0;
    virtual RESULT timeSpec(int& out) = 0;

    // Without effect in this bundle (3); named by their table position.
    virtual RESULT reserved78(int, int, int, int, int, int, int, int) = 0;
    virtual RESULT reserved79() = 0;
};

}  // namespace kiv::gui

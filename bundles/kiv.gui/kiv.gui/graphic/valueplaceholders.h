/*
 * Declares six component interfaces and a stateless class for each that can be created. The
 * interfaces fix the method signatures that the bundle's declaration rows point to, and the
 * classes override them with bodies that just return success. Pen, brush and date-time have named
 * properties, so their classes go through kit::PropertiesByName; time, date and linear gradient
 * have none and derive from their interface directly. As the status is success in every case, a
 * caller cannot tell from it that a value was dropped.
 */
#pragma once
// The placeholder value components PenImpl ("kiv.gui.Pen"), BrushImpl ("kiv.gui.Brush"),
// DateTimeImpl ("kiv.gui.DateTime"), TimeImpl ("kiv.gui.Time"), DateImpl ("kiv.gui.Date") and
// GradientLinearImpl ("kiv.gui.GradientLinear"). They keep nothing: every operation answers 3,
// a setter drops its value and a getter leaves its out-value as the caller passed it, so records
// and scripts written for them keep working.

#include <cstdint>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"

namespace kiv::gui {

// Four values, each with a setter that takes it by value and a getter that fills a reference,
// followed by the reserved methods. The order of the virtual methods sets their place in the
// table, so inserting one in the middle would shift those after it for callers built against the
// old order.
class IPen : public BasicComponent {
public:
    KIV_INTERFACE(IPen, "kiv.gui.IPen")

    virtual RESULT setBrush(unsigned long long brush) = 0;
    // The brush is passed as a plain 64-bit number, so the compiler does not check that it has
    // anything to do with IBrush.
    virtual RESULT brush(unsigned long long& out) = 0;
    virtual RESULT setColor(unsigned int color) = 0;
    // Unsigned, unlike the int style and width; the declaration row for Color uses a different
    // type letter to match.
    virtual RESULT color(unsigned int& out) = 0;
    virtual RESULT setPenStyle(int style) = 0;
    virtual RESULT penStyle(int& out) = 0;
    virtual RESULT setWidth(int width) = 0;
    virtual RESULT width(int& out) = 0;

    // Without effect in this bundle (3); named by their table position.
    virtual RESULT reserved413(int) = 0;
    virtual RESULT reserved414(unsigned long long) = 0;
    virtual RESULT reserved415(int) = 0;
    virtual RESULT reserved416(unsigned long long) = 0;
    virtual RESULT reserved417(unsigned long long) = 0;
    virtual RESULT reserved418(data::Record&) = 0;
};

// Color and style can be set and read, while the image can only be set. The reserved methods start
// at 1387 and keep the order in which the declaration lists them.
class IBrush : public BasicComponent {
public:
    KIV_INTERFACE(IBrush, "kiv.gui.IBrush")

    virtual RESULT setColor(unsigned int color) = 0;
    virtual RESULT color(unsigned int& out) = 0;
    virtual RESULT setStyle(int style) = 0;
    virtual RESULT style(int& out) = 0;
    // Has no getter, which is why the Image property is declared with nullptr in the getter's
    // place.
    virtual RESULT setImage(unsigned long long image) = 0;

    // Without effect in this bundle (3); named by their table position.
    virtual RESULT reserved1387(int) = 0;
    virtual RESULT reserved1388(unsigned long long) = 0;
    virtual RESULT reserved1389(unsigned long long) = 0;
    virtual RESULT reserved1390(int, int) = 0;
    virtual RESULT reserved1391(unsigned long long) = 0;
    virtual RESULT reserved1392(int) = 0;
    virtual RESULT reserved1393(unsigned long long) = 0;
};

// Time and date are two separate 64-bit values with their own setter and getter; no named method
// sets both in one call.
class IDateTime : public BasicComponent {
public:
    KIV_INTERFACE(IDateTime, "kiv.gui.IDateTime")

    virtual RESULT setTime(unsigned long long time) = 0;
    virtual RESULT time(unsigned long long& out) = 0;
    virtual RESULT setDate(unsigned long long date) = 0;
    virtual RESULT date(unsigned long long& out) = 0;

    // Without effect in this bundle (3); named by their table position.
    virtual RESULT reserved84() = 0;
    // Eight int parameters in a row: swapped arguments would compile without a warning, so callers
    // have to keep to the order.
    virtual RESULT reserved85(int, int, int, int, int, int, int, int) = 0;
    virtual RESULT reserved86(data::Record&, data::Record&) = 0;
    virtual RESULT reserved87(unsigned long long) = 0;
    virtual RESULT reserved88(data::Record&, data::Record&) = 0;
    virtual RESULT reserved89(unsigned long long, data::Record&) = 0;
    virtual RESULT reserved90(data::Record&) = 0;
    virtual RESULT reserved91() = 0;
    virtual RESULT reserved92() = 0;
};

// Without named properties: its methods are reached as procedures. A class has to override all
// fifteen before it can be created, as each one is pure virtual.
class ITime : public BasicComponent {
public:
    KIV_INTERFACE(ITime, "kiv.gui.ITime")
    // Without effect in this bundle (3); named by their table position.
    virtual RESULT reserved1113() = 0;
    virtual RESULT reserved1114(int, int, int, int) = 0;
    virtual RESULT reserved1115(data::Record&, data::Record&) = 0;
    virtual RESULT reserved1116(unsigned long long) = 0;
    virtual RESULT reserved1117(data::Record&) = 0;
    virtual RESULT reserved1118(data::Record&) = 0;
    virtual RESULT reserved1119(data::Record&) = 0;
    virtual RESULT reserved1120(data::Record&) = 0;
    virtual RESULT reserved1121(int, int, int, int) = 0;
    virtual RESULT reserved1122(data::Record&, data::Record&) = 0;
    virtual RESULT reserved1123() = 0;
    virtual RESULT reserved1124(data::Record&) = 0;
    virtual RESULT reserved1125(data::Record&) = 0;
    virtual RESULT reserved1126(data::Record&) = 0;
    virtual RESULT reserved1127() = 0;
};

// Built like ITime, with sixteen reserved methods and no named property. A method added here needs
// an override in DateImpl, or that class becomes abstract and can no longer be created.
class IDate : public BasicComponent {
public:
    KIV_INTERFACE(IDate, "kiv.gui.IDate")
    // Without effect in this bundle (3); named by their table position.
    virtual RESULT reserved921() = 0;
    virtual RESULT reserved922(int, int, int) = 0;
    virtual RESULT reserved923(data::Record&, data::Record&) = 0;
    virtual RESULT reserved924(unsigned long long) = 0;
    virtual RESULT reserved925(data::Record&) = 0;
    virtual RESULT reserved926(data::Record&) = 0;
    virtual RESULT reserved927(data::Record&) = 0;
    virtual RESULT reserved928(int, int, int) = 0;
    virtual RESULT reserved929(data::Record&) = 0;
    virtual RESULT reserved930(data::Record&) = 0;
    virtual RESULT reserved931(data::Record&) = 0;
    virtual RESULT reserved932(data::Record&) = 0;
    virtual RESULT reserved933(data::Record&, data::Record&) = 0;
    virtual RESULT reserved934(unsigned long long, data::Record&) = 0;
    virtual RESULT reserved935() = 0;
    virtual RESULT reserved936(data::Record&) = 0;
};

// The common base of gradients, with a single method of its own. No class in this header
// implements it directly.
class IGradient : public BasicComponent {
public:
    KIV_INTERFACE(IGradient, "kiv.gui.IGradient")
    // Without effect in this bundle (3); named by their table position.
    virtual RESULT reserved917(double, int) = 0;
};

// Inherits reserved917, so an implementing class has to override four methods: that one and the
// three added here.
class IGradientLinear : public IGradient {
public:
    KIV_INTERFACE(IGradientLinear, "kiv.gui.IGradientLinear")
    // Without effect in this bundle (3); named by their table position.
    virtual RESULT reserved918(double, double, double, double) = 0;
    virtual RESULT reserved919(data::Record&, data::Record&) = 0;
    virtual RESULT reserved920(data::Record&, data::Record&) = 0;
};

// Holds no members, so two pens cannot be told apart by their values. Neither owner() nor
// isReady() is overridden, so the answers of the base classes stand.
class PenImpl : public kit::PropertiesByName<IPen> {
public:
    RESULT setBrush(unsigned long long) override { return RESULT_OK; }
    // The parameter is unnamed because it is never written. With out at 0, setBrush(7) followed by
    // brush(out) returns success both times and out is still 0. A caller that reads a getter's
    // result must therefore give the variable a value first.
    RESULT brush(unsigned long long&) override { return RESULT_OK; }
    RESULT setColor(unsigned int) override { return RESULT_OK; }
    RESULT color(unsigned int&) override { return RESULT_OK; }
    RESULT setPenStyle(int) override { return RESULT_OK; }
    RESULT penStyle(int&) override { return RESULT_OK; }
    RESULT setWidth(int) override { return RESULT_OK; }
    // A width of 3 set just before is not returned here; the caller's variable keeps whatever it
    // held.
    RESULT width(int&) override { return RESULT_OK; }
    RESULT reserved413(int) override { return RESULT_OK; }
    RESULT reserved414(unsigned long long) override { return RESULT_OK; }
    RESULT reserved415(int) override { return RESULT_OK; }
    RESULT reserved416(unsigned long long) override { return RESULT_OK; }
    RESULT reserved417(unsigned long long) override { return RESULT_OK; }
    // The record comes in by non-const reference but is left as it was, so a caller looking for
    // results finds just what it put in.
    RESULT reserved418(data::Record&) override { return RESULT_OK; }
};

// Stateless like the pen: setting the color, style or image changes nothing that a later call
// could observe.
class BrushImpl : public kit::PropertiesByName<IBrush> {
public:
    RESULT setColor(unsigned int) override { return RESULT_OK; }
    RESULT color(unsigned int&) override { return RESULT_OK; }
    RESULT setStyle(int) override { return RESULT_OK; }
    // A caller that starts with style at -1 still has -1 afterwards, together with a success
    // status, so a starting value of that kind shows that nothing was filled in.
    RESULT style(int&) override { return RESULT_OK; }
    // The number is dropped without being looked at, so 0 is accepted like any other value and no
    // reference to an image is kept.
    RESULT setImage(unsigned long long) override { return RESULT_OK; }
    RESULT reserved1387(int) override { return RESULT_OK; }
    RESULT reserved1388(unsigned long long) override { return RESULT_OK; }
    RESULT reserved1389(unsigned long long) override { return RESULT_OK; }
    RESULT reserved1390(int, int) override { return RESULT_OK; }
    RESULT reserved1391(unsigned long long) override { return RESULT_OK; }
    RESULT reserved1392(int) override { return RESULT_OK; }
    RESULT reserved1393(unsigned long long) override { return RESULT_OK; }
};

// Setting the time does not affect the date or the reverse, as neither is stored.
class DateTimeImpl : public kit::PropertiesByName<IDateTime> {
public:
    RESULT setTime(unsigned long long) override { return RESULT_OK; }
    // Leaves the caller's number alone, so it must not be used as a handle unless the caller had
    // set it to a valid one.
    RESULT time(unsigned long long&) override { return RESULT_OK; }
    RESULT setDate(unsigned long long) override { return RESULT_OK; }
    RESULT date(unsigned long long&) override { return RESULT_OK; }
    RESULT reserved84() override { return RESULT_OK; }
    RESULT reserved85(int, int, int, int, int, int, int, int) override { return RESULT_OK; }
    // Both records stay as they came in, whichever of them a caller expects to be filled.
    RESULT reserved86(data::Record&, data::Record&) override { return RESULT_OK; }
    RESULT reserved87(unsigned long long) override { return RESULT_OK; }
    RESULT reserved88(data::Record&, data::Record&) override { return RESULT_OK; }
    RESULT reserved89(unsigned long long, data::Record&) override { return RESULT_OK; }
    RESULT reserved90(data::Record&) override { return RESULT_OK; }
    RESULT reserved91() override { return RESULT_OK; }
    RESULT reserved92() override { return RESULT_OK; }
};

// Derives from ITime without kit::PropertiesByName, as there is no property to find by name.
class TimeImpl : public ITime {
public:
    RESULT reserved1113() override { return RESULT_OK; }
    // Takes any four numbers: nothing is range-checked, so a success status says nothing about
    // whether they were valid.
    RESULT reserved1114(int, int, int, int) override { return RESULT_OK; }
    RESULT reserved1115(data::Record&, data::Record&) override { return RESULT_OK; }
    RESULT reserved1116(unsigned long long) override { return RESULT_OK; }
    RESULT reserved1117(data::Record&) override { return RESULT_OK; }
    RESULT reserved1118(data::Record&) override { return RESULT_OK; }
    RESULT reserved1119(data::Record&) override { return RESULT_OK; }
    RESULT reserved1120(data::Record&) override { return RESULT_OK; }
    RESULT reserved1121(int, int, int, int) override { return RESULT_OK; }
    RESULT reserved1122(data::Record&, data::Record&) override { return RESULT_OK; }
    RESULT reserved1123() override { return RESULT_OK; }
    RESULT reserved1124(data::Record&) override { return RESULT_OK; }
    RESULT reserved1125(data::Record&) override { return RESULT_OK; }
    RESULT reserved1126(data::Record&) override { return RESULT_OK; }
    RESULT reserved1127() override { return RESULT_OK; }
};
// The same pattern as TimeImpl, for the sixteen methods of IDate.
class DateImpl : public IDate {
public:
    RESULT reserved921() override { return RESULT_OK; }
    // No check is made on the three numbers, so impossible combinations get the same success
    // status as sensible ones.
    RESULT reserved922(int, int, int) override { return RESULT_OK; }
    RESULT reserved923(data::Record&, data::Record&) override { return RESULT_OK; }
    RESULT reserved924(unsigned long long) override { return RESULT_OK; }
    RESULT reserved925(data::Record&) override { return RESULT_OK; }
    RESULT reserved926(data::Record&) override { return RESULT_OK; }
    RESULT reserved927(data::Record&) override { return RESULT_OK; }
    RESULT reserved928(int, int, int) override { return RESULT_OK; }
    RESULT reserved929(data::Record&) override { return RESULT_OK; }
    RESULT reserved930(data::Record&) override { return RESULT_OK; }
    RESULT reserved931(data::Record&) override { return RESULT_OK; }
    RESULT reserved932(data::Record&) override { return RESULT_OK; }
    RESULT reserved933(data::Record&, data::Record&) override { return RESULT_OK; }
    RESULT reserved934(unsigned long long, data::Record&) override { return RESULT_OK; }
    RESULT reserved935() override { return RESULT_OK; }
    RESULT reserved936(data::Record&) override { return RESULT_OK; }
};
// The one gradient class here. It implements the inherited method and the three linear ones in a
// single class, without a separate implementation of IGradient.
class GradientLinearImpl : public IGradientLinear {
public:
    // Overrides the method that comes from IGradient; without it the class would stay abstract.
    RESULT reserved917(double, int) override { return RESULT_OK; }
    RESULT reserved918(double, double, double, double) override { return RESULT_OK; }
    RESULT reserved919(data::Record&, data::Record&) override { return RESULT_OK; }
    RESULT reserved920(data::Record&, data::Record&) override { return RESULT_OK; }
};

}  // namespace kiv::gui

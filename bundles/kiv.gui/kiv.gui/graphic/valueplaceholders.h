#pragma once
// The placeholder value components PenImpl ("kiv.gui.Pen"), BrushImpl ("kiv.gui.Brush"),
// DateTimeImpl ("kiv.gui.DateTime"), TimeImpl ("kiv.gui.Time"), DateImpl ("kiv.gui.Date") and
// GradientLinearImpl ("kiv.gui.GradientLinear"). They keep nothing: every operation answers 3,
// a setter drops its value and a getter leaves its out-value as the caller passed it, so records
// and scripts written for them keep working.

#include <cstdint>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/kit/accessors.h"

namespace kiv::gui {

class IPen : public BasicComponent {
public:
    KIV_INTERFACE(IPen, "kiv.gui.IPen")

    virtual RESULT setBrush(unsigned long long brush) = 0;
    virtual RESULT brush(unsigned long long& out) = 0;
    virtual RESULT setColor(unsigned int color) = 0;
    virtual RESULT color(unsigned int& out) = 0;
    virtual RESULT setPenStyle(int style) = 0;
    virtual RESULT penStyle(int& out) = 0;
    virtual RESULT setWidth(int width) = 0;
    virtual RESULT width(int& out) = 0;
};

class IBrush : public BasicComponent {
public:
    KIV_INTERFACE(IBrush, "kiv.gui.IBrush")

    virtual RESULT setColor(unsigned int color) = 0;
    virtual RESULT color(unsigned int& out) = 0;
    virtual RESULT setStyle(int style) = 0;
    virtual RESULT style(int& out) = 0;
    virtual RESULT setImage(unsigned long long image) = 0;
};

class IDateTime : public BasicComponent {
public:
    KIV_INTERFACE(IDateTime, "kiv.gui.IDateTime")

    virtual RESULT setTime(unsigned long long time) = 0;
    virtual RESULT time(unsigned long long& out) = 0;
    virtual RESULT setDate(unsigned long long date) = 0;
    virtual RESULT date(unsigned long long& out) = 0;
};

class ITime : public BasicComponent {
public:
    KIV_INTERFACE(ITime, "kiv.gui.ITime")
};

class IDate : public BasicComponent {
public:
    KIV_INTERFACE(IDate, "kiv.gui.IDate")
};

class IGradient : public BasicComponent {
public:
    KIV_INTERFACE(IGradient, "kiv.gui.IGradient")
};

class IGradientLinear : public IGradient {
public:
    KIV_INTERFACE(IGradientLinear, "kiv.gui.IGradientLinear")
};

class PenImpl : public kit::PropertiesByName<IPen> {
public:
    RESULT setBrush(unsigned long long) override { return RESULT_OK; }
    RESULT brush(unsigned long long&) override { return RESULT_OK; }
    RESULT setColor(unsigned int) override { return RESULT_OK; }
    RESULT color(unsigned int&) override { return RESULT_OK; }
    RESULT setPenStyle(int) override { return RESULT_OK; }
    RESULT penStyle(int&) override { return RESULT_OK; }
    RESULT setWidth(int) override { return RESULT_OK; }
    RESULT width(int&) override { return RESULT_OK; }
};

class BrushImpl : public kit::PropertiesByName<IBrush> {
public:
    RESULT setColor(unsigned int) override { return RESULT_OK; }
    RESULT color(unsigned int&) override { return RESULT_OK; }
    RESULT setStyle(int) override { return RESULT_OK; }
    RESULT style(int&) override { return RESULT_OK; }
    RESULT setImage(unsigned long long) override { return RESULT_OK; }
};

class DateTimeImpl : public kit::PropertiesByName<IDateTime> {
public:
    RESULT setTime(unsigned long long) override { return RESULT_OK; }
    RESULT time(unsigned long long&) override { return RESULT_OK; }
    RESULT setDate(unsigned long long) override { return RESULT_OK; }
    RESULT date(unsigned long long&) override { return RESULT_OK; }
};

class TimeImpl : public ITime {};
class DateImpl : public IDate {};
class GradientLinearImpl : public IGradientLinear {};

}  // namespace kiv::gui

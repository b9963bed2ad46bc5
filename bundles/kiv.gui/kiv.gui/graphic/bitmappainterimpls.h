#pragma once
// BitmapImpl ("kiv.gui.Bitmap") and PainterImpl ("kiv.gui.Painter"): value components that keep
// no state; their setters take a value and drop it, their getters leave the value unwritten.

#include <cstdint>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/kit/accessors.h"

namespace kiv::gui {

class IBitmap : public BasicComponent {
public:
    KIV_INTERFACE(IBitmap, "kiv.gui.IBitmap")

    virtual RESULT setDepth(int depth) = 0;
    virtual RESULT depth(int& out) = 0;
    virtual RESULT width(int& out) = 0;
    virtual RESULT height(int& out) = 0;
    virtual RESULT setMask(unsigned long long mask) = 0;
    virtual RESULT mask(unsigned long long& out) = 0;
};

class BitmapImpl : public kit::PropertiesByName<IBitmap> {
public:
    uint64_t owner() const override { return 0; }

    RESULT setDepth(int) override { return RESULT_OK; }
    RESULT depth(int&) override { return RESULT_OK; }
    RESULT width(int&) override { return RESULT_OK; }
    RESULT height(int&) override { return RESULT_OK; }
    RESULT setMask(unsigned long long) override { return RESULT_OK; }
    RESULT mask(unsigned long long&) override { return RESULT_OK; }
};

class IPainter : public BasicComponent {
public:
    KIV_INTERFACE(IPainter, "kiv.gui.IPainter")

    virtual RESULT setColor(unsigned int color) = 0;
    virtual RESULT color(unsigned int& out) = 0;
    virtual RESULT setBrush(unsigned long long brush) = 0;
    virtual RESULT brush(unsigned long long& out) = 0;
    virtual RESULT setFont(unsigned long long font) = 0;
    virtual RESULT font(unsigned long long& out) = 0;
    virtual RESULT setOpacity(double opacity) = 0;
    virtual RESULT opacity(double& out) = 0;
};

class PainterImpl : public kit::PropertiesByName<IPainter> {
public:
    uint64_t owner() const override { return 0; }

    RESULT setColor(unsigned int) override { return RESULT_OK; }
    RESULT color(unsigned int&) override { return RESULT_OK; }
    RESULT setBrush(unsigned long long) override { return RESULT_OK; }
    RESULT brush(unsigned long long&) override { return RESULT_OK; }
    RESULT setFont(unsigned long long) override { return RESULT_OK; }
    RESULT font(unsigned long long&) override { return RESULT_OK; }
    RESULT setOpacity(double) override { return RESULT_OK; }
    RESULT opacity(double&) override { return RESULT_OK; }
};

}  // namespace kiv::gui

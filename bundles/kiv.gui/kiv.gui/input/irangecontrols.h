/*
 * Declares the abstract operations through which callers set and read a bar, a slider or a scroll
 * bar without touching the Qt widget. Getters write to a reference, since the return value carries
 * the result code. The slider and the scroll bar take their common value, limit and page-step
 * operations from one macro, and their horizontal and vertical forms add an interface id but no
 * operation.
 */
#pragma once
// The range controls: kiv::gui::IProgressBar, ISlider (with IHSlider and IVSlider) and
// IScrollBar (with IHScrollBar and IVScrollBar). Values go to Qt unchanged.

#include "kiv.gui/widget/iwidget.h"

namespace kiv::gui {

class IProgressBar : public IWidget {
public:
    KIV_INTERFACE(IProgressBar, "kiv.gui.IProgressBar")

    virtual RESULT setTextVisible(bool visible) = 0;
    virtual RESULT isTextVisible(bool& out) = 0;
    virtual RESULT setMaximum(int value) = 0;
    virtual RESULT maximum(int& out) = 0;
    virtual RESULT setMinimum(int value) = 0;
    virtual RESULT minimum(int& out) = 0;
    virtual RESULT setValue(int value) = 0;
    virtual RESULT value(int& out) = 0;
    // Puts the bar back to its minimum.
    virtual RESULT reset() = 0;
};

// Expanded at the head of ISlider and IScrollBar, so a change here moves the virtual operations
// that follow in both. IProgressBar declares its own list, which has no page step and a different
// order.
#define KIV_GUI_RANGE_OPERATIONS              \
    virtual RESULT setValue(int value) = 0;   \
    virtual RESULT value(int& out) = 0;       \
    virtual RESULT setMaximum(int value) = 0; \
    virtual RESULT maximum(int& out) = 0;     \
    virtual RESULT setMinimum(int value) = 0; \
    virtual RESULT minimum(int& out) = 0;     \
    virtual RESULT setPageStep(int step) = 0; \
    virtual RESULT pageStep(int& out) = 0;

class ISlider : public IWidget {
public:
    KIV_INTERFACE(ISlider, "kiv.gui.ISlider")
    KIV_GUI_RANGE_OPERATIONS
    virtual RESULT setSingleStep(int step) = 0;
    virtual RESULT singleStep(int& out) = 0;
    // With tracking off, Qt moves the position during a drag and the value follows on release;
    // with tracking on the two move together.
    virtual RESULT setSliderPosition(int position) = 0;
    virtual RESULT sliderPosition(int& out) = 0;
    virtual RESULT setTracking(bool tracking) = 0;
    virtual RESULT hasTracking(bool& out) = 0;
    virtual RESULT setTickInterval(int interval) = 0;
    virtual RESULT tickInterval(int& out) = 0;
    virtual RESULT setTickPosition(int position) = 0;
    virtual RESULT tickPosition(int& out) = 0;
};

class IHSlider : public ISlider {
public:
    KIV_INTERFACE(IHSlider, "kiv.gui.IHSlider")
};

class IVSlider : public ISlider {
public:
    KIV_INTERFACE(IVSlider, "kiv.gui.IVSlider")
};

class IScrollBar : public IWidget {
public:
    KIV_INTERFACE(IScrollBar, "kiv.gui.IScrollBar")
    KIV_GUI_RANGE_OPERATIONS
    virtual RESULT setTracking(bool tracking) = 0;
    virtual RESULT hasTracking(bool& out) = 0;
    virtual RESULT setSingleStep(int step) = 0;
    virtual RESULT singleStep(int& out) = 0;
    virtual RESULT setRange(int minimum, int maximum) = 0;
};

class IHScrollBar : public IScrollBar {
public:
    KIV_INTERFACE(IHScrollBar, "kiv.gui.IHScrollBar")
};

class IVScrollBar : public IScrollBar {
public:
    KIV_INTERFACE(IVScrollBar, "kiv.gui.IVScrollBar")
};

}  // namespace kiv::gui

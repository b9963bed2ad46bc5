#pragma once
// kiv::dkmview1::IPXLScene: a widget component that runs a drawing file, passes the messages of
// the drawing's message entity on as a component signal and can lay its child widgets out in a
// horizontal or vertical box over the drawing.

#include <string>

#include "kiv.gui/widget/iwidget.h"

namespace kiv::dkmview1 {

class IPXLScene : public gui::IWidget {
public:
    KIV_INTERFACE(IPXLScene, "kiv.dkmview1.IPXLScene")

    // 1 horizontal, 2 vertical box; any other type removes a box layout.
    virtual RESULT setLayoutType(int type) = 0;
    virtual RESULT layoutType(int& out) = 0;
    virtual RESULT setSpacing(unsigned int spacing) = 0;
    virtual RESULT spacing(unsigned int& out) = 0;
    virtual RESULT setContentsMargins(int left, int top, int right, int bottom) = 0;
    virtual RESULT contentsMargins(int& left, int& top, int& right, int& bottom) = 0;
    // Loads the drawing for running; the URL is kept as given.
    virtual RESULT setPxlUrl(const std::wstring& url) = 0;
    virtual RESULT pxlUrl(std::wstring& out) = 0;
    // Takes effect at the next setPxlUrl.
    virtual RESULT setAntialias(bool on) = 0;
    virtual RESULT antialias(bool& out) = 0;
    virtual RESULT setLayoutDirection(int direction) = 0;
    virtual RESULT layoutDirection(int& out) = 0;
    // The layout component whose Qt layout the widget has, or null.
    virtual RESULT layout(IComponent*& out) = 0;
};

}  // namespace kiv::dkmview1

#pragma once
// kiv::dkmview1::IPxlScrollArea: a focus widget that shows one drawing at its page size inside
// a scrolling frame. Operations needing the Qt widget answer 0 without it.

#include <string>

#include "kiv.gui/container/ifocus.h"

namespace kiv::dkmview1 {

class IPxlScrollArea : public gui::IFocusWidget {
public:
    KIV_INTERFACE(IPxlScrollArea, "kiv.dkmview1.IPxlScrollArea")

    // Loads the drawing for running; the URL is kept as given, and only after a successful load.
    virtual RESULT setPxlUrl(const std::wstring& url) = 0;
    virtual RESULT pxlUrl(std::wstring& out) = 0;
    virtual RESULT setAntialias(bool on) = 0;
    virtual RESULT antialias(bool& out) = 0;
    virtual RESULT setTransparent(bool on) = 0;
    virtual RESULT isTransparent(bool& out) = 0;
    // A width of 0 or less removes the frame.
    virtual RESULT setFrameWidth(int width) = 0;
    virtual RESULT frameWidth(int& out) = 0;
};

}  // namespace kiv::dkmview1

#pragma once
// PxlScrollAreaImpl ("kiv.dkmview1.PxlScrollArea"): the scroll area component. It shows a
// drawing at its page size (else at its bounds) inside a scrolling frame and can belong to one
// focus group through its "FocusGroup" slot. Drawings are read only from inside the graphics
// library's and the runtime's folders.

#include <string>

#include "kiv.dkmview1/drawing/pxlscrollareawidget.h"
#include "kiv.dkmview1/ipxlscrollarea.h"
#include "kiv.gui/container/focuswidgetcomponent.h"

namespace kiv {
class MetaObject;
}

namespace kiv::dkmview1 {

class PxlScrollAreaImpl : public gui::FocusWidgetComponent<IPxlScrollArea, ui_PxlScrollArea> {
public:
    PxlScrollAreaImpl(MetaObject* meta, IComponent* parent);

    // kiv::gui::IWidget where the scroll area differs from the plain widget
    RESULT setSizeHint(int width, int height) override;
    RESULT sizeHint(int& width, int& height) override;
    RESULT setMinimumSizeHint(int width, int height) override;
    RESULT minimumSizeHint(int& width, int& height) override;
    RESULT setStyleSheet(const std::string& styleSheet) override;
    RESULT styleSheet(std::string& out) override;
    RESULT addChild(const Feature& child) override;

    // kiv::dkmview1::IPxlScrollArea
    RESULT setPxlUrl(const std::wstring& url) override;
    RESULT pxlUrl(std::wstring& out) override;
    RESULT setAntialias(bool on) override;
    RESULT antialias(bool& out) override;
    RESULT setTransparent(bool on) override;
    RESULT isTransparent(bool& out) override;
    RESULT setFrameWidth(int width) override;
    RESULT frameWidth(int& out) override;

private:
    std::wstring url_;
};

}  // namespace kiv::dkmview1

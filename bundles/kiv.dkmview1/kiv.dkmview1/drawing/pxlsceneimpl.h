#pragma once
// PXLSceneImpl ("kiv.dkmview1.PXLScene"): the scene view component. Its Qt widget runs a drawing
// file; the drawing's message entity "dbMessage1" reaches the component, which sends each
// message as "kiv.dkmview1.signal.pxl.pxlMessage" on the GUI thread. Child widgets can be laid
// out in a box made by a "kiv.gui.HLayout" or "kiv.gui.VLayout" component.

#include <string>

#include "kiv.dkmview1/drawing/drawingviewcomponent.h"
#include "kiv.dkmview1/drawing/pxlviewwidget.h"
#include "kiv.dkmview1/ipxlscene.h"

namespace kiv::dkmview1 {

class PXLSceneImpl : public DrawingViewComponent<IPXLScene, PxlViewWidget> {
public:
    using DrawingViewComponent::DrawingViewComponent;

    // kiv::dkmview1::IPXLScene
    RESULT setPxlUrl(const std::wstring& url) override;
    RESULT pxlUrl(std::wstring& out) override;
    RESULT setAntialias(bool on) override;
    RESULT antialias(bool& out) override;

private:
    bool antialias_ = true;
};

}  // namespace kiv::dkmview1

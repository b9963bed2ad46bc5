#pragma once
// The thumbnail render: an icon or an image of a resource component at the content's corner.

#include "kiv.grid/irender.h"

namespace kiv::grid {

class IThumbnailRender : public IRender {
public:
    KIV_INTERFACE(IThumbnailRender, "kiv.grid.IThumbnailRender")

    virtual RESULT setImageDrawMode(int mode) = 0;
    virtual RESULT imageDrawMode(int& mode) = 0;
    virtual RESULT setIconSize(int width, int height) = 0;
    virtual RESULT iconSize(int& width, int& height) = 0;
    virtual RESULT setMargin(int margin) = 0;
    virtual RESULT margin(int& margin) = 0;
    // A "kiv.gui.IIcon" component's icon; any other component shows nothing and answers 0.
    virtual RESULT setIcon(IComponent* icon) = 0;
    // A "kiv.gui.IImage" component's image; likewise.
    virtual RESULT setImage(IComponent* image) = 0;
};

}  // namespace kiv::grid

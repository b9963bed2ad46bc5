#pragma once
// The image render: an image of the view's resource by URL.

#include <string>

#include "kiv.grid/irender.h"

namespace kiv::grid {

class IImageRender : public IRender {
public:
    KIV_INTERFACE(IImageRender, "kiv.grid.IImageRender")

    virtual RESULT setImageUrl(const std::wstring& url) = 0;
    virtual RESULT getImageUrl(std::wstring& url) = 0;
    virtual RESULT setImageDrawMode(int mode) = 0;
    virtual RESULT getImageDrawMode(int& mode) = 0;
};

}  // namespace kiv::grid

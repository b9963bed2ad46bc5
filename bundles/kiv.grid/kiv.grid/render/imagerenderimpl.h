#pragma once
// ImageRenderImpl ("kiv.grid.ImageRender"): an image render that keeps nothing and draws
// nothing; its only answer is the image kind.

#include "kiv.grid/griddefaults.h"
#include "kiv.grid/iimagerender.h"
#include "kiv.grid/renderbase.h"

namespace kiv::grid {

class ImageRenderImpl : public GridDefaults<RenderBase<IImageRender>> {
public:
    RESULT renderType(int& type) override {
        type = 2;
        return RESULT_OK;
    }
    RESULT setImageUrl(const std::wstring&) override { return RESULT_OK; }
    RESULT getImageUrl(std::wstring&) override { return RESULT_OK; }
    RESULT setImageDrawMode(int) override { return RESULT_OK; }
    RESULT getImageDrawMode(int&) override { return RESULT_OK; }
};

}  // namespace kiv::grid

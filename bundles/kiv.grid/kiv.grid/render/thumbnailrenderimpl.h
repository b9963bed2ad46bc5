#pragma once
// ThumbnailRenderImpl ("kiv.grid.ThumbnailRender"): an icon (mode 1) or an image (mode 2) of a
// resource component, or nothing (mode 0). beginRender starts each cell with nothing.

#include <QIcon>
#include <QImage>

#include "kiv.grid/griddefaults.h"
#include "kiv.grid/ithumbnailrender.h"
#include "kiv.grid/renderbase.h"

namespace kiv::grid {

class ThumbnailRenderImpl : public GridDefaults<RenderBase<IThumbnailRender>> {
public:
    // The flags are not kept.
    RESULT setErrorStatus(bool) override { return RESULT_OK; }
    RESULT errorStatus(bool&) override { return RESULT_OK; }
    RESULT setRequiredStatus(bool) override { return RESULT_OK; }
    RESULT requiredStatus(bool&) override { return RESULT_OK; }
    RESULT renderType(int& type) override;
    RESULT beginRender(IComponent* helper, RowHandle row, const std::string& field,
                       IComponent* style, IComponent* view) override;
    RESULT draw(const DrawContext* context) override;

    RESULT setImageDrawMode(int) override { return RESULT_OK; }
    RESULT imageDrawMode(int& mode) override;
    RESULT setIconSize(int width, int height) override;
    RESULT iconSize(int& width, int& height) override;
    RESULT setMargin(int margin) override;
    RESULT margin(int& margin) override;
    RESULT setIcon(IComponent* icon) override;
    RESULT setImage(IComponent* image) override;

    int mode() const { return mode_; }

private:
    int iconWidth_ = 32;
    int iconHeight_ = 32;
    int margin_ = 5;
    QImage image_;
    QIcon icon_;
    int mode_ = 0;  // 0 nothing, 1 icon, 2 image
};

}  // namespace kiv::grid

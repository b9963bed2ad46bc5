/*
 * Shows one icon or one image per cell, with mode_ deciding which of the two draw uses.
 * beginRender resets the mode, then setIcon or setImage selects the content, and the last of these
 * calls wins.
 */
#include "kiv.grid/render/thumbnailrenderimpl.h"

#include <QPainter>
#include <cstdint>

#include "kiv.grid/qtobjects.h"

namespace kiv::grid {

RESULT ThumbnailRenderImpl::renderType(int& type) {
    type = 2;
    return RESULT_OK;
}

RESULT ThumbnailRenderImpl::beginRender(IComponent*, RowHandle, const std::string&, IComponent*,
                                        IComponent*) {
    // Only the mode is reset: the old icon and image stay in memory but are not drawn.
    mode_ = 0;
    return RESULT_OK;
}

RESULT ThumbnailRenderImpl::draw(const DrawContext* context) {
    if (context == nullptr || context->painter == nullptr) return RESULT_OK;
    QPainter& painter = *context->painter;
    if (mode_ == 2) {
        // The image is drawn at its own size from the corner; margin and icon size apply to icons
        // only. By default an icon fills 32 by 32 pixels from (5, 5).
        painter.drawImage(0, 0, image_);
    } else if (mode_ == 1) {
        icon_.paint(&painter, QRect(margin_, margin_, iconWidth_, iconHeight_), Qt::AlignCenter,
                    QIcon::Normal, QIcon::Off);
    }
    return RESULT_OK;
}

RESULT ThumbnailRenderImpl::imageDrawMode(int& mode) {
    mode = 0;
    return RESULT_OK;
}

RESULT ThumbnailRenderImpl::setIconSize(int width, int height) {
    iconWidth_ = width;
    iconHeight_ = height;
    return RESULT_OK;
}

RESULT ThumbnailRenderImpl::iconSize(int& width, int& height) {
    width = iconWidth_;
    height = iconHeight_;
    return RESULT_OK;
}

RESULT ThumbnailRenderImpl::setMargin(int margin) {
    margin_ = margin;
    return RESULT_OK;
}

RESULT ThumbnailRenderImpl::margin(int& margin) {
    margin = margin_;
    return RESULT_OK;
}

RESULT ThumbnailRenderImpl::setIcon(IComponent* icon) {
    const QIcon* shown = ownedQtObject<const QIcon>(icon, "kiv.gui.IIcon");
    // A failed call also drops what an earlier call had selected, so the cell shows nothing.
    if (shown == nullptr) {
        mode_ = 0;
        return RESULT_NONE;
    }
    icon_ = *shown;
    mode_ = 1;
    return RESULT_OK;
}

RESULT ThumbnailRenderImpl::setImage(IComponent* image) {
    const QImage* shown = ownedQtObject<const QImage>(image, "kiv.gui.IImage");
    if (shown == nullptr) {
        mode_ = 0;
        return RESULT_NONE;
    }
    image_ = *shown;
    mode_ = 2;
    return RESULT_OK;
}

}  // namespace kiv::grid

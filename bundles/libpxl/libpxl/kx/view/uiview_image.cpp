// Pictures of a model's drawing through a view lent for the painting.

#include <QPainter>

#include "kx/model/model.h"
#include "kx/view/uiview.h"

namespace kx {

void View::paintModelImage(Model& model, QImage& image, DrawingImageStyle style) {
    View lent(model, nullptr);
    const View* first = nullptr;
    for (IModelView* other : model.views()) {
        if (other != &lent) {
            first = dynamic_cast<const View*>(other);
            break;
        }
    }
    const bool snapshot = style == DrawingImageStyle::Snapshot;
    if (first) {
        lent.page() = first->page();
        if (snapshot) {
            lent.setBackgroundColor(first->backgroundColor_);
            lent.optionMask_ = first->optionMask_;
        }
    }
    lent.onResize(image.size());
    QPainter painter;
    if (snapshot) {
        lent.zoomExtend(true, 1.0);
        image.fill(lent.backgroundColor());
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    } else {
        lent.zoomExtend(false, 0.98);
        painter.begin(&image);
    }
    lent.drawThumbnail(painter);
    painter.end();
}

namespace {

// Hands the renderer to the model layer when the library loads.
struct DrawingImageRendererInstall {
    DrawingImageRendererInstall() { setDrawingImageRenderer(&View::paintModelImage); }
} drawingImageRendererInstall;

}  // namespace

}  // namespace kx

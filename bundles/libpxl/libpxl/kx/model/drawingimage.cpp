#include "kx/model/drawingimage.h"

namespace kx {

namespace {

DrawingImageRenderer& installedDrawingImageRenderer() {
    static DrawingImageRenderer renderer = nullptr;
    return renderer;
}

}  // namespace

void setDrawingImageRenderer(DrawingImageRenderer renderer) {
    installedDrawingImageRenderer() = renderer;
}

bool renderDrawingImage(Model& model, QImage& image, DrawingImageStyle style) {
    DrawingImageRenderer renderer = installedDrawingImageRenderer();
    if (!renderer) return false;
    renderer(model, image, style);
    return true;
}

}  // namespace kx

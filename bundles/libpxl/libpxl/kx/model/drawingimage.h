#pragma once
// Pictures of a model's drawing as a view of the picture's size would paint it. Painting needs a
// view, so the view layer installs the renderer when the library loads.

class QImage;

namespace kx {

class Model;

enum class DrawingImageStyle {
    // The whole page with the first view's page, background and options, the image filled with
    // that background, antialiased.
    Snapshot,
    // The drawing's extent with a small margin and the first view's page, painted over the image
    // as it is.
    Preview,
};

// Paints the model's drawing into the image; design-time entities are the caller's concern.
using DrawingImageRenderer = void (*)(Model& model, QImage& image, DrawingImageStyle style);

// Installs the renderer; the view layer calls it when the library loads.
void setDrawingImageRenderer(DrawingImageRenderer renderer);
// Paints through the installed renderer; false (the image untouched) without one.
bool renderDrawingImage(Model& model, QImage& image, DrawingImageStyle style);

}  // namespace kx

#pragma once
// Shapes drawn once into a transparent image and copied where that gives the pixels drawing them
// in place would: a solid source-over fill on a raster device moved by whole pixels blends each
// pixel from its coverage alone, so the copy and the fill agree bit for bit.

#include <QImage>
#include <QSize>
#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

namespace kiv::grid {

// The painter draws on a raster device of 32-bit pixels, source over, fully opaque, moved by whole
// pixels only.
bool copiesShapesExactly(const QPainter& painter);

// A few shape images by key, drawn on first use; the oldest go when it is full.
class ShapeImages {
public:
    explicit ShapeImages(std::size_t capacity) : capacity_(capacity) {}
    const QImage& image(std::uint64_t key, const QSize& size,
                        const std::function<void(QPainter&)>& draw);

private:
    struct Drawn {
        std::uint64_t key;
        QImage image;
    };
    std::size_t capacity_;
    std::vector<Drawn> drawn_;
};

}  // namespace kiv::grid

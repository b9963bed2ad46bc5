#include "kiv.grid/render/treeexpander.h"

#include <QColor>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>
#include <QTransform>
#include <cmath>
#include <vector>

#include "kiv.grid/ieditorrenderhelper.h"

namespace kiv::grid {

namespace {

constexpr int kArrowEnd = 10;

RESULT toggleThrough(IComponent* helper, RowHandle row) {
    auto* grid = IEditorRenderHelper::cast(helper);
    return grid != nullptr && grid->toggleRow(row) == RESULT_OK ? kHandledRepaint : RESULT_NONE;
}

// An opaque arrow drawn without antialiasing covers whole pixels, so on a raster device moved by
// whole pixels the arrow drawn once into a transparent image and copied gives the same pixels.
constexpr int kArrowMargin = 1;

bool canBlitArrow(const QPainter& painter, const QColor& color) {
    if (color.alpha() != 255 || painter.paintEngine() == nullptr ||
        painter.paintEngine()->type() != QPaintEngine::Raster ||
        painter.testRenderHint(QPainter::Antialiasing) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.opacity() != 1.0) {
        return false;
    }
    const QTransform& transform = painter.deviceTransform();
    return transform.type() <= QTransform::TxTranslate &&
           transform.dx() == std::floor(transform.dx()) &&
           transform.dy() == std::floor(transform.dy());
}

const QImage& arrowImage(int status, const QColor& color) {
    struct Drawn {
        int status;
        QRgb color;
        QImage image;
    };
    static std::vector<Drawn> drawn;
    const QRgb rgb = color.rgba();
    for (const Drawn& one : drawn) {
        if (one.status == status && one.color == rgb) return one.image;
    }
    if (drawn.size() >= 16) drawn.clear();
    QPolygon arrow = expanderArrow(0, status, 0);
    const QRect box =
        arrow.boundingRect().adjusted(-kArrowMargin, -kArrowMargin, kArrowMargin, kArrowMargin);
    arrow.translate(-box.topLeft());
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(color);
    painter.setBrush(color);
    painter.drawPolygon(arrow);
    painter.end();
    drawn.push_back({status, rgb, std::move(image)});
    return drawn.back().image;
}

}  // namespace

QPolygon expanderArrow(int level, int status, int height) {
    const int left = level * kTreeIndent;
    const int middle = height / 2;
    QPolygon arrow;
    if (status == 0) {
        arrow << QPoint(left + 8, middle - 3) << QPoint(left + 8, middle + 3)
              << QPoint(left + 2, middle + 3);
    } else {
        arrow << QPoint(left + 2, middle - 3) << QPoint(left + 8, middle)
              << QPoint(left + 2, middle + 3);
    }
    return arrow;
}

void drawExpander(QPainter& painter, int level, int status, int height, const QColor& color) {
    if (status != 0 && status != 1) return;
    const QPolygon arrow = expanderArrow(level, status, height);
    if (canBlitArrow(painter, color)) {
        painter.drawImage(arrow.boundingRect().topLeft() - QPoint(kArrowMargin, kArrowMargin),
                          arrowImage(status, color));
        return;
    }
    painter.save();
    painter.setPen(color);
    painter.setBrush(color);
    painter.drawPolygon(arrow);
    painter.restore();
}

RESULT toggleOnArrowRelease(const MouseInfo* mouse, int level, IComponent* helper, RowHandle row) {
    const int left = level * kTreeIndent;
    if (mouse == nullptr || mouse->button != Qt::LeftButton || mouse->x < left ||
        mouse->x > left + kArrowEnd) {
        return RESULT_NONE;
    }
    return toggleThrough(helper, row);
}

RESULT toggleOnDoubleClick(const MouseInfo* mouse, int level, IComponent* helper, RowHandle row) {
    if (mouse == nullptr || mouse->button != Qt::LeftButton ||
        mouse->x <= level * kTreeIndent + kArrowEnd) {
        return RESULT_NONE;
    }
    return toggleThrough(helper, row);
}

}  // namespace kiv::grid

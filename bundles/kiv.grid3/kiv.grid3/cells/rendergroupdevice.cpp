/*
 * Lays out a queue of texts, images and states in one row and paints it in two passes: the first
 * counts squares and texts to find the text width, the second draws slot by slot and then empties
 * the queue.
 */
#include "kiv.grid3/cells/rendergroupdevice.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "kiv.grid3/cells/gcache.h"
#include "kiv.grid3/data/icontroller.h"
#include "kiv.grid3/value/cellstyle.h"

// One instance can serve many parts because a completed paint leaves no items behind; the items
// must therefore be added just before their own cell is painted.
GRenderGroupDevice::GRenderGroupDevice() : G3::IRender(Shared | ClickEditOnly) {}

void GRenderGroupDevice::addItem(int kind, int value, const std::wstring& text) {
    items_.push_back(Item{kind, value, text, 0});
}

void GRenderGroupDevice::addState(int state) {
    items_.push_back(Item{Item::Text, 0, stateText(state), 0, true});
}

void GRenderGroupDevice::paintItems(G3::IController* controller, QPainter* painter,
                                    const QSizeF& size, GCellStyle* style) {
    if (controller == nullptr || painter == nullptr || style == nullptr) return;
    const double side = size.height();
    int texts = 0;
    double squares = 0;
    for (const Item& item : items_) {
        if (item.kind == Item::Image || item.state) {
            squares += side;
        } else {
            ++texts;
        }
    }
    // In a 100 x 20 cell with one image, one state and two texts, the squares take 40 and each
    // text gets 30. Squares wider than the cell leave the texts a width of 0.
    const double textWidth = texts > 0 ? std::max(0.0, size.width() - squares) / texts : 0;
    double x = 0;
    for (const Item& item : items_) {
        const bool square = item.kind == Item::Image || item.state;
        const QSizeF slot(square ? side : textWidth, side);
        // Items starting beyond the right edge are not painted, but they are still cleared at the
        // end.
        if (x >= size.width()) break;
        painter->save();
        painter->translate(x, 0);
        // Set after the translation, so the slot starts at 0; intersecting keeps the clip already
        // set for the cell.
        painter->setClipRect(QRectF(QPointF(0, 0), slot), Qt::IntersectClip);
        if (item.state) {
            checkBoxRender_.draw(controller, painter, slot, style, item.text);
        } else if (item.kind == Item::Image) {
            QImage image;
            // An image without a name or one that does not load leaves its square blank, and the
            // following items keep their places.
            if (!item.text.empty() && controller->cache() != nullptr &&
                controller->cache()->getImage(item.text, image)) {
                style->drawImage(painter, QRectF(QPointF(0, 0), slot), image);
            }
        } else {
            textRender_.draw(controller, painter, slot, style, item.text);
        }
        painter->restore();
        x += slot.width();
    }
    items_.clear();
}

std::wstring GRenderGroupDevice::stateText(int state) {
    switch (state) {
        case 1:
            return L"1";
        case -1:
            return L"-1";
        case 0:
            return L"0";
        default:
            return std::wstring();
    }
}

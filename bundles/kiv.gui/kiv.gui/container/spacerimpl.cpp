/*
 * Lets a spacer take part in the component tree without a widget behind it. Properties are found
 * by name through the kit helpers, and in the designer the object stands for itself while
 * renderToImage draws its symbol. The constructor creates the run-time data and the destructor
 * releases it.
 */
#include "kiv.gui/container/spacerimpl.h"

#include <QPainter>

#include "kiv.gui/graphic/imagehandout.h"
#include "kiv/kit/accessors.h"

namespace kiv::gui {

SpacerImpl::SpacerImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

SpacerImpl::~SpacerImpl() {
    runtimeData().release();
}

IComponent* SpacerImpl::getPlug(const std::string& name) {
    return name == "designUiComponent" ? designUiComponent() : nullptr;
}

RESULT SpacerImpl::setProperty(const std::string& name, const data::Record& values,
                               const Order& order) {
    return kit::setPropertyByName(*this, name, values, order);
}

RESULT SpacerImpl::getProperty(const std::string& name, data::Record& out, Order& order) {
    return kit::getPropertyByName(*this, name, out, order);
}

// A white field with a hatched bar between two double lines.
RESULT SpacerImpl::renderToImage(int width, int height, const data::Record&, IComponent*& image) {
    // A QImage without width or height is null and cannot be painted on, so each side is at least
    // 1.
    QImage picture(qMax(width, 1), qMax(height, 1), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QColor blue(30, 30, 255);
    painter.fillRect(QRect(1, 1, width - 2, height - 2), Qt::white);
    painter.fillRect(QRect(width / 2 - 4, 3, 8, height - 6), QBrush(blue, Qt::FDiagPattern));
    painter.setPen(blue);
    // For 40 by 40 the lines run from x 10 to 30 at y 3, 2, 37 and 38.
    for (int y : {3, 2, height - 3, height - 2}) {
        painter.drawLine(width / 2 - 10, y, width / 2 + 10, y);
    }
    painter.end();
    return handOutImage(picture, image);
}

RESULT SpacerImpl::createForUiDesign(int, int, const data::Record&, bool, int, IComponent*& spacer,
                                     bool& flag) {
    spacer = this;
    flag = false;
    return RESULT_OK;
}

}  // namespace kiv::gui

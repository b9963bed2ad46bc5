#include "kiv.gui/graphic/imagehandout.h"

#include <QPainter>
#include <string>

#include "kiv.gui/graphic/imageimpl.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"

namespace kiv::gui {

RESULT handOutImage(const QImage& picture, IComponent*& image) {
    image = createComponent(std::string("kiv.gui.Image"), nullptr);
    if (image == nullptr) return RESULT_NONE;
    IImage* handed = IImage::cast(image);
    return handed != nullptr ? handed->setQImage(&picture) : RESULT_NONE;
}

QImage framedPlaceholder(int width, int height, const QColor& frame) {
    QImage picture(qMax(width, 1), qMax(height, 1), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.fillRect(QRect(1, 1, width - 2, height - 2), Qt::white);
    painter.setPen(frame);
    painter.drawRect(QRect(0, 0, width - 1, height - 1));
    return picture;
}

}  // namespace kiv::gui

/*
 * Ties a label component to its widget's lifetime, from creation in the constructor to release in
 * the destructor, and turns colour text into the label's text colour.
 */
#include "kiv.gui/display/labelimpl.h"

#include <vector>

#include "kiv/base/textutils.h"

namespace kiv::gui {

LabelImpl::LabelImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

LabelImpl::~LabelImpl() {
    binder().releaseWidget();
}

RESULT LabelImpl::setFontColor(const std::string& color) {
    std::vector<std::string> parts;
    splitString(color, ',', parts);
    // The parts are only counted; the whole text goes to stringToColor. "255,0" has two parts, so
    // it gives black.
    return applyTextColor(parts.size() < 3 ? QColor(0, 0, 0, 255) : stringToColor(color));
}

}  // namespace kiv::gui

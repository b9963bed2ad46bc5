/*
 * Reads points, point lists and rectangle edges from records, for the loaders of the parts.
 */
#include "kiv.gui/display/uikx/recordvalues.h"

#include "kiv/data/record.h"

namespace kiv::gui::UiKx {

bool readPoint(const data::Record& record, const std::string& name, QPointF& point) {
    const data::Record& child = record.const_at(name);
    if (!child.isValid()) return false;
    // Seeded with the current value, so (3, 4) read with only "x" 7 becomes (7, 4); an empty child
    // record still counts as success.
    float x = static_cast<float>(point.x());
    float y = static_cast<float>(point.y());
    child.getValueByName("x", x);
    child.getValueByName("y", y);
    point = QPointF(x, y);
    return true;
}

bool readPoints(const data::Record& record, QPolygonF& points) {
    const data::Record& list = record.const_at("points");
    if (!list.isValid() || list.count() == 0) return false;
    // Collected aside, so a record without points leaves the old ones untouched.
    QPolygonF read;
    for (unsigned int i = 0; i < list.count(); ++i) {
        float x = 0;
        float y = 0;
        list.const_at(i).getValueByName("x", x);
        list.const_at(i).getValueByName("y", y);
        read << QPointF(x, y);
    }
    points = read;
    return true;
}

void readEdges(const data::Record& record, QRectF& rect) {
    float value = 0;
    // setLeft keeps the right edge: on an empty rectangle "left" 10 gives width -10, until "width"
    // 50 moves the right edge to 60. Reading the sizes first would spoil them.
    if (record.getValueByName("left", value)) rect.setLeft(value);
    if (record.getValueByName("top", value)) rect.setTop(value);
    if (record.getValueByName("width", value)) rect.setWidth(value);
    if (record.getValueByName("height", value)) rect.setHeight(value);
}

}  // namespace kiv::gui::UiKx

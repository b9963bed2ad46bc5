#pragma once
// G3::IRender: paints one value of a record field into a cell and answers the layout's and
// the tool tip's questions about it. G3::IRenderData: the options of the part a render draws.
// Renders reach the outside only through their controller and the cell's style.

#include <QList>
#include <QVariant>
#include <string>

class GCellStyle;
class QPainter;
class QSizeF;

namespace kiv {
class BField;
namespace data {
class Record;
}
}  // namespace kiv

namespace G3 {

class IController;

class IRenderData {
public:
    // The render options record of the part; the nil record when it has none.
    virtual const kiv::data::Record& renderOptions() = 0;

protected:
    ~IRenderData() = default;
};

class IRender {
public:
    // Bit 0: one instance per type name, shared by every part. Bit 2: a single click edits the
    // cell only with the controller's click edit on.
    enum Flag { Shared = 1, ClickEditOnly = 4 };

    explicit IRender(int renderFlags) : flags(renderFlags) {}
    virtual ~IRender() = default;
    IRender(const IRender&) = delete;
    IRender& operator=(const IRender&) = delete;

    // The width the value needs; false when the render does not say.
    virtual bool measureWidth(IController*, GCellStyle*, kiv::BField&, float, float&) {
        return false;
    }
    // Paints the field's value into (0, 0, size); false when it was not painted whole.
    virtual bool drawField(IController* controller, QPainter* painter, const QSizeF& size,
                           GCellStyle* style, kiv::BField& field, IRenderData* part) = 0;
    // Paints the text the same way.
    virtual void draw(IController* controller, QPainter* painter, const QSizeF& size,
                      GCellStyle* style, const std::wstring& text) = 0;
    // Appends the value in tool-tip form (a text or an image), or nothing.
    virtual void tooltip(IController* controller, kiv::BField& field, QList<QVariant>& values) = 0;
    // Room added to the measured width of an automatically sized part.
    virtual double extraWidth(IController*, GCellStyle*, float) { return 0; }

    int flags;
};

}  // namespace G3

#pragma once
// A dot-matrix LED sign.

#include <QFont>
#include <QImage>
#include <QString>
#include <cstdint>
#include <string>

#include "kivcommon/api.h"
#include "kx/entity/ecs.h"
#include "kx/value/attributes.h"

namespace kx {

template <class Owner>
class PropertyTable;

// A grid of col x row dots on which a text is lit. The text is rendered once into a bitmap of
// one pixel a dot; painting draws each dot square or round in the lit or the unlit colour,
// shifted by the row and column offsets (a script scrolls the text by writing them).
class KIV_API DbLed : public DbECSEntity {
public:
    // Rows and columns are capped so that the bitmap and the painting stay bounded.
    static constexpr int kMaxDots = 2048;

    DbLed(ClassDefine* classDefine, IObjectContainer* container);
    ~DbLed() override;
    DbLed& operator=(const DbLed& other);

    // The class-definition text.
    static const char* definitionText();

    const QString& text() const { return text_; }
    int rows() const { return row_; }
    int cols() const { return col_; }
    int rowOffset() const { return rowOffset_; }
    int colOffset() const { return colOffset_; }
    double pixelSize() const { return pixelSize_; }
    double padding() const { return padding_; }
    // The rendered text, brought up to date first.
    const QImage& bitmap();
    // Whether the dot at grid row and column is lit with the current offsets.
    bool isLit(int row, int col);

    // "DbLed::edit" edits the text in the text editor dialog as one undoable action; no menu
    // opens on a grip.
    bool onContextMenu(View& view, ContextMenuEntries& menu, const QPointF& point, int gripIndex,
                       std::string& command) override;

protected:
    RESULT onSet(const std::string& name, const Variable& value,
                 PropertyWriteReason reason) override;
    RESULT onGet(const std::string& name, Variable& value,
                 PropertyReadReason reason) const override;
    bool onEdit(View& view, const std::string& name, const Variable& in,
                Variable& out) const override;
    void onDraw(View& view, QPainter& painter) override;
    bool onGetBoundRect(QRectF& rect) const override;
    bool onHintTest(View& view, const QPointF& point, double tolerance, bool fill) override;
    bool onSelectByPolygon(View& view, const QPolygonF& polygon) override;
    int onGetGripPoints(IGripSet& grip) override;
    bool onSetGripPoints(const IGripSet& grip, int index, QPointF& point,
                         GripDragMode mode) override;

private:
    // The class's properties.
    static const PropertyTable<DbLed>& properties();
    // Property writers: a dot count above 0, at most kMaxDots; an alignment.
    template <auto Member>
    static bool storeDots(DbLed& owner, const Variable& value);
    template <auto Member>
    static bool storeAlign(DbLed& owner, const Variable& value);

    void markStale() const { setStatus(StatusRegen, true); }
    void render();
    // The offsets kept within the bitmap.
    void clampOffsets();
    // Runs the text editor dialog on the text; true with the edited text when accepted.
    bool editText(QString& text) const;

    AttrColor light_{88, 220, 88, 255};
    AttrColor dark_{18, 50, 18, 255};
    AttrFont font_;
    int8_t shape_ = 0;
    uint16_t row_ = 32;
    uint16_t col_ = 192;
    int16_t rowOffset_ = 0;
    int16_t colOffset_ = 0;
    int8_t alignH_ = 0;
    int8_t alignV_ = 1;
    double pixelSize_ = 3;
    double padding_ = 0.5;
    QString text_;
    QImage bitmap_;
};

}  // namespace kx

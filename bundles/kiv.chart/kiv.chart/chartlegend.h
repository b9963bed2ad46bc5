#pragma once
// ChartLegend: the chart's legend as one item over the chart: a row of entries (a swatch in the
// trace's colour, its label and its live value), wrapped into as many rows as the width needs
// and centred. Each entry's text is kept laid out until its value changes, so a new value costs
// the layout of that entry's text alone and a repaint of that entry, never a layout of the
// chart, and a text painted alike twice is blended from an image of its glyphs (textimage.h);
// the entries move only when one's width or the rows' height changes, and only a change of the
// rows' count changes the room the legend takes.

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QStaticText>
#include <QString>
#include <QTransform>
#include <vector>

#include "kiv.chart/textimage.h"

namespace kiv::chart {

class ChartLegend : public QGraphicsItem {
public:
    explicit ChartLegend(QGraphicsItem* parent);

    void setLook(const QFont& font, const QColor& textColour);
    // One entry per trace, in order, each without a value.
    void setEntries(const std::vector<QString>& labels);
    void setColour(int entry, const QColor& colour);
    // The value shown after the entry's label; empty shows the label alone.
    void setValue(int entry, const QString& value);
    // The entry's text as it shows: "label: value", or the label alone.
    QString text(int entry) const;
    // Laid out across `width` from `top`: answers the height the rows take. A change of the
    // entries or values shows once placed again.
    double place(double top, double width);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    struct Entry {
        QString label;
        QString value;
        QStaticText text;  // as text() gives it, on one baseline
        TextImage image;   // its glyphs, once painted alike
        QColor colour;
        QPointF at;  // the swatch's top left, set by the layout
        // The width and text height the layout placed it by.
        double width = 0;
        double height = 0;
    };

    // Lays the texts out again for the font and layout, their kept images dropped.
    void prepareTexts();
    double entryWidth(const Entry& entry) const;
    static double textHeight(const Entry& entry);
    // The rectangle the entry paints in as placed.
    QRectF entryRect(const Entry& entry) const;
    double rowHeight() const;
    // Places the entries in rows across the width; answers the rows' count.
    int layOut(double top, double width, double rowHeight);

    QFont font_;
    QTransform layout_;  // the texts are laid out for: the last paint's
    QColor textColour_;
    std::vector<Entry> entries_;
    double top_ = 0;
    double width_ = 0;
    int rows_ = 0;
    double rowHeight_ = 0;
    bool placed_ = false;  // the entries' places hold for the texts and width
};

}  // namespace kiv::chart

#pragma once
// ds::ModelStyle: the function model's grid unit, margins, fonts, pens, brushes and port
// symbols, built once; the fonts are set when the Qt application exists (setUpFonts).

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QTextOption>
#include <memory>

class QPainter;

namespace ds {

// A symbol path flattened once: closed subpaths are drawn as polygons (filled with the
// painter's brush), open ones as polylines; cheaper than stroking the path on every paint.
struct SymbolOutline {
    explicit SymbolOutline(const QPainterPath& path = QPainterPath());
    void draw(QPainter& painter) const;

    QList<QPolygonF> closed;
    QList<QPolygonF> open;
};

struct ModelStyle {
    ModelStyle();

    int unit = 10;
    int interfaceMargin = 4;
    int extentMargin = 5;
    QFont partFont;
    QFont portFont;
    QFont headingFont;
    QPen partPen;
    QPen externalPartPen;
    QBrush partBrush;
    QBrush externalPartBrush;
    QPainterPath signalPath;
    QPainterPath responseSignalPath;
    QPainterPath signalSlotPath;
    QPainterPath notifySlotPath;
    QPainterPath plugPath;
    QPainterPath singletonPlugSlotPath;
    QPainterPath multiplePlugSlotPath;
    QPainterPath selfPortPath;
    QPainterPath collapseTogglePath;
    QPainterPath expandTogglePath;
    SymbolOutline signalSymbol;
    SymbolOutline signalSlotSymbol;
    SymbolOutline notifySlotSymbol;
    SymbolOutline plugSymbol;
    SymbolOutline singletonPlugSlotSymbol;
    SymbolOutline multiplePlugSlotSymbol;
    SymbolOutline selfPortSymbol;
    SymbolOutline collapseToggleSymbol;
    SymbolOutline expandToggleSymbol;
    QBrush propertyListBrush;
    QBrush serviceListBrush;
    QPen hoveredRowTextPen;
    QBrush hoveredRowBrush;
    QPen interfaceConnectorPen;
    QPen connectorPen;
    QPen highlightConnectorPen;
    QPen bindingLinePen;
    QPen groupPen;
    QBrush groupTitleBrush;
    QPen unboundServicePen;
    QPen runLaterConnectorPen;
    QTextOption listTextOption;
    std::unique_ptr<QFontMetrics> labelMetrics;
    // Of portFont: the names of side ports are measured with it.
    std::unique_ptr<QFontMetrics> portMetrics;
    // Of partFont: captions of parts and groups.
    std::unique_ptr<QFontMetrics> partMetrics;
    // Counts the font set-ups, so that a size measured under older fonts is measured again.
    int fontGeneration = 0;

    // "微软雅黑" 9 and 16 points (the platform's substitution decides the family).
    void setUpFonts();
    // A part caption's bounds under partFont; kept until the fonts change, so that parts laid
    // out again or a module opened again do not lay the same text out twice.
    QRect captionBounds(const QString& caption);

private:
    QHash<QString, QRect> captionBounds_;
    int captionGeneration_ = -1;
};

ModelStyle& modelStyle();

}  // namespace ds

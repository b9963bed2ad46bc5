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
#include <QStaticText>
#include <QTextLayout>
#include <QTextOption>
#include <QTransform>
#include <QVector>
#include <list>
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

// Sizes of texts measured under one font set-up, kept by text until the fonts change; bounded,
// so a long session of many different modules starts over now and then.
template <class Size>
class MeasuredTexts {
public:
    template <class Measure>
    Size get(const QString& text, int generation, Measure measure) {
        constexpr int kMostKept = 16384;
        if (generation_ != generation) {
            sizes_.clear();
            generation_ = generation;
        }
        auto it = sizes_.constFind(text);
        if (it != sizes_.constEnd()) return *it;
        if (sizes_.size() >= kMostKept) sizes_.clear();
        const Size measured = measure(text);
        sizes_.insert(text, measured);
        return measured;
    }

private:
    QHash<QString, Size> sizes_;
    int generation_ = -1;
};

// Texts laid out once under one font (bounded like MeasuredTexts), so that painting them again
// does not shape them again; drawn as QPainter::drawText would draw them.
class LaidOutTexts {
public:
    // Draws `text` in `rect` aligned left or right and vertically centred, as drawText would;
    // texts of several lines are handed to drawText.
    void draw(QPainter& painter, const QRect& rect, int flags, const QString& text);
    // Draws `text`, of one line or several, in `rect` aligned left or right and vertically
    // centred, as drawText would.
    void drawLines(QPainter& painter, const QRect& rect, int flags, const QString& text);

private:
    // A text in lines stacked, placed and clipped as drawText does, for texts of several lines
    // and for scaled painting, where a static text's glyphs do not fall on drawText's pixels.
    struct Lines {
        explicit Lines(const QString& text, const QFont& font);
        void draw(QPainter& painter, const QRect& rect, int flags) const;

        QTextLayout layout;
        // Down each line: the height laid out to its bottom, and the widest line so far.
        QVector<qreal> bottoms;
        QVector<qreal> widths;
    };
    struct Text {
        QStaticText layout;
        // The glyphs' bounds from the top left corner.
        QRectF ink;
    };
    // Texts laid out for one font: as static texts and, apart, in lines.
    struct Set {
        QFont font;
        QHash<QString, Text> texts;
        QHash<QString, std::shared_ptr<const Lines>> lines;
    };
    static constexpr int kMostKept = 16384;
    // The set for that font, one of a few (the least recently used dropped first).
    Set& setOf(const QFont& font);
    // Laid out unscaled for that font.
    const Text& laidOut(const QString& text, const QFont& font);
    const Lines& linesOf(const QString& text, const QFont& font);
    // Draws a plain text from its kept lines.
    void drawFromLines(QPainter& painter, const QRect& rect, int flags, const QString& text);

    std::list<Set> sets_;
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

    // "微软雅黑" 9 and 16 points (the platform's substitution decides the family), for each
    // new Qt application: the texts laid out under the earlier fonts are dropped.
    void setUpFonts();
    // Drops the kept text layouts (before the Qt application whose font engines they hold goes).
    void dropLaidOutTexts();
    // A part caption's bounds under partFont and a port name's width under portFont, kept
    // until the fonts change, so that parts laid out or painted again, or a module opened
    // again, do not lay the same text out twice.
    QRect captionBounds(const QString& caption);
    int portNameWidth(const QString& name);
    // Part captions and port names as they are painted.
    LaidOutTexts captionTexts;
    LaidOutTexts portNameTexts;

private:
    MeasuredTexts<QRect> captionBounds_;
    MeasuredTexts<int> portNameWidths_;
};

ModelStyle& modelStyle();

}  // namespace ds

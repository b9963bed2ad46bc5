#pragma once
// GCellStyle: how one sheet cell, bind part or area cell is drawn (borders, fill, alignment,
// inner margins, text colour and font), read and written as a style record, with the drawing
// primitives every cell render uses. Lengths are the painter's logical units; the text
// operations take a factor for the font's point size.

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPen>
#include <QRectF>
#include <QSizeF>
#include <QTextLayout>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QImage;
class QPaintDevice;
class QPainter;
class QString;

namespace kiv::data {
class Record;
}

// Plain lines laid out by text, font and dpi, kept by a caller that draws the same texts again
// and again (a printed report's pages), so that a line is shaped once; at most `kMaxLines`.
class GLineLayouts {
public:
    // A kept line: its layout (null for a text that is not one plain line) and the ink of its
    // glyphs from its origin.
    struct Found {
        const QTextLayout* layout = nullptr;
        QRectF ink;
    };
    // The layout of the line in the painter's font on its device, laid out on a miss; null for
    // a line that is not one plain line.
    const QTextLayout* find(const QPainter& painter, const QString& text);
    // The line and its ink (found once for the kept line), in one look-up.
    Found findWithInk(const QPainter& painter, const QString& text);
    // What drawing a text too wide for one line into a rect of one size found: its size
    // wrapped at that width and, once asked for, its elided form.
    struct Overflow {
        std::optional<QSizeF> rect;  // none until measured
        QSizeF wrapped;
        std::optional<QString> elided;
    };
    // The kept line's layout and overflow, for the painter's font on its device, in one
    // look-up: both null for a right-to-left painter. Valid until the next look-up.
    struct Kept {
        const QTextLayout* layout = nullptr;
        Overflow* overflow = nullptr;
    };
    Kept keep(const QPainter& painter, const QString& text);
    void clear() {
        lines_.clear();
        count_ = 0;
    }
    std::size_t size() const { return count_; }

    static constexpr std::size_t kMaxLines = 8192;

private:
    struct Line {
        QFont font;
        int dpi;
        std::unique_ptr<QTextLayout> layout;
        std::optional<QRectF> ink;
        Overflow overflow;
    };
    Line* kept(const QPainter& painter, const QString& text);
    struct TextHash {
        std::size_t operator()(const QString& text) const;
    };
    std::unordered_map<QString, std::vector<Line>, TextHash> lines_;
    std::size_t count_ = 0;
};

// One border line: drawn only while visible, with a pen that is not NoPen and not transparent.
class GCellLine {
public:
    GCellLine();

    // Resets the line, then applies "linestyle", "width" and "color" of the record (each of
    // them makes the line visible; a nil record leaves it reset).
    void read(const kiv::data::Record& record);
    // Only what differs from a plain black solid line of width 0.
    void write(kiv::data::Record& record) const;
    bool isDrawn() const;
    bool operator==(const GCellLine& other) const {
        return pen == other.pen && width == other.width && visible == other.visible;
    }

    QPen pen;
    float width = 0;
    bool visible = false;
};

// A kept line placed in a rect as drawElidedText would draw it.
struct GPlacedLine {
    // Null when the text is not one plain line that fits the rect unwrapped.
    const QTextLayout* layout = nullptr;
    QPointF origin;
    // The line as placed and its glyphs' ink stay inside the rect.
    bool inside = false;
};

// What drawing one text on one line found out, kept by the caller between paints so that the
// same text in the same font on a device of the same dpi is neither laid out nor shaped again.
struct GLineTextMemo {
    QString text;
    // The painter's font it was measured in.
    QFont font;
    int dpi = -1;
    QSizeF bounds;
    double elidedWidth = -1;
    QString elided;
    // The shown line (the text or its elided form) laid out in that font, when it is plain
    // enough to be drawn from its layout; set only by setLayout, dropLayout() frees it.
    std::unique_ptr<QTextLayout> layout;
    // The shown line last found not plain in that font, so that it is not tested again.
    QString notPlain;
    // The ink of the layout's glyphs from its origin, once asked for; reset with the layout.
    std::optional<QRectF> ink;
    // What a repaint reads of the layout, taken from it once placed, so that the layout itself
    // is not touched again: its text, its line's height and its glyphs.
    struct Glyphs {
        QString text;
        double height = 0;
        QList<QGlyphRun> runs;
    };
    std::optional<Glyphs> glyphs;
    // The layout with the ink and glyphs of the one before it forgotten.
    void setLayout(std::unique_ptr<QTextLayout> shown) {
        layout = std::move(shown);
        ink.reset();
        glyphs.reset();
    }
    void dropLayout() { setLayout(nullptr); }
};

// The line drawText with a memo draws, placed by GCellStyle::placeShownLine.
struct GShownLine {
    // The memo's layout, drawn from the origin on any device but a raster one (else its runs
    // are); null for an empty line, which draws nothing.
    const QTextLayout* layout = nullptr;
    // Its glyphs, as the memo keeps them.
    const QList<QGlyphRun>* runs = nullptr;
    QPointF origin;
    // False when drawText draws the line otherwise (not plain, right to left), not from the memo.
    bool kept = false;
    bool fits = true;
};

class GCellStyle {
public:
    enum FillMode { NoFill = 0, FS_SOLID = 1, FS_RAISED = 2, FS_RECESSED = 3 };
    static constexpr int kDefaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    static constexpr float kDefaultMargin = 0.1f;

    GCellStyle();

    // Every member, then the four margins back to 0.1.
    bool copyFrom(const GCellStyle& other);
    void resetMargins() { marginLeft = marginTop = marginRight = marginBottom = kDefaultMargin; }

    // Where content of the size goes inside the rect: less the margins, placed by alignment.
    QRectF alignRect(const QRectF& rect, double width, double height) const;
    // The single-line size of the text in the scaled font on the device.
    QSizeF measureText(float scale, QPaintDevice* device, const QString& text) const;

    // The kept line of the text placed in the rect, the painter's font and pen set as for
    // drawing; drawPlacedLine then draws what drawElidedText would.
    GPlacedLine placeKeptLine(float scale, QPainter* painter, const QRectF& rect,
                              const QString& text, GLineLayouts& lines) const;
    // The kept line placed in the rect as QPainter::drawText(rect, flags) places one line;
    // inside when the line and its ink stay within `bounds`.
    static GPlacedLine placeLine(const GLineLayouts::Found& found, const QRectF& rect, int flags,
                                 const QRectF& bounds);
    static void drawPlacedLine(QPainter* painter, const GPlacedLine& line);
    // Word-wrapped text; false when it had to be elided to one line. `lines`, when given, keeps
    // the layouts of the lines drawn whole.
    bool drawElidedText(float scale, QPainter* painter, const QRectF& rect, const QString& text,
                        GLineLayouts* lines = nullptr);
    bool textFitsWrapped(float scale, QPainter* painter, const QRectF& rect, const QString& text,
                         QRectF& placed);
    // One line; false when it overflowed by more than a tenth of the rect and was elided.
    bool drawText(float scale, QPainter* painter, const QRectF& rect, const QString& text,
                  GLineTextMemo* memo = nullptr);
    // What drawText with the memo would draw, placed: the painter's font and pen set for it.
    GShownLine placeShownLine(float scale, QPainter* painter, const QRectF& rect,
                              const QString& text, GLineTextMemo& memo) const;
    // Whether the kept line's ink stays a device pixel inside `bounds` (so that a clip to them
    // leaves every pixel of it alone); an empty line always, a line not kept never.
    static bool shownLineWithin(const QPainter& painter, const GShownLine& line,
                                GLineTextMemo& memo, const QRectF& bounds);
    // Whether the ink (of glyphs placed on the painter) stays a device pixel inside `bounds`:
    // no ink always, any under a painter that rotates or shears never.
    static bool inkWithin(const QPainter& painter, const QRectF& ink, const QRectF& bounds);
    // Draws the placed line as drawText would, in this style's font and pen.
    void drawShownLine(float scale, QPainter* painter, const GShownLine& line) const;
    // drawText with the shown line's layout kept in `lines`.
    bool drawText(float scale, QPainter* painter, const QRectF& rect, const QString& text,
                  GLineLayouts& lines);
    bool textFitsLine(float scale, QPainter* painter, const QRectF& rect, const QString& text,
                      QRectF& placed);
    bool drawFramedText(float scale, QPainter* painter, const QRectF& rect, const QString& text,
                        const QColor& frame);

    // The image fitted into the rect, keeping its aspect ratio, centred on the free axis.
    void drawImage(QPainter* painter, const QRectF& rect, const QImage& image) const;
    // False, nothing drawn, without a fill mode.
    bool drawFill(QPainter* painter, const QRectF& rect) const;
    bool hasFill() const { return fillMode >= FS_SOLID && fillMode <= FS_RECESSED; }
    void drawBorders(QPainter* painter, const QRectF& rect) const;
    // Whether drawBorders draws a line.
    bool hasBorders() const {
        return leftLine.visible || topLine.visible || rightLine.visible || bottomLine.visible;
    }

    // Applies a style record; absent keys keep font, text colour and margins, alignment and
    // fill are reset. Always true.
    bool read(const kiv::data::Record& record);
    // Whether the two records hold the same style children, so that they read as one style.
    static bool sameStyleKeys(const kiv::data::Record& a, const kiv::data::Record& b);
    void write(kiv::data::Record& record, bool writeDefaults) const;
    // Whether the two draw alike: every member but the kept scaled font equal.
    bool sameAs(const GCellStyle& other) const;
    // Equal for styles that are the same.
    std::size_t hash() const;
    void readFill(const kiv::data::Record& fill);
    void writeFill(kiv::data::Record& fill) const;

    std::wstring name;
    GCellLine leftLine;
    GCellLine topLine;
    GCellLine rightLine;
    GCellLine bottomLine;
    int fillMode = NoFill;
    QColor fillColor{255, 255, 255, 255};
    int alignment = kDefaultAlignment;
    float marginLeft = kDefaultMargin;
    float marginTop = kDefaultMargin;
    float marginRight = kDefaultMargin;
    float marginBottom = kDefaultMargin;
    QColor textColor{0, 0, 0, 255};
    QFont font;

private:
    // Sets the scaled font and the text pen on the painter; the text's bounding size under the
    // flags and the placed rect (moved down by two device pixels).
    // Kept until the font or the factor changes, so that its font engine is found once.
    const QFont& scaledFont(float scale) const;
    QRectF placeText(float scale, QPainter* painter, const QRectF& rect, const QString& text,
                     int flags, QSizeF& bounds, double& pixel, GLineTextMemo* memo = nullptr) const;
    // The scaled font and the text pen set; the two device pixels a placed text moves down.
    double useTextPen(float scale, QPainter* painter) const;
    // The found line when it fits the rect unwrapped, and where it is placed (the pen's pixel
    // given); a null layout for any other line.
    GLineLayouts::Found fittingLine(const GLineLayouts::Found& found, const QRectF& rect,
                                    double pixel, QRectF& placed) const;
    // Draws the line, laid out from a plain text, when it fits the rect unwrapped, as the
    // wrapped draw would: false, nothing drawn, for any other line.
    bool drawUnwrappedLine(QPainter* painter, const QRectF& rect, double pixel,
                           const QTextLayout* layout) const;
    QString elided(float scale, QPainter* painter, const QRectF& rect, const QString& text,
                   GLineTextMemo* memo = nullptr) const;
    // drawElidedText's draw of a kept text that is not one line fitting the rect, the text pen
    // set (`pixel` its answer).
    bool drawOverflow(float scale, double pixel, QPainter* painter, const QRectF& rect,
                      const QString& text, GLineLayouts::Overflow& overflow, GLineLayouts& lines);
    bool fitsLine(float scale, QPainter* painter, const QRectF& rect, const QString& text,
                  QRectF& placed, GLineTextMemo* memo) const;
    // The memo's layout made to hold the shown line, laid out when it holds another: false when
    // the line is not plain (drawText draws it itself).
    static bool layOutShownLine(const QPainter& painter, const QString& shown, GLineTextMemo& memo);

    // The pen of the text colour, kept so that a painter already holding it is not handed a
    // new one.
    const QPen& textPen() const;

    mutable QFont scaledFont_;
    // The font and the factor scaledFont_ was made from.
    mutable QFont scaledFrom_;
    mutable float scaledFor_ = -1;
    // The painter's font last found equal to scaledFont_ (held, so that no other font takes its
    // place), while painterFontMatched_.
    mutable QFont painterFont_;
    mutable bool painterFontMatched_ = false;
    mutable QPen textPen_{QColor(0, 0, 0, 255)};
    // The colour textPen_ was made of.
    mutable QColor textPenColor_{0, 0, 0, 255};
};

#pragma once
// The texts of an SVG picture for the import. Qt's SVG renderer paints a <text> element as glyph
// outlines, so the import reads the texts from the document itself: the renderer gets the
// document with each text replaced by an empty marker group (which keeps the text's place in
// the transforms of its groups), and each text becomes one text entity with its characters,
// font family, size, weight, style, fill colour and anchor, after the rest of the picture.
//
// Texts inside definitions (defs, symbol, clipPath, mask, pattern, marker) stay in the document.
// A document that is not UTF-8 or does not parse as XML is loaded whole, as before.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <vector>

class QByteArray;
class QSvgRenderer;

namespace kiv::pxlt {

class Svg2PxlGenerator;

struct SvgText {
    QString text;        // the characters, blanks collapsed as SVG does by default
    QFont font;          // family, weight and style; the size is `size`
    double size = 16;    // font size in the element's user units
    QColor color;        // the fill colour
    double opacity = 1;  // the fill opacity times the opacities of the element and its groups
    int anchor = 0;      // text-anchor: 0 start, 1 middle, 2 end
    QPointF position;    // x and y in the element's user space
    QString marker;      // id of the marker group that stands in its place
};

class SvgTextSplit {
public:
    // Splits the document; false (nothing split) when it is not UTF-8 or not XML.
    bool split(const QByteArray& svg);
    // The document for the renderer: without the texts when split, else as given.
    const QByteArray& document() const { return document_; }
    const std::vector<SvgText>& texts() const { return texts_; }

private:
    QByteArray document_;
    std::vector<SvgText> texts_;
};

// Loads the file's picture into the renderer and its texts into `texts`; false when the
// renderer cannot load it.
bool loadSvgForImport(const QString& path, QSvgRenderer& renderer, std::vector<SvgText>& texts);

// Renders the picture into the generator at its default size, then its texts.
void renderSvgForImport(QSvgRenderer& renderer, const std::vector<SvgText>& texts,
                        Svg2PxlGenerator& generator);

}  // namespace kiv::pxlt

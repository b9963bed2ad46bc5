/*
 * Decides whether a text can be drawn from a kept layout, and makes that layout. The test looks
 * only at the painter and the characters; the layout step then confirms that a single line took
 * the whole text. A caller needs both to succeed before it draws from the layout.
 */
#include "kiv.gui/platform/plainline.h"

#include <QPainter>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

namespace kiv::gui::platform {

bool isPlainLine(const QPainter& painter, const QString& text) {
    if (text.isEmpty() || painter.layoutDirection() == Qt::RightToLeft) return false;
    const QFont& font = painter.font();
    if (font.underline() || font.overline() || font.strikeOut()) return false;
    // Only the last character counts here: "a b" passes and "a " does not. back() needs the empty
    // text ruled out above.
    if (text.back().isSpace()) return false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\r' || u == '\n' || u == '\t' || u == 0x9c || u == 0x2028 || u == 0x2029) {
            return false;
        }
        switch (c.direction()) {
            case QChar::DirR:
            case QChar::DirAL:
            case QChar::DirAN:
            case QChar::DirRLE:
            case QChar::DirRLO:
            case QChar::DirRLI:
            case QChar::DirLRE:
            case QChar::DirLRO:
            case QChar::DirLRI:
            case QChar::DirFSI:
            case QChar::DirPDF:
            case QChar::DirPDI:
                return false;
            default:
                break;
        }
    }
    return true;
}

bool layOutPlainLine(QTextLayout& layout, Qt::LayoutDirection direction) {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        // The width settles how much text this line takes, so it is set before the next createLine
        // looks for a remainder.
        line.setLineWidth(kUnwrappedLineWidth);
        line.setPosition(QPointF(0, 0));
    }
    // The second createLine is a probe: it is invalid once the first line has used up the text.
    const bool single = line.isValid() && !layout.createLine().isValid();
    layout.endLayout();
    return single;
}

}  // namespace kiv::gui::platform

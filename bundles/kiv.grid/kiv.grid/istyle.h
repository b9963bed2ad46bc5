/*
 * Sets out the attributes of a style as setter and getter pairs, with the value handed back
 * through a reference argument and the RESULT left for the status. Measuring and drawing sit on
 * the same interface, so a caller that holds a style needs no separate font object to size or
 * paint its text. Nothing is implemented here: the interface consists of pure virtual operations,
 * and an implementing class has to supply them in this order.
 */
#pragma once
// One cell style: the text and box attributes of a style entry as typed operations, its
// style-definition reader and text measuring and drawing in its font. Colours are 0xAABBGGRR;
// border and fill colours are kept opaque. The operation order is fixed.

#include <string>

#include "kiv.grid/gradientstops.h"
#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

// Forward declarations are enough here, since painters, records and entries appear only as
// pointers or references; the full headers are needed where they are used.
class QPainter;

namespace kiv::data {
class Record;
}

namespace kiv::grid {

class StyleEntry;

class IStyle : public BasicComponent {
public:
    KIV_INTERFACE(IStyle, "kiv.grid.IStyle")

    virtual RESULT name(std::string& out) = 0;
    virtual RESULT setFontFamily(const std::wstring& family) = 0;
    virtual RESULT getFontFamily(std::wstring& out) = 0;
    // With the byte order above, 0xFF0000FF is opaque red and 0xFFFF0000 opaque blue, the reverse
    // of a Qt QRgb value, so red and blue must be swapped when converting.
    virtual RESULT setTextColor(unsigned int color) = 0;
    virtual RESULT getTextColor(unsigned int& out) = 0;
    virtual RESULT setPointSize(int size) = 0;
    virtual RESULT getPointSize(int& out) = 0;
    virtual RESULT setWeight(int weight) = 0;
    virtual RESULT getWeight(int& out) = 0;
    virtual RESULT setItalic(bool italic) = 0;
    virtual RESULT getItalic(bool& out) = 0;
    virtual RESULT setBold(bool bold) = 0;
    virtual RESULT getBold(bool& out) = 0;
    virtual RESULT setTextDecoration(int decoration) = 0;
    virtual RESULT getTextDecoration(int& out) = 0;
    virtual RESULT setBorderStyleDefine(int sides) = 0;
    virtual RESULT getBorderStyleDefine(int& out) = 0;
    virtual RESULT setBorderColor(unsigned int color) = 0;
    virtual RESULT getBorderColor(unsigned int& out) = 0;
    virtual RESULT setBorderWidth(int width) = 0;
    virtual RESULT getBorderWidth(int& out) = 0;
    virtual RESULT setPenStyle(int style) = 0;
    virtual RESULT getPenStyle(int& out) = 0;
    virtual RESULT setFillColor(unsigned int color) = 0;
    virtual RESULT getFillColor(unsigned int& out) = 0;
    virtual RESULT setFillStyle(int style) = 0;
    virtual RESULT getFillStyle(int& out) = 0;
    virtual RESULT setLinearGradient(const GradientStops& stops) = 0;
    virtual RESULT getLinearGradient(GradientStops& out) = 0;
    virtual RESULT setMarge(int left, int top, int right, int bottom) = 0;
    // This is the reading half of setMarge, with the sides in the same order: left, top, right,
    // bottom.
    virtual RESULT margins(int& left, int& top, int& right, int& bottom) = 0;
    virtual RESULT setAlignment(int alignment) = 0;
    virtual RESULT getAlignment(int& out) = 0;
    virtual RESULT setEntitySizePolicy(int policy) = 0;
    virtual RESULT getEntitySizePolicy(int& out) = 0;
    // Binds the component to the entry that owns it (null unbinds); no procedure.
    virtual RESULT attachEntry(StyleEntry* entry) = 0;
    virtual RESULT loadDefine(const data::Record& define) = 0;
    virtual RESULT setFont(const std::wstring& family, unsigned int textColor, int pointSize,
                           bool bold) = 0;
    // Reserved operations hold their place in the fixed order; taking one out would shift the
    // operations declared after it.
    virtual RESULT reservedStyleOperation1(unsigned long long value) = 0;
    virtual RESULT textSize(const std::wstring& text, int& width, int& height) = 0;
    virtual RESULT textBlockSize(const std::wstring& text, int& width, int& height) = 0;
    // The painter operations have no procedure: a script cannot hand over a painter.
    virtual RESULT drawText(QPainter* painter, int x, int y, int width, int height,
                            const std::wstring& text) = 0;
    virtual RESULT drawTextInColor(QPainter* painter, int x, int y, int width, int height,
                                   const std::wstring& text, unsigned int color) = 0;
    // Takes a point instead of a rectangle, so the caller passes no width or height to fit the
    // text into.
    virtual RESULT drawTextAt(QPainter* painter, int x, int y, const std::wstring& text) = 0;
    virtual RESULT drawTextAtInColor(QPainter* painter, int x, int y, const std::wstring& text,
                                     unsigned int color) = 0;
    virtual RESULT reservedStyleOperation2(data::Record& value, int a, int b, int c, int d) = 0;
    virtual RESULT reservedStyleOperation3(unsigned long long value, int a, int b, int c,
                                           int d) = 0;
};

}  // namespace kiv::grid

/*
 * Declares the operations that show one StyleEntry to callers as an IStyle component. attachEntry
 * sets the one pointer, isReady and owner report on it, and the get, set, measure and draw
 * operations reach the entry through it. No style value is kept here, so a change made directly on
 * the entry shows in the next read. Values come back through reference parameters, and the RESULT
 * tells whether they were filled.
 */
#pragma once
// StyleImpl ("kiv.grid.Style"): the component face of one style entry. Unbound until its
// entry attaches itself; while unbound the entry's operations answer 0 and change nothing.

#include "kiv.grid/griddefaults.h"
#include "kiv.grid/istyle.h"
#include "kiv/kit/accessors.h"

namespace kiv::grid {

class StyleImpl : public GridDefaults<kit::PropertiesByName<IStyle>> {
public:
    // The attached entry, by address (the style table's way back to it).
    uint64_t owner() const override;
    // Turns true once an entry is attached and false again after attachEntry(nullptr).
    bool isReady() override { return entry_ != nullptr; }

    // Null while unbound; the caller gets no ownership.
    StyleEntry* entry() const { return entry_; }

    RESULT name(std::string& out) override;
    RESULT setFontFamily(const std::wstring& family) override;
    RESULT getFontFamily(std::wstring& out) override;
    RESULT setTextColor(unsigned int color) override;
    RESULT getTextColor(unsigned int& out) override;
    RESULT setPointSize(int size) override;
    RESULT getPointSize(int& out) override;
    RESULT setWeight(int weight) override;
    RESULT getWeight(int& out) override;
    RESULT setItalic(bool italic) override;
    RESULT getItalic(bool& out) override;
    // Works on the weight, not on a flag of its own: a font given 63 by setWeight reads back as
    // bold.
    RESULT setBold(bool bold) override;
    RESULT getBold(bool& out) override;
    RESULT setTextDecoration(int decoration) override;
    RESULT getTextDecoration(int& out) override;
    RESULT setBorderStyleDefine(int sides) override;
    RESULT getBorderStyleDefine(int& out) override;
    RESULT setBorderColor(unsigned int color) override;
    RESULT getBorderColor(unsigned int& out) override;
    RESULT setBorderWidth(int width) override;
    RESULT getBorderWidth(int& out) override;
    RESULT setPenStyle(int style) override;
    RESULT getPenStyle(int& out) override;
    RESULT setFillColor(unsigned int color) override;
    RESULT getFillColor(unsigned int& out) override;
    RESULT setFillStyle(int style) override;
    RESULT getFillStyle(int& out) override;
    // Keep nothing; the getters give zero values.
    RESULT setLinearGradient(const GradientStops& stops) override;
    RESULT getLinearGradient(GradientStops& out) override;
    // Sets all four margins at once, in the same order in which margins() gives them back.
    RESULT setMarge(int left, int top, int right, int bottom) override;
    RESULT margins(int& left, int& top, int& right, int& bottom) override;
    RESULT setAlignment(int alignment) override;
    RESULT getAlignment(int& out) override;
    // The policy is ignored, and the getter gives 0 whatever was set.
    RESULT setEntitySizePolicy(int policy) override;
    RESULT getEntitySizePolicy(int& out) override;
    RESULT attachEntry(StyleEntry* entry) override;
    RESULT loadDefine(const data::Record& define) override;
    // Sets family, text colour, size and weight in one call, with one font change for the three
    // font parts.
    RESULT setFont(const std::wstring& family, unsigned int textColor, int pointSize,
                   bool bold) override;
    // The reserved operations touch neither the entry nor their arguments. The first two answer
    // RESULT_OK, the third RESULT_NONE.
    RESULT reservedStyleOperation1(unsigned long long) override { return RESULT_OK; }
    RESULT textSize(const std::wstring& text, int& width, int& height) override;
    // For text with line breaks or tabs; textSize treats the text as one line.
    RESULT textBlockSize(const std::wstring& text, int& width, int& height) override;
    RESULT drawText(QPainter* painter, int x, int y, int width, int height,
                    const std::wstring& text) override;
    RESULT drawTextInColor(QPainter* painter, int x, int y, int width, int height,
                           const std::wstring& text, unsigned int color) override;
    // Unlike drawText, takes a baseline point and no box.
    RESULT drawTextAt(QPainter* painter, int x, int y, const std::wstring& text) override;
    RESULT drawTextAtInColor(QPainter* painter, int x, int y, const std::wstring& text,
                             unsigned int color) override;
    RESULT reservedStyleOperation2(data::Record&, int, int, int, int) override { return RESULT_OK; }
    RESULT reservedStyleOperation3(unsigned long long, int, int, int, int) override {
        return RESULT_NONE;
    }

private:
    // Not owned: the implicit destructor leaves the entry alone.
    StyleEntry* entry_ = nullptr;
};

}  // namespace kiv::grid

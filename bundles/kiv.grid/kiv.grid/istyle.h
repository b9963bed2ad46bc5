#pragma once
// One cell style of a style table: font, colours and text drawing.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

class QPainter;

namespace kiv::data {
class Record;
}

namespace kiv::grid {

class IStyle : public BasicComponent {
public:
    KIV_INTERFACE(IStyle, "kiv.grid.IStyle")

    virtual RESULT load(const data::Record& define) = 0;
    virtual RESULT textSize(const std::wstring& text, int& width, int& height) = 0;
    virtual RESULT textBlockSize(const std::wstring& text, int& width, int& height) = 0;
    virtual RESULT drawText(QPainter* painter, int x, int y, int width, int height,
                            const std::wstring& text) = 0;
    virtual RESULT drawTextInColour(QPainter* painter, int x, int y, int width, int height,
                                    const std::wstring& text, unsigned int colour) = 0;
    virtual RESULT drawTextAt(QPainter* painter, int x, int y, const std::wstring& text) = 0;
    virtual RESULT fontFamily(std::wstring& family) = 0;
    virtual RESULT fontPointSize(int& size) = 0;
};

}  // namespace kiv::grid

#pragma once
// "kiv.gui.IFont": one font that bundles without Qt hold and pass.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::gui {

class IFont : public BasicComponent {
public:
    KIV_INTERFACE(IFont, "kiv.gui.IFont")

    virtual RESULT setFamily(const std::wstring& family) = 0;
    virtual RESULT family(std::wstring& out) = 0;
    virtual RESULT setBold(bool bold) = 0;
    virtual RESULT bold(bool& out) = 0;
    virtual RESULT setItalic(bool italic) = 0;
    virtual RESULT italic(bool& out) = 0;
    virtual RESULT setUnderline(bool underline) = 0;
    virtual RESULT underline(bool& out) = 0;
    virtual RESULT setWeight(int weight) = 0;
    virtual RESULT weight(int& out) = 0;
    virtual RESULT setPointSize(int size) = 0;
    virtual RESULT pointSize(int& out) = 0;
    virtual RESULT setPixelSize(int size) = 0;
    virtual RESULT pixelSize(int& out) = 0;
    virtual RESULT setStretch(int stretch) = 0;
    virtual RESULT stretch(int& out) = 0;
    virtual RESULT set(const std::wstring& family, int pointSize, int weight, bool italic) = 0;
    // 0 without a font component.
    virtual RESULT setFromFont(IComponent* font) = 0;
    // 0 without a widget component that has its Qt widget.
    virtual RESULT setFromWidget(IComponent* widget) = 0;
    virtual RESULT textSize(const std::wstring& text, int& width, int& height) = 0;
};

}  // namespace kiv::gui

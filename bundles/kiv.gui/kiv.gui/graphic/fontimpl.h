#pragma once
// FontImpl ("kiv.gui.Font", interface kiv::gui::IFont): one QFont that bundles without Qt hold
// and pass; its address is the component's owner. Bold is weight 75 set and 50 cleared; a font
// reads as bold above weight 57.

#include <QFont>
#include <string>

#include "kiv.gui/graphic/ifont.h"
#include "kiv/kit/accessors.h"

namespace kiv::gui {

class FontImpl : public kit::PropertiesByName<IFont> {
public:
    uint64_t owner() const override { return reinterpret_cast<uintptr_t>(&font_); }

    RESULT setFamily(const std::wstring& family) override;
    RESULT family(std::wstring& out) override;
    RESULT setBold(bool bold) override;
    RESULT bold(bool& out) override;
    RESULT setItalic(bool italic) override;
    RESULT italic(bool& out) override;
    RESULT setUnderline(bool underline) override;
    RESULT underline(bool& out) override;
    RESULT setWeight(int weight) override;
    RESULT weight(int& out) override;
    RESULT setPointSize(int size) override;
    RESULT pointSize(int& out) override;
    RESULT setPixelSize(int size) override;
    RESULT pixelSize(int& out) override;
    RESULT setStretch(int stretch) override;
    RESULT stretch(int& out) override;
    RESULT set(const std::wstring& family, int pointSize, int weight, bool italic) override;
    RESULT setFromFont(IComponent* font) override;
    RESULT setFromWidget(IComponent* widget) override;
    RESULT textSize(const std::wstring& text, int& width, int& height) override;

private:
    QFont font_;
};

}  // namespace kiv::gui

#pragma once
// FontImpl ("kiv.gui.Font", interface kiv::gui::IFont): one QFont that bundles without Qt hold
// and pass; its address is the component's owner. Bold is weight 75 set and 50 cleared; a font
// reads as bold above weight 57.

#include <QFont>
#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/kit/accessors.h"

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

#pragma once
// LabelImpl ("kiv.gui.Label"): a text with its own font, colour, alignment, margin and word
// wrap in a frame; releasing the mouse on it runs its action.

#include <string>

#include "kiv.gui/container/framegroup.h"
#include "kiv.gui/display/idisplaywidgets.h"
#include "kiv.gui/display/uidisplaywidgets.h"
#include "kiv.gui/widget/widgetcomponent.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class LabelImpl : public FrameGroup<WidgetComponent<ILabel, UiLabel>> {
public:
    LabelImpl(MetaObject* meta, IComponent* parent);
    ~LabelImpl() override;

    // The label shows the text; the action keeps it as given.
    RESULT setLabel(const std::wstring& label) override;
    RESULT label(std::wstring& out) override;
    // The id is kept; 3 only when it names a picture that becomes the window icon.
    RESULT setIconId(const std::string& iconId) override;

    RESULT setWordWrap(bool wrap) override;
    RESULT wordWrap(bool& out) override;
    RESULT setMargin(int margin) override;
    RESULT margin(int& out) override;
    RESULT setFontInfo(const std::wstring& family, int pointSize, int weight, bool italic) override;
    RESULT fontInfo(std::wstring& family, int& pointSize, int& weight, bool& italic) override;
    RESULT setFontBold(bool bold) override;
    RESULT fontBold(bool& out) override;
    // Fewer than three parts give opaque black.
    RESULT setFontColor(const std::string& color) override;
    // Empty for a fully transparent colour.
    RESULT fontColor(std::string& out) override;
    RESULT setAlignment(int horizontal, int vertical) override;
    RESULT alignment(int& horizontal, int& vertical) override;
    RESULT createWithText(IComponent* parent, const std::wstring& text) override;

protected:
    // The sample's "text", else "Label".
    void applySample(const data::Record& sample) override;
};

}  // namespace kiv::gui

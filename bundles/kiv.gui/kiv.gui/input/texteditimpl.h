#pragma once
// TextEditImpl ("kiv.gui.TextEdit"): the text edit component over a UiTextEdit, made at
// construction. Its label is the document's title, never shown.

#include "kiv.gui/container/framegroup.h"
#include "kiv.gui/input/itextedit.h"
#include "kiv.gui/input/uitextedit.h"
#include "kiv.gui/widget/widgetcomponent.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class TextEditImpl : public FrameGroup<WidgetComponent<ITextEdit, UiTextEdit>> {
public:
    TextEditImpl(MetaObject* meta, IComponent* parent);

    RESULT setLabel(const std::wstring& label) override;
    RESULT label(std::wstring& out) override;
    RESULT setMouseFocus() override;
    // A new Qt widget takes the kept keyboard kind.
    RESULT createWidget(IComponent* parent) override;

    RESULT setText(const std::wstring& text) override;
    RESULT text(std::wstring& out) override;
    RESULT setKeyboard(int kind) override;
    RESULT keyboard(int& out) override;
    RESULT setWordWrapMode(int mode) override;
    RESULT wordWrapMode(int& out) override;
    RESULT setReadOnly(bool readOnly) override;
    RESULT isReadOnly(bool& out) override;
    RESULT createWithText(IComponent* parent, const std::wstring& text) override;
    RESULT append(const std::wstring& text) override;
    RESULT setTextColor(unsigned int rgba) override;
    RESULT clear() override;
    RESULT copy() override;
    RESULT cut() override;
    RESULT paste() override;
    RESULT redo() override;
    RESULT undo() override;
    RESULT selectAll() override;

private:
    int keyboard_ = 0;
};

}  // namespace kiv::gui

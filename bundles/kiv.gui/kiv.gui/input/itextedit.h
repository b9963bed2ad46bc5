#pragma once
// kiv::gui::ITextEdit ("kiv.gui.ITextEdit"): the multi-line plain-text input, a frame
// (kiv::gui::IFrame) with text, keyboard kind, wrapping, read-only state, clipboard and undo.

#include <string>

#include "kiv.gui/container/iframes.h"

namespace kiv::gui {

class ITextEdit : public IFrame {
public:
    KIV_INTERFACE(ITextEdit, "kiv.gui.ITextEdit")

    virtual RESULT setText(const std::wstring& text) = 0;
    virtual RESULT text(std::wstring& out) = 0;
    // 1 number keyboard, 2 full keyboard, other values none (the property "flag"); kept also
    // without a Qt widget and given to the next one.
    virtual RESULT setKeyboard(int kind) = 0;
    virtual RESULT keyboard(int& out) = 0;
    // Qt's text-option wrap mode.
    virtual RESULT setWordWrapMode(int mode) = 0;
    virtual RESULT wordWrapMode(int& out) = 0;
    virtual RESULT setReadOnly(bool readOnly) = 0;
    virtual RESULT isReadOnly(bool& out) = 0;
    // Makes the Qt widget under the parent, then answers what setText answers.
    virtual RESULT createWithText(IComponent* parent, const std::wstring& text) = 0;
    // A new paragraph at the end.
    virtual RESULT append(const std::wstring& text) = 0;
    // Red in bits 0-7, green 8-15, blue 16-23, alpha 24-31; for text typed or appended next.
    virtual RESULT setTextColor(unsigned int rgba) = 0;
    virtual RESULT clear() = 0;
    virtual RESULT copy() = 0;
    virtual RESULT cut() = 0;
    virtual RESULT paste() = 0;
    virtual RESULT redo() = 0;
    virtual RESULT undo() = 0;
    virtual RESULT selectAll() = 0;
};

}  // namespace kiv::gui

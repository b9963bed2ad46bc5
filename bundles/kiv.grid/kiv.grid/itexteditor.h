/*
 * Adds a wide-string text pair to the editor operations inherited from IEditor; getText answers
 * through its argument.
 */
#pragma once
// A text cell editor.

#include <string>

#include "kiv.grid/ieditor.h"

namespace kiv::grid {

class ITextEditor : public IEditor {
public:
    KIV_INTERFACE(ITextEditor, "kiv.grid.ITextEditor")

    virtual RESULT setText(const std::wstring& text) = 0;
    virtual RESULT getText(std::wstring& text) = 0;
};

}  // namespace kiv::grid

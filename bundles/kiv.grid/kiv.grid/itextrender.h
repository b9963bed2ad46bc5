#pragma once
// The text render: one text, from the value through the formatter or as a string.

#include <string>

#include "kiv.grid/irender.h"

namespace kiv::grid {

class ITextRender : public IRender {
public:
    KIV_INTERFACE(ITextRender, "kiv.grid.ITextRender")

    virtual RESULT setText(const std::wstring& text) = 0;
    virtual RESULT text(std::wstring& out) = 0;
};

}  // namespace kiv::grid

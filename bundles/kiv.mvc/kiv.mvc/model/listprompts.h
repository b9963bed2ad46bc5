#pragma once
// What a business-object list asks and tells the user: the one seam for its message boxes, so
// that the model runs without a screen.

#include <string>

namespace kiv::mvc {

class ListPrompts {
public:
    virtual ~ListPrompts() = default;
    // A message with a title; the GUI bundle's message service by default.
    virtual void showMessage(const std::wstring& title, const std::wstring& text) = 0;
    // A warning with OK and Cancel; true only for OK. No answer counts as Cancel.
    virtual bool confirm(const std::wstring& title, const std::wstring& text) = 0;
};

// The boxes of the running GUI; without a GUI application no box shows and nothing is confirmed.
ListPrompts& guiListPrompts();

}  // namespace kiv::mvc

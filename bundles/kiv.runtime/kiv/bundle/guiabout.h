#pragma once
// The GUI bundle's message box ("kiv.gui.service.Dialog.about") for code outside that bundle;
// nothing is shown when the GUI bundle cannot be had.

#include <string>

#include "kivcommon/api.h"

namespace kiv {

class IComponent;

KIV_API void showGuiAbout(IComponent* parent, const std::wstring& caption,
                          const std::wstring& text);

}  // namespace kiv

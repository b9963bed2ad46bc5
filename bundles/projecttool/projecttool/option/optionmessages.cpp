#include "projecttool/option/optionmessages.h"

#include "kiv/bundle/guiabout.h"

namespace kiv::projecttool {

void showOptionMessage(const std::wstring& caption, const std::wstring& text) {
    showGuiAbout(nullptr, caption, text);
}

}  // namespace kiv::projecttool

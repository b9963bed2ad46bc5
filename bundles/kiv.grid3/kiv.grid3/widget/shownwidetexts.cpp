#include "kiv.grid3/widget/shownwidetexts.h"

#include "kiv.gui/platform/text.h"

namespace kiv::grid3 {

namespace {

// Texts of one record's fields mostly differ at their end.
std::size_t slotOf(const std::wstring& text) {
    if (text.empty()) return 0;
    const auto last = static_cast<std::size_t>(text.back());
    const auto middle = static_cast<std::size_t>(text[text.size() / 2]);
    return (text.size() * 7 + last * 3 + middle) % ShownWideTexts::kSlots;
}

}  // namespace

QString ShownWideTexts::of(const std::wstring& text) {
    if (text.size() > kLongestKept) return gui::platform::fromWide(text);
    Slot& slot = slots_[slotOf(text)];
    if (!slot.filled || slot.wide != text) {
        slot.shown = gui::platform::fromWide(text);
        slot.wide = text;
        slot.filled = true;
    }
    return slot.shown;
}

ShownWideTexts& shownWideTexts() {
    static ShownWideTexts texts;
    return texts;
}

}  // namespace kiv::grid3

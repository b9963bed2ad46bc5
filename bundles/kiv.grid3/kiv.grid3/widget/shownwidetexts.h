#pragma once
// ShownWideTexts: the Qt forms of the wide texts converted last, so that the labels showing one
// text share one QString: converted once, one block for all of them. A few texts are kept at
// once (labels bound to several fields of one record take turns), each in the slot its length
// and last characters pick; a long text is converted each time and not kept. Widgets live on
// the GUI thread, and so does the one table of them (shownWideTexts()).

#include <QString>
#include <array>
#include <cstddef>
#include <string>

namespace kiv::grid3 {

class ShownWideTexts {
public:
    static constexpr std::size_t kSlots = 16;
    // Texts longer than this are not kept.
    static constexpr std::size_t kLongestKept = 256;

    // The text as a QString, from its slot when the slot's last conversion was of this text.
    QString of(const std::wstring& text);

private:
    struct Slot {
        std::wstring wide;
        QString shown;
        bool filled = false;
    };
    std::array<Slot, kSlots> slots_;
};

// The table the data-bound widgets share.
ShownWideTexts& shownWideTexts();

}  // namespace kiv::grid3

#pragma once
// TextSizeCache: the bounding boxes of texts in one font, measured once per distinct text.
// The owner clears it when the font changes. At its limit a new text takes the place of one
// held text picked by the new text's hash, so a paint that goes round more texts than the
// limit still finds most of them (emptying the whole cache would find none of them).

#include <QFontMetrics>
#include <QSize>
#include <string>
#include <unordered_map>

namespace kiv::grid {

class TextSizeCache {
public:
    static constexpr std::size_t kMaxTexts = 8192;

    // The size of the text's bounding box in the metrics' font.
    QSize size(const QFontMetrics& metrics, const std::wstring& text);
    void clear() { sizes_.clear(); }
    // How many texts are held.
    std::size_t count() const { return sizes_.size(); }

private:
    // Drops one held text, from the first filled bucket at or after the text's own.
    void makeRoomFor(const std::wstring& text);

    std::unordered_map<std::wstring, QSize> sizes_;
};

}  // namespace kiv::grid

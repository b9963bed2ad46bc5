#pragma once
// TextSizeCache: the bounding boxes of texts in one font, measured once per distinct text.
// The owner clears it when the font changes; it empties itself when it grows past its limit.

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

private:
    std::unordered_map<std::wstring, QSize> sizes_;
};

}  // namespace kiv::grid

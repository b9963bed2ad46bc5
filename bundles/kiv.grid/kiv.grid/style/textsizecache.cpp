/*
 * Answers repeated texts from a map and measures new ones; the key is the text alone, so metrics
 * for another font need clear() first.
 */
#include "kiv.grid/style/textsizecache.h"

#include <QRect>
#include <QString>

namespace kiv::grid {

QSize TextSizeCache::size(const QFontMetrics& metrics, const std::wstring& text) {
    auto it = sizes_.find(text);
    if (it != sizes_.end()) return it->second;
    if (sizes_.size() >= kMaxTexts) makeRoomFor(text);
    const QSize box = metrics.boundingRect(QString::fromStdWString(text)).size();
    sizes_.emplace(text, box);
    return box;
}

void TextSizeCache::makeRoomFor(const std::wstring& text) {
    const std::size_t buckets = sizes_.bucket_count();
    // The map is full here, so the search meets a filled bucket, going from the last bucket round
    // to 0.
    std::size_t bucket = sizes_.bucket(text);
    while (sizes_.bucket_size(bucket) == 0) bucket = (bucket + 1) % buckets;
    sizes_.erase(sizes_.find(sizes_.begin(bucket)->first));
}

}  // namespace kiv::grid

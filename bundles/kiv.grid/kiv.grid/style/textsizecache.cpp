#include "kiv.grid/style/textsizecache.h"

#include <QRect>
#include <QString>

namespace kiv::grid {

QSize TextSizeCache::size(const QFontMetrics& metrics, const std::wstring& text) {
    auto it = sizes_.find(text);
    if (it != sizes_.end()) return it->second;
    if (sizes_.size() >= kMaxTexts) sizes_.clear();
    const QSize box = metrics.boundingRect(QString::fromStdWString(text)).size();
    sizes_.emplace(text, box);
    return box;
}

}  // namespace kiv::grid

#pragma once
// ds::KeptImages: images drawn once and kept by key (TextStamps, LineStamps), bounded in count
// and in pixels; past either bound the table starts over.

#include <QHash>
#include <QtGlobal>
#include <utility>

namespace ds {

template <class Key, class Value>
class KeptImages {
public:
    KeptImages(int mostKept, qint64 mostPixels) : mostKept_(mostKept), mostPixels_(mostPixels) {}

    Value* find(const Key& key) {
        auto it = table_.find(key);
        return it != table_.end() ? &*it : nullptr;
    }
    // Keeps `value`, of `pixels` pixels, under `key` (not kept yet).
    Value& insert(const Key& key, Value value, qint64 pixels) {
        if (table_.size() >= mostKept_ || pixels_ + pixels > mostPixels_) clear();
        pixels_ += pixels;
        return *table_.insert(key, std::move(value));
    }
    void clear() {
        table_.clear();
        pixels_ = 0;
    }

private:
    QHash<Key, Value> table_;
    qint64 pixels_ = 0;
    int mostKept_;
    qint64 mostPixels_;
};

}  // namespace ds

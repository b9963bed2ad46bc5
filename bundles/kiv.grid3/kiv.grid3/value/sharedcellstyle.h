#pragma once
// GSharedCellStyle: a cell style that many cells hold at once. Copies share one style; a cell
// that changes its style first gets a copy of its own (copy on write).

#include <memory>
#include <utility>

#include "kiv.grid3/value/cellstyle.h"

class GSharedCellStyle {
public:
    GSharedCellStyle() : style_(std::make_shared<GCellStyle>()) {}
    explicit GSharedCellStyle(const GCellStyle& style)
        : style_(std::make_shared<GCellStyle>(style)) {}

    const GCellStyle& operator*() const { return *style_; }
    const GCellStyle* operator->() const { return style_.get(); }
    // The style to change, no longer shared with any other holder.
    GCellStyle& edit() {
        if (style_.use_count() != 1) style_ = std::make_shared<GCellStyle>(*style_);
        return *style_;
    }
    bool isSharedWith(const GSharedCellStyle& other) const { return style_ == other.style_; }

private:
    std::shared_ptr<GCellStyle> style_;
};

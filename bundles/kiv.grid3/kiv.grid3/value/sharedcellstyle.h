#pragma once
// GSharedCellStyle: a cell style that many cells hold at once. Copies share one style; a cell
// that changes its style first gets a copy of its own (copy on write). GSharedCellStyles: the
// styles read from many cell records, each distinct one held once.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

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

class GSharedCellStyles {
public:
    GSharedCellStyles() = default;
    GSharedCellStyles(const GSharedCellStyles&) = delete;
    GSharedCellStyles& operator=(const GSharedCellStyles&) = delete;

    // The default style, shared.
    const GSharedCellStyle& defaults() const { return defaults_; }
    // What the record's style keys make of the default style, shared with an equal style read
    // before. When `previous`, the record read just before, holds the same style keys, its
    // style is given again unread.
    const GSharedCellStyle& read(const kiv::data::Record& record,
                                 const kiv::data::Record* previous = nullptr);
    // The distinct styles read.
    std::size_t size() const { return count_; }

private:
    GSharedCellStyle defaults_;
    GCellStyle scratch_;
    // By hash; the last one found is tried first.
    std::unordered_map<std::size_t, std::vector<GSharedCellStyle>> styles_;
    const GSharedCellStyle* last_ = nullptr;
    // The record last_ came from.
    const kiv::data::Record* lastRead_ = nullptr;
    std::size_t count_ = 0;
};

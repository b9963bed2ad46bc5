#include "kiv/store/formranges.h"

#include <algorithm>
#include <utility>

namespace kiv {

FormRanges::FormRanges(unsigned length, Reader reader) : reader_(std::move(reader)) {
    // Not cleared: only the ranges read are ever read (a fresh or cleared block of the form's
    // size costs its faults or its clearing whole, where a heap block is mostly in place).
    if (length == 0 || !bytes_.create(length)) return;
    read_.assign((length + kPage - 1) / kPage, false);
    unreadPages_ = read_.size();
}

bool FormRanges::need(unsigned from, unsigned to, std::wstring* why) {
    to = std::min(to, length());
    if (from >= to) return true;
    std::lock_guard<std::mutex> hold(lock_);
    if (unreadPages_ == 0) return true;
    const size_t last = (to - 1) / kPage;
    for (size_t page = from / kPage; page <= last;) {
        if (read_[page]) {
            ++page;
            continue;
        }
        // A run of unread pages, read at once.
        size_t end = page;
        while (end <= last && !read_[end]) ++end;
        if (refused_.empty()) {
            const auto at = static_cast<unsigned>(page * kPage);
            const auto upTo = static_cast<unsigned>(std::min<size_t>(end * kPage, length()));
            std::wstring failed;
            if (!reader_(at, upTo - at, bytes_.getBuffer() + at, failed)) {
                refused_ = failed.empty() ? L"stored form unreadable" : failed;
            }
        }
        if (!refused_.empty()) {
            if (why != nullptr) *why = refused_;
            return false;
        }
        std::fill(read_.begin() + static_cast<std::ptrdiff_t>(page),
                  read_.begin() + static_cast<std::ptrdiff_t>(end), true);
        unreadPages_ -= end - page;
        page = end;
    }
    return true;
}

}  // namespace kiv

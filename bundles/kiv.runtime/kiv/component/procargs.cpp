#include "kiv/component/procargs.h"

namespace kiv {

ProcArgs::ProcArgs() : slots_(inline_), size_(1) {
    inline_[0] = countSlot(0);
}

void ProcArgs::push(void* value) {
    if (slots_ == inline_ && size_ == kInline) {
        heap_.assign(inline_, inline_ + kInline);
        slots_ = nullptr;
    }
    if (slots_ == inline_) {
        inline_[size_++] = value;
    } else {
        heap_.push_back(value);
        slots_ = heap_.data();
        ++size_;
    }
    slots_[0] = countSlot(static_cast<int64_t>(size_ - 1));
}

void ProcArgs::clear() {
    heap_.clear();
    slots_ = inline_;
    size_ = 1;
    inline_[0] = countSlot(0);
}

void* ProcArgs::at(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) + 1 >= size_) return nullptr;
    return slots_[i + 1];
}

int64_t ProcArgs::countOf(void* const* args) {
    if (args == nullptr) return 0;
    const auto n = static_cast<int64_t>(reinterpret_cast<intptr_t>(args[0]));
    return n < 0 ? 0 : n;
}

void* ProcArgs::countSlot(int64_t n) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(n));
}

}  // namespace kiv

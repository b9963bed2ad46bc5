#pragma once
// The procedure argument array that procedures and slot methods receive.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kivcommon/api.h"

namespace kiv {

// Builds a procedure argument array: element 0 holds the argument count as a 64-bit integer,
// elements 1..n point at the argument values. Short lists need no heap memory.
class KIV_API ProcArgs {
public:
    ProcArgs();
    ProcArgs(const ProcArgs&) = delete;
    ProcArgs& operator=(const ProcArgs&) = delete;

    // Appends one argument address and raises the count.
    void push(void* value);
    // Back to no arguments.
    void clear();

    int count() const { return static_cast<int>(size_ - 1); }
    void** data() { return slots_; }
    // The address of argument i (0-based); null outside the list.
    void* at(int i) const;

    // The count stored in element 0 of an argument array; 0 for null or a negative count.
    static int64_t countOf(void* const* args);
    // The element-0 form of a count.
    static void* countSlot(int64_t n);

private:
    static constexpr std::size_t kInline = 9;

    void* inline_[kInline];
    std::vector<void*> heap_;
    void** slots_;
    std::size_t size_;
};

}  // namespace kiv

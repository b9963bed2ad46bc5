#pragma once
// Runs a workbook reader in a child process. Whatever the reader does to memory stays in the
// child; the caller's book gets only the sheets and cells the child sends back over a pipe,
// each checked, within a time and size bound.

#include <functional>

#include "kiv.utility/xl/book.h"

namespace kiv::utility::xl {

struct ChildReadLimits {
    int seconds = 60;                         // wall time before the child is killed
    unsigned long long bytes = 256ull << 20;  // what the child may send
};

// The reader runs in the child on an empty book; false with the book's error set when the
// reader failed, the child died, overran a limit or sent what does not read.
bool readInChild(Book& book, const std::function<bool(Book&)>& reader,
                 const ChildReadLimits& limits = ChildReadLimits());

}  // namespace kiv::utility::xl

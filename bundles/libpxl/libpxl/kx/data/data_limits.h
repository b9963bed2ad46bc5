#pragma once
// Limits shared by the data tree's readers and writers.

namespace kx {

// Deepest nesting of nodes (subtrees held in values included) that a stored form may carry.
constexpr int kDataMaxDepth = 512;

}  // namespace kx

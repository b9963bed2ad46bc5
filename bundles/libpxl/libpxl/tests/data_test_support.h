#pragma once
// Helpers of the data tree tests: a consistency check of child lists and a bit-exact compare.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kx/data/data.h"

namespace datatest {

// Positions, parent links and keyword order of every child list below node agree.
inline ::testing::AssertionResult treeIsConsistent(const kx::Data& node) {
    const int n = node.count();
    for (int i = 0; i < n; ++i) {
        const kx::Data& child = node.const_at(i);
        if (child.index() != i)
            return ::testing::AssertionFailure() << "child " << i << " has index " << child.index();
        if (!child.const_parent().is(node))
            return ::testing::AssertionFailure() << "child " << i << " has a wrong parent";
        ::testing::AssertionResult inner = treeIsConsistent(child);
        if (!inner) return inner;
    }
    for (int i = 0; i < n; ++i) {
        const kx::Data& entry = node.const_sortedAt(i);
        if (!node.const_at(entry.index()).is(entry))
            return ::testing::AssertionFailure() << "keyword entry " << i << " is not a child";
        if (i > 0 && entry.keyword() < node.const_sortedAt(i - 1).keyword())
            return ::testing::AssertionFailure() << "keyword index out of order at " << i;
    }
    return ::testing::AssertionSuccess();
}

// Whether two doubles are the same bit pattern (tells -0.0 and NaN payloads apart).
inline bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

}  // namespace datatest

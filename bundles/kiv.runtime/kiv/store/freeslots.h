#pragma once
// Free slots numbered 0..n-1, taken by their rank among the slots still free.

#include <vector>

namespace kiv {

// A binary indexed tree of free counts: taking the k-th free slot costs O(log n).
class FreeSlots {
public:
    explicit FreeSlots(int n) : m_tree(static_cast<size_t>(n) + 1, 0), m_free(n) {
        for (int i = 1; i <= n; ++i) {
            m_tree[static_cast<size_t>(i)] += 1;
            const int parent = i + (i & -i);
            if (parent <= n) m_tree[static_cast<size_t>(parent)] += m_tree[static_cast<size_t>(i)];
        }
    }

    int count() const { return m_free; }

    // Takes the free slot of rank k (0 the first free one); k must be below count().
    int take(int k) {
        const int n = static_cast<int>(m_tree.size()) - 1;
        int step = 1;
        while (step * 2 <= n) step *= 2;
        int at = 0;
        int left = k + 1;
        for (; step > 0; step /= 2) {
            const int next = at + step;
            if (next <= n && m_tree[static_cast<size_t>(next)] < left) {
                at = next;
                left -= m_tree[static_cast<size_t>(next)];
            }
        }
        // `at` is the last position whose prefix holds fewer than k + 1 free slots.
        for (int i = at + 1; i <= n; i += i & -i) --m_tree[static_cast<size_t>(i)];
        --m_free;
        return at;
    }

private:
    std::vector<int> m_tree;
    int m_free;
};

}  // namespace kiv

#pragma once
// The payload of curve values: an ordered list of path nodes.

#include <vector>

namespace kx {

// A path of nodes, each a kind and a point; copied, assigned and moved as a value.
struct Curve {
    enum Kind { MoveTo = 0, LineTo = 1, CurveTo1 = 2, CurveTo2 = 3 };

    struct Node {
        int kind;
        double x;
        double y;
    };

    std::vector<Node> nodes;
};

}  // namespace kx

/*
 * Orders the children of a project tree node for display: the comparer ranks folder kinds first
 * and settles equal ranks by keyword, and the record's sort applies it.
 */
#include "kiv.pxl/project/nodeorder.h"

namespace kiv::pxl {

int nodeTypeOf(const data::Record& node) {
    int type = kNoNodeType;
    if (!node.getValueByName("nodetype", type)) return kNoNodeType;
    return type;
}

bool isFolderKind(int nodeType) {
    return nodeType == 100 || nodeType == 101 || nodeType == 110 || nodeType == 111;
}

bool UIRecordCompare::compare(const data::Record& a, const data::Record& b) {
    // A missing type ranks 1, yet folder "z" still precedes screen "a".
    const int rankA = isFolderKind(nodeTypeOf(a)) ? 0 : 1;
    const int rankB = isFolderKind(nodeTypeOf(b)) ? 0 : 1;
    if (rankA != rankB) return rankA < rankB;
    // std::string compares as unsigned bytes, a prefix first.
    return a.keyword() < b.keyword();
}

void sortNodes(data::Record& node, bool recursive) {
    UIRecordCompare order;
    node.sort(&order, recursive);
}

}  // namespace kiv::pxl

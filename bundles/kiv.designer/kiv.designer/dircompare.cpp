#include "kiv.designer/dircompare.h"

#include <string>

#include "kiv/data/variant.h"
#include "kiv/resources/resourcealias.h"

namespace kiv::designer {

namespace {

// The node's "name" without a copy when it is held as wide text; `spare` holds a converted one.
const std::wstring& nodeName(const data::Record& node, std::wstring& spare) {
    const data::Variant& value = node.getValueByName("name");
    if (const std::wstring* held = value.toWStringPtr()) return *held;
    spare.clear();
    value.get(spare);
    return spare;
}

}  // namespace

bool DirCompare::compare(const data::Record& a, const data::Record& b) {
    int typeA = -1;
    int typeB = -1;
    a.getValueByName("nodetype", typeA);
    b.getValueByName("nodetype", typeB);
    if ((typeA == 0) != (typeB == 0)) return typeA == 0;
    std::wstring spareA;
    std::wstring spareB;
    return Utf16Less()(nodeName(a, spareA), nodeName(b, spareB));
}

void sortNodes(data::Record& tree, DirCompare& order) {
    for (unsigned int i = 1; i < tree.count(); ++i) {
        if (order.compare(tree.const_at(i), tree.const_at(i - 1))) {
            tree.sort(&order, false);
            break;
        }
    }
    for (unsigned int i = 0; i < tree.count(); ++i) sortNodes(tree.at(i), order);
}

}  // namespace kiv::designer

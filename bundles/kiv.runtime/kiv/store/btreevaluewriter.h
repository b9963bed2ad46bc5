#pragma once
// BTreeValueWriter: writes values into the free nodes of one view's tree through resolved
// columns, for a load that fills many nodes: a narrow text goes into the text the node holds
// (no variant made for it), and each write tells the view directly instead of finding it from
// the node's root. The view's handler hears the same fields as after BTree::setValue.

#include <string>

#include "kiv/store/fieldhandle.h"
#include "kivcommon/api.h"

namespace kiv {

class BTree;
class BTreeView;
namespace data {
class Variant;
}

class KIV_API BTreeValueWriter {
public:
    // The nodes written must lie in the view's tree.
    explicit BTreeValueWriter(BTreeView& view) : m_view(view) {}

    // As BTree::setValue through the column: false when the handle is not of the node's
    // definition as it is now.
    bool write(BTree& node, const FieldHandle& column, const data::Variant& value);
    // A narrow text, as a variant holding it would be written.
    bool write(BTree& node, const FieldHandle& column, const std::string& text);

private:
    BTreeView& m_view;
};

}  // namespace kiv

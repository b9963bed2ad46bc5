#include "kiv/store/btreevaluewriter.h"

#include "kiv/data/variant.h"
#include "kiv/store/bfielddefine.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeview.h"
#include "kiv/store/freenodevalue.h"

namespace kiv {

bool BTreeValueWriter::write(BTree& node, const FieldHandle& column, const data::Variant& value) {
    data::Variant* held = freenodevalue::resolved(node.object(), column);
    if (held == nullptr || !freenodevalue::assign(*held, *column.define, value)) return false;
    m_view.onBTreeAfterSetValue(node, column.define->name());
    return true;
}

bool BTreeValueWriter::write(BTree& node, const FieldHandle& column, const std::string& text) {
    // The column is read only once it is known to be of the node's definition.
    data::Variant* held = freenodevalue::resolved(node.object(), column);
    if (held == nullptr) return false;
    if (column.define->type() != type::TYPE_STR) {
        if (!freenodevalue::assign(*held, *column.define, data::Variant(text))) return false;
    } else {
        // The text the node holds takes the new one in its own buffer.
        held->set(text);
    }
    m_view.onBTreeAfterSetValue(node, column.define->name());
    return true;
}

}  // namespace kiv

#pragma once
// The held value of a free node's resolved column, and a value written into it converted to
// the column's kind: the one write of the tree's column setters and of BTreeValueWriter.

#include "kiv/base/datatype.h"

namespace kiv {

class BFieldDefine;
class BTreeObjectImpl;
struct FieldHandle;
namespace data {
class Variant;
}

namespace freenodevalue {

// Null for another node kind, an unresolved handle or one of another definition's layout.
data::Variant* resolved(const BTreeObjectImpl* impl, const FieldHandle& field);
// As a bound field would: the value converted to the declared kind once; one that does not
// convert leaves an unset value of the kind.
bool storeConverted(data::Variant& held, type::DATA_TYPE declared, const data::Variant& value);
// The column's write of a value: the nil variant unsets it, any other is stored converted.
bool assign(data::Variant& held, const BFieldDefine& column, const data::Variant& value);

}  // namespace freenodevalue
}  // namespace kiv

#pragma once
// Filling a record's children and properties in place over what an earlier fill left there, so
// that filling it again with the same shape makes no new record or value.

#include <cstddef>
#include <string>
#include <string_view>

#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::dkmkernel {

// The child at `position` (those before it filled already) with the keyword: the one standing
// there when its keyword is the same, otherwise a new one, after the children from `position`
// on are dropped.
data::Record& refilledChild(data::Record& parent, unsigned int position,
                            const std::string& keyword);
// Drops the children from `position` on.
void dropChildrenFrom(data::Record& parent, unsigned int position);
// The record's values of the `count` names (in name order) into `values`: those it holds when
// it holds exactly these properties, otherwise new ones after its properties are dropped.
void refilledProperties(data::Record& record, const std::string* const* names, std::size_t count,
                        data::Variant** values);
// Makes `target` a copy of `source` (keyword, properties, children) over the records and
// values it holds, so that copying a record of the same shape again makes no new record or
// value. A child of `target` that someone else holds a reference to is replaced, never
// refilled: the reference reads as the nil record, as it would after a plain copy.
void refillFrom(data::Record& target, const data::Record& source);
// Stores the text in the value, over the text of the same kind it holds.
void putText(data::Variant& value, const std::string& text);
void putText(data::Variant& value, std::wstring_view text);

}  // namespace kiv::dkmkernel

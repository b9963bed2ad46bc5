#include "kx/value/attributes.h"

#include <typeinfo>

#include "kx/data/data.h"

namespace kx {

IAttribute::~IAttribute() {
    if (value_) value_->dec();
}

bool IAttribute::reset(IValue* value) {
    if (!value || value == value_) return false;
    // Typed accessors rely on the held value being of the attribute's own class.
    if (value_ && typeid(*value) != typeid(*value_)) return false;
    value->inc();
    if (value_) value_->dec();
    value_ = value;
    return true;
}

AttrData::AttrData(const Data& v) {
    payload().copyFrom(v, true);
}

AttrData& AttrData::operator=(const AttrData& other) {
    if (&payload() != &other.payload()) payload().copyFrom(other.payload(), true);
    return *this;
}

AttrData& AttrData::operator=(const Data& v) {
    payload().copyFrom(v, true);
    return *this;
}

}  // namespace kx

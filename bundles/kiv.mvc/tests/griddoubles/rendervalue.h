#pragma once
// The value a render is given for each cell it shows, kept in a slot of its own instead of by
// name: a text is copied into the slot's own buffer, which stays through values of other kinds,
// so a render filled cell after cell neither shares the model's text nor makes a new one.

#include <string>

#include "kiv/data/variant.h"

namespace kiv::mvctest {

class RenderValue {
public:
    void set(const data::Variant& value) {
        const std::wstring* text =
            value.type() == type::TYPE_WSTR ? value.const_value().wstr : nullptr;
        holdsText_ = text != nullptr;
        if (holdsText_) {
            text_.assign(*text);
        } else {
            other_.copyFrom(value);
        }
        given_ = true;
    }
    bool given() const { return given_; }
    // The value last given, as a variant of its own.
    data::Variant value() const { return holdsText_ ? data::Variant(text_) : other_; }

private:
    std::wstring text_;
    data::Variant other_;
    bool holdsText_ = false;
    bool given_ = false;
};

}  // namespace kiv::mvctest

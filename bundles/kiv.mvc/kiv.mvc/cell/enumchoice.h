#pragma once
// One choice of an enumeration editor or render, and the choices of an enumeration define:
// one child per choice with "label", "value" and "isdefault".

#include <string>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::mvc {

struct EnumChoice {
    std::wstring label;
    data::Variant value;
    int isDefault = 0;
    int x = 0;  // left edge in the cell as last painted
    int width = 0;
};

// The choices of the define's children in order; missing keys give an empty label, an empty
// value and no default.
std::vector<EnumChoice> choicesOf(const data::Record& define);
// Same kind and equal.
bool sameValue(const data::Variant& a, const data::Variant& b);

// What an enumeration editor or render keeps of its "define" attribute.
class EnumDefinition {
public:
    // Only the name "define" (with case) replaces the definition; true when it did.
    bool apply(const std::string& name, const data::Variant& value);
    // A copy of the record becomes the definition.
    void restore(const data::Record& define);
    bool defined() const { return defined_; }
    std::vector<EnumChoice>& choices() { return choices_; }
    const std::vector<EnumChoice>& choices() const { return choices_; }
    const data::Record& define() const { return define_; }
    // The label of the first choice equal to the value, empty for none.
    std::wstring labelOf(const data::Variant& value) const;

private:
    data::Record define_;
    std::vector<EnumChoice> choices_;
    bool defined_ = false;
};

}  // namespace kiv::mvc

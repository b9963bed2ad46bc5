/*
 * Keeps an enumeration's define together with the choices read from it, and matches values to
 * them. apply and restore both replace the record first and then rebuild the list, since the label
 * lookup reads only the list.
 */
#include "kiv.mvc/cell/enumchoice.h"

namespace kiv::mvc {

std::vector<EnumChoice> choicesOf(const data::Record& define) {
    std::vector<EnumChoice> choices;
    for (unsigned i = 0; i < define.count(); ++i) {
        const data::Record& item = define.const_at(i);
        EnumChoice choice;
        item.getValueByName("label", choice.label);
        item.getValueByName("value", choice.value);
        bool isDefault = false;
        item.getValueByName("isdefault", isDefault);
        choice.isDefault = isDefault ? 1 : 0;
        choices.push_back(std::move(choice));
    }
    return choices;
}

bool sameValue(const data::Variant& a, const data::Variant& b) {
    // The type is part of the match: an int32 1 and the text "1" are different values.
    return a.type() == b.type() && a.compare(b) == 0;
}

bool EnumDefinition::apply(const std::string& name, const data::Variant& value) {
    if (name != "define") return false;
    const data::Record* given = value.toRecord();  // borrowed
    // Cleared even when the value holds no record; the definition is then empty but still counts
    // as defined.
    define_.clear();
    if (given != nullptr) define_.copyFrom(*given);
    choices_ = choicesOf(define_);
    defined_ = true;
    return true;
}

void EnumDefinition::restore(const data::Record& define) {
    define_.clear();
    define_.copyFrom(define);
    choices_ = choicesOf(define_);
    defined_ = true;
}

std::wstring EnumDefinition::labelOf(const data::Variant& value) const {
    for (const EnumChoice& choice : choices_) {
        if (sameValue(choice.value, value)) return choice.label;
    }
    // The same answer as for a choice whose label is empty.
    return std::wstring();
}

}  // namespace kiv::mvc

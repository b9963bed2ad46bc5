#include "kiv.dkmkernel/dictionary/refilledrecord.h"

namespace kiv::dkmkernel {

data::Record& refilledChild(data::Record& parent, unsigned int position,
                            const std::string& keyword) {
    if (position < parent.count()) {
        data::Record& child = parent.at(position);
        if (child.keyword() == keyword) return child;
        dropChildrenFrom(parent, position);
    }
    return parent.push(keyword);
}

void dropChildrenFrom(data::Record& parent, unsigned int position) {
    if (position == 0) {
        parent.clearChildren();
        return;
    }
    while (parent.count() > position) parent.pop();
}

void refilledProperties(data::Record& record, const std::string* const* names, std::size_t count,
                        data::Variant** values) {
    if (record.propertyCount() == count) {
        std::size_t i = 0;
        for (auto it = record.property_begin(); !it.atEnd() && it.name() == *names[i]; ++it) {
            values[i] = &it.value();
            if (++i == count) return;
        }
    }
    record.clearProperty();
    for (std::size_t i = 0; i < count; ++i) values[i] = &record(*names[i], true);
}

void putText(data::Variant& value, const std::string& text) {
    if (std::string* held = value.toStringPtr()) {
        held->assign(text);
    } else {
        value.set(text);
    }
}

void putText(data::Variant& value, const std::wstring& text) {
    if (std::wstring* held = value.toWStringPtr()) {
        held->assign(text);
    } else {
        value.set(text);
    }
}

}  // namespace kiv::dkmkernel

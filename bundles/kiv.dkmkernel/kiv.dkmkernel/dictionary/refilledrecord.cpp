#include "kiv.dkmkernel/dictionary/refilledrecord.h"

#include "kiv/data/propertyname.h"

namespace kiv::dkmkernel {

namespace {

// Takes texts of the record's own (and its children's) where it shares them with another
// record: the dictionary's record outlives the parsed one it is copied from, and texts shared
// with it would stay scattered through the memory the next parse takes again.
void ownTexts(data::Record& record) {
    for (auto it = record.property_begin(); !it.atEnd(); ++it) it.value().toWStringPtr();
    for (unsigned int i = 0; i < record.count(); ++i) ownTexts(record.at(i));
}

// The source's properties over the target's values when both hold the same names, otherwise
// anew; false when the source holds array properties, which only Record::copyFrom takes along.
bool refillProperties(data::Record& target, const data::Record& source) {
    const unsigned int total = source.propertyCount();
    if (total > 0 && target.propertyCount() == total) {
        unsigned int matched = 0;
        auto into = target.property_begin();
        for (auto from = source.const_property_begin();
             !from.atEnd() && !into.atEnd() && data::samePropertyName(into.name(), from.name());
             ++from, ++into) {
            into.value() = from.value();
            ++matched;
        }
        if (matched == total) return true;
    }
    target.clearProperty();
    if (total == 0) return true;
    target.reserveProperties(total);
    unsigned int singles = 0;
    for (auto from = source.const_property_begin(); !from.atEnd(); ++from, ++singles) {
        data::Variant& slot = target(from.name(), true);
        slot = from.value();
        slot.toWStringPtr();
    }
    return singles == total;
}

void refillTree(data::Record& target, const data::Record& source) {
    if (!refillProperties(target, source)) {
        target.copyFrom(source, true);
        ownTexts(target);
        return;
    }
    if (!data::samePropertyName(target.keyword(), source.keyword()))
        target.setKeyword(source.keyword());
    const unsigned int count = source.count();
    unsigned int i = 0;
    for (; i < count && i < target.count(); ++i) {
        data::Record& child = target.at(i);
        const data::Record& from = source.at(i);
        if (data::samePropertyName(child.keyword(), from.keyword()) && !child.referenced()) {
            refillTree(child, from);
        } else {
            target.replace(i, from.clone());
            ownTexts(target.at(i));
        }
    }
    dropChildrenFrom(target, i);
    for (; i < count; ++i) ownTexts(target.push(source.at(i)));
}

}  // namespace

void refillFrom(data::Record& target, const data::Record& source) {
    if (target.is(source)) return;
    if (!source.isValid()) {
        // copyFrom refuses the nil record: a copy of it is an empty record.
        data::Record empty;
        target.swap(empty);
        return;
    }
    if (source.from(target) || target.from(source)) {
        // copyFrom reads a source inside the target, or holding it, from a snapshot.
        target.copyFrom(source, true);
        return;
    }
    refillTree(target, source);
}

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
        for (auto it = record.property_begin();
             !it.atEnd() && data::samePropertyName(it.name(), *names[i]); ++it) {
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

void putText(data::Variant& value, std::wstring_view text) {
    if (std::wstring* held = value.toWStringPtr()) {
        held->assign(text);
    } else {
        value.set(std::wstring(text));
    }
}

}  // namespace kiv::dkmkernel

// Named single-valued and array properties of a record.

#include <cstring>
#include <iterator>
#include <tuple>
#include <utility>

#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/base/hotinline.h"
#include "kiv/data/array.h"
#include "kiv/data/propertyname.h"
#include "kiv/data/record.h"
#include "kiv/data/recordnil.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"

namespace kiv::data {

bool Record::_checkSingleValueMap(bool create) {
    if (properties_ != nullptr) return true;
    if (!create || !liveRecord(this)) return false;
    properties_ = PropertyStore::create(0);
    return true;
}

void Record::resetProperties(unsigned expected) {
    changed();
    PropertyStore* old = properties_;
    properties_ = PropertyStore::create(expected);
    dropStore(old);
}

void Record::dropStore(PropertyStore* store) noexcept {
    if (store == nullptr) return;
    if (storeInBlock_ && store == blockStore()) {
        storeInBlock_ = false;
        PropertyStore::destroyIn(store);
    } else {
        PropertyStore::destroy(store);
    }
}

void Record::moveStoreOut() {
    if (!storeInBlock_ || properties_ != blockStore()) return;
    PropertyMap& from = properties_->map();
    PropertyStore* moved = PropertyStore::create(from.size());
    PropertyMap& into = moved->map();
    try {
        for (auto& entry : from)
            into.emplace_hint(into.end(), entry.first, Variant())->second.swap(entry.second);
    } catch (...) {
        // Out of memory half way: the values go back where they were.
        for (auto& entry : into) from.find(entry.first)->second.swap(entry.second);
        PropertyStore::destroy(moved);
        throw;
    }
    PropertyStore* old = properties_;
    properties_ = moved;
    dropStore(old);
}

bool Record::_checkMultiValueMap(bool create) {
    if (arrays_ != nullptr) return true;
    if (!create || !isValid()) return false;
    arrays_ = new ArrayPropertyMap;
    return true;
}

namespace {

// The last entry of a map that has one; a map of one entry answers it without a tree step.
template <class Map>
typename Map::iterator lastOf(Map& map) {
    return map.size() == 1 ? map.begin() : std::prev(map.end());
}

}  // namespace

Variant* Record::findProperty(const std::string& name) const {
    if (properties_ == nullptr) return nullptr;
    PropertyMap& map = properties_->map();
    if (map.empty()) return nullptr;
    // A record of one value (a render's, a cell's parameters) holds it last: tried first.
    const auto last = lastOf(map);
    if (samePropertyName(last->first, name)) return &last->second;
    auto it = map.find(name);
    return it != map.end() ? &it->second : nullptr;
}

namespace {

// Where `name` is or would go before `last`, the map's last entry and not the name: the end
// when `name` orders after it, else a node; and whether it is there.
std::pair<Record::PropertyMap::iterator, bool> placeBefore(Record::PropertyMap& map,
                                                           const std::string& name,
                                                           Record::PropertyMap::iterator last) {
    const auto less = map.key_comp();
    if (less(last->first, name)) return {map.end(), false};
    const auto at = map.lower_bound(name);
    return {at, !less(name, at->first)};
}

// Where `name` is or would go, `found` telling whether it is there. A record of one value sets
// it again and readers and builders mostly add names in order, so the last name is tried, as
// the name and then as before it, before a search; the first try goes without a call.
KIV_HOT_INLINE Record::PropertyMap::iterator placeOf(Record::PropertyMap& map,
                                                     const std::string& name, bool& found) {
    found = false;
    if (map.empty()) return map.end();
    const auto last = lastOf(map);
    if (samePropertyName(last->first, name)) {
        found = true;
        return last;
    }
    const auto [at, there] = placeBefore(map, name, last);
    found = there;
    return at;
}

// The node of `name` in the store, `found` set. Else an array property of the name goes and,
// with `add`, a node is made in its place from `made` (an empty value without); null without.
template <typename... Made>
Variant* slotIn(PropertyStore& store, Record::ArrayPropertyMap* arrays, const std::string& name,
                bool add, bool& found, const Made&... made) {
    Record::PropertyMap& map = store.map();
    const auto at = placeOf(map, name, found);
    if (found) return &at->second;
    if (arrays != nullptr) arrays->erase(name);
    if (!add) return nullptr;
    store.touch();
    return &map.emplace_hint(at, std::piecewise_construct, std::forward_as_tuple(name),
                             std::forward_as_tuple(made...))
                ->second;
}

}  // namespace

Variant* Record::slotFor(const std::string& name, bool add) {
    // A record with its store goes on without the call.
    if (!liveRecord(this) || (properties_ == nullptr && !_checkSingleValueMap(add))) return nullptr;
    changed();
    bool found = false;
    return slotIn(*properties_, arrays_, name, add, found);
}

// Typed getters.

bool Record::getValueByName(const std::string& name, char& out) const {
    const Variant* v = findProperty(name);
    return v != nullptr && v->get(out);
}

bool Record::getValueByName(const std::string& name, unsigned char& out) const {
    const Variant* v = findProperty(name);
    return v != nullptr && v->get(out);
}

bool Record::getValueByName(const std::string& name, unsigned short& out) const {
    const Variant* v = findProperty(name);
    return v != nullptr && v->get(out);
}

bool Record::getValueByName(const std::string& name, short& out) const {
    const Variant* v = findProperty(name);
    return v != nullptr && v->get(out);
}

bool Record::getValueByName(const std::string& name, unsigned int& out) const {
    const Variant* v = findProperty(name);
    return v != nullptr && v->get(out);
}

bool Record::getValueByName(const std::string& name, int& out) const {
    const Variant* v = findProperty(name);
    return v != nullptr && v->get(out);
}

bool Record::getValueByName(const std::string& name, unsigned long long& out) const {
    const Variant* v = findProperty(name);
    return v != nullptr && v->get(out);
}

bool Record::getValueByName(const std::string& name, long long& out) const {
    const Variant* v = findProperty(name);
    return v != nullptr && v->get(out);
}

bool Record::getValueByName(const std::string& name, unsigned long& out) const {
    unsigned long long value;
    if (!getValueByName(name, value)) return false;
    out = static_cast<unsigned long>(value);
    return true;
}

bool Record::getValueByName(const std::string& name, long& out) const {
    long long value;
    if (!getValueByName(name, value)) return false;
    out = static_cast<long>(value);
    return true;
}

bool Record::getValueByName(const std::string& name, bool& out) const {
    const Variant* v = findProperty(name);
    return v != nullptr && v->get(out);
}

bool Record::getValueByName(const std::string& name, double& out) const {
    const Variant* v = findProperty(name);
    return v != nullptr && v->get(out);
}

bool Record::getValueByName(const std::string& name, float& out) const {
    const Variant* v = findProperty(name);
    return v != nullptr && v->get(out);
}

bool Record::getValueByName(const std::string& name, Date& out) const {
    const Variant* v = findProperty(name);
    return v != nullptr && v->get(out);
}

bool Record::getValueByName(const std::string& name, Time& out) const {
    const Variant* v = findProperty(name);
    return v != nullptr && v->get(out);
}

bool Record::getValueByName(const std::string& name, DateTime& out) const {
    const Variant* v = findProperty(name);
    return v != nullptr && v->get(out);
}

bool Record::getValueByName(const std::string& name, RecordRef& out) const {
    const Variant* v = findProperty(name);
    return v != nullptr && v->get(out);
}

bool Record::getValueByName(const std::string& name, std::string& out) const {
    const Variant* v = findProperty(name);
    return v != nullptr && v->get(out);
}

bool Record::getValueByName(const std::string& name, std::wstring& out) const {
    const Variant* v = findProperty(name);
    return v != nullptr && v->get(out);
}

bool Record::getValueByName(const std::string& name, ByteArray& out) const {
    const Variant* v = findProperty(name);
    return v != nullptr && v->type() == type::TYPE_BYTEARRAY && v->toByteArray() != nullptr &&
           v->get(out);
}

bool Record::getValueByName(const std::string& name, Record& out) const {
    const Variant* v = findProperty(name);
    const Record* held = v != nullptr ? v->toRecord() : nullptr;
    if (held == nullptr) return false;
    out.copyFrom(*held, true);
    return true;
}

bool Record::getValueByName(const std::string& name, Array& out) const {
    const Variant* v = findProperty(name);
    return v != nullptr && v->type() == type::TYPE_ARRAY && v->get(out);
}

bool Record::getValueByName(const std::string& name, Variant& out) const {
    const Variant* v = findProperty(name);
    if (v == nullptr) return false;
    if (v != &out) out.copyFrom(*v);
    return true;
}

// Typed setters. Values held on the heap are copied before the slot is touched, so a value
// taken from this record itself (its own text, bytes or tree) stays intact while it is copied.

Record& Record::setValueByName(const std::string& name, unsigned char value, bool add) {
    if (Variant* v = slotFor(name, add)) v->set(value);
    return *this;
}

Record& Record::setValueByName(const std::string& name, char value, bool add) {
    if (Variant* v = slotFor(name, add)) v->set(value);
    return *this;
}

Record& Record::setValueByName(const std::string& name, unsigned short value, bool add) {
    if (Variant* v = slotFor(name, add)) v->set(value);
    return *this;
}

Record& Record::setValueByName(const std::string& name, short value, bool add) {
    if (Variant* v = slotFor(name, add)) v->set(value);
    return *this;
}

Record& Record::setValueByName(const std::string& name, unsigned int value, bool add) {
    if (Variant* v = slotFor(name, add)) v->set(value);
    return *this;
}

Record& Record::setValueByName(const std::string& name, int value, bool add) {
    if (Variant* v = slotFor(name, add)) v->set(value);
    return *this;
}

Record& Record::setValueByName(const std::string& name, unsigned long long value, bool add) {
    if (Variant* v = slotFor(name, add)) v->set(value);
    return *this;
}

Record& Record::setValueByName(const std::string& name, long long value, bool add) {
    if (Variant* v = slotFor(name, add)) v->set(value);
    return *this;
}

Record& Record::setValueByName(const std::string& name, unsigned long value, bool add) {
    return setValueByName(name, static_cast<unsigned long long>(value), add);
}

Record& Record::setValueByName(const std::string& name, long value, bool add) {
    return setValueByName(name, static_cast<long long>(value), add);
}

Record& Record::setValueByName(const std::string& name, bool value, bool add) {
    if (Variant* v = slotFor(name, add)) v->set(value);
    return *this;
}

Record& Record::setValueByName(const std::string& name, double value, bool add) {
    if (Variant* v = slotFor(name, add)) v->set(value);
    return *this;
}

Record& Record::setValueByName(const std::string& name, float value, bool add) {
    if (Variant* v = slotFor(name, add)) v->set(value);
    return *this;
}

Record& Record::setValueByName(const std::string& name, const Date& value, bool add) {
    if (Variant* v = slotFor(name, add)) v->set(value);
    return *this;
}

Record& Record::setValueByName(const std::string& name, const Time& value, bool add) {
    if (Variant* v = slotFor(name, add)) v->set(value);
    return *this;
}

Record& Record::setValueByName(const std::string& name, const DateTime& value, bool add) {
    if (Variant* v = slotFor(name, add)) v->set(value);
    return *this;
}

Record& Record::setValueByName(const std::string& name, const std::string& value, bool add) {
    // Without arrays nothing the value may live in goes: the slot takes it in place.
    if (arrays_ == nullptr) {
        if (Variant* v = slotFor(name, add)) v->set(value);
        return *this;
    }
    Variant copy(value);
    if (Variant* v = slotFor(name, add)) copy.detach(*v);
    return *this;
}

Record& Record::setValueByName(const std::string& name, const std::wstring& value, bool add) {
    // Without arrays nothing the value may live in goes: the slot takes it in place.
    if (arrays_ == nullptr) {
        if (Variant* v = slotFor(name, add)) v->set(value);
        return *this;
    }
    Variant copy(value);
    if (Variant* v = slotFor(name, add)) copy.detach(*v);
    return *this;
}

Record& Record::setValueByName(const std::string& name, const char* value, bool add) {
    if (value != nullptr) return setValueByName(name, std::string(value), add);
    bool existed = findProperty(name) != nullptr;
    if (Variant* v = slotFor(name, add)) {
        if (existed) v->init(type::TYPE_STR);
    }
    return *this;
}

Record& Record::setValueByName(const std::string& name, const wchar_t* value, bool add) {
    if (value != nullptr) return setValueByName(name, std::wstring(value), add);
    bool existed = findProperty(name) != nullptr;
    if (Variant* v = slotFor(name, add)) {
        if (existed) v->init(type::TYPE_WSTR);
    }
    return *this;
}

Record& Record::setValueByName(const std::string& name, const ByteArray& value, bool add) {
    Variant copy(value);
    if (Variant* v = slotFor(name, add)) copy.detach(*v);
    return *this;
}

Record& Record::setValueByName(const std::string& name, const Record& value, bool add) {
    Variant copy(value);
    if (Variant* v = slotFor(name, add)) copy.detach(*v);
    return *this;
}

Record& Record::setValueByName(const std::string& name, const RecordRef& value, bool add) {
    if (Variant* v = slotFor(name, add)) v->set(value);
    return *this;
}

Record& Record::setValueByName(const std::string& name, const Array& value, bool add) {
    Variant copy(value);
    if (Variant* v = slotFor(name, add)) copy.detach(*v);
    return *this;
}

Record& Record::setValueByName(const std::string& name, const Variant& value, bool add) {
    if (&value == nilVariantHere()) return *this;
    // Without array properties the value is copied straight into its node: an existing one
    // takes it in place (a text keeps its buffer), a new one is made from it. The other nodes
    // stay where they are, so the source may be one of them.
    if (arrays_ == nullptr) {
        if (!liveRecord(this) || (properties_ == nullptr && !_checkSingleValueMap(add))) {
            return *this;
        }
        changed();
        bool found = false;
        Variant* slot = slotIn(*properties_, nullptr, name, add, found, value);
        if (found) slot->copyFrom(value);
        return *this;
    }
    // The source may be part of an array property of the name, which goes before the new value
    // is stored: it is copied first.
    Variant copy(value);
    if (Variant* v = slotFor(name, add)) copy.detach(*v);
    return *this;
}

// Variant access.

Variant& Record::getValueByName(const std::string& name) {
    changed();
    Variant* v = findProperty(name);
    return v != nullptr ? *v : Variant::nil();
}

const Variant& Record::getValueByName(const std::string& name) const {
    const Variant* v = findProperty(name);
    return v != nullptr ? *v : Variant::nil();
}

Variant& Record::operator()(const std::string& name) {
    return getValueByName(name);
}

const Variant& Record::operator()(const std::string& name) const {
    return getValueByName(name);
}

Variant& Record::operator()(const std::string& name, bool create) {
    changed();
    if (!create) {
        Variant* v = findProperty(name);
        return v != nullptr ? *v : Variant::nil();
    }
    if (!_checkSingleValueMap(true)) return Variant::nil();
    bool found = false;
    return *slotIn(*properties_, nullptr, name, true, found);
}

Variant& Record::propertyFromText(std::string_view name) {
    changed();
    if (!_checkSingleValueMap(true)) return Variant::nil();
    // The end is the place of a name that orders after the last; any other is searched for, and
    // one the map holds keeps its value.
    PropertyMap& map = properties_->map();
    const std::size_t before = map.size();
    Variant& slot =
        map.emplace_hint(map.end(), std::piecewise_construct,
                         std::forward_as_tuple(name.data(), name.size()), std::forward_as_tuple())
            ->second;
    if (map.size() != before) properties_->touch();
    return slot;
}

Variant& Record::operator()(const std::string& name, unsigned int i) {
    changed();
    return const_cast<Variant&>(static_cast<const Record&>(*this)(name, i));
}

const Variant& Record::operator()(const std::string& name, unsigned int i) const {
    const std::vector<Variant>* list = const_getArrayByName(name);
    if (list == nullptr || i >= list->size()) return Variant::nil();
    return (*list)[i];
}

Variant& Record::operator()(const std::string& name, int i, bool create) {
    changed();
    if (!isValid() || !_checkMultiValueMap(create)) return Variant::nil();
    auto it = arrays_->find(name);
    if (it != arrays_->end()) {
        if (i < 0 || static_cast<size_t>(i) >= it->second.size()) return Variant::nil();
        return it->second[i];
    }
    if (!create) return Variant::nil();
    std::vector<Variant>& list = (*arrays_)[name];
    list.emplace_back();
    return list.front();
}

// Array properties.

std::vector<Variant>* Record::getArrayByName(const std::string& name, bool create) {
    changed();
    if (!isValid() || !_checkMultiValueMap(create)) return nullptr;
    auto it = arrays_->find(name);
    if (it != arrays_->end()) return &it->second;
    return create ? &(*arrays_)[name] : nullptr;
}

const std::vector<Variant>* Record::const_getArrayByName(const std::string& name) const {
    if (arrays_ == nullptr) return nullptr;
    auto it = arrays_->find(name);
    return it != arrays_->end() ? &it->second : nullptr;
}

// Removal, counting and listing.

bool Record::removeProperty(const std::string& name) {
    changed();
    if (properties_ != nullptr) {
        auto it = properties_->map().find(name);
        if (it != properties_->map().end()) {
            properties_->map().erase(it);
            properties_->touch();
            return true;
        }
    }
    return arrays_ != nullptr && arrays_->erase(name) > 0;
}

void Record::clearProperty() {
    changed();
    // The values go after the map is empty, in case one of them leads back here.
    if (properties_ != nullptr && !properties_->map().empty()) resetProperties(0);
    if (arrays_ != nullptr) {
        ArrayPropertyMap old;
        old.swap(*arrays_);
    }
}

unsigned int Record::propertyCount() const {
    size_t n = (properties_ != nullptr ? properties_->map().size() : 0) +
               (arrays_ != nullptr ? arrays_->size() : 0);
    return static_cast<unsigned int>(n);
}

void Record::reserveProperties(unsigned int n) {
    if (!isValid() || n == 0) return;
    if (properties_ == nullptr || properties_->map().empty()) resetProperties(n);
}

unsigned int Record::propertyNameArray(std::vector<std::string>& names) const {
    if (properties_ == nullptr) return 0;
    for (const auto& entry : properties_->map()) names.push_back(entry.first);
    return static_cast<unsigned int>(properties_->map().size());
}

unsigned int Record::getPropertyArray(record_property* out, int max) const {
    if (properties_ == nullptr || max <= 0 || out == nullptr) return 0;
    unsigned int filled = 0;
    for (const auto& entry : properties_->map()) {
        if (filled >= static_cast<unsigned int>(max)) break;
        const Variant& v = entry.second;
        record_property& p = out[filled++];
        p.name = entry.first.c_str();
        p.type = v.type();
        switch (v.type()) {
            case type::TYPE_STR:
                p.value = v.toStringPtr() != nullptr ? v.toStringPtr()->data() : nullptr;
                break;
            case type::TYPE_WSTR:
                // Writable for C callers: the text becomes this record's own, no copy's.
                p.value = v.toWStringPtr() != nullptr ? v.toWStringPtr()->data() : nullptr;
                break;
            case type::TYPE_RECORDREF: {
                // The slot holds a counted share, not the record: hand out the record itself.
                const Record& held = v.toRecordRef().record();
                p.value = held.isValid() ? const_cast<Record*>(&held) : nullptr;
                break;
            }
            default:
                std::memcpy(&p.value, &v.const_value(), sizeof(p.value));
                break;
        }
    }
    return filled;
}

Record::property_iterator Record::property_begin() {
    changed();
    if (properties_ == nullptr) return property_iterator();
    return property_iterator(&properties_->map(), properties_->map().begin());
}

Record::const_property_iterator Record::const_property_begin() const {
    if (properties_ == nullptr) return const_property_iterator();
    return const_property_iterator(&properties_->map(), properties_->map().begin());
}

}  // namespace kiv::data

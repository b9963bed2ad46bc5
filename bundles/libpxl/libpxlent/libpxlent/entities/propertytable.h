#pragma once
// One list of an entity class's properties: each entry names the property, gives its definition
// and says how it is read, written and copied. The list writes the class-definition text and
// serves the class's property reads, writes and copies.

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kx/base/result.h"
#include "kx/object/dbobject.h"
#include "kx/value/variable.h"
#include "libpxlent/entities/propertymember.h"

namespace kx {

template <class Owner>
class PropertyTable {
public:
    // False when the variable does not take the value.
    using Read = bool (*)(const Owner& owner, Variable& value, PropertyReadReason reason);
    // False when the value does not convert or is refused; the property is then unchanged.
    using Write = bool (*)(Owner& owner, const Variable& value);
    using Copy = void (*)(Owner& owner, const Owner& other);

    struct Entry {
        const char* name;
        // The text between the property's braces in the definition.
        std::string definition;
        Read read = nullptr;
        // None: the name is read-only and a write answers RES_UNDEFINE_PROPERTY.
        Write write = nullptr;
        // None: nothing of the entry's own to copy (a computed property).
        Copy copy = nullptr;
        // False: read and written by name but left out of the definition text.
        bool declared = true;

        // The same entry read through another function.
        Entry readBy(Read other) const {
            Entry entry = *this;
            entry.read = other;
            return entry;
        }
        // The same entry, left out of the definition text.
        Entry undeclared() const {
            Entry entry = *this;
            entry.declared = false;
            return entry;
        }
        // The same entry written through another function.
        Entry writtenBy(Write other) const {
            Entry entry = *this;
            entry.write = other;
            return entry;
        }
    };

    // A property kept in a member of a kind PropertyMember converts.
    template <auto Member>
    static Entry member(const char* name, std::string definition) {
        return {name, std::move(definition),
                [](const Owner& owner, Variable& value, PropertyReadReason) {
                    return PropertyMember(const_cast<Owner&>(owner).*Member).load(value);
                },
                [](Owner& owner, const Variable& value) {
                    return PropertyMember(owner.*Member).store(value);
                },
                [](Owner& owner, const Owner& other) { owner.*Member = other.*Member; }};
    }

    // A member of any kind, read and written through the given functions.
    template <auto Member>
    static Entry field(const char* name, std::string definition, Read read, Write write) {
        return {name, std::move(definition), read, write,
                [](Owner& owner, const Owner& other) { owner.*Member = other.*Member; }};
    }

    // A brush kept in Member, drawn for its owner once written.
    template <auto Member>
    static Entry brush(const char* name, std::string definition) {
        return member<Member>(name, std::move(definition))
            .writtenBy([](Owner& owner, const Variable& value) {
                if (!PropertyMember(owner.*Member).store(value)) return false;
                (owner.*Member).brush().setObject(&owner);
                return true;
            });
    }

    // Readers of a whole number kept in Member, of any integer or enumeration type: always
    // (readInteger), or left out of a saved or copied value while it holds Default
    // (readIntegerUnlessDefault).
    template <auto Member>
    static bool readInteger(const Owner& owner, Variable& value, PropertyReadReason) {
        value.set(static_cast<long long>(owner.*Member));
        return true;
    }
    template <auto Member, long long Default>
    static bool readIntegerUnlessDefault(const Owner& owner, Variable& value,
                                         PropertyReadReason reason) {
        const long long number = static_cast<long long>(owner.*Member);
        if (reason == PRR_NORMAL || number != Default) value.set(number);
        return true;
    }

    // Reader of a flag kept in Member, left out of a saved or copied value while it holds Default.
    template <auto Member, bool Default>
    static bool readFlagUnlessDefault(const Owner& owner, Variable& value,
                                      PropertyReadReason reason) {
        if (reason == PRR_NORMAL || owner.*Member != Default) value.set(owner.*Member);
        return true;
    }

    // A property computed from other members.
    static Entry computed(const char* name, std::string definition, Read read,
                          Write write = nullptr) {
        return {name, std::move(definition), read, write, nullptr, true};
    }

    // The definition text: "{" head "interface{properties{" entries [" order=..."] "}" tail
    // "}}"; head holds the "define" part, tail the interface's other parts.
    PropertyTable(std::vector<Entry> entries, const char* order = nullptr,
                  const std::string& head = {}, const char* tail = "")
        : entries_(std::move(entries)) {
        text_ = "{";
        text_ += head;
        text_ += "interface{properties{";
        bool first = true;
        for (size_t i = 0; i < entries_.size(); ++i) {
            index_.emplace(entries_[i].name, i);
            if (!entries_[i].declared) continue;
            if (!first) text_ += ' ';
            first = false;
            text_ += entries_[i].name;
            text_ += '{';
            text_ += entries_[i].definition;
            text_ += '}';
        }
        if (order != nullptr) {
            text_ += " order=\"";
            text_ += order;
            text_ += '"';
        }
        text_ += '}';
        text_ += tail;
        text_ += "}}";
    }

    const char* definitionText() const { return text_.c_str(); }

    // The entry of a name, null for other names.
    const Entry* find(const std::string& name) const {
        const auto it = index_.find(name);
        return it == index_.end() ? nullptr : &entries_[it->second];
    }

    // RES_UNDEFINE_PROPERTY for names the list does not read.
    RESULT get(const Owner& owner, const std::string& name, Variable& value,
               PropertyReadReason reason) const {
        const Entry* entry = find(name);
        if (entry == nullptr || entry->read == nullptr) return RES_UNDEFINE_PROPERTY;
        return entry->read(owner, value, reason) ? RES_SUCCESS : RES_ERROR;
    }

    // RES_UNDEFINE_PROPERTY for names the list does not write, RES_ERROR for a refused value.
    RESULT set(Owner& owner, const std::string& name, const Variable& value) const {
        const Entry* entry = find(name);
        if (entry == nullptr || entry->write == nullptr) return RES_UNDEFINE_PROPERTY;
        return entry->write(owner, value) ? RES_SUCCESS : RES_ERROR;
    }

    // Every kept property of other into owner, in the list's order.
    void copy(Owner& owner, const Owner& other) const {
        for (const Entry& entry : entries_)
            if (entry.copy != nullptr) entry.copy(owner, other);
    }

    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string_view, size_t> index_;
    std::string text_;
};

}  // namespace kx

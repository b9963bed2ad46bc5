#pragma once
// Asking for the memory of the next siblings while a walk writes the current one. A record,
// its property store, its text objects and their characters lie apart on the heap (a copy's
// texts are shared with its source, a sorted list visits its records out of the order they
// were made in), each found only through the one before, so a walk would wait for each in
// turn. The steps run a few siblings ahead, one level each.

#include <cstdint>

#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::data {

class SiblingPrefetch {
public:
    // Siblings ahead of the current one at which each step runs.
    static constexpr unsigned kBlockAhead = 3;
    static constexpr unsigned kObjectsAhead = 2;
    static constexpr unsigned kCharactersAhead = 1;

    // Before the walk reaches the child at `i` of `parent`.
    static void ahead(const Record& parent, unsigned i, unsigned count) {
        if (i + kBlockAhead < count) block(parent.const_at(i + kBlockAhead));
        if (i + kObjectsAhead < count) textObjects(parent.const_at(i + kObjectsAhead));
        if (i + kCharactersAhead < count) characters(parent.const_at(i + kCharactersAhead));
    }

    // As ahead, for a copy: it shares the texts, so their characters are not read.
    static void aheadOfCopy(const Record& parent, unsigned i, unsigned count) {
        if (i + kBlockAhead < count) block(parent.const_at(i + kBlockAhead));
        if (i + kObjectsAhead < count) textObjects(parent.const_at(i + kObjectsAhead));
    }

    // The record, and the store that lives just after it in its block.
    static void block(const Record& record) {
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(&record);
        for (std::uintptr_t line = 0; line < kBlockLines; ++line) {
            __builtin_prefetch(reinterpret_cast<const void*>(at + kLineBytes * line));
        }
    }

private:
    static void textObjects(const Record& record) {
        for (auto it = record.const_property_begin(); !it.atEnd(); ++it) {
            const Variant::Value& v = it.value().const_value();
            switch (it.value().type()) {
                case type::TYPE_WSTR:
                    __builtin_prefetch(v.wstr);
                    break;
                case type::TYPE_STR:
                    __builtin_prefetch(v.str);
                    break;
                default:
                    break;
            }
        }
    }
    static void characters(const Record& record) {
        for (auto it = record.const_property_begin(); !it.atEnd(); ++it) {
            const Variant::Value& v = it.value().const_value();
            switch (it.value().type()) {
                case type::TYPE_WSTR:
                    if (v.wstr != nullptr) __builtin_prefetch(v.wstr->data());
                    break;
                case type::TYPE_STR:
                    if (v.str != nullptr) __builtin_prefetch(v.str->data());
                    break;
                default:
                    break;
            }
        }
    }

    // The record (112 bytes) and a store of six entries after it.
    static constexpr unsigned kBlockLines = 10;
    static constexpr std::uintptr_t kLineBytes = 64;
};

}  // namespace kiv::data

#pragma once
// A number property of a record written again and again by name: the place of its value is
// kept while the record's names stay as they are, so a write after the first finds no name.

#include <cstdint>
#include <string>
#include <utility>

#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::mvc {

class KeptProperty {
public:
    explicit KeptProperty(std::string name) : name_(std::move(name)) {}

    // A watched record counts each write, so it is always written by name.
    void write(data::Record& record, int value) {
        if (&record == record_ && stamp_ != 0 && !record.watchesChanges() &&
            record.propertyStamp() == stamp_) {
            slot_->set(value);
            return;
        }
        record.setValueByName(name_, value);
        record_ = nullptr;
        stamp_ = 0;
        if (record.watchesChanges()) return;
        const data::Variant& written = std::as_const(record).getValueByName(name_);
        if (!written.isValid()) return;
        record_ = &record;
        stamp_ = record.propertyStamp();
        slot_ = const_cast<data::Variant*>(&written);
    }

private:
    std::string name_;
    const data::Record* record_ = nullptr;
    std::uint64_t stamp_ = 0;  // the record's property stamp when the place was found
    data::Variant* slot_ = nullptr;
};

}  // namespace kiv::mvc

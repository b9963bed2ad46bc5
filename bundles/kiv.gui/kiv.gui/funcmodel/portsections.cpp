#include "kiv.gui/funcmodel/portsections.h"

#include <algorithm>

namespace ds {

using kiv::data::Record;

namespace {

// The port sections in the order their ports are copied.
const char* const kSections[] = {"properties",  "services", "signals",  "signalslots",
                                 "notifyslots", "plugs",    "plugslots"};

bool stringValue(const Record& record, const char* name, std::string& out) {
    return record.getValueByName(name, out);
}

void copyProperty(const Record& entry, Record& port) {
    for (auto it = entry.const_property_begin(); !it.atEnd(); ++it)
        port.setValueByName(it.name(), it.value());
    std::string ps;
    if (stringValue(entry, "ps", ps)) {
        std::replace(ps.begin(), ps.end(), ' ', ',');
    } else {
        ps.clear();
    }
    port.setValueByName("____order", ps);
}

bool copyEvent(const Record& entry, Record& section, const char* typeKey, bool response) {
    std::string key;
    std::string type;
    if (!stringValue(entry, typeKey, type) || !stringValue(entry, "key", key)) return false;
    Record& port = section.push(entry.keyword());
    port.setValueByName("key", key);
    port.setValueByName("type", type);
    const kiv::data::Variant& flag = entry.getValueByName("response");
    if (response && flag.isValid()) port.setValueByName("response", flag);
    return true;
}

bool copyPlug(const Record& entry, Record& section, bool slot) {
    std::string type;
    const char* key = "component";
    if (!stringValue(entry, key, type)) {
        key = "feature";
        if (!stringValue(entry, key, type)) return false;
    }
    if (slot && !entry.getValueByName("singleton").isValid()) return false;
    Record& port = section.push(entry.keyword());
    port.setValueByName(key, type);
    if (slot) {
        bool singleton = true;
        entry.getValueByName("singleton", singleton);
        port.setValueByName("singleton", singleton);
    }
    port.setValueByName("type", type);
    return true;
}

void copyEntry(const std::string& section, const Record& entry, Record& target) {
    if (section == "properties") {
        copyProperty(entry, target.push(entry.keyword()));
    } else if (section == "services") {
        std::string key;
        if (!stringValue(entry, "key", key)) return;
        Record& port = target.push(entry.keyword());
        const kiv::data::Variant& ps = entry.getValueByName("ps");
        if (ps.isValid()) port.setValueByName("ps", ps);
        port.setValueByName("key", key);
    } else if (section == "signals") {
        copyEvent(entry, target, "signaltype", true);
    } else if (section == "signalslots") {
        copyEvent(entry, target, "signaltype", false);
    } else if (section == "notifyslots") {
        copyEvent(entry, target, "notifytype", false);
    } else {
        copyPlug(entry, target, section == "plugslots");
    }
}

}  // namespace

void copyPortSections(const Record& definition, Record& into) {
    for (const char* section : kSections) {
        const Record& source = definition.const_at(std::string(section));
        if (!source.isValid() || source.count() == 0) continue;
        Record& target = into.push(section);
        for (unsigned i = 0; i < source.count(); ++i)
            copyEntry(section, source.const_at(i), target);
    }
}

void PortSectionCache::close() {
    open_ = false;
    built_.clear();
    kept_.clear();
}

std::string PortSectionCache::sourceOf(const std::string& key, const std::string& typeId,
                                       const Record& definition) {
    return key + "|" + typeId + "|" + definition.keyword();
}

void PortSectionCache::keep(const std::string& source, Record& partRecord) {
    if (!open_ || source.empty() || partRecord.count() == 0) return;
    auto holder = std::make_unique<Record>("ports");
    while (partRecord.count() != 0) holder->pushWithoutClone(partRecord.takeout(0u));
    kept_[source].push_back(std::move(holder));
}

bool PortSectionCache::takeKept(const std::string& source, const Record& sections, Record& into) {
    auto found = kept_.find(source);
    if (found == kept_.end() || found->second.empty()) return false;
    const std::unique_ptr<Record> holder = std::move(found->second.back());
    found->second.pop_back();
    const unsigned count = sections.count();
    if (holder->count() != count) return false;
    for (unsigned i = 0; i < count; ++i) {
        if (!holder->const_at(i).as(sections.const_at(i))) return false;
    }
    while (holder->count() != 0) into.pushWithoutClone(holder->takeout(0u));
    return true;
}

const Record& PortSectionCache::sectionsOf(const std::string& key, const std::string& typeId,
                                           const Record& definition) {
    const std::string name = sourceOf(key, typeId, definition);
    const Record& known = built_.const_at(name);
    if (known.isValid()) return known;
    Record& sections = built_.push(name);
    copyPortSections(definition, sections);
    return sections;
}

}  // namespace ds

// The feature tests: a class against a feature definition, and one definition against another.

#include <set>

#include "kiv/base/codepage.h"
#include "kiv/component/featuredefine.h"
#include "kiv/component/interfacedefine.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/variant.h"

namespace kiv {

namespace {

using data::Record;
using data::Variant;

const std::string* matchNarrowText(const Record& record, const char* name) {
    const Variant& value = record.getValueByName(name);
    return value.type() == type::TYPE_STR ? &value.toString() : nullptr;
}

// A narrow text, or a wide text converted to the local code page.
bool anyText(const Record& record, const char* name, std::string& out) {
    const Variant& value = record.getValueByName(name);
    if (value.type() == type::TYPE_STR) {
        out = value.toString();
        return true;
    }
    return value.type() == type::TYPE_WSTR && unicodeToAnsi(value.toWString(), out);
}

std::string matchTextOrEmpty(const Record& record, const char* name) {
    std::string text;
    anyText(record, name, text);
    return text;
}

// Every child of `section` with texts `typeName` and "key" is an event the class has.
template <typename HasEvent>
bool allEventsPresent(const Record& section, const char* typeName, HasEvent has) {
    for (unsigned int i = 0; i < section.count(); ++i) {
        const Record& child = section.const_at(i);
        std::string type;
        std::string key;
        if (!anyText(child, typeName, type) || !anyText(child, "key", key)) continue;
        if (!has(child.keyword(), type, key)) return false;
    }
    return true;
}

bool plugSlotsMatch(const Record& required, const MetaObject& meta) {
    for (unsigned int i = 0; i < required.count(); ++i) {
        const Record& child = required.const_at(i);
        auto it = meta.plugSlotTypes().find(child.keyword());
        if (it == meta.plugSlotTypes().end()) return false;
        bool singleton = true;
        if (!child.getValueByName("singleton", singleton)) singleton = true;
        if (it->second.singleton != singleton) return false;
        const char* attribute = it->second.component ? "component" : "feature";
        if (it->second.type != matchTextOrEmpty(child, attribute)) return false;
    }
    return true;
}

bool plugsMatch(const Record& required, const MetaObject& meta) {
    for (unsigned int i = 0; i < required.count(); ++i) {
        const Record& child = required.const_at(i);
        auto it = meta.plugTypes().find(child.keyword());
        if (it == meta.plugTypes().end()) return false;
        const char* attribute = it->second.component ? "component" : "feature";
        if (it->second.type != matchTextOrEmpty(child, attribute)) return false;
    }
    return true;
}

// Both carry `name` as narrow texts of equal value.
bool sameText(const Record& mine, const Record& theirs, const char* name) {
    const std::string* a = matchNarrowText(mine, name);
    const std::string* b = matchNarrowText(theirs, name);
    return a != nullptr && b != nullptr && *a == *b;
}

bool propertiesConform(const Record& mine, const Record& theirs) {
    if (theirs.count() == 0) return true;
    if (!mine.isValid()) return false;
    for (unsigned int i = 0; i < theirs.count(); ++i) {
        const Record& wanted = theirs.const_at(i);
        const Record& have = mine.const_at(wanted.keyword());
        if (!have.isValid()) return false;
        for (const char* accessor : {"get", "set"}) {
            if (matchNarrowText(wanted, accessor) == nullptr) continue;
            if (have.getValueByName(accessor).compare(wanted.getValueByName(accessor)) != 0) {
                return false;
            }
        }
    }
    return true;
}

bool servicesConform(const Record& mine, const Record& theirs) {
    for (unsigned int i = 0; i < theirs.count(); ++i) {
        const Record& wanted = theirs.const_at(i);
        if (matchNarrowText(wanted, "key") == nullptr) continue;
        if (!sameText(mine.const_at(wanted.keyword()), wanted, "key")) return false;
    }
    return true;
}

bool signalsConform(const Record& mine, const Record& theirs) {
    if (theirs.count() == 0) return true;
    std::map<std::string, std::string> keys;
    for (unsigned int i = 0; i < mine.count(); ++i) {
        const std::string* type = matchNarrowText(mine.const_at(i), "signaltype");
        const std::string* key = matchNarrowText(mine.const_at(i), "key");
        if (type != nullptr && key != nullptr) keys.emplace(*type, *key);
    }
    for (unsigned int i = 0; i < theirs.count(); ++i) {
        const std::string* type = matchNarrowText(theirs.const_at(i), "signaltype");
        const std::string* key = matchNarrowText(theirs.const_at(i), "key");
        if (type == nullptr || key == nullptr) continue;
        auto it = keys.find(*type);
        if (it == keys.end() || it->second != *key) return false;
    }
    return true;
}

bool slotsConform(const Record& mine, const Record& theirs, const char* typeName) {
    for (unsigned int i = 0; i < theirs.count(); ++i) {
        const Record& wanted = theirs.const_at(i);
        if (matchNarrowText(wanted, typeName) == nullptr ||
            matchNarrowText(wanted, "key") == nullptr) {
            continue;
        }
        const Record& have = mine.const_at(wanted.keyword());
        if (!sameText(have, wanted, typeName) || !sameText(have, wanted, "key")) return false;
    }
    return true;
}

// The attribute that types a plug: "component", else "feature"; null for neither.
const char* plugTypeAttribute(const Record& plug) {
    if (matchNarrowText(plug, "component") != nullptr) return "component";
    if (matchNarrowText(plug, "feature") != nullptr) return "feature";
    return nullptr;
}

bool plugsConform(const Record& mine, const Record& theirs) {
    for (unsigned int i = 0; i < theirs.count(); ++i) {
        const Record& wanted = theirs.const_at(i);
        const char* attribute = plugTypeAttribute(wanted);
        if (attribute == nullptr) continue;
        if (!sameText(mine.const_at(wanted.keyword()), wanted, attribute)) return false;
    }
    return true;
}

bool plugSlotsConform(const Record& mine, const Record& theirs) {
    for (unsigned int i = 0; i < theirs.count(); ++i) {
        const Record& wanted = theirs.const_at(i);
        bool wantedSingleton = false;
        if (!wanted.getValueByName("singleton", wantedSingleton)) continue;
        const Record& have = mine.const_at(wanted.keyword());
        bool haveSingleton = false;
        if (have.propertyCount() == 0 || !have.getValueByName("singleton", haveSingleton) ||
            haveSingleton != wantedSingleton) {
            return false;
        }
        const char* attribute = plugTypeAttribute(wanted);
        if (attribute != nullptr && !sameText(have, wanted, attribute)) return false;
    }
    return true;
}

}  // namespace

bool FeatureDefine::match(const MetaObject* meta, bool force, bool checkSignals) const {
    if (meta == nullptr) return false;
    if (!force && meta->hasFeature(name())) return true;

    for (const auto& method : methods_) {
        if (!meta->hasKpcKeyed(method.first, method.second)) return false;
    }
    if (checkSignals &&
        !allEventsPresent(define_.const_at("signals"), "signaltype",
                          [meta](const std::string&, const std::string& type,
                                 const std::string& key) { return meta->hasSignal(type, key); })) {
        return false;
    }
    if (!allEventsPresent(
            define_.const_at("signalslots"), "signaltype",
            [meta](const std::string& slot, const std::string& type, const std::string& key) {
                return meta->hasSignalSlot(slot, type, key);
            })) {
        return false;
    }
    if (!allEventsPresent(
            define_.const_at("notifyslots"), "notifytype",
            [meta](const std::string& slot, const std::string& type, const std::string& key) {
                return meta->hasNotifySlot(slot, type, key);
            })) {
        return false;
    }
    if (!plugSlotsMatch(define_.const_at("plugslots"), *meta)) return false;
    if (!plugsMatch(define_.const_at("plugs"), *meta)) return false;

    if (!name().empty() && meta->isValid() && findFeatureDefine(name()) != nullptr) {
        // Records the feature with its parent chain, so later plain matches answer at once.
        const_cast<MetaObject*>(meta)->addFeature(name());
    }
    return true;
}

bool FeatureDefine::match(const std::string& classId, bool, bool) const {
    const Record& interfaceDefine = findInterfaceDefine(classId);
    if (!interfaceDefine.isValid()) return false;
    const Record& features = interfaceDefine.const_at("features");
    for (unsigned int i = 0; i < features.count(); ++i) {
        const std::string* listed = matchNarrowText(features.const_at(i), "name");
        if (listed == nullptr) continue;
        if (*listed == name()) return true;
        // Walk up from this feature's parent; a chain that comes back to a type ends the walk.
        std::set<std::string> visited;
        std::string current = parentFeatureType();
        while (current != *listed && visited.insert(current).second) {
            const FeatureDefine* define = findFeatureDefine(current);
            if (define == nullptr) break;
            current = define->parentFeatureType();
        }
        if (current == *listed) return true;
    }
    return false;
}

bool FeatureDefine::as(const FeatureDefine* other) const {
    if (other == nullptr) return false;
    if (other == this) return true;
    if (parentFeatureType() == other->name()) return true;
    const Record& theirs = other->define_;
    return propertiesConform(define_.const_at("properties"), theirs.const_at("properties")) &&
           servicesConform(define_.const_at("services"), theirs.const_at("services")) &&
           signalsConform(define_.const_at("signals"), theirs.const_at("signals")) &&
           slotsConform(define_.const_at("signalslots"), theirs.const_at("signalslots"),
                        "signaltype") &&
           slotsConform(define_.const_at("notifyslots"), theirs.const_at("notifyslots"),
                        "notifytype") &&
           plugsConform(define_.const_at("plugs"), theirs.const_at("plugs")) &&
           plugSlotsConform(define_.const_at("plugslots"), theirs.const_at("plugslots"));
}

}  // namespace kiv

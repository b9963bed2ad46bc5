#include "kiv/component/signaldefine.h"

#include <atomic>
#include <map>
#include <mutex>
#include <set>

#include "kiv/base/bundlename.h"
#include "kiv/base/codepage.h"
#include "kiv/base/result.h"
#include "kiv/component/componentfactory.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/data/variant.h"
#include "kiv/resources/resourcepath.h"

namespace kiv {

namespace {

using data::Record;
using data::Variant;

// Cleared when the tables are torn down at process end.
std::atomic<bool> tablesAlive{true};

// The two definition tables and the owners already read, under one mutex.
struct EventDefineTables {
    std::mutex mutex;
    std::map<std::string, EventDefine> signals;
    std::map<std::string, EventDefine> notifies;
    std::set<std::string> loadedOwners;

    ~EventDefineTables() { tablesAlive = false; }

    std::map<std::string, EventDefine>& table(EventTable which) {
        return which == EventTable::Signals ? signals : notifies;
    }
};

EventDefineTables& tables() {
    static EventDefineTables instance;
    return instance;
}

std::string textOf(const Record& record, const char* name) {
    const Variant& value = record.getValueByName(name);
    return value.type() == type::TYPE_STR ? value.toString() : std::string();
}

// Adds every event of one section; true when one was new.
bool readSection(const Record& section, const std::string& prefix, bool withTopic,
                 std::map<std::string, EventDefine>& table) {
    bool added = false;
    for (unsigned int g = 0; g < section.count(); ++g) {
        const Record& group = section.const_at(g);
        for (unsigned int e = 0; e < group.count(); ++e) {
            const Record& event = group.const_at(e);
            std::string id = prefix + group.keyword() + "." + event.keyword();
            if (table.count(id) != 0) continue;
            EventDefine define;
            define.key = textOf(event, "key");
            define.ps = textOf(event, "ps");
            if (withTopic) define.topic = textOf(event, "topic");
            define.response = event.getValueByName("response").toBool();
            table.emplace(std::move(id), std::move(define));
            added = true;
        }
    }
    return added;
}

bool readDefinesLocked(EventDefineTables& t, const std::string& owner, const Record& definition) {
    if (t.loadedOwners.count(owner) != 0) return false;
    bool added = readSection(definition.const_at("signals"), owner + ".signal.", false, t.signals);
    added |= readSection(definition.const_at("notifies"), owner + ".notify.", true, t.notifies);
    t.loadedOwners.insert(owner);
    return added;
}

bool lookup(const std::map<std::string, EventDefine>& table, const std::string& id,
            EventDefine& out) {
    auto it = table.find(id);
    if (it == table.end()) return false;
    out = it->second;
    return true;
}

// Reads the definition file `resource` under `owner` unless the owner was read; true when the
// id is then defined.
bool loadOwnerFile(EventDefineTables& t, const std::string& owner, const std::wstring& resource,
                   EventTable which, const std::string& id, EventDefine& out) {
    if (t.loadedOwners.count(owner) != 0) return false;
    std::wstring path;
    if (!ResourcePathSet::instance().resolve(resource, path, true)) return false;
    Record root;
    if (readXML(path, false, false, root) != RESULT_OK) return false;
    readDefinesLocked(t, owner, root);
    // A started bundle names its events after the bundle its manifest names: those names are
    // known before it starts too.
    const std::string named = textOf(root.const_at("manifest").const_at("bundle"), "bundle");
    if (!named.empty() && named != owner) readDefinesLocked(t, named, root);
    return lookup(t.table(which), id, out);
}

}  // namespace

bool readSignalDefines(const std::string& owner, const data::Record& definition) {
    if (!tablesAlive) return false;
    EventDefineTables& t = tables();
    std::lock_guard<std::mutex> lock(t.mutex);
    return readDefinesLocked(t, owner, definition);
}

bool findEventDefine(EventTable which, const std::string& id, EventDefine& out) {
    if (!tablesAlive) return false;
    EventDefineTables& t = tables();
    std::lock_guard<std::mutex> lock(t.mutex);
    if (lookup(t.table(which), id, out)) return true;

    std::string owner;
    if (!bundleOfResourceName(id, owner)) return false;
    // The owner names files to read: only a plain bundle name may do that.
    if (!isValidBundleName(owner)) return false;
    std::wstring wideOwner;
    ansiToUnicode(owner, wideOwner);

    if (loadOwnerFile(t, owner, wideOwner + L"/bundle.xml", which, id, out)) return true;
    const std::string featureOwner = owner + ".feature";
    return loadOwnerFile(t, featureOwner, L"featuredefines/" + wideOwner + L".feature.xml", which,
                         id, out);
}

bool findSignalDefine(const std::string& id, std::string& key, std::string& ps, bool& response) {
    EventDefine define;
    if (!findEventDefine(EventTable::Signals, id, define)) return false;
    key = define.key;
    ps = define.ps;
    response = define.response;
    return true;
}

bool findNotifyDefine(const std::string& id, std::string& key, std::string& ps,
                      std::string& topic) {
    EventDefine define;
    if (!findEventDefine(EventTable::Notifies, id, define)) return false;
    key = define.key;
    ps = define.ps;
    topic = define.topic;
    return true;
}

bool hasNotifyTopic(const std::string& id) {
    EventDefine define;
    return findEventDefine(EventTable::Notifies, id, define) && !define.topic.empty();
}

}  // namespace kiv

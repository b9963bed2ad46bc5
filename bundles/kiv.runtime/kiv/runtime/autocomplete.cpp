#include "kiv/runtime/autocomplete.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <vector>

#include "kiv/base/bundlename.h"
#include "kiv/base/codepage.h"
#include "kiv/base/result.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentfactory.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/data/variant.h"
#include "kiv/resources/resourcealias.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/resources/resourcepathguard.h"
#include "kiv/runtime/autocompletecatalogue.h"

namespace kiv {

namespace {

using data::Record;

constexpr uint32_t kRootFlags = AutoCompleteItem::Expanded | AutoCompleteItem::Root;
constexpr uint32_t kSignalGroupFlags = AutoCompleteItem::Expanded | AutoCompleteItem::Signal;
constexpr uint32_t kSignalFlags = kSignalGroupFlags | AutoCompleteItem::Item;
constexpr uint32_t kNotifyGroupFlags = AutoCompleteItem::Expanded | AutoCompleteItem::Notify;
constexpr uint32_t kNotifyFlags = kNotifyGroupFlags | AutoCompleteItem::Item;
constexpr uint32_t kFeatureFlags =
    AutoCompleteItem::Expanded | AutoCompleteItem::Item | AutoCompleteItem::Feature;
constexpr uint32_t kComponentFlags =
    AutoCompleteItem::Expanded | AutoCompleteItem::Item | AutoCompleteItem::Component;
constexpr uint32_t kTemplateFolderFlags = AutoCompleteItem::Expanded | AutoCompleteItem::Module;
constexpr uint32_t kTemplateFlags = AutoCompleteItem::Item | AutoCompleteItem::Module;
constexpr uint32_t kAlwaysOffered =
    AutoCompleteItem::Namespace | AutoCompleteItem::FeatureFile | AutoCompleteItem::Bundle;
// Template folders nested deeper than this (a link loop) are not followed.
constexpr int kMaxTemplateDepth = 64;

// Fills the modification time and size of the stamp's file; false when it cannot be read.
bool stampOf(AutoCompleteCatalogue::DescriptionStamp& stamp) {
    std::string native;
    unicodeToUtf8(stamp.path, native);
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(native, error);
    if (error) return false;
    const auto size = std::filesystem::file_size(native, error);
    if (error) return false;
    stamp.modified = static_cast<int64_t>(modified.time_since_epoch().count());
    stamp.size = static_cast<uint64_t>(size);
    return true;
}

// The string-kind property `name`, or an empty text.
std::string completeNarrowText(const Record& record, const char* name) {
    const data::Variant& value = record.getValueByName(name);
    return value.type() == type::TYPE_STR ? value.toString() : std::string();
}

bool endsWithNoCase(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

void readEventSection(const Record& section, AutoCompleteItem& item, const char* groupName,
                      uint32_t groupFlags, uint32_t eventFlags) {
    if (section.count() == 0) return;
    AutoCompleteItem& group = item.obtainChild(groupName);
    group.setFlags(groupFlags);
    for (unsigned int o = 0; o < section.count(); ++o) {
        const Record& object = section.const_at(o);
        AutoCompleteItem& objectItem = group.obtainChild(object.keyword());
        objectItem.setFlags(groupFlags);
        for (unsigned int e = 0; e < object.count(); ++e) {
            const Record& event = object.const_at(e);
            AutoCompleteItem& eventItem = objectItem.obtainChild(event.keyword());
            eventItem.setFlags(eventFlags);
            eventItem.setInfo(completeNarrowText(event, "key"), completeNarrowText(event, "ps"));
        }
    }
}

// The dotted parts of `text` without empty ones.
std::vector<std::string> dottedParts(const std::string& text) {
    std::vector<std::string> parts;
    splitString(text, '.', parts);
    return parts;
}

// Named script API descriptions.
struct ScriptApiStore {
    std::mutex mutex;
    Record root;
};

// Never destroyed: the runtime's stop may clear it while the library unloads.
ScriptApiStore& scriptApiStore() {
    static ScriptApiStore* store = new ScriptApiStore;
    return *store;
}

}  // namespace

AutoCompleteCatalogue::AutoCompleteCatalogue(const ResourcePathSet& paths)
    : paths_(paths), root_("", kRootFlags, nullptr) {}

AutoCompleteCatalogue& AutoCompleteCatalogue::instance() {
    static AutoCompleteCatalogue catalogue(ResourcePathSet::instance());
    return catalogue;
}

void AutoCompleteCatalogue::scan() {
    if (!root_.children().empty()) return;
    std::vector<std::wstring> folders;
    const std::wstring base = paths_.baseFolder();
    if (!base.empty()) folders.push_back(base);
    for (const std::wstring& folder : paths_.searchFolders()) folders.push_back(folder);

    for (const std::wstring& folder : folders) {
        for (const ResourceFolderEntry& entry : listResourceFolder(folder + L"featuredefines")) {
            if (!entry.isFile) continue;
            const std::string name = toString(entry.name);
            std::size_t dot = name.find('.');
            for (int n = 1; n < 3 && dot != std::string::npos; ++n) dot = name.find('.', dot + 1);
            if (dot == std::string::npos) continue;
            root_.obtainPath(name.substr(0, dot)).setFlags(AutoCompleteItem::FeatureFile);
        }
        for (const ResourceFolderEntry& entry : listResourceFolder(folder)) {
            if (!entry.isFolder || std::count(entry.name.begin(), entry.name.end(), L'.') != 1) {
                continue;
            }
            root_.obtainPath(toString(entry.name)).setFlags(AutoCompleteItem::Bundle);
        }
        scanTemplates(folder + L"templates", root_.obtainPath("m"), 0);
    }
}

void AutoCompleteCatalogue::scanTemplates(const std::wstring& folder, AutoCompleteItem& item,
                                          int depth) {
    item.setFlags(kTemplateFolderFlags);
    if (depth >= kMaxTemplateDepth) return;
    std::vector<std::wstring> subfolders;
    for (const ResourceFolderEntry& entry : listResourceFolder(folder)) {
        if (entry.isFolder) {
            subfolders.push_back(entry.name);
        } else if (entry.isFile) {
            const std::string name = toString(entry.name);
            if (endsWithNoCase(name, ".jm")) {
                item.obtainPath(name.substr(0, name.size() - 3)).setFlags(kTemplateFlags);
            }
        }
    }
    for (const std::wstring& sub : subfolders) {
        scanTemplates(folder + L"/" + sub, item.obtainPath(toString(sub)), depth + 1);
    }
}

bool AutoCompleteCatalogue::loadDefinitions(AutoCompleteItem& item) {
    const std::string full = item.fullName();
    // The id names a file to read: only a plain dotted name may do that.
    if (!isValidBundleName(full)) return false;
    std::wstring wideFull;
    ansiToUnicode(full, wideFull);
    std::wstring resource;
    if (item.flags() & AutoCompleteItem::Bundle) {
        resource = wideFull + L"/bundle.xml";
    } else if (item.flags() & AutoCompleteItem::FeatureFile) {
        resource = L"featuredefines/" + wideFull + L".xml";
    } else {
        return false;
    }
    DescriptionStamp stamp;
    if (!paths_.resolve(resource, stamp.path, true)) return false;
    if (stampOf(stamp)) {
        const auto last = stamps_.find(&item);
        // Reading the same file again would set the same entries.
        if (last != stamps_.end() && last->second == stamp) return true;
    }
    Record description;
    if (readXML(stamp.path, false, false, description) != RESULT_OK) return false;
    stamps_[&item] = stamp;

    readEventSection(description.const_at("signals"), item, "signal", kSignalGroupFlags,
                     kSignalFlags);
    readEventSection(description.const_at("notifies"), item, "notify", kNotifyGroupFlags,
                     kNotifyFlags);
    const Record& features = description.const_at("features");
    if (features.count() > 0) {
        AutoCompleteItem& target =
            (item.flags() & AutoCompleteItem::Bundle) ? item.obtainChild("feature") : item;
        for (unsigned int i = 0; i < features.count(); ++i) {
            std::vector<std::string> parts =
                dottedParts(completeNarrowText(features.const_at(i), "name"));
            if (parts.size() == 4) target.obtainChild(parts[3]).setFlags(kFeatureFlags);
        }
    }
    const Record& classes = description.const_at("componentdefines");
    for (unsigned int i = 0; i < classes.count(); ++i) {
        std::vector<std::string> parts =
            dottedParts(completeNarrowText(classes.const_at(i), "class"));
        if (parts.size() == 3) item.obtainChild(parts[2]).setFlags(kComponentFlags);
    }
    return true;
}

void AutoCompleteCatalogue::loadUnlessExpanded(AutoCompleteItem& item) {
    if ((item.flags() & AutoCompleteItem::Expanded) == 0) loadDefinitions(item);
}

void AutoCompleteCatalogue::loadBundleOf(const std::string& first, const std::string& second,
                                         bool feature) {
    const std::string bundle = first + "." + second;
    loadUnlessExpanded(root_.findPath(bundle));
    if (feature) loadUnlessExpanded(root_.findPath(bundle + ".feature"));
}

bool AutoCompleteCatalogue::complete(const std::string& prefix, const std::string& kinds,
                                     Record& out) {
    if (kinds == "module") {
        std::wstring widePrefix;
        ansiToUnicode(prefix, widePrefix);
        if (paths_.aliases().completePath(widePrefix, L"*.jm", out)) return true;
    }
    ScopedLock lock(lock_);
    scan();

    uint32_t mask = kAlwaysOffered;
    std::vector<std::string> words;
    splitString(kinds, ' ', words);
    for (const std::string& word : words) {
        if (word == "signal") mask |= AutoCompleteItem::Signal;
        if (word == "feature") mask |= AutoCompleteItem::Feature;
        if (word == "component") mask |= AutoCompleteItem::Component;
        if (word == "notify") mask |= AutoCompleteItem::Notify;
        if (word == "module") mask |= AutoCompleteItem::Module;
    }

    // The parts are the texts before each '.'; the word being typed is no part.
    std::vector<std::string> parts;
    const std::size_t lastDot = prefix.rfind('.');
    const std::string condition = lastDot == std::string::npos ? "" : prefix.substr(0, lastDot);
    if (lastDot != std::string::npos) {
        std::size_t start = 0;
        for (std::size_t dot = prefix.find('.'); dot != std::string::npos && dot <= lastDot;
             dot = prefix.find('.', start)) {
            parts.push_back(prefix.substr(start, dot - start));
            start = dot + 1;
        }
    }

    const data::Variant& previous = out.getValueByName("condition");
    if (previous.type() == type::TYPE_STR && previous.toString() == condition) {
        out.setValueByName("same", true);
        return true;
    }
    out.setValueByName("same", false);
    out.setValueByName("condition", condition);

    if (parts.empty()) {
        for (const auto& child : root_.children()) out.push(child.second->fullName());
        return true;
    }
    AutoCompleteItem* node = nullptr;
    if (parts.size() == 1) {
        node = &root_.child(parts[0]);
    } else if (parts.size() == 2) {
        node = &root_.findPath(parts[0] + "." + parts[1]);
        loadUnlessExpanded(*node);
    } else {
        loadBundleOf(parts[0], parts[1], parts[2] == "feature");
        node = &root_;
        for (const std::string& part : parts) node = &node->child(part);
    }
    for (const auto& child : node->children()) {
        if (child.second->flags() & mask) out.push(child.second->fullName());
    }
    return true;
}

bool AutoCompleteCatalogue::itemInfo(const std::string& id, std::string& type, std::string& key,
                                     std::string& ps) {
    if (!id.empty() && id[0] == ':') {
        std::wstring url;
        std::wstring path;
        ansiToUnicode(id, url);
        if (!paths_.resolve(url, path, true)) return false;
        if (path.size() < 3 || path.compare(path.size() - 3, 3, L".jm") != 0) return false;
        type = "module";
        return true;
    }
    ScopedLock lock(lock_);
    scan();
    const std::vector<std::string> parts = dottedParts(id);
    AutoCompleteItem* node = nullptr;
    if (parts.size() < 3) {
        node = &root_.findPath(id);
        if (node->isNil()) return false;
        key = node->key();
        ps = node->ps();
        return true;
    }
    if (parts.size() == 3) {
        AutoCompleteItem& bundle = root_.findPath(parts[0] + "." + parts[1]);
        loadUnlessExpanded(bundle);
        node = &bundle.child(parts[2]);
    } else {
        loadBundleOf(parts[0], parts[1], parts[2] == "feature");
        node = &root_.findPath(id);
    }
    if (node->isNil()) return false;
    key = node->key();
    ps = node->ps();
    const uint32_t flags = node->flags();
    if (flags & AutoCompleteItem::Item) {
        if (flags & AutoCompleteItem::Component) {
            type = "component";
        } else if (flags & AutoCompleteItem::Feature) {
            type = "feature";
        } else if (flags & AutoCompleteItem::Signal) {
            type = "signal";
        } else if (flags & AutoCompleteItem::Module) {
            type = "module";
        } else if (flags & AutoCompleteItem::Notify) {
            type = "notify";
        }
    }
    return true;
}

bool getAutoCompleteInfo(const std::string& prefix, const std::string& kinds, data::Record& out) {
    return AutoCompleteCatalogue::instance().complete(prefix, kinds, out);
}

bool getTypeBy(const std::string& id, std::string& type) {
    std::string key;
    std::string ps;
    return getItemInfo(id, type, key, ps);
}

bool getItemInfo(const std::string& id, std::string& type, std::string& key, std::string& ps) {
    return AutoCompleteCatalogue::instance().itemInfo(id, type, key, ps);
}

const data::Record& getScriptAutoCompleteInfo(const std::string& name, const std::string& path) {
    ScriptApiStore& store = scriptApiStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    return store.root.const_atPathBy(name + "." + path, '.');
}

bool setScriptAutoCompleteInfo(const std::string& name, const std::wstring& url) {
    ScriptApiStore& store = scriptApiStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    if (store.root.indexOf(name) >= 0) return false;
    Record& entry = store.root.push(name);
    std::wstring path;
    if (!ResourcePathSet::instance().resolve(url, path, true)) return false;
    if (readXML(path, false, true, entry) != RESULT_OK) return false;
    entry.setKeyword(name);
    return true;
}

void clearScriptAutoCompleteInfo() {
    ScriptApiStore& store = scriptApiStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    store.root.clearChildren();
    store.root.clearProperty();
}

}  // namespace kiv

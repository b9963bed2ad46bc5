#include "kiv.pxlt/script/scriptdefinemodel.h"

#include "kx/base/encoding.h"
#include "kx/base/resource.h"

namespace kiv::pxlt {

namespace {

const char* const kHandlerNames[kHandlerCount] = {
    "onDataChanged", "onDataInit",  "onDataQuery",         "onInit",
    "onRun",         "onTranslate", "onViewVisibleChanged"};

std::string valueText(const kx::Data& child, const char* key) {
    std::string text;
    child.getValue(key, text);
    return text;
}

// Whether the child's text value equals the text (an absent value counts as empty), without
// copying it.
bool valueIs(const kx::Data& child, const char* key, const std::string& text) {
    const std::string* value = child.getValue(key).toStringPtr();
    if (value != nullptr) return *value == text;
    return valueText(child, key) == text;
}

std::string slotEntryName(const kx::Data& child) {
    if (!child.isValid()) return std::string();
    return valueText(child, "slot") + "_" + valueText(child, "type");
}

std::string signalSlotEntryName(const kx::Data& child) {
    if (!child.isValid()) return std::string();
    return valueText(child, "sender") + "_" + valueText(child, "signal");
}

std::string delegateEntryName(const kx::Data& child) {
    if (!child.isValid()) return std::string();
    return valueText(child, "delegator");
}

// The index of the first entry whose two values are these, else -1.
int indexOfPair(const kx::Data& node, const char* firstKey, const std::string& first,
                const char* secondKey, const std::string& second) {
    for (int i = 0; i < node.count(); ++i) {
        const kx::Data& entry = node.const_at(i);
        if (valueIs(entry, firstKey, first) && valueIs(entry, secondKey, second)) return i;
    }
    return -1;
}

bool readSlot(const kx::Data& node, SlotItem& item) {
    node.getValue("slot", item.slot);
    node.getValue("type", item.type);
    item.name = item.slot + "_" + item.type;
    item.hasCode = node.getValue("code", item.code);
    return true;
}

bool readSignalSlot(const kx::Data& node, SignalSlotItem& item) {
    node.getValue("sender", item.sender);
    node.getValue("signal", item.signal);
    item.hasCode = node.getValue("code", item.code);
    return true;
}

bool readDelegate(const kx::Data& node, ScriptCodeItem& item) {
    node.getValue("delegator", item.name);
    item.hasCode = node.getValue("code", item.code);
    return true;
}

std::wstring withForwardSlashes(std::wstring path) {
    for (wchar_t& c : path) {
        if (c == L'\\') c = L'/';
    }
    return path;
}

}  // namespace

const char* handlerName(Handler handler) {
    return kHandlerNames[handler];
}

bool ScriptDefineModel::load(const std::wstring& path) {
    path_ = path;
    kx::Data& define = classDefine_.get("define");
    sections_[kDefine] = define;
    define.getValue("singleton", singleton_);
    define.getValue("autoname", autoName_);
    std::string text;
    prefix_ = define.getValue("prefix", text) ? kx::toWString(text) : std::wstring();
    text.clear();
    label_ = define.getValue("label", text) ? kx::toWString(text) : std::wstring();
    text.clear();
    icon_ = define.getValue("icon", text) ? kx::toWString(text) : std::wstring();
    sections_[kDefineSignals] = define.get("signals");
    sections_[kDefineNotifies] = define.get("notifies");
    sections_[kDefineEnums] = define.get("enums");
    kx::Data& interface = classDefine_.get("interface");
    sections_[kInterface] = interface;
    sections_[kInterfaceProperties] = interface.get("properties");
    sections_[kInterfaceServices] = interface.get("services");
    sections_[kInterfaceSignals] = interface.get("signals");
    sections_[kInterfaceNotifies] = interface.get("notifies");
    kx::Data& script = classDefine_.get("script");
    sections_[kScript] = script;
    sections_[kScriptProperties] = script.get("properties");
    sections_[kScriptServices] = script.get("services");
    sections_[kScriptSignalSlots] = script.get("signalslots");
    sections_[kScriptDelegates] = script.get("delegates");
    sections_[kScriptCSignalSlots] = script.get("csignalslots");
    sections_[kScriptNotifySlots] = script.get("notifyslots");
    sections_[kBind] = classDefine_.get("bind");
    loaded_ = true;
    return true;
}

void ScriptDefineModel::report(int kind) {
    if (owner_ != nullptr) owner_->notifyChanged(kind);
}

void ScriptDefineModel::setLabel(const std::wstring& label) {
    label_ = label;
    section(kDefine).setValue("label", kx::toString(label));
    report(1);
}

void ScriptDefineModel::setPrefix(const std::wstring& prefix) {
    prefix_ = prefix;
    section(kDefine).setValue("prefix", kx::toString(prefix));
    report(1);
}

// The system folder and one separator must be the path's beginning, with something after.
bool ScriptDefineModel::setIcon(const std::wstring& path) {
    std::wstring root;
    kx::getResourceUrl(L":sys", root);
    root = withForwardSlashes(root);
    while (!root.empty() && root.back() == L'/') root.pop_back();
    if (root.empty()) return false;
    const std::wstring normalised = withForwardSlashes(path);
    const std::wstring folder = root + L"/";
    if (normalised.size() <= folder.size() || normalised.compare(0, folder.size(), folder) != 0) {
        return false;
    }
    icon_ = L":sys/" + normalised.substr(folder.size());
    section(kDefine).setValue("icon", kx::toString(icon_));
    report(1);
    return true;
}

// Kept in the file, so closing must ask before losing them.
void ScriptDefineModel::setSingleton(bool singleton) {
    singleton_ = singleton;
    section(kDefine).setValue("singleton", singleton);
    report(1);
}

void ScriptDefineModel::setAutoName(bool autoName) {
    autoName_ = autoName;
    section(kDefine).setValue("autoname", autoName);
    report(1);
}

bool ScriptDefineModel::setPropertyOrder(const std::string& order) {
    section(kInterfaceProperties).setValue("order", order);
    report(1);
    return true;
}

bool ScriptDefineModel::propertyOrder(std::string& out) const {
    out.clear();
    section(kInterfaceProperties).getValue("order", out);
    return true;
}

bool ScriptDefineModel::sectionOfKind(int kind, Section& out) {
    static const Section kinds[] = {kDefineEnums,         kDefineSignals,     kDefineNotifies,
                                    kInterfaceProperties, kInterfaceServices, kInterfaceSignals,
                                    kInterfaceNotifies};
    if (kind < kMemberEnum || kind > kMemberInterfaceNotify) return false;
    out = kinds[kind - 1];
    return true;
}

bool ScriptDefineModel::listMembers(int kind, std::vector<std::string>& out) const {
    out.clear();
    Section which;
    if (!sectionOfKind(kind, which)) return true;
    const kx::Data& node = section(which);
    for (int i = 0; i < node.count(); ++i) out.push_back(node.const_at(i).keyword());
    return true;
}

bool ScriptDefineModel::moveMember(int kind, const std::string& name, int index) {
    Section which;
    if (!sectionOfKind(kind, which)) return false;
    kx::Data& node = section(which);
    const int at = node.indexOf(name);
    if (at < 0 || index < 0 || index == at || index >= node.count()) return false;
    const bool moved = node.at(at).move(index);
    if (moved) report(1);
    return moved;
}

bool ScriptDefineModel::renameMember(int kind, const std::string& name,
                                     const std::string& newName) {
    Section which;
    if (!sectionOfKind(kind, which) || newName.empty()) return false;
    kx::Data& node = section(which);
    kx::Data& entry = node.at(name);
    if (!entry.isValid()) return false;
    if (newName == name) return true;
    if (node.at(newName).isValid()) return false;
    entry.setKeyword(newName);
    report(1);
    // A property's accessors and a service's code go with it.
    if (kind == kMemberInterfaceProperty || kind == kMemberInterfaceService) {
        kx::Data& scripts = section(codeSectionOf(kind));
        kx::Data& code = scripts.at(name);
        if (code.isValid() && !scripts.at(newName).isValid()) {
            code.setKeyword(newName);
            report(2);
        }
    }
    return true;
}

bool ScriptDefineModel::removeMember(int kind, const std::string& name) {
    Section which;
    if (!sectionOfKind(kind, which)) return false;
    kx::Data& entry = section(which).at(name);
    if (!entry.isValid()) return false;
    entry.removeFromParent();
    report(1);
    // A property's accessors and a service's code go with it.
    if (kind == kMemberInterfaceProperty || kind == kMemberInterfaceService) {
        kx::Data& code = section(codeSectionOf(kind)).at(name);
        if (code.isValid()) {
            code.removeFromParent();
            report(2);
        }
    }
    return true;
}

bool ScriptDefineModel::findEnum(const std::string& name, EnumDefineItem& item) const {
    kx::Data& entry = section(kDefineEnums).at(name);
    if (!entry.isValid()) return false;
    item.entry = entry;
    return item.read();
}

bool ScriptDefineModel::findDefineSignal(const std::string& name, SignalDefineItem& item) const {
    kx::Data& entry = section(kDefineSignals).at(name);
    if (!entry.isValid()) return false;
    item.entry = entry;
    return item.read();
}

bool ScriptDefineModel::findDefineNotify(const std::string& name, NotifyDefineItem& item) const {
    kx::Data& entry = section(kDefineNotifies).at(name);
    if (!entry.isValid()) return false;
    item.entry = entry;
    return item.read();
}

bool ScriptDefineModel::findInterfaceProperty(const std::string& name, PropertyItem& item) const {
    kx::Data& entry = section(kInterfaceProperties).at(name);
    if (!entry.isValid()) return false;
    item.entry = entry;
    return item.read();
}

bool ScriptDefineModel::findInterfaceService(const std::string& name, ServiceItem& item) const {
    kx::Data& entry = section(kInterfaceServices).at(name);
    if (!entry.isValid()) return false;
    item.entry = entry;
    return item.read();
}

bool ScriptDefineModel::findInterfaceSignal(const std::string& name, SignalItem& item) const {
    kx::Data& entry = section(kInterfaceSignals).at(name);
    if (!entry.isValid()) return false;
    item.entry = entry;
    item.name = entry.keyword();
    return entry.getValue("type", item.type);
}

bool ScriptDefineModel::findInterfaceNotify(const std::string& name, NotifyItem& item) const {
    kx::Data& entry = section(kInterfaceNotifies).at(name);
    if (!entry.isValid()) return false;
    item.entry = entry;
    item.name = entry.keyword();
    return true;
}

bool ScriptDefineModel::findScriptProperty(const std::string& name,
                                           ScriptPropertyItem& item) const {
    kx::Data& entry = section(kScriptProperties).at(name);
    if (!entry.isValid()) return false;
    item.entry = entry;
    return item.read();
}

bool ScriptDefineModel::findScriptService(const std::string& name, ScriptCodeItem& item) const {
    kx::Data& entry = section(kScriptServices).at(name);
    if (!entry.isValid()) return false;
    item.entry = entry;
    item.name = entry.keyword();
    item.hasCode = entry.getValue("code", item.code);
    return true;
}

bool ScriptDefineModel::listInterfacePropertyItems(std::vector<PropertyItem>& out) const {
    out.clear();
    kx::Data& node = section(kInterfaceProperties);
    for (int i = 0; i < node.count(); ++i) {
        PropertyItem item;
        item.entry = node.at(i);
        item.read();
        out.push_back(item);
    }
    return true;
}

kx::Data* ScriptDefineModel::storeTarget(Section which, const std::string& name,
                                         const std::string& itemName) {
    if (!loaded_ || name.empty() || itemName.empty()) return nullptr;
    kx::Data& node = section(which);
    if (!node.isValid()) return nullptr;
    if (itemName != name && node.at(itemName).isValid()) return nullptr;
    kx::Data& entry = node.get(name);
    entry.clear();
    return &entry;
}

template <class Item>
bool ScriptDefineModel::storeMember(Section which, const std::string& name, Item& item) {
    kx::Data* entry = storeTarget(which, name, item.name);
    if (entry == nullptr) return false;
    item.entry = *entry;
    const bool written = item.write();
    report(1);
    return written;
}

bool ScriptDefineModel::storeEnum(const std::string& name, EnumDefineItem& item) {
    return storeMember(kDefineEnums, name, item);
}

bool ScriptDefineModel::storeDefineSignal(const std::string& name, SignalDefineItem& item) {
    return storeMember(kDefineSignals, name, item);
}

bool ScriptDefineModel::storeDefineNotify(const std::string& name, NotifyDefineItem& item) {
    return storeMember(kDefineNotifies, name, item);
}

bool ScriptDefineModel::storeInterfaceProperty(const std::string& name, PropertyItem& item) {
    return storeMember(kInterfaceProperties, name, item);
}

bool ScriptDefineModel::storeInterfaceService(const std::string& name, ServiceItem& item) {
    return storeMember(kInterfaceServices, name, item);
}

bool ScriptDefineModel::storeInterfaceSignal(const std::string& name, SignalItem& item) {
    return storeMember(kInterfaceSignals, name, item);
}

bool ScriptDefineModel::storeInterfaceNotify(const std::string& name, NotifyItem& item) {
    return storeMember(kInterfaceNotifies, name, item);
}

bool ScriptDefineModel::listComposed(Section which, EntryNamer namer,
                                     std::vector<std::string>& out) const {
    out.clear();
    const kx::Data& node = section(which);
    for (int i = 0; i < node.count(); ++i) out.push_back(namer(node.const_at(i)));
    return true;
}

int ScriptDefineModel::indexOfComposed(Section which, EntryNamer namer,
                                       const std::string& name) const {
    const kx::Data& node = section(which);
    for (int i = 0; i < node.count(); ++i) {
        if (namer(node.const_at(i)) == name) return i;
    }
    return -1;
}

template <class Item, class Read>
bool ScriptDefineModel::findComposed(Section which, EntryNamer namer, const std::string& name,
                                     Item& item, Read read) const {
    const int at = indexOfComposed(which, namer, name);
    if (at < 0) return false;
    kx::Data& entry = section(which).at(at);
    if (!entry.isValid()) return false;
    item.entry = entry;
    return read(entry, item);
}

bool ScriptDefineModel::listNotifySlots(std::vector<std::string>& out) const {
    return listComposed(kScriptNotifySlots, slotEntryName, out);
}

bool ScriptDefineModel::listCSignalSlots(std::vector<std::string>& out) const {
    return listComposed(kScriptCSignalSlots, slotEntryName, out);
}

bool ScriptDefineModel::listSignalSlots(std::vector<std::string>& out) const {
    return listComposed(kScriptSignalSlots, signalSlotEntryName, out);
}

bool ScriptDefineModel::listDelegates(std::vector<std::string>& out) const {
    return listComposed(kScriptDelegates, delegateEntryName, out);
}

bool ScriptDefineModel::findNotifySlot(const std::string& name, SlotItem& item) const {
    return findComposed(kScriptNotifySlots, slotEntryName, name, item, readSlot);
}

bool ScriptDefineModel::findCSignalSlot(const std::string& name, SlotItem& item) const {
    return findComposed(kScriptCSignalSlots, slotEntryName, name, item, readSlot);
}

bool ScriptDefineModel::findSignalSlot(const std::string& name, SignalSlotItem& item) const {
    return findComposed(kScriptSignalSlots, signalSlotEntryName, name, item, readSignalSlot);
}

bool ScriptDefineModel::findDelegate(const std::string& name, ScriptCodeItem& item) const {
    return findComposed(kScriptDelegates, delegateEntryName, name, item, readDelegate);
}

bool ScriptDefineModel::findSignalSlotOf(const std::string& sender, const std::string& signal,
                                         SignalSlotItem& item) const {
    kx::Data& node = section(kScriptSignalSlots);
    const int at = indexOfPair(node, "sender", sender, "signal", signal);
    if (at < 0) return false;
    item.entry = node.at(at);
    return readSignalSlot(node.at(at), item);
}

bool ScriptDefineModel::findCSignalSlotOf(const std::string& slot, const std::string& type,
                                          SlotItem& item) const {
    kx::Data& node = section(kScriptCSignalSlots);
    const int at = indexOfPair(node, "slot", slot, "type", type);
    if (at < 0) return false;
    item.entry = node.at(at);
    return readSlot(node.at(at), item);
}

bool ScriptDefineModel::findNotifySlotOf(const std::string& slot, const std::string& type,
                                         SlotItem& item) const {
    kx::Data& node = section(kScriptNotifySlots);
    const int at = indexOfPair(node, "slot", slot, "type", type);
    if (at < 0) return false;
    item.entry = node.at(at);
    return readSlot(node.at(at), item);
}

template <class Item, class Write>
bool ScriptDefineModel::storeComposed(Section which, EntryNamer namer, const std::string& name,
                                      Item& item, Write write) {
    if (!loaded_ || name.empty()) return false;
    kx::Data& node = section(which);
    const int at = indexOfComposed(which, namer, name);
    if (at >= 0) {
        kx::Data& entry = node.at(at);
        if (!entry.isValid()) return false;
        item.entry = entry;
        const bool written = write(item);
        if (written) report(3);
        return written;
    }
    if (!item.hasCode || !node.isValid()) return false;
    item.entry = node.push(std::string());
    const bool written = write(item);
    if (written) report(2);
    return written;
}

template <class Item, class Write>
bool ScriptDefineModel::storeByPair(Section which, int at, Item& item, Write write) {
    kx::Data& node = section(which);
    if (!loaded_ || !node.isValid() || !item.hasCode) return false;
    const bool existed = at >= 0;
    item.entry = existed ? node.at(at) : node.push(std::string());
    const bool written = write(item);
    if (written) report(existed ? 3 : 2);
    return written;
}

bool ScriptDefineModel::storeSignalSlotOf(SignalSlotItem& item) {
    const int at =
        indexOfPair(section(kScriptSignalSlots), "sender", item.sender, "signal", item.signal);
    return storeByPair(kScriptSignalSlots, at, item,
                       [](const SignalSlotItem& i) { return i.write(); });
}

bool ScriptDefineModel::storeCSignalSlotOf(SlotItem& item) {
    const int at = indexOfPair(section(kScriptCSignalSlots), "slot", item.slot, "type", item.type);
    return storeByPair(kScriptCSignalSlots, at, item, [](const SlotItem& i) { return i.write(); });
}

bool ScriptDefineModel::storeNotifySlotOf(SlotItem& item) {
    const int at = indexOfPair(section(kScriptNotifySlots), "slot", item.slot, "type", item.type);
    return storeByPair(kScriptNotifySlots, at, item, [](const SlotItem& i) { return i.write(); });
}

bool ScriptDefineModel::storeNotifySlot(const std::string& name, SlotItem& item) {
    return storeComposed(kScriptNotifySlots, slotEntryName, name, item,
                         [](const SlotItem& i) { return i.write(); });
}

bool ScriptDefineModel::storeCSignalSlot(const std::string& name, SlotItem& item) {
    return storeComposed(kScriptCSignalSlots, slotEntryName, name, item,
                         [](const SlotItem& i) { return i.write(); });
}

bool ScriptDefineModel::storeSignalSlot(const std::string& name, SignalSlotItem& item) {
    return storeComposed(kScriptSignalSlots, signalSlotEntryName, name, item,
                         [](const SignalSlotItem& i) { return i.write(); });
}

bool ScriptDefineModel::storeDelegate(const std::string& name, ScriptCodeItem& item) {
    return storeComposed(kScriptDelegates, delegateEntryName, name, item,
                         [](const ScriptCodeItem& i) { return i.writeDelegate(); });
}

bool ScriptDefineModel::removeComposed(Section which, EntryNamer namer, const std::string& name) {
    const int at = indexOfComposed(which, namer, name);
    if (at < 0) return false;
    return removeEntry(section(which).at(at));
}

bool ScriptDefineModel::removeEntry(const kx::DataRef& entry) {
    kx::Data& node = entry.data();
    if (!node.isValid()) return false;
    const bool removed = node.removeFromParent();
    if (removed) report(2);
    return removed;
}

bool ScriptDefineModel::removeNotifySlot(const std::string& name) {
    return removeComposed(kScriptNotifySlots, slotEntryName, name);
}

bool ScriptDefineModel::removeCSignalSlot(const std::string& name) {
    return removeComposed(kScriptCSignalSlots, slotEntryName, name);
}

bool ScriptDefineModel::removeSignalSlot(const std::string& name) {
    return removeComposed(kScriptSignalSlots, signalSlotEntryName, name);
}

bool ScriptDefineModel::removeDelegate(const std::string& name) {
    return removeComposed(kScriptDelegates, delegateEntryName, name);
}

bool ScriptDefineModel::getHandlerCode(Handler handler, std::string& out) const {
    const kx::Data& entry = section(kScript).const_at(handlerName(handler));
    return entry.isValid() && entry.getValue("code", out);
}

bool ScriptDefineModel::hasHandler(Handler handler) const {
    return section(kScript).const_at(handlerName(handler)).isValid();
}

bool ScriptDefineModel::setHandlerCode(Handler handler, const std::string& code) {
    kx::Data& script = section(kScript);
    if (!loaded_ || !script.isValid()) return false;
    const bool existed = script.at(handlerName(handler)).isValid();
    script.get(handlerName(handler)).setCode("code", code);
    report(existed ? 3 : 2);
    return true;
}

bool ScriptDefineModel::removeHandler(Handler handler) {
    kx::Data& entry = section(kScript).at(handlerName(handler));
    if (!entry.isValid()) return true;
    const bool removed = entry.removeFromParent();
    if (removed) report(2);
    return removed;
}

bool ScriptDefineModel::getCustomCode(std::string& out) const {
    return section(kScript).getValue("custom", out);
}

bool ScriptDefineModel::hasCustomCode() const {
    std::string code;
    return getCustomCode(code) && !code.empty();
}

bool ScriptDefineModel::setCustomCode(const std::string& code) {
    kx::Data& script = section(kScript);
    if (!loaded_ || !script.isValid()) return false;
    script.setCode("custom", code);
    report(2);
    return true;
}

bool ScriptDefineModel::clearCustomCode() {
    return setCustomCode(std::string());
}

bool ScriptDefineModel::storeScriptProperty(const std::string& name, ScriptPropertyItem& item) {
    kx::Data& node = section(kScriptProperties);
    if (!loaded_ || name.empty() || !node.isValid()) return false;
    const bool existed = node.at(name).isValid();
    if (item.name.empty()) item.name = name;
    item.entry = node.get(name);
    item.write(2);
    report(existed ? 3 : 2);
    return true;
}

bool ScriptDefineModel::addScriptPropertyAccessor(const std::string& name, bool getter) {
    kx::Data& node = section(kScriptProperties);
    if (!loaded_ || name.empty() || !node.isValid()) return false;
    kx::Data& entry = node.get(name);
    const char* which = getter ? "get" : "set";
    if (entry.at(which).isValid()) return false;
    entry.get(which).setCode("code", std::string());
    report(2);
    return true;
}

bool ScriptDefineModel::removeScriptPropertyAccessor(const std::string& name,
                                                     const std::string& which) {
    kx::Data& entry = section(kScriptProperties).at(name);
    if (!entry.isValid() || (which != "set" && which != "get")) return false;
    kx::Data& accessor = entry.at(which);
    if (accessor.isValid()) accessor.removeFromParent();
    report(2);
    return true;
}

bool ScriptDefineModel::storeScriptService(const std::string& name, ScriptCodeItem& item) {
    kx::Data& node = section(kScriptServices);
    if (!loaded_ || name.empty() || !node.isValid()) return false;
    const bool existed = node.at(name).isValid();
    kx::Data& entry = node.get(name);
    entry.clear();
    item.entry = entry;
    if (item.hasCode) {
        entry.setKeyword(item.name.empty() ? name : item.name);
        entry.setCode("code", item.code);
    }
    report(existed ? 3 : 2);
    return true;
}

bool ScriptDefineModel::removeScriptService(const std::string& name) {
    kx::Data& entry = section(kScriptServices).at(name);
    if (!entry.isValid()) return false;
    entry.removeFromParent();
    report(2);
    return true;
}

void ScriptDefineModel::removeObjectBindings(const std::vector<std::string>& ids) {
    bool removed = false;
    kx::Data& bind = section(kBind);
    kx::Data& slots = section(kScriptSignalSlots);
    kx::Data& delegates = section(kScriptDelegates);
    for (const std::string& id : ids) {
        if (id.empty()) continue;
        for (kx::Data* child = &bind.at(id); child->isValid(); child = &bind.at(id)) {
            removed = child->removeFromParent() || removed;
        }
        for (int i = slots.count() - 1; i >= 0; --i) {
            kx::Data& entry = slots.at(i);
            if (entry.isValid() && valueText(entry, "sender") == id) {
                removed = entry.removeFromParent() || removed;
            }
        }
        const std::string owned = id + ".";
        for (int i = delegates.count() - 1; i >= 0; --i) {
            kx::Data& entry = delegates.at(i);
            if (entry.isValid() &&
                valueText(entry, "delegator").compare(0, owned.size(), owned) == 0) {
                removed = entry.removeFromParent() || removed;
            }
        }
    }
    if (removed) report(3);
}

void ScriptDefineModel::renameObjectBindings(const std::string& oldId, const std::string& newId) {
    if (oldId.empty() || newId.empty() || oldId == newId) return;
    bool changed = false;
    kx::Data& slots = section(kScriptSignalSlots);
    for (int i = 0; i < slots.count(); ++i) {
        kx::Data& entry = slots.at(i);
        if (entry.isValid() && valueText(entry, "sender") == oldId) {
            entry.setValue("sender", newId);
            changed = true;
        }
    }
    kx::Data& bind = section(kBind);
    for (kx::Data* child = &bind.at(oldId); child->isValid(); child = &bind.at(oldId)) {
        child->setKeyword(newId);
        changed = true;
    }
    const std::string owned = oldId + ".";
    kx::Data& delegates = section(kScriptDelegates);
    for (int i = 0; i < delegates.count(); ++i) {
        kx::Data& entry = delegates.at(i);
        const std::string delegator = valueText(entry, "delegator");
        if (entry.isValid() && delegator.compare(0, owned.size(), owned) == 0) {
            entry.setValue("delegator", newId + "." + delegator.substr(owned.size()));
            changed = true;
        }
    }
    if (changed) report(3);
}

void ScriptDefineModel::scriptedMembers(ScriptedMembers& out) const {
    const kx::Data& slots = section(kScriptSignalSlots);
    for (int i = 0; i < slots.count(); ++i) {
        const kx::Data& entry = slots.const_at(i);
        out.signalSlots.emplace(valueText(entry, "sender"), valueText(entry, "signal"));
    }
    const kx::Data& delegates = section(kScriptDelegates);
    for (int i = 0; i < delegates.count(); ++i) {
        out.delegates.insert(valueText(delegates.const_at(i), "delegator"));
    }
}

bool ScriptDefineModel::collectInterfaceServices(std::vector<ServiceItem>& out) const {
    out.clear();
    kx::Data& node = section(kInterfaceServices);
    for (int i = 0; i < node.count(); ++i) {
        ServiceItem item;
        item.entry = node.at(i);
        item.read();
        out.push_back(item);
    }
    return true;
}

}  // namespace kiv::pxlt

#pragma once
// ScriptDefineModel: the typed view over a component's class definition (sections "define",
// "interface", "script" and "bind" of its drawing file): lists and finds of every section,
// the stores, moves, renames and removals that edit it in place with a change kind reported to
// the owner, the predefined handlers and custom code, and the member lists of the drawing's
// objects. Headless but for the drawing view it is given.

#include <string>
#include <vector>

#include "kiv.pxlt/script/objectmembers.h"
#include "kiv.pxlt/script/scriptdefineitems.h"
#include "kx/data/data.h"

namespace kx {
class Model;
}  // namespace kx

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::pxlt {

// How much the object tree shows; kept between calls.
struct ObjectTreeOptions {
    bool displayType = false;
    bool displayResource = false;
    bool displayNullId = false;
    bool hideNullIdSet = false;
};

// Who hears of the model's changes: 1 header or define/interface member, 2 a script entry
// made or removed (or the custom code set), 3 an existing script entry rewritten.
class ScriptDefineOwner {
public:
    virtual void notifyChanged(int kind) = 0;

protected:
    ~ScriptDefineOwner() = default;
};

// Member kinds of the define and interface sections.
enum MemberKind : int {
    kMemberEnum = 1,
    kMemberDefineSignal = 2,
    kMemberDefineNotify = 3,
    kMemberInterfaceProperty = 4,
    kMemberInterfaceService = 5,
    kMemberInterfaceSignal = 6,
    kMemberInterfaceNotify = 7,
};

// The seven predefined handlers, in this order.
enum Handler : int {
    kOnDataChanged,
    kOnDataInit,
    kOnDataQuery,
    kOnInit,
    kOnRun,
    kOnTranslate,
    kOnViewVisibleChanged,
    kHandlerCount
};
const char* handlerName(Handler handler);

class ScriptDefineModel {
public:
    explicit ScriptDefineModel(ScriptDefineOwner* owner = nullptr) : owner_(owner) {}
    ScriptDefineModel(const ScriptDefineModel&) = delete;
    ScriptDefineModel& operator=(const ScriptDefineModel&) = delete;

    // The tree the drawing view fills before load.
    kx::Data& classDefine() { return classDefine_; }
    const kx::Data& classDefine() const { return classDefine_; }
    // Binds every section, adding the missing ones empty; always true.
    bool load(const std::wstring& path);
    const std::wstring& path() const { return path_; }
    bool isLoaded() const { return loaded_; }
    // The drawing view by its number among the live views; 0 for none.
    void setView(unsigned long long view) { view_ = view; }
    // The model the drawing view shows, null without a live view.
    kx::Model* drawing() const;

    // Header values.
    bool isSingleton() const { return singleton_; }
    bool isAutoName() const { return autoName_; }
    std::wstring prefix() const { return prefix_; }
    std::wstring label() const { return label_; }
    std::wstring icon() const { return icon_; }
    void setLabel(const std::wstring& label);
    void setPrefix(const std::wstring& prefix);
    // Accepts only a file below the system folder (":sys"); stores ":sys/" and the rest.
    bool setIcon(const std::wstring& path);
    void setSingleton(bool singleton);
    void setAutoName(bool autoName);
    bool setPropertyOrder(const std::string& order);
    bool propertyOrder(std::string& out) const;

    // Define and interface members by kind; a kind outside 1-7 lists nothing and finds none.
    bool listMembers(int kind, std::vector<std::string>& out) const;
    bool moveMember(int kind, const std::string& name, int index);
    // Refuses an empty new name and one another entry of the section has. An interface
    // property's accessors and a service's code are renamed with it (kind 2 reported too),
    // unless code of the new name is there already.
    bool renameMember(int kind, const std::string& name, const std::string& newName);
    bool removeMember(int kind, const std::string& name);

    bool listEnums(std::vector<std::string>& out) const { return listMembers(kMemberEnum, out); }
    bool listDefineSignals(std::vector<std::string>& out) const {
        return listMembers(kMemberDefineSignal, out);
    }
    bool listDefineNotifies(std::vector<std::string>& out) const {
        return listMembers(kMemberDefineNotify, out);
    }
    bool listInterfaceProperties(std::vector<std::string>& out) const {
        return listMembers(kMemberInterfaceProperty, out);
    }
    bool listInterfaceServices(std::vector<std::string>& out) const {
        return listMembers(kMemberInterfaceService, out);
    }
    bool listInterfaceSignals(std::vector<std::string>& out) const {
        return listMembers(kMemberInterfaceSignal, out);
    }
    bool listInterfaceNotifies(std::vector<std::string>& out) const {
        return listMembers(kMemberInterfaceNotify, out);
    }

    bool findEnum(const std::string& name, EnumDefineItem& item) const;
    bool findDefineSignal(const std::string& name, SignalDefineItem& item) const;
    bool findDefineNotify(const std::string& name, NotifyDefineItem& item) const;
    bool findInterfaceProperty(const std::string& name, PropertyItem& item) const;
    bool findInterfaceService(const std::string& name, ServiceItem& item) const;
    bool findInterfaceSignal(const std::string& name, SignalItem& item) const;
    bool findInterfaceNotify(const std::string& name, NotifyItem& item) const;
    bool findScriptProperty(const std::string& name, ScriptPropertyItem& item) const;
    bool findScriptService(const std::string& name, ScriptCodeItem& item) const;
    bool listInterfacePropertyItems(std::vector<PropertyItem>& out) const;

    // Stores refuse an empty name, an item renamed onto another entry's name and an unloaded
    // model; they answer the write's result and report kind 1.
    bool storeEnum(const std::string& name, EnumDefineItem& item);
    bool storeDefineSignal(const std::string& name, SignalDefineItem& item);
    bool storeDefineNotify(const std::string& name, NotifyDefineItem& item);
    bool storeInterfaceProperty(const std::string& name, PropertyItem& item);
    bool storeInterfaceService(const std::string& name, ServiceItem& item);
    bool storeInterfaceSignal(const std::string& name, SignalItem& item);
    bool storeInterfaceNotify(const std::string& name, NotifyItem& item);

    // Slot and delegate sections, named "slot_type", "sender_signal" and by "delegator".
    bool listNotifySlots(std::vector<std::string>& out) const;
    bool listCSignalSlots(std::vector<std::string>& out) const;
    bool listSignalSlots(std::vector<std::string>& out) const;
    bool listDelegates(std::vector<std::string>& out) const;
    bool findNotifySlot(const std::string& name, SlotItem& item) const;
    bool findCSignalSlot(const std::string& name, SlotItem& item) const;
    bool findSignalSlot(const std::string& name, SignalSlotItem& item) const;
    bool findDelegate(const std::string& name, ScriptCodeItem& item) const;
    // The first signal slot of that sender and signal, found by the pair, not the joined text.
    bool findSignalSlotOf(const std::string& sender, const std::string& signal,
                          SignalSlotItem& item) const;
    // The first custom signal or notification slot of that slot and type.
    bool findCSignalSlotOf(const std::string& slot, const std::string& type, SlotItem& item) const;
    bool findNotifySlotOf(const std::string& slot, const std::string& type, SlotItem& item) const;

    // Stores by the item's pair (sender and signal, or slot and type): the first entry of the
    // pair is rewritten (3), else one is appended (2); an item without code writes nothing.
    bool storeSignalSlotOf(SignalSlotItem& item);
    bool storeCSignalSlotOf(SlotItem& item);
    bool storeNotifySlotOf(SlotItem& item);

    // A rewrite reports 3, a new entry 2; an item without code appends nothing.
    bool storeNotifySlot(const std::string& name, SlotItem& item);
    bool storeCSignalSlot(const std::string& name, SlotItem& item);
    bool storeSignalSlot(const std::string& name, SignalSlotItem& item);
    bool storeDelegate(const std::string& name, ScriptCodeItem& item);
    bool removeNotifySlot(const std::string& name);
    bool removeCSignalSlot(const std::string& name);
    bool removeSignalSlot(const std::string& name);
    bool removeDelegate(const std::string& name);
    // Removes the entry the item was found at (a find by pair); reports 2.
    bool removeEntry(const kx::DataRef& entry);

    // Handlers.
    bool getHandlerCode(Handler handler, std::string& out) const;
    bool hasHandler(Handler handler) const;
    // Reports 3 when the entry existed, else 2; false on an unloaded model.
    bool setHandlerCode(Handler handler, const std::string& code);
    // True without an entry (nothing reported); else reports 2.
    bool removeHandler(Handler handler);
    bool getCustomCode(std::string& out) const;
    bool hasCustomCode() const;
    bool setCustomCode(const std::string& code);
    bool clearCustomCode();

    bool getOnDataChangedCode(std::string& out) const {
        return getHandlerCode(kOnDataChanged, out);
    }
    bool getOnDataInitCode(std::string& out) const { return getHandlerCode(kOnDataInit, out); }
    bool getOnDataQueryCode(std::string& out) const { return getHandlerCode(kOnDataQuery, out); }
    bool getOnInitCode(std::string& out) const { return getHandlerCode(kOnInit, out); }
    bool getOnRunCode(std::string& out) const { return getHandlerCode(kOnRun, out); }
    bool getOnTranslateCode(std::string& out) const { return getHandlerCode(kOnTranslate, out); }
    bool getOnViewVisibleChangedCode(std::string& out) const {
        return getHandlerCode(kOnViewVisibleChanged, out);
    }
    bool hasOnDataChanged() const { return hasHandler(kOnDataChanged); }
    bool hasOnDataInit() const { return hasHandler(kOnDataInit); }
    bool hasOnDataQuery() const { return hasHandler(kOnDataQuery); }
    bool hasOnInit() const { return hasHandler(kOnInit); }
    bool hasOnRun() const { return hasHandler(kOnRun); }
    bool hasOnTranslate() const { return hasHandler(kOnTranslate); }
    bool hasOnViewVisibleChanged() const { return hasHandler(kOnViewVisibleChanged); }
    void setOnDataChangedCode(const std::string& c) { setHandlerCode(kOnDataChanged, c); }
    void setOnDataInitCode(const std::string& c) { setHandlerCode(kOnDataInit, c); }
    void setOnDataQueryCode(const std::string& c) { setHandlerCode(kOnDataQuery, c); }
    void setOnInitCode(const std::string& c) { setHandlerCode(kOnInit, c); }
    void setOnRunCode(const std::string& c) { setHandlerCode(kOnRun, c); }
    void setOnTranslateCode(const std::string& c) { setHandlerCode(kOnTranslate, c); }
    void setOnViewVisibleChangedCode(const std::string& c) {
        setHandlerCode(kOnViewVisibleChanged, c);
    }
    bool removeOnDataChanged() { return removeHandler(kOnDataChanged); }
    bool removeOnDataInit() { return removeHandler(kOnDataInit); }
    bool removeOnDataQuery() { return removeHandler(kOnDataQuery); }
    bool removeOnInit() { return removeHandler(kOnInit); }
    bool removeOnRun() { return removeHandler(kOnRun); }
    bool removeOnTranslate() { return removeHandler(kOnTranslate); }
    bool removeOnViewVisibleChanged() { return removeHandler(kOnViewVisibleChanged); }

    // Script properties and services.
    bool storeScriptProperty(const std::string& name, ScriptPropertyItem& item);
    // Adds the accessor ("set" or "get") with empty code, making the entry when absent;
    // reports 2. False on an unloaded model or an accessor already there.
    bool addScriptPropertyAccessor(const std::string& name, bool getter);
    bool removeScriptPropertyAccessor(const std::string& name, const std::string& which);
    bool storeScriptService(const std::string& name, ScriptCodeItem& item);
    bool removeScriptService(const std::string& name);

    // Drawing objects deleted or renamed: their "bind" children, signal slots and delegates
    // ("id.method") go or follow; whole ids only. Reports 3 when anything changed.
    void removeObjectBindings(const std::vector<std::string>& ids);
    void renameObjectBindings(const std::string& oldId, const std::string& newId);

    // Member lists of the drawing's top-level named objects; false without a drawing view.
    bool collectObjectMembers(std::vector<ObjectMemberRecord>& out) const;
    bool collectInterfaceServices(std::vector<ServiceItem>& out) const;
    // The slot and delegate entries of the script, gathered in one pass.
    void scriptedMembers(ScriptedMembers& out) const;
    // The drawing's objects as the tree "对象树" under the options read from the record
    // ("hideNullIdSet" off unless given, the other three kept when missing); the handles are
    // the drawing's object numbers. False, the output untouched but its keyword, without a
    // drawing view.
    bool buildObjectTree(const data::Record& options, data::Record& out);
    const ObjectTreeOptions& objectTreeOptions() const { return objectTreeOptions_; }

    static ValueType valueTypeFromName(const std::string& name) {
        return kiv::pxlt::valueTypeFromName(name);
    }

private:
    enum Section : int {
        kDefine,
        kInterface,
        kDefineSignals,
        kDefineNotifies,
        kDefineEnums,
        kInterfaceProperties,
        kInterfaceServices,
        kInterfaceSignals,
        kInterfaceNotifies,
        kScriptProperties,
        kScriptServices,
        kScriptSignalSlots,
        kScriptDelegates,
        kScriptCSignalSlots,
        kScriptNotifySlots,
        kScript,
        kBind,
        kSectionCount
    };
    // The entry name of a slot or delegate child.
    using EntryNamer = std::string (*)(const kx::Data& child);

    kx::Data& section(Section which) const { return sections_[which].data(); }
    static bool sectionOfKind(int kind, Section& out);
    // Where the code of an interface property (its accessors) or service is.
    static Section codeSectionOf(int kind) {
        return kind == kMemberInterfaceProperty ? kScriptProperties : kScriptServices;
    }
    void report(int kind);
    bool listComposed(Section which, EntryNamer namer, std::vector<std::string>& out) const;
    int indexOfComposed(Section which, EntryNamer namer, const std::string& name) const;
    // The entry a store writes into: refuses an empty name or a rename onto another entry.
    kx::Data* storeTarget(Section which, const std::string& name, const std::string& itemName);
    template <class Item>
    bool storeMember(Section which, const std::string& name, Item& item);
    template <class Item, class Write>
    bool storeComposed(Section which, EntryNamer namer, const std::string& name, Item& item,
                       Write write);
    bool removeComposed(Section which, EntryNamer namer, const std::string& name);
    template <class Item, class Write>
    bool storeByPair(Section which, int at, Item& item, Write write);
    template <class Item, class Read>
    bool findComposed(Section which, EntryNamer namer, const std::string& name, Item& item,
                      Read read) const;

    ScriptDefineOwner* owner_ = nullptr;
    mutable kx::DataRef sections_[kSectionCount];
    std::wstring path_;
    kx::Data classDefine_;
    bool loaded_ = false;
    bool singleton_ = false;
    bool autoName_ = false;
    std::wstring prefix_;
    std::wstring label_;
    std::wstring icon_;
    unsigned long long view_ = 0;
    ObjectTreeOptions objectTreeOptions_;
};

}  // namespace kiv::pxlt

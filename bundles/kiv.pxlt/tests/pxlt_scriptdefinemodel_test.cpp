// The script definition model on class definitions built in code: loading, item defaults,
// value type names, composed entry names, stores read back, the change kind of every edit,
// refusals and the bindings of deleted or renamed drawing objects.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kiv.pxlt/script/scriptdefinemodel.h"
#include "kx/base/appinfo.h"
#include "kx/base/encoding.h"
#include "kx/base/resource.h"

namespace {

using kiv::pxlt::EnumDefineItem;
using kiv::pxlt::NotifyDefineItem;
using kiv::pxlt::NotifyItem;
using kiv::pxlt::ParameterItem;
using kiv::pxlt::PropertyItem;
using kiv::pxlt::ScriptCodeItem;
using kiv::pxlt::ScriptDefineModel;
using kiv::pxlt::ScriptPropertyItem;
using kiv::pxlt::ServiceItem;
using kiv::pxlt::SignalDefineItem;
using kiv::pxlt::SignalItem;
using kiv::pxlt::SignalSlotItem;
using kiv::pxlt::SlotItem;

// Drives a ScriptDefineModel on definition trees built in code and checks what it reads, writes
// and reports. The model gets the journal as its owner, and the journal keeps the reported change
// kinds in the order they arrive. A test usually fills the tree through classDefine(), calls
// load(), edits or queries the model and then compares items, tree nodes or the journal. Edits of
// the define and interface sections report 1, script entries that come, go or change their name
// report 2, and rewritten script code or changed object bindings report 3.
class ChangeJournal : public kiv::pxlt::ScriptDefineOwner {
public:
    void notifyChanged(int kind) override { kinds.push_back(kind); }
    std::vector<int> kinds;
};

// Keywords of the children in order, joined by ",".
std::string keywords(const kx::Data& node) {
    std::string out;
    for (int i = 0; i < node.count(); ++i) {
        if (i > 0) out += ",";
        out += node.const_at(i).keyword();
    }
    return out;
}

class ScriptDefineModelTest : public ::testing::Test {
protected:
    ScriptDefineModelTest() : model(&journal) {}

    kx::Data& tree() { return model.classDefine(); }
    kx::Data& at(const std::string& path) { return tree().atPath(path); }
    // ASSERT_TRUE needs a function that returns void, and a failure leaves load() itself, not the
    // test that called it. What gets loaded is the tree filled beforehand.
    void load() { ASSERT_TRUE(model.load(L"/tmp/c.pxl")); }
    // Pushes an entry with an empty keyword, since slot entries are told apart by their values.
    // The same sender and signal can therefore be added twice, which the duplicate test relies on.
    // It works before load() too, because get makes the sections that are not there yet.
    kx::Data& addSignalSlot(const std::string& sender, const std::string& signal,
                            const std::string& code) {
        kx::Data& entry = tree().get("script").get("signalslots").push(std::string());
        entry.setValue("sender", sender);
        entry.setValue("signal", signal);
        entry.setCode("code", code);
        return entry;
    }
    // A delegate entry carries its whole name in one value, such as "m1.calc", while a signal
    // slot's name is put together from two.
    kx::Data& addDelegate(const std::string& delegator, const std::string& code) {
        kx::Data& entry = tree().get("script").get("delegates").push(std::string());
        entry.setValue("delegator", delegator);
        entry.setCode("code", code);
        return entry;
    }

    // Must stay declared before the model: members are built in this order and destroyed in
    // reverse, so the journal outlives the model that holds its address.
    ChangeJournal journal;
    ScriptDefineModel model;
};

TEST_F(ScriptDefineModelTest, LoadingAnEmptyDefinitionAddsEverySectionEmpty) {
    load();
    // The keywords are compared as one joined string, so the order of the sections is checked
    // along with their presence.
    EXPECT_EQ(keywords(tree()), "define,interface,script,bind");
    EXPECT_EQ(keywords(tree().const_at("define")), "signals,notifies,enums");
    EXPECT_EQ(keywords(tree().const_at("interface")), "properties,services,signals,notifies");
    EXPECT_EQ(keywords(tree().const_at("script")),
              "properties,services,signalslots,delegates,csignalslots,notifyslots");
    EXPECT_TRUE(model.isLoaded());
    EXPECT_FALSE(model.isSingleton());
    EXPECT_FALSE(model.isAutoName());
    EXPECT_EQ(model.label(), L"");
    EXPECT_EQ(model.prefix(), L"");
    EXPECT_EQ(model.icon(), L"");
    // Sections added by loading are not edits: nothing may be reported, or opening a definition
    // would already count as a change.
    EXPECT_TRUE(journal.kinds.empty());
}

TEST_F(ScriptDefineModelTest, LoadingReadsTheHeaderAsWideText) {
    kx::Data& define = tree().get("define");
    define.setValue("singleton", true);
    define.setValue("autoname", true);
    // Two characters that take six bytes in UTF-8. Widening byte by byte would give six wide
    // characters, so the comparison below passes only if the text is really decoded.
    define.setValue("label", std::string("阀门"));
    define.setValue("prefix", std::string("v"));
    define.setValue("icon", std::string(":sys/a.png"));
    load();
    EXPECT_TRUE(model.isSingleton());
    EXPECT_TRUE(model.isAutoName());
    EXPECT_EQ(model.label(), L"阀门");
    EXPECT_EQ(model.prefix(), L"v");
    EXPECT_EQ(model.icon(), L":sys/a.png");
}

// Parameters without "access": service parameters read 15, defined signal and notification
// parameters 0; a property with both "map" and "type" reads as mapped with its defaults.
TEST_F(ScriptDefineModelTest, ItemsReadWithTheirDefaults) {
    // None of the three parameters gets an "access" value, and all three are expected to read back
    // with flags 0. The property below has none either, but its access reads as 15.
    tree().atPath("interface/services/run", true).get("a").setValue("type", std::string("int"));
    tree().atPath("define/signals/s", true).get("b").setValue("type", std::string("real"));
    tree().atPath("define/notifies/n", true).get("c").setValue("type", std::string("bool"));
    kx::Data& mapped = tree().atPath("interface/properties/p", true);
    mapped.setValue("map", std::string("line1.color"));
    mapped.setValue("type", std::string("color"));
    kx::Data& mode = tree().atPath("define/enums/Mode", true);
    // Written in capitals to show that the type name of an enumeration is matched without regard
    // to case; it reads back as TypeReal.
    mode.setValue("t", std::string("REAL"));
    kx::Data& on = mode.push(std::string());
    on.setValue("k", std::string("on"));
    on.setValue("v", std::string("1"));
    // A value with a key but no "v" stays in the list with an empty text, as the pair {"off", ""},
    // and is not dropped.
    mode.push(std::string()).setValue("k", std::string("off"));
    tree().atPath("interface/signals/bare", true);
    load();

    EnumDefineItem enumeration;
    ASSERT_TRUE(model.findEnum("Mode", enumeration));
    EXPECT_EQ(enumeration.type, kx::ParameterTable::TypeReal);
    EXPECT_EQ(enumeration.values,
              (std::vector<std::pair<std::string, std::string>>{{"on", "1"}, {"off", ""}}));
    SignalItem bare;
    // False does not mean here that the entry is absent. The signal exists without a type, and the
    // item still comes back with its name and a valid entry.
    EXPECT_FALSE(model.findInterfaceSignal("bare", bare)) << "no type";
    EXPECT_EQ(bare.name, "bare");
    EXPECT_TRUE(bare.entry.data().isValid());

    ServiceItem service;
    ASSERT_TRUE(model.findInterfaceService("run", service));
    ASSERT_EQ(service.parameters.size(), 1u);
    EXPECT_EQ(service.parameters[0].flags, 0) << "an in parameter, as the runtime reads it";
    EXPECT_EQ(service.parameters[0].type, kx::ParameterTable::TypeInt);
    EXPECT_TRUE(service.isPublic);
    EXPECT_FALSE(service.isDelegate);
    SignalDefineItem signal;
    ASSERT_TRUE(model.findDefineSignal("s", signal));
    ASSERT_EQ(signal.parameters.size(), 1u);
    EXPECT_EQ(signal.parameters[0].flags, 0);
    EXPECT_TRUE(signal.isPublic);
    NotifyDefineItem notify;
    ASSERT_TRUE(model.findDefineNotify("n", notify));
    ASSERT_EQ(notify.parameters.size(), 1u);
    EXPECT_EQ(notify.parameters[0].flags, 0);
    PropertyItem property;
    ASSERT_TRUE(model.findInterfaceProperty("p", property));
    // With both values present the map wins for the mapped flag, yet the type is still read, so
    // neither value hides the other.
    EXPECT_TRUE(property.mapped);
    EXPECT_EQ(property.map, "line1.color");
    EXPECT_EQ(property.type, kx::ParameterTable::TypeColor);
    EXPECT_EQ(property.access, 15);
    EXPECT_EQ(property.category, 0);
    EXPECT_EQ(property.enumName, "");
}

// Names match whole and without regard to case, and nothing is trimmed: "INT" gives 1 but "int "
// with its trailing space gives 0. Unknown and empty names also give 0, the code of "none", so a
// caller cannot tell these apart by the result.
TEST_F(ScriptDefineModelTest, ValueTypeNamesGiveTheirCodes) {
    const struct {
        const char* name;
        int code;
    } cases[] = {{"none", 0},    {"int", 1},     {"INT", 1},   {"Real", 2},   {"bool", 3},
                 {"string", 4},  {"DataRef", 6}, {"color", 7}, {"curve", 14}, {"datetime", 17},
                 {"object", 18}, {"vector", 0},  {"", 0},      {"int ", 0}};
    for (const auto& c : cases) {
        // The quotes around the name make the empty name and the trailing space visible in a
        // failure message.
        EXPECT_EQ(ScriptDefineModel::valueTypeFromName(c.name), c.code) << '"' << c.name << '"';
    }
}

TEST_F(ScriptDefineModelTest, SlotEntriesAreNamedByTheirValuesAndFoundFirstOfDuplicates) {
    // Two entries with equal sender and signal get the same composed name. Both are listed, but a
    // find by that name reaches the first one only, hence the different codes.
    addSignalSlot("A", "B", "first");
    addSignalSlot("A", "B", "second");
    // Has a slot but no type: the name is still joined with an underscore and becomes "S_", not
    // "S".
    tree().get("script").get("notifyslots").push(std::string()).setValue("slot", std::string("S"));
    kx::Data& custom = tree().get("script").get("csignalslots").push(std::string());
    custom.setValue("slot", std::string("x"));
    custom.setValue("type", std::string("K@changed"));
    custom.setCode("code", std::string("c"));
    addDelegate("m1.calc", "d");
    load();

    // One vector serves all the list calls. Each call replaces its contents, otherwise the second
    // comparison would still see the two "A_B" names.
    std::vector<std::string> names;
    model.listSignalSlots(names);
    EXPECT_EQ(names, std::vector<std::string>({"A_B", "A_B"}));
    model.listNotifySlots(names);
    EXPECT_EQ(names, std::vector<std::string>({"S_"}));
    model.listCSignalSlots(names);
    EXPECT_EQ(names, std::vector<std::string>({"x_K@changed"}));
    model.listDelegates(names);
    EXPECT_EQ(names, std::vector<std::string>({"m1.calc"}));

    SignalSlotItem slot;
    ASSERT_TRUE(model.findSignalSlot("A_B", slot));
    EXPECT_EQ(slot.code, "first");
    EXPECT_TRUE(slot.hasCode);
    SlotItem customSlot;
    ASSERT_TRUE(model.findCSignalSlot("x_K@changed", customSlot));
    EXPECT_EQ(customSlot.name, "x_K@changed");
    // The item gives the composed name and its parts separately: "x_K@changed" is made of the slot
    // "x" and the type "K@changed".
    EXPECT_EQ(customSlot.slot, "x");
    SlotItem notifySlot;
    ASSERT_TRUE(model.findNotifySlot("S_", notifySlot));
    EXPECT_FALSE(notifySlot.hasCode);
    ScriptCodeItem delegate;
    ASSERT_TRUE(model.findDelegate("m1.calc", delegate));
    EXPECT_EQ(delegate.code, "d");
    // The composed name has to match in full; the sender alone finds nothing.
    EXPECT_FALSE(model.findSignalSlot("A", slot));
}

TEST_F(ScriptDefineModelTest, HandlersAndCustomCodeAreReadWithOrWithoutCode) {
    // Creates the handler's entry without any code, a state that differs both from having no entry
    // and from having empty code.
    tree().get("script").get("onRun");
    tree().get("script").get("onInit").setCode("code", std::string("x = 1"));
    tree().get("script").setCode("custom", std::string());
    load();
    std::string code = "kept";
    // Without code the getter returns false and leaves the caller's string alone, so "kept"
    // survives. hasOnRun looks at the entry and not at its code, and is therefore true.
    EXPECT_FALSE(model.getOnRunCode(code));
    EXPECT_EQ(code, "kept");
    EXPECT_TRUE(model.hasOnRun());
    EXPECT_TRUE(model.getOnInitCode(code));
    EXPECT_EQ(code, "x = 1");
    EXPECT_FALSE(model.hasOnDataQuery());
    // Custom code stored as an empty text reads successfully and overwrites the string with "",
    // while hasCustomCode counts empty text as none. The getter's result must not be used in place
    // of hasCustomCode.
    EXPECT_TRUE(model.getCustomCode(code));
    EXPECT_EQ(code, "");
    EXPECT_FALSE(model.hasCustomCode());
}

// Each member kind is stored under a name and read back through its find.
TEST_F(ScriptDefineModelTest, StoredMembersOfEveryKindReadBack) {
    load();
    // The cases run one after another on the same model. They do not disturb each other because
    // each one stores into its own section. The reader flattens the item into one string, so a
    // single comparison covers all the fields it lists.
    const struct Case {
        const char* what;
        std::function<bool(ScriptDefineModel&)> store;
        std::function<std::string(ScriptDefineModel&)> read;
        const char* expected;
    } cases[] = {
        {"enumeration",
         [](ScriptDefineModel& m) {
             EnumDefineItem item;
             item.name = "Mode";
             item.type = kx::ParameterTable::TypeInt;
             item.values = {{"on", "1"}, {"off", "0"}};
             return m.storeEnum("Mode", item);
         },
         [](ScriptDefineModel& m) {
             EnumDefineItem item;
             // A failed find returns a word of its own, so the comparison shows that the entry is
             // absent and not just that some field differs.
             if (!m.findEnum("Mode", item)) return std::string("missing");
             std::string out = item.name + ":" + std::to_string(item.type);
             for (const auto& [k, v] : item.values) out += " " + k + "=" + v;
             return out;
         },
         "Mode:1 on=1 off=0"},
        {"defined signal",
         [](ScriptDefineModel& m) {
             SignalDefineItem item;
             item.name = "changed";
             item.isPublic = false;
             // The flags 0x21 are two bits, 32 + 1, and must come back undivided: the reader
             // prints them as "/33" behind the type code 2.
             item.parameters = {{"v", kx::ParameterTable::TypeReal, 0x21}};
             return m.storeDefineSignal("changed", item);
         },
         [](ScriptDefineModel& m) {
             SignalDefineItem item;
             if (!m.findDefineSignal("changed", item)) return std::string("missing");
             return item.name + (item.isPublic ? " public" : " private") + " " +
                    item.parameters.at(0).name + ":" + std::to_string(item.parameters[0].type) +
                    "/" + std::to_string(item.parameters[0].flags);
         },
         "changed private v:2/33"},
        {"defined notification",
         [](ScriptDefineModel& m) {
             NotifyDefineItem item;
             item.name = "alarm";
             item.parameters = {{"level", kx::ParameterTable::TypeInt, 0},
                                {"text", kx::ParameterTable::TypeString, 0}};
             return m.storeDefineNotify("alarm", item);
         },
         [](ScriptDefineModel& m) {
             NotifyDefineItem item;
             if (!m.findDefineNotify("alarm", item)) return std::string("missing");
             std::string out = item.name;
             for (const ParameterItem& p : item.parameters) out += " " + p.name;
             return out;
         },
         "alarm level text"},
        {"interface property",
         [](ScriptDefineModel& m) {
             PropertyItem item;
             item.name = "speed";
             item.type = kx::ParameterTable::TypeInt;
             // The property keeps its enumeration's name next to its value type. Since mapped is
             // left unset, the reader adds no " mapped" to the expected text.
             item.enumName = "Mode";
             item.access = 3;
             item.category = 2;
             return m.storeInterfaceProperty("speed", item);
         },
         [](ScriptDefineModel& m) {
             PropertyItem item;
             if (!m.findInterfaceProperty("speed", item)) return std::string("missing");
             return item.name + ":" + std::to_string(item.type) + " " + item.enumName + " " +
                    std::to_string(item.access) + " " + std::to_string(item.category) +
                    (item.mapped ? " mapped" : "");
         },
         "speed:1 Mode 3 2"},
        {"interface service",
         [](ScriptDefineModel& m) {
             ServiceItem item;
             item.name = "start";
             // Only the delegate flag is set. The service still reads back as public, because that
             // is what an item starts with and what an entry without a "public" value means.
             item.isDelegate = true;
             item.parameters = {{"a", kx::ParameterTable::TypeInt, 0},
                                {"b", kx::ParameterTable::TypeString, 1}};
             return m.storeInterfaceService("start", item);
         },
         [](ScriptDefineModel& m) {
             ServiceItem item;
             if (!m.findInterfaceService("start", item)) return std::string("missing");
             std::string out = item.name + (item.isDelegate ? " delegate" : "") +
                               (item.isPublic ? " public" : "");
             for (const ParameterItem& p : item.parameters) {
                 out += " " + p.name + "/" + std::to_string(p.flags);
             }
             return out;
         },
         "start delegate public a/0 b/1"},
        {"interface signal",
         [](ScriptDefineModel& m) {
             SignalItem item;
             item.name = "clicked";
             item.type = "Button@clicked";
             return m.storeInterfaceSignal("clicked", item);
         },
         [](ScriptDefineModel& m) {
             SignalItem item;
             if (!m.findInterfaceSignal("clicked", item)) return std::string("missing");
             return item.name + " " + item.type;
         },
         "clicked Button@clicked"},
        {"interface notification",
         [](ScriptDefineModel& m) {
             NotifyItem item;
             item.name = "ready";
             return m.storeInterfaceNotify("ready", item);
         },
         [](ScriptDefineModel& m) {
             NotifyItem item;
             if (!m.findInterfaceNotify("ready", item)) return std::string("missing");
             return item.name;
         },
         "ready"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.store(model)) << c.what;
        EXPECT_EQ(c.read(model), c.expected) << c.what;
    }
    // One report of kind 1 for each of the seven stores, so a further case in the table has to
    // raise this count.
    EXPECT_EQ(journal.kinds, std::vector<int>(7, 1));
}

TEST_F(ScriptDefineModelTest, PublicSignalsWriteNoPublicValueAndFlagsStayWhole) {
    load();
    SignalDefineItem item;
    item.name = "s";
    item.parameters = {{"v", kx::ParameterTable::TypeInt, 0x21}};
    ASSERT_TRUE(model.storeDefineSignal("s", item));
    const kx::Data& entry = at("define/signals/s");
    // Public is the default and is left out of the entry; reading treats the missing value as
    // public. Only a private signal needs the value written, as the stored "changed" signal of the
    // previous test shows.
    EXPECT_FALSE(entry.getValue("public").isValid());
    EXPECT_EQ(entry.const_at("v").getInt("access", 0), 33);
    SignalDefineItem read;
    ASSERT_TRUE(model.findDefineSignal("s", read));
    EXPECT_TRUE(read.isPublic);
    // 33 & 1 leaves 1 for the out bit, and 33 & 0x20 leaves 0x20 for the array bit. The type is
    // kept apart from both.
    EXPECT_EQ(read.parameters.at(0).flags & kiv::pxlt::kParameterOut, 1);
    EXPECT_EQ(read.parameters.at(0).flags & kiv::pxlt::kParameterArray, 0x20);
}

TEST_F(ScriptDefineModelTest, StoringAMemberReplacesTheWholeEntry) {
    kx::Data& old = tree().atPath("interface/properties/p", true);
    old.setValue("type", std::string("int"));
    old.setValue("enum", std::string("Mode"));
    // A value the item has no field for. It has to vanish as well, which shows that the entry is
    // rebuilt and not updated value by value.
    old.setValue("extra", std::string("x"));
    tree().atPath("interface/services/s", true).setValue("delegate", true);
    load();
    PropertyItem mapped;
    mapped.name = "p";
    mapped.mapped = true;
    mapped.map = "line1.color";
    ASSERT_TRUE(model.storeInterfaceProperty("p", mapped));
    const kx::Data& entry = at("interface/properties/p");
    // Of type, enum and extra nothing is left: a mapped property writes its map alone, so the
    // count is exactly 1.
    EXPECT_EQ(entry.propertyCount(), 1);
    EXPECT_EQ(entry.getString("map", ""), "line1.color");
    ServiceItem service;
    service.name = "s";
    ASSERT_TRUE(model.storeInterfaceService("s", service));
    // The new item is no delegate, and false is expressed by leaving the value out. If the old
    // entry were merely written over, the former true would remain and the service would still
    // read as a delegate.
    EXPECT_FALSE(at("interface/services/s").getValue("delegate").isValid());
    EXPECT_FALSE(at("interface/services/s").getValue("public").isValid());
}

// The change kinds each edit reports, on a model holding a property "p" with a getter, an
// enumeration "E", a custom signal slot "x_T" and the drawing object "A"'s bindings.
TEST_F(ScriptDefineModelTest, EveryEditReportsItsChangeKind) {
    const struct Case {
        const char* what;
        std::function<void(ScriptDefineModel&)> edit;
        // The reports expected in order; an empty list means the edit must stay silent. That holds
        // for moving a member to its own index or past the end, for removing what is not there and
        // for refused edits. Removing the accessor "Get" is refused because accessor names are
        // case sensitive.
        std::vector<int> kinds;
    } cases[] = {
        {"setLabel", [](ScriptDefineModel& m) { m.setLabel(L"x"); }, {1}},
        {"setPrefix", [](ScriptDefineModel& m) { m.setPrefix(L"x"); }, {1}},
        {"setSingleton", [](ScriptDefineModel& m) { m.setSingleton(true); }, {1}},
        {"setAutoName", [](ScriptDefineModel& m) { m.setAutoName(true); }, {1}},
        {"setPropertyOrder", [](ScriptDefineModel& m) { m.setPropertyOrder("a,b"); }, {1}},
        {"moveEnum to its own index", [](ScriptDefineModel& m) { m.moveMember(1, "E", 0); }, {}},
        {"moveEnum past the end", [](ScriptDefineModel& m) { m.moveMember(1, "E", 1); }, {}},
        {"renameEnum", [](ScriptDefineModel& m) { m.renameMember(1, "E", "F"); }, {1}},
        {"removeEnum", [](ScriptDefineModel& m) { m.removeMember(1, "E"); }, {1}},
        {"removeEnum absent", [](ScriptDefineModel& m) { m.removeMember(1, "Q"); }, {}},
        {"setOnInitCode twice",
         [](ScriptDefineModel& m) {
             // The first call creates the handler's entry and reports 2, the second finds it and
             // only rewrites the code, which reports 3.
             m.setOnInitCode("a");
             m.setOnInitCode("b");
         },
         {2, 3}},
        {"removeOnRun absent", [](ScriptDefineModel& m) { EXPECT_TRUE(m.removeOnRun()); }, {}},
        {"setCustomCode", [](ScriptDefineModel& m) { m.setCustomCode("x"); }, {2}},
        {"clearCustomCode", [](ScriptDefineModel& m) { m.clearCustomCode(); }, {2}},
        {"storeScriptProperty new",
         [](ScriptDefineModel& m) {
             ScriptPropertyItem item;
             item.hasSetter = true;
             m.storeScriptProperty("q", item);
         },
         {2}},
        {"storeScriptProperty existing",
         [](ScriptDefineModel& m) {
             // The same item as in the case before, but "p" already has an entry with a getter, so
             // the store counts as a rewrite and reports 3 instead of 2.
             ScriptPropertyItem item;
             item.hasSetter = true;
             m.storeScriptProperty("p", item);
         },
         {3}},
        {"removeScriptPropertyAccessor Get",
         [](ScriptDefineModel& m) { EXPECT_FALSE(m.removeScriptPropertyAccessor("p", "Get")); },
         {}},
        {"removeScriptPropertyAccessor set absent",
         [](ScriptDefineModel& m) { EXPECT_TRUE(m.removeScriptPropertyAccessor("p", "set")); },
         {2}},
        {"storeCSignalSlot rewrite",
         [](ScriptDefineModel& m) {
             SlotItem item;
             item.slot = "x";
             // Slot and type together give "x_T", the name of the seeded entry, so this store
             // meets existing code and reports 3.
             item.type = "T";
             item.code = "new";
             item.hasCode = true;
             EXPECT_TRUE(m.storeCSignalSlot("x_T", item));
         },
         {3}},
        {"storeNotifySlot new",
         [](ScriptDefineModel& m) {
             SlotItem item;
             item.slot = "n";
             item.type = "N";
             // The code text stays empty. The flag alone decides whether there is code to store,
             // so the entry is accepted and, being new, reports 2.
             item.hasCode = true;
             EXPECT_TRUE(m.storeNotifySlot("n_N", item));
         },
         {2}},
        {"storeDelegate new without code",
         [](ScriptDefineModel& m) {
             // hasCode stays false and there is no entry "B.m" yet, so there is nothing to store:
             // the call returns false and reports nothing.
             ScriptCodeItem item;
             item.name = "A.m";
             EXPECT_FALSE(m.storeDelegate("B.m", item));
         },
         {}},
        {"removeSignalSlot", [](ScriptDefineModel& m) { m.removeSignalSlot("A_clicked"); }, {2}},
        {"removeObjectBindings", [](ScriptDefineModel& m) { m.removeObjectBindings({"A"}); }, {3}},
        {"removeObjectBindings unknown",
         [](ScriptDefineModel& m) { m.removeObjectBindings({"Z"}); },
         {}},
        {"renameObjectBindings",
         [](ScriptDefineModel& m) { m.renameObjectBindings("A", "C"); },
         {3}},
    };
    for (const Case& c : cases) {
        // A journal and a model of its own for each case, so no edit sees the result of an earlier
        // one and the list of kinds starts empty. The journal comes first because the model holds
        // its address.
        ChangeJournal cold;
        ScriptDefineModel fresh(&cold);
        // Seeded before load(), which reports nothing, so all the kinds recorded come from the
        // edit under test.
        fresh.classDefine().atPath("define/enums/E", true);
        fresh.classDefine().atPath("script/properties/p/get", true).setCode("code", "g");
        kx::Data& slot = fresh.classDefine().atPath("script/csignalslots", true).push("");
        slot.setValue("slot", std::string("x"));
        slot.setValue("type", std::string("T"));
        slot.setCode("code", std::string("old"));
        kx::Data& signal = fresh.classDefine().atPath("script/signalslots", true).push("");
        signal.setValue("sender", std::string("A"));
        signal.setValue("signal", std::string("clicked"));
        signal.setCode("code", std::string("s"));
        fresh.load(L"c.pxl");
        c.edit(fresh);
        EXPECT_EQ(cold.kinds, c.kinds) << c.what;
    }
}

// A renamed property or service keeps its code: the script entry of its name follows, unless
// one of the new name is there (that one stays as it is, the old one too).
TEST_F(ScriptDefineModelTest, RenamingAPropertyOrServiceRenamesItsCode) {
    tree().atPath("interface/properties/level", true).setValue("type", std::string("real"));
    tree().atPath("script/properties/level/get", true).setCode("code", "return 1");
    tree().atPath("interface/services/start", true);
    tree().atPath("script/services/start", true).setCode("code", "go()");
    tree().atPath("interface/services/stop", true);
    tree().atPath("script/services/stop", true).setCode("code", "halt()");
    // Code without an interface service of that name. It occupies "old" in the script section and
    // so gets in the way of the rename of "stop" further down.
    tree().atPath("script/services/old", true).setCode("code", "kept()");
    load();

    // Member kind 4 stands for interface properties and 5 for interface services, as the paths
    // filled above show.
    ASSERT_TRUE(model.renameMember(4, "level", "height"));
    ScriptPropertyItem property;
    ASSERT_TRUE(model.findScriptProperty("height", property));
    EXPECT_EQ(property.getterCode, "return 1");
    EXPECT_FALSE(model.findScriptProperty("level", property));

    ASSERT_TRUE(model.renameMember(5, "start", "run"));
    ScriptCodeItem service;
    ASSERT_TRUE(model.findScriptService("run", service));
    EXPECT_EQ(service.code, "go()");
    EXPECT_FALSE(model.findScriptService("start", service));
    // Each rename reports twice: 1 for the interface entry and then 2 for the script entry that
    // follows it. The check stands before the third rename, where no script entry moves.
    EXPECT_EQ(journal.kinds, (std::vector<int>{1, 2, 1, 2}));

    // The interface name "old" is free, so the rename itself succeeds. Only the code stays put:
    // "old" keeps kept() and "stop" keeps halt(), so no code is overwritten or lost.
    ASSERT_TRUE(model.renameMember(5, "stop", "old"));
    ASSERT_TRUE(model.findScriptService("old", service));
    EXPECT_EQ(service.code, "kept()");
    ASSERT_TRUE(model.findScriptService("stop", service));
    EXPECT_EQ(service.code, "halt()");
}

TEST_F(ScriptDefineModelTest, EditsThatWouldCorruptTheDefinitionAreRefused) {
    tree().atPath("interface/properties/a", true).setValue("type", std::string("int"));
    tree().atPath("interface/properties/b", true).setValue("type", std::string("real"));
    // Shares the fixture's journal, so one look at the kinds covers both models. It is never
    // loaded, and its stores have to be refused although the items themselves are complete.
    ScriptDefineModel unloaded(&journal);
    PropertyItem item;
    item.name = "c";
    EXPECT_FALSE(unloaded.storeInterfaceProperty("c", item)) << "unloaded";
    ScriptCodeItem code;
    code.name = "x";
    code.hasCode = true;
    EXPECT_FALSE(unloaded.storeScriptService("x", code)) << "unloaded";
    EXPECT_TRUE(journal.kinds.empty());
    load();

    EXPECT_FALSE(model.renameMember(4, "a", "")) << "empty new name";
    EXPECT_FALSE(model.renameMember(4, "a", "b")) << "duplicate new name";
    item.name = "b";
    // Storing under "a" an item named "b" amounts to a rename, and as "b" exists it would leave
    // two properties of one name.
    EXPECT_FALSE(model.storeInterfaceProperty("a", item)) << "renamed onto b";
    item.name = "";
    EXPECT_FALSE(model.storeInterfaceProperty("a", item)) << "empty item name";
    item.name = "x";
    EXPECT_FALSE(model.storeInterfaceProperty("", item)) << "empty name";
    // A refusal has to leave the tree as it was: both properties are still there in their order,
    // and "a" still has its own type.
    EXPECT_EQ(keywords(at("interface/properties")), "a,b");
    EXPECT_EQ(at("interface/properties/a").getString("type", ""), "int");
    SlotItem slot;
    slot.slot = "s";
    slot.type = "T";
    EXPECT_FALSE(model.storeCSignalSlot("s_T", slot)) << "no code";
    // The refused slot must not leave an entry behind that was pushed before the check for code.
    EXPECT_EQ(at("script/csignalslots").count(), 0);
    EXPECT_TRUE(journal.kinds.empty());
}

// Puts an alias in place for one test and the old one (or none) back after it.
class AliasFor {
public:
    // The aliases are shared by the whole process, so a value put there would reach later tests.
    // The old one is remembered before it is overwritten.
    AliasFor(const std::wstring& alias, const std::wstring& folder) : alias_(alias) {
        auto& aliases = kx::appInfo().resourceAliases;
        auto found = aliases.find(alias);
        if (found != aliases.end()) previous_ = found->second, hadOne_ = true;
        aliases[alias] = folder;
    }
    // An alias that was not there before is erased, not set to an empty folder, because an empty
    // entry would still be found in the table.
    ~AliasFor() {
        if (hadOne_) {
            kx::appInfo().resourceAliases[alias_] = previous_;
        } else {
            kx::appInfo().resourceAliases.erase(alias_);
        }
    }

private:
    std::wstring alias_;
    std::wstring previous_;
    // Kept apart from previous_, since an empty string could be the folder of an alias that did
    // exist.
    bool hadOne_ = false;
};

TEST_F(ScriptDefineModelTest, IconsMustLieBelowTheSystemFolder) {
    // Has to be a named object: it lives to the end of the test body, so the alias holds for all
    // the setIcon calls below.
    const AliasFor sys(L"sys", L"/tmp/kivsys");
    tree().get("define").setValue("icon", std::string(":sys/old.png"));
    load();
    const struct {
        std::wstring path;
        bool accepted;
        // The icon expected after the call, not just on success. The cases build on each other: a
        // refused path leaves the last accepted icon, so the four refusals all expect the b.png of
        // the second case.
        std::wstring icon;
    } cases[] = {
        {L"/tmp/kivsys/images/a.png", true, L":sys/images/a.png"},
        {L"\\tmp\\kivsys\\images\\b.png", true, L":sys/images/b.png"},
        {L"/tmp/kivsys", false, L":sys/images/b.png"},
        {L"/tmp/kivsys/", false, L":sys/images/b.png"},
        {L"/tmp/kivsysx/c.png", false, L":sys/images/b.png"},
        {L"/home/u/tmp/kivsys/d.png", false, L":sys/images/b.png"},
    };
    // An accepted path has the folder replaced by its alias and its backslashes turned into
    // slashes: /tmp/kivsys/images/a.png becomes :sys/images/a.png. The folder itself is refused
    // with or without a final slash. /tmp/kivsysx shares the leading text but is another folder,
    // and the last path has the folder in its middle, so a plain text search would wrongly accept
    // it.
    for (const auto& c : cases) {
        EXPECT_EQ(model.setIcon(c.path), c.accepted) << std::string(c.path.begin(), c.path.end());
        EXPECT_EQ(model.icon(), c.icon);
        EXPECT_EQ(kx::toWString(at("define").getString("icon", "")), c.icon);
    }
    // Two of the six paths were accepted, so there are two reports; refusals stay silent.
    EXPECT_EQ(journal.kinds, std::vector<int>({1, 1}));
}

// "A" never takes "AB"'s bindings; its delegates go and follow a rename too.
TEST_F(ScriptDefineModelTest, ObjectBindingsMatchWholeIds) {
    tree().get("bind").get("A");
    tree().get("bind").get("AB");
    addSignalSlot("A", "clicked", "1");
    addSignalSlot("AB", "clicked", "2");
    addSignalSlot("A", "pressed", "3");
    addDelegate("A.calc", "4");
    addDelegate("AB.calc", "5");
    load();
    // Entries are matched by the whole sender or by the part of the delegator before the dot.
    // Renaming "A" therefore turns "A.calc" into "C.calc" but leaves "AB.calc" alone.
    model.renameObjectBindings("A", "C");
    std::vector<std::string> names;
    model.listSignalSlots(names);
    // Renamed entries keep their places in the list; they are not removed and added again at the
    // end.
    EXPECT_EQ(names, std::vector<std::string>({"C_clicked", "AB_clicked", "C_pressed"}));
    model.listDelegates(names);
    EXPECT_EQ(names, std::vector<std::string>({"C.calc", "AB.calc"}));
    EXPECT_EQ(keywords(at("bind")), "C,AB");

    model.removeObjectBindings({"C"});
    model.listSignalSlots(names);
    EXPECT_EQ(names, std::vector<std::string>({"AB_clicked"}));
    model.listDelegates(names);
    EXPECT_EQ(names, std::vector<std::string>({"AB.calc"}));
    EXPECT_EQ(keywords(at("bind")), "AB");
    // One report for each call, however many entries it touches: the rename changed two signal
    // slots, one delegate and one bind node and still reported a single 3.
    EXPECT_EQ(journal.kinds, std::vector<int>({3, 3}));
}

}  // namespace

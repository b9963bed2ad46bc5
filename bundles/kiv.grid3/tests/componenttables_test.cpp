// The grid, record view, sheet and print components made by id, against the bundle's own
// declaration: every property of their interfaces by name (case, missing keys, renamed keys,
// the keys a get writes), the names of the other classes, the lock counts, every procedure
// with a wrong argument count and with empty arguments, the plug slots of the four, and
// block renames on the sheet and the print component.

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cctype>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "emptyarguments.h"
#include "grid3testing.h"
#include "kiv.grid3/view/gridwidget.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"
#include "kiv/kit/declaration.h"
#include "kiv/store/btree.h"
#include "kivtest/kpccall.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::data::Variant;
using kiv::kit::BundleDeclaration;
using kiv::kit::ClassEntry;
using kiv::kit::InterfaceEntry;
using kiv::kit::ProcedureEntry;
using kiv::kit::PropertyEntry;

struct TableSubject {
    const char* classId;
    std::vector<const char*> otherClassesNames;  // properties only another class has
};

const TableSubject kTableSubjects[] = {
    {"kiv.grid3.Grid", {"FieldTooltip", "ImportLevel", "EditMode"}},
    {"kiv.grid3.RecordView", {"AutoHeader", "PageSize"}},
    {"kiv.grid3.Sheet", {"Format", "AutoHeader", "ClickEdit"}},
    {"kiv.grid3.Print", {"EditMode", "ShowBlocks", "ImportLevel"}},
};

// A value as text, whatever its kind.
std::string textOf(const Variant& value) {
    std::string text;
    value.convertToString(text);
    return text;
}

// Upper and lower case swapped.
std::string swappedCase(const std::string& name) {
    std::string swapped = name;
    for (char& c : swapped) {
        const auto u = static_cast<unsigned char>(c);
        c = std::isupper(u) ? static_cast<char>(std::tolower(u))
                            : static_cast<char>(std::toupper(u));
    }
    return swapped;
}

class ComponentTablesTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        grid3test::Grid3Test::SetUp();
        make("kiv.grid3.DBLabel");
        declaration = grid3test::declarationOf("kiv.grid3");
        ASSERT_NE(declaration, nullptr);
    }

    const ClassEntry* classOf(const std::string& id) const {
        for (const ClassEntry& entry : declaration->classes) {
            if (entry.id == id) return &entry;
        }
        return nullptr;
    }
    const InterfaceEntry* interfaceOf(const std::string& id) const {
        for (const InterfaceEntry& entry : declaration->interfaces) {
            if (entry.id == id) return &entry;
        }
        return nullptr;
    }
    // The bundle's own interfaces of the class, most derived first (the GUI's are foreign).
    std::vector<const InterfaceEntry*> ownInterfacesOf(const ClassEntry& entry) const {
        std::vector<const InterfaceEntry*> chain;
        for (const InterfaceEntry* i = interfaceOf(entry.interface); i != nullptr && !i->foreign;
             i = interfaceOf(i->parent)) {
            chain.push_back(i);
        }
        return chain;
    }
    std::vector<const PropertyEntry*> propertiesOf(const ClassEntry& entry) const {
        std::vector<const PropertyEntry*> all;
        for (const InterfaceEntry* i : ownInterfacesOf(entry)) {
            for (const PropertyEntry& p : i->properties) all.push_back(&p);
        }
        for (const PropertyEntry& p : entry.properties) {
            if (!p.recordKeys.empty()) all.push_back(&p);
        }
        return all;
    }
    std::vector<const ProcedureEntry*> proceduresOf(const ClassEntry& entry) const {
        std::vector<const ProcedureEntry*> all;
        for (const InterfaceEntry* i : ownInterfacesOf(entry)) {
            for (const ProcedureEntry& p : i->procedures) all.push_back(&p);
        }
        for (const ProcedureEntry& p : entry.procedures) all.push_back(&p);
        return all;
    }

    // The subject's class made by id, with its declaration entry; null when either is missing.
    kiv::IComponent* makeSubject(const TableSubject& subject, const ClassEntry*& entry) {
        entry = classOf(subject.classId);
        return entry != nullptr ? make(subject.classId) : nullptr;
    }

    const BundleDeclaration* declaration = nullptr;
};

TEST_F(ComponentTablesTest, TheFourClassesServeTheirInterfaces) {
    const struct {
        const char* id;
        std::vector<std::string> chain;
        size_t properties;  // with record keys, beyond the widget block
    } classes[] = {
        {"kiv.grid3.Grid", {"kiv.grid3.IGrid", "kiv.grid3.IGridBase"}, 40},
        {"kiv.grid3.RecordView", {"kiv.grid3.IRecordView", "kiv.grid3.IGridBase"}, 41},
        {"kiv.grid3.Sheet", {"kiv.grid3.ISheet"}, 23},
        {"kiv.grid3.Print", {"kiv.grid3.IPrint"}, 16},
    };
    for (const auto& c : classes) {
        const ClassEntry* entry = classOf(c.id);
        ASSERT_NE(entry, nullptr) << c.id;
        std::vector<std::string> ids;
        for (const InterfaceEntry* i : ownInterfacesOf(*entry)) ids.push_back(i->id);
        EXPECT_EQ(ids, c.chain) << c.id;
        EXPECT_EQ(propertiesOf(*entry).size(), c.properties) << c.id;
    }
    // The two procedures an in-cell editor's pop-up calls on its host, with their keys; they
    // answer 3 also without an open editor.
    for (const char* id : {"kiv.grid3.Grid", "kiv.grid3.RecordView", "kiv.grid3.Sheet"}) {
        const ClassEntry* entry = classOf(id);
        ASSERT_NE(entry, nullptr) << id;
        std::vector<std::pair<std::string, std::string>> calls;
        for (const ProcedureEntry& p : entry->procedures) {
            if (p.name.rfind("onPopup", 0) == 0) calls.emplace_back(p.name, p.key);
        }
        EXPECT_EQ(calls, (std::vector<std::pair<std::string, std::string>>{
                             {"onPopupValueChanged", ""}, {"onPopupRequestClose", "!7"}}))
            << id;
        kiv::IComponent* component = make(id);
        bool accept = true;
        void* none[] = {kiv::ProcArgs::countSlot(0)};
        void* one[] = {kiv::ProcArgs::countSlot(1), &accept};
        EXPECT_EQ(component->kpc("onPopupValueChanged", none), RESULT_OK) << id;
        EXPECT_EQ(component->kpc("onPopupRequestClose", one), RESULT_OK) << id;
    }
}

// Every property of each class by its name as declared and with its case swapped: the get
// writes each record key and appends it to the order; a set of what was read answers 3, of a
// record missing the keys 0, and of the values under other keys 3 only with the order naming
// them.
TEST_F(ComponentTablesTest, EveryPropertyByNameKeepsTheRulesOfTheBlock) {
    for (const TableSubject& subject : kTableSubjects) {
        const ClassEntry* entry = nullptr;
        kiv::IComponent* component = makeSubject(subject, entry);
        ASSERT_NE(component, nullptr) << subject.classId;
        const std::vector<const PropertyEntry*> properties = propertiesOf(*entry);
        ASSERT_FALSE(properties.empty()) << subject.classId;
        for (const PropertyEntry* property : properties) {
            const std::string& name = property->name;
            const std::string where = std::string(subject.classId) + " " + name;
            Record got;
            kiv::Order order;
            ASSERT_EQ(component->getProperty(name, got, order), RESULT_OK) << where;
            ASSERT_EQ(order.count(), static_cast<int>(property->recordKeys.size())) << where;
            for (size_t k = 0; k < property->recordKeys.size(); ++k) {
                const std::string& key = property->recordKeys[k];
                EXPECT_TRUE(got.getValueByName(key).isValid()) << where << " " << key;
                EXPECT_EQ(order.getItem(static_cast<int>(k), ""), key) << where;
            }

            Record swapped;
            ASSERT_EQ(component->getProperty(swappedCase(name), swapped, kiv::Order::nil()),
                      RESULT_OK)
                << where;
            for (const std::string& key : property->recordKeys) {
                EXPECT_EQ(textOf(swapped.getValueByName(key)), textOf(got.getValueByName(key)))
                    << where << " " << key;
            }
            EXPECT_EQ(component->setProperty(swappedCase(name), got, kiv::Order::nil()), RESULT_OK)
                << where;
            EXPECT_EQ(component->setProperty(name, Record(), kiv::Order::nil()), RESULT_NONE)
                << where;

            Record renamed;
            kiv::Order renaming;
            for (size_t k = 0; k < property->recordKeys.size(); ++k) {
                const std::string key = "x" + std::to_string(k + 1);
                renamed.setValueByName(key, got.getValueByName(property->recordKeys[k]));
                renaming.addItem(key);
            }
            EXPECT_EQ(component->setProperty(name, renamed, renaming), RESULT_OK) << where;
            EXPECT_EQ(component->setProperty(name, renamed, kiv::Order::nil()), RESULT_NONE)
                << where;
        }
        Record ignored;
        Record anyValues;
        for (const char* key : {"_fieldtip", "_level", "_mode", "_autoheader", "_width", "_height",
                                "_format", "_show", "_clickedit"}) {
            anyValues.setValueByName(key, 1);
        }
        for (const char* name : subject.otherClassesNames) {
            EXPECT_EQ(component->setProperty(name, anyValues, kiv::Order::nil()),
                      kiv::RESULT_NO_PROPERTY)
                << subject.classId << " " << name;
            EXPECT_EQ(component->getProperty(name, ignored, kiv::Order::nil()),
                      kiv::RESULT_NO_PROPERTY)
                << subject.classId << " " << name;
        }
        EXPECT_EQ(component->getProperty("NoSuchProperty", ignored, kiv::Order::nil()),
                  kiv::RESULT_NO_PROPERTY);
    }
}

// HoriLock and VertLock take a count as uint32: the three classes with int32 operations refuse
// a count above INT32_MAX and keep the one they had; the print component keeps its uint32
// operations, which do nothing. A text that does not convert is refused by all four.
TEST_F(ComponentTablesTest, LockCountsAboveInt32MaxAndTextsAreRefused) {
    const struct {
        const char* id;
        kiv::RESULT big;
        int kept;
    } cases[] = {{"kiv.grid3.Grid", RESULT_NONE, 2},
                 {"kiv.grid3.RecordView", RESULT_NONE, 2},
                 {"kiv.grid3.Sheet", RESULT_NONE, 2},
                 {"kiv.grid3.Print", RESULT_OK, 0}};
    for (const auto& c : cases) {
        kiv::IComponent* component = make(c.id);
        ASSERT_NE(component, nullptr);
        for (const char* name : {"HoriLock", "VertLock"}) {
            const std::string where = std::string(c.id) + " " + name;
            Record two;
            two.setValueByName("_count", 2);
            ASSERT_EQ(component->setProperty(name, two, kiv::Order::nil()), RESULT_OK) << where;
            Record big;
            big.setValueByName("_count", 2147483648ULL);
            EXPECT_EQ(component->setProperty(name, big, kiv::Order::nil()), c.big) << where;
            Record text;
            text.setValueByName("_count", "abc");
            EXPECT_EQ(component->setProperty(name, text, kiv::Order::nil()), RESULT_NONE) << where;
            Record back;
            ASSERT_EQ(component->getProperty(name, back, kiv::Order::nil()), RESULT_OK) << where;
            EXPECT_EQ(back.getValueByName("_count").toInt32(), c.kept) << where;
        }
    }
}

// Every procedure of the four classes (their interfaces' and their own, from the declaration)
// called by name with one argument too many or too few answers 0 and touches no argument.
TEST_F(ComponentTablesTest, EveryProcedureRefusesAWrongArgumentCount) {
    for (const TableSubject& subject : kTableSubjects) {
        const ClassEntry* entry = nullptr;
        kiv::IComponent* component = makeSubject(subject, entry);
        ASSERT_NE(component, nullptr) << subject.classId;
        const std::vector<const ProcedureEntry*> procedures = proceduresOf(*entry);
        ASSERT_GT(procedures.size(), 50u) << subject.classId;
        for (const ProcedureEntry* procedure : procedures) {
            const int arity = procedure->signature.arity;
            if (arity < 0) continue;
            std::vector<void*> args(static_cast<size_t>(arity) + 2, nullptr);
            for (const int wrong : {arity + 1, arity - 1}) {
                if (wrong < 0) continue;
                args[0] = kiv::ProcArgs::countSlot(wrong);
                EXPECT_EQ(component->kpc(procedure->name, args.data()), RESULT_NONE)
                    << subject.classId << " " << procedure->name << " with " << wrong;
            }
        }
    }
}

// The sheet and the print component declare the signals they send, the paged print's among them.
TEST_F(ComponentTablesTest, TheSheetAndPrintComponentsDeclareTheSignalsTheySend) {
    struct Signal {
        const char* id;
        const char* key;
    };
    const Signal printSignals[] = {{"kiv.grid3.feature.signal.print.beginpage", "!l )7 )x"},
                                   {"kiv.grid3.feature.signal.print.end", "!7"}};
    const Signal sheetSignals[] = {{"kiv.grid3.signal.cell.removed", "!l !l !l !l"},
                                   {"kiv.grid3.signal.sheet.selected", ""},
                                   {"kiv.grid3.signal.sheet.unselected", ""},
                                   {"kiv.grid3.signal.sheet.contextmenu", "!l !l !l !l"},
                                   {"kiv.grid3.signal.sheetblock.created", "#B"},
                                   {"kiv.grid3.signal.sheetblock.selected", "#B"}};
    for (const char* id : {"kiv.grid3.Sheet", "kiv.grid3.Print"}) {
        const kiv::MetaObject& meta = make(id)->metaObject();
        for (const Signal& signal : printSignals) {
            EXPECT_TRUE(meta.hasSignal(signal.id, signal.key)) << id << " " << signal.id;
        }
    }
    const kiv::MetaObject& sheet = make("kiv.grid3.Sheet")->metaObject();
    for (const Signal& signal : sheetSignals) {
        EXPECT_TRUE(sheet.hasSignal(signal.id, signal.key)) << signal.id;
    }
}

// The plug slots of the four classes: listed without regard to case, a null entry for an
// empty slot; installed by the exact name with a plug of the slot's interface only; an empty name
// with a plug empties that plug's slot and leaves the others; with no plug it empties them all.
TEST_F(ComponentTablesTest, ThePlugSlotsOfTheFourClasses) {
    using Slot = std::pair<const char*, const char*>;  // name, class of a fitting plug
    const Slot focus{"FocusGroup", "kiv.gui.FocusGroup"};
    const Slot menu{"PopupMenuBlock", "kiv.gui.PopupMenuBlock"};
    const Slot data{"DataView", "kiv.grid3test.DataView"};
    const Slot context{"SheetContext", "kiv.grid3test.SheetContext"};
    const std::pair<const char*, std::vector<Slot>> cases[] = {
        {"kiv.grid3.Grid", {focus, menu, data}},
        {"kiv.grid3.RecordView", {focus, menu, data}},
        {"kiv.grid3.Sheet", {focus, data, context}},
        {"kiv.grid3.Print", {data, context}},
    };
    auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    for (const auto& [id, slots] : cases) {
        kiv::IComponent* component = make(id);
        ASSERT_NE(component, nullptr);
        std::vector<kiv::IComponent*> plugs;
        EXPECT_FALSE(component->getPlugs("NoSuchSlot", plugs)) << id;
        EXPECT_TRUE(plugs.empty()) << id;
        kiv::IComponent* stranger = make("kiv.grid3test.DBComponentSpy");
        std::vector<kiv::IComponent*> plugged;
        for (const auto& [name, plugClass] : slots) {
            const std::string where = std::string(id) + " " + name;
            plugs.clear();
            EXPECT_TRUE(component->getPlugs(lower(name), plugs)) << where;
            EXPECT_EQ(plugs, std::vector<kiv::IComponent*>{nullptr}) << where;
            kiv::IComponent* plug = make(plugClass);
            EXPECT_FALSE(component->installPlugToSlot(lower(name), plug)) << where;
            // The sheet context's feature asks for no procedure, so every component has it.
            if (std::string(name) != "SheetContext") {
                EXPECT_FALSE(component->installPlugToSlot(name, stranger)) << where;
            }
            EXPECT_FALSE(component->installPlugToSlot(name, nullptr)) << where;
            ASSERT_TRUE(component->installPlugToSlot(name, plug)) << where;
            plugs.clear();
            ASSERT_TRUE(component->getPlugs(name, plugs)) << where;
            EXPECT_EQ(plugs, std::vector<kiv::IComponent*>{plug}) << where;
            plugged.push_back(plug);
        }
        // The data view plug empties its own slot only.
        for (size_t i = 0; i < slots.size(); ++i) {
            if (std::string(slots[i].first) != "DataView") continue;
            component->uninstallPlugFromSlot("", plugged[i]);
            for (size_t j = 0; j < slots.size(); ++j) {
                plugs.clear();
                component->getPlugs(slots[j].first, plugs);
                const std::string name = slots[j].first;
                if (name == "SheetContext") continue;  // an empty name always clears it
                EXPECT_EQ(plugs, std::vector<kiv::IComponent*>{i == j ? nullptr : plugged[j]})
                    << id << " " << name;
            }
        }
        component->uninstallPlugFromSlot("", nullptr);
        for (const auto& [name, plugClass] : slots) {
            plugs.clear();
            component->getPlugs(name, plugs);
            EXPECT_EQ(plugs, std::vector<kiv::IComponent*>{nullptr}) << id << " " << name;
        }
    }
}

// The "DataView" slot of the four classes: a second data view unbinds the first one's DB view
// before its own binds; a data view released while plugged empties the slot and unbinds once,
// and emptying the slots afterwards unbinds nothing more.
TEST_F(ComponentTablesTest, ADataViewReplacedOrReleasedUnbindsOnce) {
    auto registeredOf = [](kiv::IComponent* dbView) {
        int registered = -1;
        kiv::ProcArgs args;
        args.push(&registered);
        dbView->kpc("registeredCount", args.data());
        return registered;
    };
    for (const char* id :
         {"kiv.grid3.Grid", "kiv.grid3.RecordView", "kiv.grid3.Sheet", "kiv.grid3.Print"}) {
        kiv::IComponent* component = make(id);
        ASSERT_NE(component, nullptr);
        kiv::IComponent* firstDBView = plugItems(component);
        ASSERT_EQ(registeredOf(firstDBView), 1) << id;
        kiv::IComponent* secondDBView = make("kiv.grid3test.DBView");
        grid3test::fillItems(secondDBView);
        kiv::IComponent* second = make("kiv.grid3test.DataView");
        grid3test::call(second, "useDBView", secondDBView);
        ASSERT_TRUE(component->installPlugToSlot("DataView", second)) << id;
        EXPECT_EQ(registeredOf(firstDBView), 0) << id;
        EXPECT_EQ(registeredOf(secondDBView), 1) << id;

        release(second);
        std::vector<kiv::IComponent*> plugs;
        ASSERT_TRUE(component->getPlugs("DataView", plugs));
        EXPECT_EQ(plugs, std::vector<kiv::IComponent*>{nullptr}) << id;
        EXPECT_EQ(registeredOf(secondDBView), 0) << id;
        component->uninstallPlugFromSlot("", nullptr);
        EXPECT_EQ(registeredOf(secondDBView), 0) << id;
        EXPECT_EQ(registeredOf(firstDBView), 0) << id;
    }
}

// Every procedure of the four classes called by name as a script may call it, with empty, zero
// and false arguments (null handles, index 0, empty records): nothing crashes and the answer is
// 3 or 0.
TEST_F(ComponentTablesTest, EveryProcedureTakesEmptyArguments) {
    // Printing runs the print dialog.
    const std::vector<std::string> skipped = {"print"};
    for (const TableSubject& subject : kTableSubjects) {
        const ClassEntry* entry = nullptr;
        kiv::IComponent* component = makeSubject(subject, entry);
        ASSERT_NE(component, nullptr) << subject.classId;
        int called = 0;
        for (const ProcedureEntry* procedure : proceduresOf(*entry)) {
            if (procedure->signature.arity < 0) continue;
            if (std::find(skipped.begin(), skipped.end(), procedure->name) != skipped.end()) {
                continue;
            }
            grid3test::EmptyArguments args;
            if (!args.build(procedure->signature)) {
                ADD_FAILURE() << subject.classId << " " << procedure->name << ": no holder";
                continue;
            }
            const kiv::RESULT answer = component->kpc(procedure->name, args.data());
            EXPECT_TRUE(answer == RESULT_OK || answer == RESULT_NONE)
                << subject.classId << " " << procedure->name << " answered " << answer;
            ++called;
        }
        EXPECT_GT(called, 50) << subject.classId;
        QApplication::processEvents();
    }
}

// Properties without effect: set to something else, they still read false, 0 or ""; the record
// view reads an import level of 0 back as -1; the four are ready once made.
TEST_F(ComponentTablesTest, PropertiesWithoutEffectReadTheirDefaults) {
    struct Case {
        const char* property;
        std::vector<std::pair<const char*, Variant>> set;  // key, value that has no effect
        std::vector<std::pair<const char*, Variant>> read;
    };
    const std::vector<Case> gridCases = {
        {"AutoSizeHint", {{"_auto", Variant(true)}}, {{"_auto", Variant(false)}}},
        {"SupportResize", {{"_bResize", Variant(true)}}, {{"_bResize", Variant(false)}}},
        {"HighlightColor", {{"_color", Variant(0xff00ffu)}}, {{"_color", Variant(0)}}},
        {"SelectedColor", {{"_color", Variant(0xff00ffu)}}, {{"_color", Variant(0)}}},
        {"StartGridLine",
         {{"_gx", Variant(4)}, {"_gy", Variant(5)}},
         {{"_gx", Variant(0)}, {"_gy", Variant(0)}}},
        {"DrawShadow", {{"_bShadow", Variant(true)}}, {{"_bShadow", Variant(false)}}},
        {"BorderStyle",
         {{"_style", Variant(2)}, {"_color", Variant(0xff00ffu)}},
         {{"_style", Variant(0)}, {"_color", Variant(0)}}},
    };
    const std::vector<Case> printCases = {
        {"GridColor", {{"_color", Variant("1,2,3")}}, {{"_color", Variant("")}}},
        {"BackgroundColor", {{"_color", Variant("1,2,3")}}, {{"_color", Variant("")}}},
        {"BorderColor", {{"_color", Variant("1,2,3")}}, {{"_color", Variant("")}}},
        {"AlternateColor",
         {{"_color1", Variant("1,2,3")}, {"_color2", Variant("4,5,6")}},
         {{"_color1", Variant("")}, {"_color2", Variant("")}}},
        {"Format", {{"_format", Variant("A4")}}, {{"_format", Variant("")}}},
        {"Antialias", {{"_antialias", Variant(true)}}, {{"_antialias", Variant(false)}}},
    };
    const std::pair<const char*, const std::vector<Case>*> subjects[] = {
        {"kiv.grid3.Grid", &gridCases},
        {"kiv.grid3.RecordView", &gridCases},
        {"kiv.grid3.Print", &printCases},
    };
    ASSERT_NE(textOf(Variant(true)), textOf(Variant(false)));
    ASSERT_NE(textOf(Variant(0)), textOf(Variant(0xff00ffu)));
    for (const auto& [id, cases] : subjects) {
        kiv::IComponent* component = make(id);
        ASSERT_NE(component, nullptr);
        EXPECT_TRUE(component->isReady()) << id;
        for (const Case& c : *cases) {
            Record in;
            for (const auto& [key, value] : c.set) in.setValueByName(key, value);
            EXPECT_EQ(component->setProperty(c.property, in, kiv::Order::nil()), RESULT_OK)
                << id << " " << c.property;
            Record out;
            ASSERT_EQ(component->getProperty(c.property, out, kiv::Order::nil()), RESULT_OK)
                << id << " " << c.property;
            for (const auto& [key, expected] : c.read) {
                const Variant& value = out.getValueByName(key);
                EXPECT_TRUE(value.isValid()) << id << " " << c.property << " " << key;
                EXPECT_EQ(textOf(value), textOf(expected)) << id << " " << c.property << " " << key;
            }
        }
    }
    kiv::IComponent* sheet = make("kiv.grid3.Sheet");
    EXPECT_TRUE(sheet->isReady());
    kiv::IComponent* recordView = make("kiv.grid3.RecordView");
    Record level;
    level.setValueByName("_level", 0);
    ASSERT_EQ(recordView->setProperty("ImportLevel", level, kiv::Order::nil()), RESULT_OK);
    Record back;
    ASSERT_EQ(recordView->getProperty("ImportLevel", back, kiv::Order::nil()), RESULT_OK);
    EXPECT_EQ(back.getValueByName("_level").toInt32(), -1);
}

// The last cell's stretch reaches the grid's cross axis and reads back as set; without a
// widget the answers stay 3.
TEST_F(ComponentTablesTest, StretchLastHoriCellSwitchesTheCrossAxisStretch) {
    for (const char* id : {"kiv.grid3.Grid", "kiv.grid3.RecordView"}) {
        SCOPED_TRACE(id);
        kiv::IComponent* component = make(id);
        ASSERT_NE(component, nullptr);
        auto* widget =
            reinterpret_cast<G3::GridWidget*>(static_cast<uintptr_t>(component->owner()));
        ASSERT_NE(widget, nullptr);
        for (const bool on : {true, false, true}) {
            Record in;
            in.setValueByName("_bStretch", on);
            ASSERT_EQ(component->setProperty("StretchLastHoriCell", in, kiv::Order::nil()),
                      RESULT_OK);
            EXPECT_EQ(widget->grid().layout.crossAxis.stretchLast, on);
            Record out;
            ASSERT_EQ(component->getProperty("StretchLastHoriCell", out, kiv::Order::nil()),
                      RESULT_OK);
            EXPECT_EQ(out.getValueByName("_bStretch").toBool(), on);
        }
        // Without the widget both still answer 3, as they did when they had no effect.
        delete widget;
        Record in;
        in.setValueByName("_bStretch", false);
        EXPECT_EQ(component->setProperty("StretchLastHoriCell", in, kiv::Order::nil()), RESULT_OK);
        Record out;
        EXPECT_EQ(component->getProperty("StretchLastHoriCell", out, kiv::Order::nil()), RESULT_OK);
    }
}

// Blocks by name on the sheet and the print component alike: a rename onto a taken name or of
// an unknown block answers 0 and changes nothing; a free name is taken.
TEST_F(ComponentTablesTest, ABlockIsRenamedOnlyOntoAFreeName) {
    for (const char* id : {"kiv.grid3.Sheet", "kiv.grid3.Print"}) {
        kiv::IComponent* component = make(id);
        ASSERT_NE(component, nullptr);
        Record none;
        for (const auto& [x, name] : {std::pair<int, std::string>{1, "a"}, {4, "b"}}) {
            int at = x, one = 1;
            std::string named = name;
            ASSERT_EQ(kivtest::call(component, "createBlock", at, at, one, one, named, none),
                      RESULT_OK)
                << id << " " << name;
        }
        const struct {
            const char* from;
            const char* to;
            kiv::RESULT answer;
        } renames[] = {{"a", "b", RESULT_NONE}, {"none", "c", RESULT_NONE}, {"a", "c", RESULT_OK}};
        for (const auto& r : renames) {
            std::string from = r.from;
            std::string to = r.to;
            EXPECT_EQ(kivtest::call(component, "renameBlock", from, to), r.answer)
                << id << " " << r.from << " to " << r.to;
        }
        std::vector<std::string> names;
        for (int i = 0; i < 2; ++i) {
            int index = i;
            std::string name;
            ASSERT_EQ(kivtest::call(component, "blockName", index, name), RESULT_OK) << id;
            names.push_back(name);
        }
        EXPECT_EQ(names, (std::vector<std::string>{"c", "b"})) << id;
    }
}

}  // namespace

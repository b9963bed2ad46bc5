// The probes of the test bundle on the bundle's shared rows: every procedure the bundle
// declares for the grid, record view, sheet and print interfaces, called by name with its key
// on the interface's probe, reaches its operation; a wrong argument count reaches nothing.
// Every property of the four by name reaches its setter with the values in parameter order and
// of their kinds, and its getter; refused sets reach nothing.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "emptyarguments.h"
#include "grid3testing.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/kit/declaration.h"

namespace {

using kiv::data::Record;
using kiv::data::Variant;
using kiv::kit::InterfaceEntry;
using kiv::kit::ProcedureEntry;
using kiv::kit::PropertyEntry;

// The four interfaces with their probes.
const std::pair<const char*, const char*> kProbes[] = {
    {"kiv.grid3.IGrid", "kiv.grid3test.GridProbe"},
    {"kiv.grid3.IRecordView", "kiv.grid3test.RecordViewProbe"},
    {"kiv.grid3.ISheet", "kiv.grid3test.SheetProbe"},
    {"kiv.grid3.IPrint", "kiv.grid3test.PrintProbe"},
};

class ProbesTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        grid3test::Grid3Test::SetUp();
        make("kiv.grid3.DBLabel");  // loads the bundle
        declaration = grid3test::declarationOf("kiv.grid3");
        ASSERT_NE(declaration, nullptr);
    }
    const InterfaceEntry* interfaceOf(const std::string& id) const {
        for (const InterfaceEntry& entry : declaration->interfaces) {
            if (entry.id == id) return &entry;
        }
        return nullptr;
    }
    // The procedures of the interface and of the bases the bundle declares itself.
    std::vector<const ProcedureEntry*> proceduresOf(const std::string& id) const {
        std::vector<const ProcedureEntry*> all;
        for (const InterfaceEntry* i = interfaceOf(id); i != nullptr && !i->foreign;
             i = interfaceOf(i->parent)) {
            for (const ProcedureEntry& p : i->procedures) all.push_back(&p);
        }
        return all;
    }
    // The properties with record keys of the interface and of its own bases.
    std::vector<const PropertyEntry*> propertiesOf(const std::string& id) const {
        std::vector<const PropertyEntry*> all;
        for (const InterfaceEntry* i = interfaceOf(id); i != nullptr && !i->foreign;
             i = interfaceOf(i->parent)) {
            for (const PropertyEntry& p : i->properties) {
                if (!p.recordKeys.empty()) all.push_back(&p);
            }
        }
        return all;
    }
    // The operations of the probe's journal entries.
    static std::vector<std::string> operationsOf(kiv::IComponent* probe) {
        std::vector<std::string> operations;
        for (const std::string& entry : grid3test::entriesOf(probe)) {
            operations.push_back(entry.substr(0, entry.find(' ')));
        }
        return operations;
    }

    const kiv::kit::BundleDeclaration* declaration = nullptr;
};

// The names callers use on the record view reach the operations behind them (with empty
// arguments the path moves silently); every other name reaches the operation of its name.
std::vector<std::string> operationsBehind(const std::string& procedure) {
    static const std::map<std::string, std::vector<std::string>> forwarded = {
        {"treeView", {"tree"}},
        {"getTree", {"tree"}},
        {"setCurrentPath", {"setCurrentKey"}},
        {"showPath", {"setCurrentKey", "scrollToCell"}},
    };
    const auto found = forwarded.find(procedure);
    return found != forwarded.end() ? found->second : std::vector<std::string>{procedure};
}

TEST_F(ProbesTest, EveryProcedureByNameReachesItsOperation) {
    for (const auto& [interfaceId, probeId] : kProbes) {
        SCOPED_TRACE(interfaceId);
        const std::vector<const ProcedureEntry*> procedures = proceduresOf(interfaceId);
        ASSERT_GT(procedures.size(), 40u);
        kiv::IComponent* probe = make(probeId);
        ASSERT_NE(probe, nullptr);
        for (const ProcedureEntry* procedure : procedures) {
            SCOPED_TRACE(procedure->name);
            const int arity = procedure->signature.arity;
            ASSERT_GE(arity, 0);
            grid3test::EmptyArguments args;
            ASSERT_TRUE(args.build(procedure->signature));
            const std::vector<std::string> before = operationsOf(probe);
            EXPECT_EQ(probe->kpc(procedure->name, args.data()), kiv::RESULT_OK);
            std::vector<std::string> expected = before;
            for (const std::string& operation : operationsBehind(procedure->name)) {
                expected.push_back(operation);
            }
            EXPECT_EQ(operationsOf(probe), expected);

            args.data()[0] = kiv::ProcArgs::countSlot(arity + 1);
            EXPECT_EQ(probe->kpc(procedure->name, args.data()), kiv::RESULT_NONE);
            EXPECT_EQ(operationsOf(probe), expected);
        }
    }
}

// The arguments arrive in order with their values: the seven of setCellFont on either probe.
TEST_F(ProbesTest, TheProbesJournalTheArguments) {
    for (const char* probeId : {"kiv.grid3test.SheetProbe", "kiv.grid3test.PrintProbe"}) {
        SCOPED_TRACE(probeId);
        kiv::IComponent* probe = make(probeId);
        ASSERT_NE(probe, nullptr);
        unsigned long long cell = 42;
        std::wstring family = L"宋体";
        float size = 10.5f;
        unsigned int color = 255;
        bool bold = true, italic = false, underline = true;
        kiv::ProcArgs args;
        for (void* arg :
             std::vector<void*>{&cell, &family, &size, &color, &bold, &italic, &underline}) {
            args.push(arg);
        }
        ASSERT_EQ(probe->kpc("setCellFont", args.data()), kiv::RESULT_OK);
        EXPECT_EQ(grid3test::entriesOf(probe),
                  std::vector<std::string>{"setCellFont 42 \"宋体\" 10.5 255 true false true"});
    }
}

// A value of the parameter's kind that differs for each position, with the text the journal
// writes for it; false for a kind with no value here.
bool valueOf(kiv::kit::NativeKind kind, int position, Variant& value, std::string& text) {
    using K = kiv::kit::NativeKind;
    const std::string n = std::to_string(position);
    switch (kind) {
        case K::Bool:
            value = Variant(position % 2 == 0);
            text = position % 2 == 0 ? "true" : "false";
            return true;
        case K::Int32:
        case K::Enum:
            value = Variant(7 + position);
            text = std::to_string(7 + position);
            return true;
        case K::UInt32:
            value = Variant(70u + static_cast<unsigned>(position));
            text = std::to_string(70 + position);
            return true;
        case K::Double:
            value = Variant(2.5 + position);
            text = std::to_string(2 + position) + ".5";
            return true;
        case K::Float:
            value = Variant(1.25f + static_cast<float>(position));
            text = std::to_string(1 + position) + ".25";
            return true;
        case K::String:
            value = Variant("s" + n);
            text = "\"s" + n + "\"";
            return true;
        case K::WString:
            value = Variant(L"文" + std::to_wstring(position));
            text = "\"文" + n + "\"";
            return true;
        case K::Record: {
            Record record;
            record.setValueByName("a", 1);
            value = Variant(record);
            text = "record(1)";
            return true;
        }
        default:
            return false;
    }
}

// The operation a property's getter reaches.
std::string getterOf(const std::string& property) {
    if (property == "DPI") return "dpi";
    std::string getter = property;
    getter[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(getter[0])));
    return getter;
}

std::string swappedCase(std::string name) {
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        c = static_cast<char>(std::isupper(u) ? std::tolower(u) : std::toupper(u));
    }
    return name;
}

// Every property of the four interfaces by name on its probe: a set with the name's case swapped
// reaches "set<Name>" with each key's value in parameter order and of the parameter's kind; the
// values under other keys reach it only with an order naming them; a record missing the keys
// answers 0 and reaches nothing; a get reaches the getter, writes every key and appends it.
TEST_F(ProbesTest, EveryPropertyByNameReachesItsOperationsWithItsValues) {
    for (const auto& [interfaceId, probeId] : kProbes) {
        SCOPED_TRACE(interfaceId);
        const std::vector<const PropertyEntry*> properties = propertiesOf(interfaceId);
        ASSERT_GT(properties.size(), 10u);
        for (const PropertyEntry* property : properties) {
            const std::string& name = property->name;
            SCOPED_TRACE(name);
            const kiv::kit::StubSignature& setter = property->set.signature;
            ASSERT_EQ(setter.arity, static_cast<int>(property->recordKeys.size()));
            Record values, renamed;
            kiv::Order renaming;
            std::string expected = "set" + name;
            for (int i = 0; i < setter.arity; ++i) {
                Variant value;
                std::string text;
                ASSERT_TRUE(valueOf(setter.params[i].kind, i, value, text))
                    << "kind " << static_cast<int>(setter.params[i].kind);
                values.setValueByName(property->recordKeys[i], value);
                renamed.setValueByName("x" + std::to_string(i), value);
                renaming.addItem("x" + std::to_string(i));
                expected += " " + text;
            }
            // A probe of its own per property keeps each journal to its calls.
            kiv::IComponent* probe = make(probeId);
            ASSERT_NE(probe, nullptr);
            ASSERT_EQ(probe->setProperty(swappedCase(name), values, kiv::Order::nil()),
                      kiv::RESULT_OK);
            ASSERT_EQ(probe->setProperty(name, renamed, renaming), kiv::RESULT_OK);
            EXPECT_EQ(probe->setProperty(name, renamed, kiv::Order::nil()), kiv::RESULT_NONE);
            EXPECT_EQ(probe->setProperty(name, Record(), kiv::Order::nil()), kiv::RESULT_NONE);
            EXPECT_EQ(grid3test::entriesOf(probe), (std::vector<std::string>{expected, expected}));

            Record got;
            kiv::Order order;
            order.addItem("first");
            ASSERT_EQ(probe->getProperty(swappedCase(name), got, order), kiv::RESULT_OK);
            const std::vector<std::string> operations = operationsOf(probe);
            ASSERT_EQ(operations.size(), 3u);
            EXPECT_EQ(operations.back(), getterOf(name));
            ASSERT_EQ(order.count(), setter.arity + 1);
            for (int i = 0; i < setter.arity; ++i) {
                const std::string& key = property->recordKeys[i];
                EXPECT_TRUE(got.getValueByName(key).isValid()) << key;
                EXPECT_EQ(order.getItem(i + 1, ""), key);
            }
        }
    }
}

// Names the probe's class does not offer answer 17 both ways and reach nothing; a lock count
// above INT32_MAX or one that is no number answers 0 and reaches nothing, but the print
// interface takes the large count as its uint32 operation does.
TEST_F(ProbesTest, OtherClassesNamesAndBadLockCountsReachNothing) {
    const struct {
        const char* probe;
        std::vector<const char*> foreignNames;
        bool takesLargeCount;
    } cases[] = {
        {"kiv.grid3test.GridProbe", {"FieldTooltip", "ImportLevel", "EditMode"}, false},
        {"kiv.grid3test.RecordViewProbe", {"AutoHeader", "PageSize"}, false},
        {"kiv.grid3test.SheetProbe", {"Format", "AutoHeader", "ClickEdit"}, false},
        {"kiv.grid3test.PrintProbe", {"EditMode", "ShowBlocks", "ImportLevel"}, true},
    };
    Record anyValues;
    for (const char* key : {"_fieldtip", "_level", "_mode", "_autoheader", "_width", "_height",
                            "_format", "_show", "_clickedit"}) {
        anyValues.setValueByName(key, 1);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.probe);
        kiv::IComponent* probe = make(c.probe);
        ASSERT_NE(probe, nullptr);
        Record ignored;
        for (const char* name : c.foreignNames) {
            EXPECT_EQ(probe->setProperty(name, anyValues, kiv::Order::nil()),
                      kiv::RESULT_NO_PROPERTY)
                << name;
            EXPECT_EQ(probe->getProperty(name, ignored, kiv::Order::nil()), kiv::RESULT_NO_PROPERTY)
                << name;
        }
        EXPECT_EQ(probe->getProperty("NoSuchProperty", ignored, kiv::Order::nil()),
                  kiv::RESULT_NO_PROPERTY);
        EXPECT_EQ(probe->setProperty("NoSuchProperty", anyValues, kiv::Order::nil()),
                  kiv::RESULT_NO_PROPERTY);
        EXPECT_TRUE(grid3test::entriesOf(probe).empty());

        for (const char* name : {"HoriLock", "VertLock"}) {
            Record large;
            large.setValueByName("_count", 2147483648ULL);
            Record text;
            text.setValueByName("_count", "abc");
            EXPECT_EQ(probe->setProperty(name, text, kiv::Order::nil()), kiv::RESULT_NONE) << name;
            EXPECT_EQ(probe->setProperty(name, large, kiv::Order::nil()),
                      c.takesLargeCount ? kiv::RESULT_OK : kiv::RESULT_NONE)
                << name;
        }
        const std::vector<std::string> expected =
            c.takesLargeCount
                ? std::vector<std::string>{"setHoriLock 2147483648", "setVertLock 2147483648"}
                : std::vector<std::string>{};
        EXPECT_EQ(grid3test::entriesOf(probe), expected);
    }
}

}  // namespace

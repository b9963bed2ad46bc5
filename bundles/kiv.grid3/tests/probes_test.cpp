// The probes of the test bundle on the bundle's shared rows: every procedure the bundle
// declares for the grid, record view, sheet and print interfaces, called by name with its key
// on the interface's probe, reaches its operation; a wrong argument count reaches nothing.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "emptyarguments.h"
#include "grid3testing.h"
#include "kiv/component/procargs.h"
#include "kiv/kit/declaration.h"

namespace {

using kiv::kit::InterfaceEntry;
using kiv::kit::ProcedureEntry;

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
    const std::pair<const char*, const char*> cases[] = {
        {"kiv.grid3.IGrid", "kiv.grid3test.GridProbe"},
        {"kiv.grid3.IRecordView", "kiv.grid3test.RecordViewProbe"},
        {"kiv.grid3.ISheet", "kiv.grid3test.SheetProbe"},
        {"kiv.grid3.IPrint", "kiv.grid3test.PrintProbe"},
    };
    for (const auto& [interfaceId, probeId] : cases) {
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

}  // namespace

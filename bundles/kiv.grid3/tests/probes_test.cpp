// The probes of the test bundle on the bundle's shared rows: every procedure the bundle
// declares for an interface, called by name with its key on the interface's probe, reaches the
// operation of its name; a wrong argument count reaches nothing.

#include <gtest/gtest.h>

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
    const InterfaceEntry* interfaceOf(const std::string& id) {
        make("kiv.grid3.DBLabel");  // loads the bundle
        const kiv::kit::BundleDeclaration* declaration = grid3test::declarationOf("kiv.grid3");
        if (declaration == nullptr) return nullptr;
        for (const InterfaceEntry& entry : declaration->interfaces) {
            if (entry.id == id) return &entry;
        }
        return nullptr;
    }
    // The operation of the probe's last journal entry, or "" without one.
    static std::string lastOperation(kiv::IComponent* probe) {
        const std::vector<std::string> entries = grid3test::entriesOf(probe);
        if (entries.empty()) return "";
        return entries.back().substr(0, entries.back().find(' '));
    }
};

TEST_F(ProbesTest, EveryProcedureByNameReachesItsOperation) {
    const std::pair<const char*, const char*> cases[] = {
        {"kiv.grid3.ISheet", "kiv.grid3test.SheetProbe"},
        {"kiv.grid3.IPrint", "kiv.grid3test.PrintProbe"},
    };
    for (const auto& [interfaceId, probeId] : cases) {
        SCOPED_TRACE(interfaceId);
        const InterfaceEntry* rows = interfaceOf(interfaceId);
        ASSERT_NE(rows, nullptr);
        kiv::IComponent* probe = make(probeId);
        ASSERT_NE(probe, nullptr);
        ASSERT_GT(rows->procedures.size(), 50u);
        for (const ProcedureEntry& procedure : rows->procedures) {
            SCOPED_TRACE(procedure.name);
            const int arity = procedure.signature.arity;
            ASSERT_GE(arity, 0);
            grid3test::EmptyArguments args;
            ASSERT_TRUE(args.build(procedure.signature));
            const size_t before = grid3test::journalOf(probe).size();
            EXPECT_EQ(probe->kpc(procedure.name, args.data()), kiv::RESULT_OK);
            EXPECT_EQ(grid3test::journalOf(probe).size(), before + 1);
            EXPECT_EQ(lastOperation(probe), procedure.name);

            args.data()[0] = kiv::ProcArgs::countSlot(arity + 1);
            EXPECT_EQ(probe->kpc(procedure.name, args.data()), kiv::RESULT_NONE);
            EXPECT_EQ(grid3test::journalOf(probe).size(), before + 1);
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

// The project tool's slot look-up (the kit's plug table) against a hand-written chain over the
// same four slots, and the shell tool's program start against QProcess::startDetached called
// directly.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - slot lookup by name over four slots (four names, mixed case)
//   (`kiv::kit::PlugTable::getPlugs`; against a hand-written `if` chain of `strcasecmp` over
//   the same slots): 44.7-53.8 ns against 39.9-46.1 ns (1.08-1.17x over three alternating runs;
//   before, 72.6-74.7 ns against 40.6-44.5 ns, 1.68-1.80x; goal 1.3x: met); median of three, one
//   core pinned, release build, 2026-12-31. Names are compared a word at a time
//   (`equalsIgnoringCase`) and a slot name of another size is passed over without a call. Left
//   (perf): the comparisons of the names of the same size 60%, the loop 29%, the slot's listing
//   through its `std::function` 9%
// - 2027-01-01 (release build, core 9 pinned, another benchmark looping on core 10, medians of
//   three, the build before and this one in turn, three rounds): 17.4-17.7 ns against
//   21.9-23.2 ns, 0.76-0.79x (the build before 25.0-25.6 ns against 21.1-23.5 ns,
//   1.09-1.21x); goal 1.3x: met. Instructions a look-up (callgrind, the loop with its call):
//   154 -> 102 against 130 for the chain. Cut: each slot's name is kept beside the rows as its
//   size and its first and last eight bytes folded to small letters, so the look-up folds the
//   asked name once and compares two words a slot, without a call (a name over 16 bytes is
//   then compared whole); the rows, six `std::function`s each, are touched only for the slot found.
//   A table ignoring case finds every operation's slot the same way. Left: the name's folding and
//   the scan, the slot's listing through its `std::function` (14 instructions)
// - `/bin/true` started until `startDetached` answers (the shell tool's `runProgram` (split, `PATH`
//   lookup, log line); against `QProcess::startDetached` called directly): 2.91 ms against 2.79 ms
//   real time (1.04x; CPU 1.15x; goal 1.1x: met for real time)

#include <benchmark/benchmark.h>

#include <strings.h>
#include <QProcess>
#include <string>
#include <vector>

#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"
#include "projecttool/app/shelltool.h"

namespace {

using SlotMember = kiv::PlugSlotS<kiv::IComponent>;

struct FourSlots {
    SlotMember application{"Application", nullptr};
    SlotMember projectView{"ProjectView", nullptr};
    SlotMember fileCustom{"FileCustom", nullptr};
    SlotMember nodeView{"NodeView", nullptr};
};

void BM_PlugTableByName(benchmark::State& state) {
    FourSlots slots;
    kiv::kit::PlugTable table;
    table.slot(slots.application, "kiv.a")
        .slot(slots.projectView, "kiv.b")
        .slot(slots.fileCustom, "kiv.c")
        .slot(slots.nodeView, "kiv.d");
    const std::string names[] = {"application", "PROJECTVIEW", "filecustom", "NodeView"};
    std::vector<kiv::IComponent*> out;
    for (auto _ : state) {
        for (const std::string& name : names) {
            out.clear();
            benchmark::DoNotOptimize(table.getPlugs(name, out));
        }
    }
}
BENCHMARK(BM_PlugTableByName);

bool handWritten(FourSlots& slots, const std::string& name, std::vector<kiv::IComponent*>& out) {
    SlotMember* slot = nullptr;
    if (strcasecmp(name.c_str(), "Application") == 0) {
        slot = &slots.application;
    } else if (strcasecmp(name.c_str(), "ProjectView") == 0) {
        slot = &slots.projectView;
    } else if (strcasecmp(name.c_str(), "FileCustom") == 0) {
        slot = &slots.fileCustom;
    } else if (strcasecmp(name.c_str(), "NodeView") == 0) {
        slot = &slots.nodeView;
    }
    if (slot == nullptr) return false;
    out.push_back(slot->component());
    return true;
}

void BM_HandWrittenChain(benchmark::State& state) {
    FourSlots slots;
    const std::string names[] = {"application", "PROJECTVIEW", "filecustom", "NodeView"};
    std::vector<kiv::IComponent*> out;
    for (auto _ : state) {
        for (const std::string& name : names) {
            out.clear();
            benchmark::DoNotOptimize(handWritten(slots, name, out));
        }
    }
}
BENCHMARK(BM_HandWrittenChain);

void BM_RunProgram(benchmark::State& state) {
    kiv::projecttool::ShellTool tool;
    for (auto _ : state) {
        if (tool.runProgram(L"/bin/true") != kiv::RESULT_OK) state.SkipWithError("not started");
    }
}
BENCHMARK(BM_RunProgram)->Unit(benchmark::kMicrosecond);

void BM_StartDetachedDirectly(benchmark::State& state) {
    for (auto _ : state) {
        QProcess process;
        process.setProgram(QStringLiteral("/bin/true"));
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        if (!process.startDetached()) state.SkipWithError("not started");
    }
}
BENCHMARK(BM_StartDetachedDirectly)->Unit(benchmark::kMicrosecond);

}  // namespace

// Menus from definitions against a QMenu built directly from the same entries:
// - ordering a menu define of 1,000 entries, 30% of them inserted before an earlier sibling,
//   against building the QMenu with addAction and insertAction;
// - filtering and filling a 500-entry menu from a UI definition against clearing and filling a
//   QMenu with 500 actions;
// - merging 20 definitions of 200 actions into one, and the rebuild after one of them is
//   unplugged.

#include <benchmark/benchmark.h>

#include <QMenu>
#include <string>
#include <vector>

#include "guibundles.h"
#include "kiv/base/textutils.h"
#include "kiv/component/action.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "procedurecall.h"

namespace {

using kivbench::call;

// The static local runs the load once, on the first call, and later calls return the stored
// outcome. The pure QMenu benchmarks ask for it too, since Qt needs an application object before a
// widget such as QMenu is made.
bool loaded() {
    static const bool ok = [] {
        kivbench::loadGuiBundles();
        return kiv::createComponent(std::string("kiv.gui.Application"), nullptr) != nullptr;
    }();
    return ok;
}

std::string entryId(int i) {
    return "entry" + std::to_string(i);
}

// Entry i is inserted before entry i / 2 when i % 10 < 3, else appended.
bool inserted(int i) {
    // Entry 0 is left out because 0 / 2 would name the entry itself. For i > 0, i / 2 is smaller
    // than i, so the sibling is already there: entry 12 goes before entry 6, entry 13 is appended.
    // Of 1,000 entries 299 are inserted.
    return i > 0 && i % 10 < 3;
}

// The define is filled once, ahead of the loop, so the timed part is the build call and the life
// of the record it fills.
void BM_OrderMenuDefine(benchmark::State& state) {
    if (!loaded()) return state.SkipWithError("kiv.gui did not load");
    kiv::IComponent* define = kiv::createComponent(std::string("kiv.gui.MenuDefine"), nullptr);
    std::string path;
    for (int i = 0; i < 1000; ++i) {
        std::string id = entryId(i), before = entryId(i / 2);
        if (inserted(i)) {
            // Arguments are passed by address, so the strings are named locals that outlive the
            // call.
            call(define, "insertAction", {&path, &id, &before});
        } else {
            call(define, "appendAction", {&path, &id});
        }
    }
    for (auto _ : state) {
        kiv::data::Record ordered;
        call(define, "build", {&ordered});
        benchmark::DoNotOptimize(ordered.count());
    }
    define->release();
}
BENCHMARK(BM_OrderMenuDefine)->Unit(benchmark::kMicrosecond);

void BM_QMenuFromList(benchmark::State& state) {
    if (!loaded()) return state.SkipWithError("kiv.gui did not load");
    for (auto _ : state) {
        QMenu menu;
        // Indexed by entry number, not by place in the menu, so entries[i / 2] finds the sibling
        // wherever earlier insertions moved it. The vector does not own the actions.
        std::vector<QAction*> entries(1000);
        for (int i = 0; i < 1000; ++i) {
            QString text = QString::fromStdString(entryId(i));
            if (inserted(i)) {
                // insertAction takes no ownership, so the menu is made the parent and deletes the
                // action at the end of the iteration, as it does with those addAction makes.
                entries[i] = new QAction(text, &menu);
                menu.insertAction(entries[i / 2], entries[i]);
            } else {
                entries[i] = menu.addAction(text);
            }
        }
        benchmark::DoNotOptimize(menu.actions().size());
    }
}
BENCHMARK(BM_QMenuFromList)->Unit(benchmark::kMicrosecond);

// A UI definition with `count` actions and the menu define "m" listing them.
kiv::IComponent* definition(int count, std::vector<kiv::Action>& actions, int offset = 0) {
    // The actions vector must already hold offset + count elements and must not grow afterwards,
    // because the definition is given pointers into it. The caller releases the returned
    // component.
    kiv::IComponent* ui = kiv::createComponent(std::string("kiv.gui.UiDefine"), nullptr);
    kiv::IComponent* resource = ui->getPlug("resource");
    std::string name = "m";
    kiv::IComponent* menu = nullptr;
    call(resource, "createMenuDefine", {&name, &menu});
    std::string path;
    for (int i = 0; i < count; ++i) {
        kiv::Action& action = actions[offset + i];
        // The offset keeps ids distinct between definitions: with offset 600 and count 200 they
        // run from entry600 to entry799.
        std::string id = entryId(offset + i);
        action.create(id, kiv::toWString(id), nullptr, "");
        // The argument is itself a pointer, so it needs a variable whose address can be passed.
        kiv::Action* handle = &action;
        call(ui, "addAction", {&handle});
        call(menu, "appendAction", {&path, &id});
    }
    return ui;
}

void BM_FilterAndFill500(benchmark::State& state) {
    if (!loaded()) return state.SkipWithError("kiv.gui did not load");
    std::vector<kiv::Action> actions(500);
    kiv::IComponent* ui = definition(500, actions);
    kiv::IComponent* menu = kiv::createComponent(std::string("kiv.gui.Menu"), nullptr);
    // One menu component takes all the loads, so from the second iteration on it already holds the
    // result of the one before.
    for (auto _ : state) benchmark::DoNotOptimize(call(menu, "load", {&ui}));
    menu->release();
    ui->release();
}
BENCHMARK(BM_FilterAndFill500)->Unit(benchmark::kMicrosecond);

void BM_QMenuFill500(benchmark::State& state) {
    if (!loaded()) return state.SkipWithError("kiv.gui did not load");
    QMenu menu;
    for (auto _ : state) {
        // Clearing deletes the actions this menu owns, so each iteration pays for removing the
        // previous 500; the first finds the menu empty.
        menu.clear();
        for (int i = 0; i < 500; ++i) menu.addAction(QString::fromStdString(entryId(i)));
        benchmark::DoNotOptimize(menu.actions().size());
    }
}
BENCHMARK(BM_QMenuFill500)->Unit(benchmark::kMicrosecond);

void BM_Merge20AndRebuild(benchmark::State& state) {
    if (!loaded()) return state.SkipWithError("kiv.gui did not load");
    std::vector<kiv::Action> actions(20 * 200);
    std::vector<kiv::IComponent*> sources;
    for (int d = 0; d < 20; ++d) sources.push_back(definition(200, actions, d * 200));
    for (auto _ : state) {
        kiv::IComponent* target = kiv::createComponent(std::string("kiv.gui.UiDefine"), nullptr);
        for (kiv::IComponent* source : sources) target->installPlugToSlot("UIDefines", source);
        // Index 10 is a definition from the middle of the merge, holding entry2000 to entry2199.
        // The target is new in each iteration, so the timing covers its creation, 20 installs,
        // this removal and its release.
        target->uninstallPlugFromSlot("UIDefines", sources[10]);
        target->release();
    }
    for (kiv::IComponent* source : sources) source->release();
}
BENCHMARK(BM_Merge20AndRebuild)->Unit(benchmark::kMillisecond);

}  // namespace

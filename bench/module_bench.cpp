// Module composition against the work it stands for: reading a 1 MB module file against reading
// the same record from its text or binary form, assembling a module of 100 parts, 50 connections
// and 500 scene nodes against creating and wiring the same components by direct calls, and a
// procedure call and a property write through the module against the same call on the part.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/module/modulecreation.h"
#include "kiv/module/modulefile.h"
#include "kiv/module/uiviewcalls.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::IComponent;
using kiv::data::Record;

// Widened by useTestBundles into the resource path under which the test bundle is looked up.
const std::string kRoot = KIV_TEST_BUNDLE_ROOT;
const kiv::EventId kChanged("kiv.testmodule.signal.changed", "#l");
constexpr int kParts = 100;
constexpr int kPanels = 50;
// 50 panels and 50 * 9 labels make the 500 scene nodes. The module definition and the direct calls
// both use these constants, so the two sides stay the same size.
constexpr int kLabelsPerPanel = 9;

// The path is appended before the bundle is asked for, and the static local does both once. A
// failed load is remembered and not tried again.
bool useTestBundles() {
    static const bool ready = [] {
        kiv::appendResourcePath(std::wstring(kRoot.begin(), kRoot.end()), L"bench bundles");
        return kiv::BundleManager::instance().getBundle("kiv.testmodule") != nullptr;
    }();
    return ready;
}

// A folder for the module files of the run, removed when the process ends.
const std::string& benchFolder() {
    // Made on first use, so a run that needs no module files creates no folder. The reference
    // stays valid until static objects are destroyed.
    static const kivtest::TempDir folder;
    return folder.path();
}

// Widens char by char, which fits ASCII paths; a multi-byte UTF-8 character would turn into
// several wide ones.
std::wstring wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// A definition of about 1 MB: many parts with properties, and a script.
void fillLargeDefinition(Record& module) {
    module.setKeyword("large");
    module.setValueByName("valid", true);
    Record& components = module.get("content").get("components");
    char name[32];
    // The loop ends on the number of components, not on i, which supplies names and values.
    // Starting from an empty record the names run from part00000 to part05999, nine characters
    // each, well within the buffer.
    for (int i = 0; components.count() < 6000; ++i) {
        std::snprintf(name, sizeof name, "part%05d", i);
        Record& part = components.push(name);
        part.setValueByName("component", std::string("kiv.testmodule.Counter"));
        Record& value = part.get("properties").get("Value");
        value.setValueByName("value", i);
        // The leading character is not ASCII, so the readers also meet multi-byte text. For i = 7
        // the text is that character followed by "part00007 value with some words", and the scale
        // is 1.75.
        value.setValueByName("text", std::string("第") + name + " value with some words");
        value.setValueByName("scale", 0.25 * i);
    }
    Record& script = module.get("extend").get("script");
    script.setValueByName("type", std::string("lua"));
    // One string of 20,000 characters, beside the many short values above.
    script.get("lua").setValueByName("main", std::string(20000, 'x'));
}

// The same record in four forms, two on disk and two in memory, so that the file benchmarks and
// the plain record benchmarks read equal content.
struct LargeFiles {
    std::wstring text;
    std::wstring binary;
    std::string recordText;     // the same record as record text
    kiv::ByteArray recordForm;  // and in the record binary form
    // Length of recordText. Both text benchmarks report their throughput from it, which keeps
    // their rates comparable even if the file's own size differs.
    size_t textSize = 0;
};

// Built on the first call, outside any timed loop, and shared by the four load benchmarks. The
// object is never deleted, so the reference holds until the process ends.
const LargeFiles& largeFiles() {
    static const LargeFiles* files = [] {
        auto* made = new LargeFiles;
        Record module;
        fillLargeDefinition(module);
        made->text = wide(benchFolder() + "/large_text.jm");
        made->binary = wide(benchFolder() + "/large_binary.jm");
        // The last argument picks the form: true for the text file, false for the binary one.
        kiv::saveModuleFile(made->text, module, true);
        kiv::saveModuleFile(made->binary, module, false);
        module.writeToString(made->recordText);
        module.write(made->recordForm);
        made->textSize = made->recordText.size();
        return made;
    }();
    return *files;
}

void BM_LoadModuleFileText(benchmark::State& state) {
    const LargeFiles& files = largeFiles();
    for (auto _ : state) {
        // A new record for each iteration, so a load never meets the content of the one before;
        // making and destroying it is part of the time.
        Record record;
        if (!kiv::loadModuleFile(files.text, record)) state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(record.count());
    }
    state.SetBytesProcessed(state.iterations() * files.textSize);
}
BENCHMARK(BM_LoadModuleFileText)->Unit(benchmark::kMillisecond);

// Parses the text straight from memory, so the gap to BM_LoadModuleFileText is what the module
// file adds: opening, reading and its own handling.
void BM_RecordLoadFromString(benchmark::State& state) {
    const LargeFiles& files = largeFiles();
    for (auto _ : state) {
        Record record;
        record.loadFromString(files.recordText);
        benchmark::DoNotOptimize(record.count());
    }
    state.SetBytesProcessed(state.iterations() * files.textSize);
}
BENCHMARK(BM_RecordLoadFromString)->Unit(benchmark::kMillisecond);

void BM_LoadModuleFileBinary(benchmark::State& state) {
    const LargeFiles& files = largeFiles();
    for (auto _ : state) {
        Record record;
        if (!kiv::loadModuleFile(files.binary, record)) state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(record.count());
    }
}
BENCHMARK(BM_LoadModuleFileBinary)->Unit(benchmark::kMillisecond);

void BM_RecordRead(benchmark::State& state) {
    const LargeFiles& files = largeFiles();
    for (auto _ : state) {
        Record record;
        // The iterations share one byte array, so its position is put back to the start before
        // each read; otherwise a read would begin wherever the array was left.
        files.recordForm.setPosition(0);
        record.read(files.recordForm);
        benchmark::DoNotOptimize(record.count());
    }
}
BENCHMARK(BM_RecordRead)->Unit(benchmark::kMillisecond);

// 100 parts (counters and displays in turn), 50 connections (plugs and signals), and a scene of
// 50 panels with 9 labels each.
void fillWiredDefinition(Record& module) {
    module.setKeyword("wired");
    module.setValueByName("valid", true);
    Record& components = module.get("content").get("components");
    for (int i = 0; i < kParts; ++i) {
        // Even numbers are counters and odd ones displays, so p0 and p1 form the first pair, p2
        // and p3 the second. The connections below rely on this order.
        components.push("p" + std::to_string(i))
            .setValueByName("component", std::string(i % 2 == 0 ? "kiv.testmodule.Counter"
                                                                : "kiv.testmodule.Display"));
    }
    Record& scene = components.push("scene");
    scene.push("properties");
    for (int p = 0; p < kPanels; ++p) {
        Record& panel = scene.push("panel" + std::to_string(p));
        panel.setValueByName("component", std::string("kiv.testmodule.Label"));
        for (int l = 0; l < kLabelsPerPanel; ++l) {
            panel.push("label" + std::to_string(l))
                .setValueByName("component", std::string("kiv.testmodule.Label"));
        }
    }
    Record& assembles = module.get("content").get("assembles");
    // Steps over the pairs and alternates the kind of connection: i = 0 plugs p0 into p1, i = 2
    // connects a signal of p2 to p3. That gives 25 of each.
    for (int i = 0; i < kParts; i += 2) {
        const bool plug = (i / 2) % 2 == 0;
        // Entries are pushed, not fetched by name, because the same two names recur 25 times each.
        Record& entry = assembles.push(plug ? "plug" : "changed");
        entry.setValueByName("from", "p" + std::to_string(i));
        entry.setValueByName("to", "p" + std::to_string(i + 1));
        // For a plug these two name the sender's plug and the receiver's slot; for a signal, the
        // signal and the receiving procedure. BM_CreateAndWireDirectly uses the same names and
        // must change with them.
        entry.setValueByName("plug", std::string(plug ? "self" : "changed"));
        entry.setValueByName("slot", std::string(plug ? "source" : "onChanged"));
    }
}

// The definition is filled once and reused, so the loop times making the module from it and
// releasing it again.
void BM_CreateWiredModule(benchmark::State& state) {
    if (!useTestBundles()) state.SkipWithError("the module test bundle did not load");
    Record definition;
    fillWiredDefinition(definition);
    for (auto _ : state) {
        IComponent* module = kiv::createModule(definition, nullptr);
        if (module == nullptr) {
            state.SkipWithError("the module was not made");
            break;
        }
        module->release();
    }
}
BENCHMARK(BM_CreateWiredModule)->Unit(benchmark::kMicrosecond);

// Makes by hand what fillWiredDefinition describes: the same classes, pairs and scene paths. A
// change to one side has to be made on the other, or the comparison no longer holds.
void BM_CreateAndWireDirectly(benchmark::State& state) {
    if (!useTestBundles()) state.SkipWithError("the module test bundle did not load");
    // One property record without content serves all 500 nodes, so no time goes into building
    // properties.
    Record empty("properties");
    std::vector<IComponent*> parts(kParts);
    for (auto _ : state) {
        for (int i = 0; i < kParts; ++i) {
            parts[i] = kiv::createComponent(
                i % 2 == 0 ? "kiv.testmodule.Counter" : "kiv.testmodule.Display", nullptr);
        }
        IComponent* view = kiv::createComponent("kiv.gui.UiView", nullptr);
        for (int p = 0; p < kPanels; ++p) {
            // Nodes are addressed by dotted path, such as scene.panel3.label4. The panel is added
            // before its labels because their paths run through it.
            const std::string panel = "scene.panel" + std::to_string(p);
            IComponent* node = nullptr;
            newmodule::uiview::addNode(view, panel, "kiv.testmodule.Label", empty, -1, node);
            for (int l = 0; l < kLabelsPerPanel; ++l) {
                newmodule::uiview::addNode(view, panel + ".label" + std::to_string(l),
                                           "kiv.testmodule.Label", empty, -1, node);
            }
        }
        for (int i = 0; i < kParts; i += 2) {
            // The same alternation as in the definition: for i = 0 the counter's plug goes into
            // the display's slot, for i = 2 the pair is joined by a signal.
            if ((i / 2) % 2 == 0) {
                parts[i + 1]->installPlugToSlot("source", parts[i]->getPlug("self"));
            } else {
                kiv::connectSignal(parts[i], kChanged, parts[i + 1], "onChanged", false);
            }
        }
        view->release();
        for (IComponent* part : parts) part->release();
    }
}
BENCHMARK(BM_CreateAndWireDirectly)->Unit(benchmark::kMicrosecond);

// A module whose procedure "bump" and property "Count" are the counter's.
IComponent* forwardingModule() {
    // One module is made on first use and shared by the call and property benchmarks, which do not
    // release it. If the bundle did not load or the module was not made, the null is kept and they
    // are skipped.
    static IComponent* module = [] {
        Record definition;
        definition.loadFromString(
            "fwd{ bool valid=true; moduledefine{"
            " services{ s{ string name=\"bump\"; string componentid=\"counter\";"
            " string reference=\"bump\"; } }"
            " properties{ p{ string name=\"Count\"; string componentid=\"counter\";"
            " string reference=\"Value\"; } } }"
            " content{ components{ counter{ string component=\"kiv.testmodule.Counter\"; } } } }");
        return useTestBundles() ? kiv::createModule(definition, nullptr) : nullptr;
    }();
    return module;
}

// Finds the counter inside the shared module instead of making another, so the direct and the
// forwarded benchmarks work on the same object. Returns null when there is no module or the path
// finds nothing.
IComponent* innerCounter() {
    IComponent* module = forwardingModule();
    if (module == nullptr) return nullptr;
    IComponent* counter = nullptr;
    newmodule::uiview::getComponentByPath(module, "counter", counter);
    return counter;
}

// Takes the target as a parameter so that both variants run the same loop and differ just in the
// component called.
void callBump(benchmark::State& state, IComponent* target) {
    if (target == nullptr) {
        state.SkipWithError("the module was not made");
        return;
    }
    int step = 1;
    kiv::ProcArgs args;
    // The address of step is pushed, so step must live as long as the arguments are used. The list
    // is built once, which keeps its cost out of the timing.
    args.push(&step);
    for (auto _ : state) benchmark::DoNotOptimize(target->kpc("bump", args.data()));
}

void BM_KpcThroughModule(benchmark::State& state) {
    callBump(state, forwardingModule());
}
BENCHMARK(BM_KpcThroughModule);

void BM_KpcOnInnerComponent(benchmark::State& state) {
    callBump(state, innerCounter());
}
BENCHMARK(BM_KpcOnInnerComponent);

// The record and the order are made ahead of the loop, leaving the setProperty call as the timed
// work. Each iteration writes the same 5, so after the first one the value does not change.
void setValue(benchmark::State& state, IComponent* target, const char* name) {
    if (target == nullptr) {
        state.SkipWithError("the module was not made");
        return;
    }
    Record value;
    value.setValueByName("value", 5);
    const kiv::Order order;
    for (auto _ : state) benchmark::DoNotOptimize(target->setProperty(name, value, order));
}

void BM_SetPropertyThroughModule(benchmark::State& state) {
    // The module knows the property as Count and maps it to the counter's Value, hence the
    // different name in the direct benchmark below.
    setValue(state, forwardingModule(), "Count");
}
BENCHMARK(BM_SetPropertyThroughModule);

void BM_SetPropertyOnInnerComponent(benchmark::State& state) {
    setValue(state, innerCounter(), "Value");
}
BENCHMARK(BM_SetPropertyOnInnerComponent);

}  // namespace

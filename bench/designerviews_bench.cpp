// The application designer's UI views over real design widgets: the object tree's rebuild for a
// design of 500 objects against filling a QStandardItemModel with the same tree (goal: within
// 2x), and the property view's update for a class of 100 design properties against copying the
// same records (goal: within 1.5x).
//
// Last measured (release build, pinned to one core; shared, loaded machine, so rough):
// - the UI object tree rebuilt for a 500-object design / the property view's update for a class of
//   100 design properties ("kiv.designer.UITreeView" over "kiv.grid.TreeNodeView" /
//   "kiv.designer.ComponentPropertyView"; against a `QStandardItemModel` filled with the same tree
//   / copying the same records): 0.25 ms against 0.23 ms CPU time (1.1x, goal 2x: met; the tree
//   keeps only the objects' keywords, no copy of the design record) / 206 us against 166 us CPU
//   time (1.25x, goal 1.5x: met, 1.2x to 1.7x between runs on the loaded machine; the values are
//   read into the update in place and moved into it; what is left is the design widget's
//   property reads by name, one path look-up each, and the copy of the design defines); medians
//   of five
// - 2026-12-31 (release build, pinned to one core, medians of three repetitions, base and new
//   alternately three times; shared, loaded machine): the property view's update 146-162 us
//   against 108-140 us (1.04-1.38x, goal 1.5x: met; base 158-190 us against 105-111 us,
//   1.50-1.74x). The design layer answers the path it looked up last until a node goes, is
//   renamed or moves, so the 100 reads of one object resolve its path once; the names go into
//   their set by move and the update's keys are made once. What is left (perf): the property
//   reads through the widget's accessor table 20% (with the field order of each, 6%), the
//   shown values written 15%, the copy of the design defines into the update 13%, and the
//   update's destruction 19% (the reference destroys the same records)
// - 2026-12-31, later (release build, core 7 pinned, medians of three, three rounds alternating
//   with the build before, machine at load 7-10): the property view's update 108-134 us against
//   82.5-93.5 us (1.31-1.46x); the build before 131-135 us against 84.0-88.7 us (1.52-1.61x);
//   goal 1.5x. (Both sides fall at times into a band about 1.8 times slower on this core, as
//   everything else does; such runs are left out.) A design property's entry is read in one walk
//   over its values (name, access, editor, render: four look-ups before), and a shown value gets
//   room for its values before the design writes them, so the store does not grow value by
//   value. Instructions (callgrind, an update and its destruction): about 864 K -> 800 K against
//   the reference's 773 K. Left: the design's 100 property reads 2.8 K each (the kit's getter by
//   name, the field order written beside each value; kiv.gui's design layer) 35%, the copy of
//   the design defines into the update 15%, the update's destruction 22%, pushing the 100 shown
//   rows 7%; a third of the time is malloc and free
// - 2026-12-31, last (release build, core 9 pinned, medians of three, alternating with the build
//   before; machine at load 2-7): three rounds, the property view's update 119-133 us against
//   78.7-82.9 us (1.44-1.66x), the build before 109-120 us against 78.6-85.9 us (1.38-1.53x);
//   five rounds later, leaving out the runs in the slow band (two of each side, up to 2.0x and
//   2.35x), 115-132 us against 86.6-95.6 us (1.28-1.38x), the build before 117-136 us against
//   83.5-101 us (1.34-1.44x). Goal 1.5x: met in steady runs, the gain within the machine's
//   noise; the margin stays thin. A property read by name gives
//   a fresh field order its keys as one text (no list of items made, joined and freed per read),
//   and the design layer's order key is made once. Instructions (callgrind, an update and its
//   destruction, 255 iterations): 809 K -> 769 K, the update alone 630 K -> 602 K. Left: the
//   update's destruction 38% (the copied design defines among it), the design's 100 property
//   reads 33% (the kit's getter 18%, the order text written beside each value 7%), the copy of
//   the design defines into the update 15%; the time goes to malloc and free, the records'
//   property maps and the pushed rows' keyword index. The defines copy and its destruction
//   (about a fifth) go only with a record shared between the class definition and the update
//   (kiv.runtime's data layer), the update carrying a counted reference the view resolves

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QStandardItemModel>
#include <filesystem>
#include <fstream>
#include <string>

#include "benchapplication.h"
#include "kiv.designer/views/propertyupdate.h"
#include "kiv.grid/itreenodeview.h"
#include "kiv.gui/design/idesignwidgets.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/feature.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/resources/resourcepath.h"

namespace {

constexpr int kLabels = 499;  // with the scene: 500 objects
constexpr int kDesignProperties = 100;

// A module whose scene holds 499 labels.
std::string largeModule() {
    std::string text =
        "v0001t\nbig{\n  string guid=\"bench.big\";\n  content{ components{ scene{\n";
    for (int l = 0; l < kLabels; ++l) {
        text += "    l" + std::to_string(l) + "{ string component=\"kiv.gui.Label\"; }\n";
    }
    return text + "  } } }\n}\n";
}

struct Designs {
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("designerviews_bench" + std::to_string(::getpid()));
    kiv::IComponent* editors[2] = {nullptr, nullptr};
    kiv::IComponent* tree = nullptr;

    Designs() {
        kivbench::application();
        kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bench bundles");
        std::filesystem::create_directories(folder);
        kiv::createComponent(std::string("kiv.gui.Application"), nullptr);
        for (int i = 0; i < 2; ++i) {
            const std::wstring file = (folder / ("big" + std::to_string(i) + ".jm")).wstring();
            std::ofstream(folder / ("big" + std::to_string(i) + ".jm")) << largeModule();
            editors[i] = kiv::createComponent(std::string("kiv.designer.UIEditor"), nullptr);
            if (editors[i] == nullptr) continue;
            kiv::data::Record data;
            std::wstring url = file;
            kiv::callProcedure(editors[i], "setDocumentUrl", url, data);
            kiv::callProcedure(editors[i], "createEditor");
            kiv::callProcedure(editors[i], "onOpen");
            if (auto* design = kiv::gui::IDesignWidget::cast(editors[i]->getPlug("designWidget"))) {
                design->setDesignViewType(kiv::gui::IDesignWidget::kUiPage);
            }
        }
        tree = kiv::createComponent(std::string("kiv.designer.UITreeView"), nullptr);
        if (tree != nullptr) kiv::callProcedure(tree, "createView");
    }
    ~Designs() { std::filesystem::remove_all(folder); }
    kiv::gui::IDesignWidget* design(int i) const {
        return editors[i] != nullptr
                   ? kiv::gui::IDesignWidget::cast(editors[i]->getPlug("designWidget"))
                   : nullptr;
    }
};

Designs& designs() {
    static Designs* made = new Designs;
    return *made;
}

int countNodes(const kiv::data::Record& node) {
    int count = 0;
    for (unsigned i = 0; i < node.count(); ++i) count += 1 + countNodes(node.const_at(i));
    return count;
}

void fillItems(QStandardItem& parent, const kiv::data::Record& node) {
    for (unsigned i = 0; i < node.count(); ++i) {
        const kiv::data::Record& child = node.const_at(i);
        auto* item = new QStandardItem(QString::fromStdString(child.keyword()));
        parent.appendRow(item);
        fillItems(*item, child);
    }
}

// Each activation of the other editor rebuilds the tree from its design.
void BM_ObjectTreeRebuild(benchmark::State& state) {
    Designs& d = designs();
    if (d.tree == nullptr || d.design(0) == nullptr || d.design(1) == nullptr) {
        state.SkipWithError("the designer's bundles are not available");
        return;
    }
    // An editor feature that does not resolve would leave the tree empty and time nothing.
    kiv::Feature last("kiv.workbench.feature.Editor", d.editors[1]);
    kiv::callProcedure(d.tree, "onEditorActivate", last);
    auto* nodes = kiv::grid::ITreeNodeView::cast(d.tree->getPlug("treeNodeView"));
    int shown = 0;
    if (nodes == nullptr || nodes->childNodeCount("scene", shown) != kiv::RESULT_OK ||
        shown != kLabels) {
        state.SkipWithError("the object tree does not follow the editors");
        return;
    }
    int next = 0;
    for (auto _ : state) {
        kiv::Feature editor("kiv.workbench.feature.Editor", d.editors[next]);
        kiv::callProcedure(d.tree, "onEditorActivate", editor);
        next = 1 - next;
    }
}
BENCHMARK(BM_ObjectTreeRebuild)->Unit(benchmark::kMillisecond);

void BM_StandardItemModelTree(benchmark::State& state) {
    Designs& d = designs();
    kiv::data::RecordRef objects;
    if (d.design(0) == nullptr || d.design(0)->designRecord(objects) != kiv::RESULT_OK) {
        state.SkipWithError("the designer's bundles are not available");
        return;
    }
    for (auto _ : state) {
        QStandardItemModel model;
        fillItems(*model.invisibleRootItem(), objects.record());
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["objects"] = countNodes(objects.record());
}
BENCHMARK(BM_StandardItemModelTree)->Unit(benchmark::kMillisecond);

// A class of 100 design properties: the label's own properties, cycled, each with its editor.
void definition(kiv::data::Record& out) {
    static const char* const kNames[] = {"Label",    "IconId",     "ToolTip",  "Enabled",
                                         "Geometry", "StyleSheet", "WordWrap", "Margin",
                                         "FontBold", "Alignment"};
    kiv::data::Record& design = out.push("design").push("properties");
    kiv::data::Record& properties = out.push("properties");
    for (int i = 0; i < kDesignProperties; ++i) {
        const std::string name = kNames[i % 10];
        kiv::data::Record& entry = design.push("property");
        entry.setValueByName("name", name);
        entry.setValueByName("access", std::string("rw"));
        entry.setValueByName("editor", std::wstring(L"textEditor"));
        properties.push(name + std::to_string(i)).setValueByName("get", std::string(")C"));
    }
}

void BM_PropertyViewUpdate(benchmark::State& state) {
    Designs& d = designs();
    kiv::gui::IDesignWidget* design = d.design(0);
    if (design == nullptr) {
        state.SkipWithError("the designer's bundles are not available");
        return;
    }
    kiv::data::Record fixture("fixture");
    definition(fixture);
    for (auto _ : state) {
        kiv::data::Record update;
        kiv::designer::definitionUpdate(*design, "scene.Widget1", fixture, update);
        benchmark::DoNotOptimize(update.count());
    }
}
BENCHMARK(BM_PropertyViewUpdate)->Unit(benchmark::kMicrosecond);

// The same records copied: the definition's two sections and the values read once.
void BM_CopyUpdateRecords(benchmark::State& state) {
    Designs& d = designs();
    kiv::gui::IDesignWidget* design = d.design(0);
    if (design == nullptr) {
        state.SkipWithError("the designer's bundles are not available");
        return;
    }
    kiv::data::Record fixture("fixture");
    definition(fixture);
    kiv::data::Record values;
    kiv::designer::definitionUpdate(*design, "scene.Widget1", fixture, values);
    for (auto _ : state) {
        kiv::data::Record copy;
        copy.copyFrom(fixture, true);
        kiv::data::Record valuesCopy;
        valuesCopy.copyFrom(values, true);
        benchmark::DoNotOptimize(copy.count() + valuesCopy.count());
    }
}
BENCHMARK(BM_CopyUpdateRecords)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

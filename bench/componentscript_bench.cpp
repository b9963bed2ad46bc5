// The component document's script help on a drawing of 5,000 rectangles in nested sets with a
// script configuration of 300 API classes: one completion request (the snapshot taken on the
// GUI thread and the lookup on it; p95 per request, goal 30 ms) against answering the same
// expressions from a prebuilt name map; and the script tree record (goal 100 ms) against
// building the same record by copying it.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - one completion request over 5,000 objects in nested sets and 300 API classes / the script tree
//   record of the same drawing (`PXLFileImpl::completionSnapshot` + `computeCompletion` /
//   `fillScriptTree` (modes 0 and 1); against the same answers from a prebuilt name map / copying
//   the same record): median 0.465 ms, p95 0.91 ms (goal 30 ms: met) / 2.64 and 1.33 ms (goal 100
//   ms: met) against 0.478 ms; median of three, release build with the test bundles

#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv.pxlt/ipxleditor.h"
#include "kiv.pxlt/ipxlutil.h"
#include "kiv.pxlt/script/completionsnapshot.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/resources/resourcepath.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"

namespace {

constexpr int kSets = 50;
constexpr int kInnerSets = 10;
constexpr int kRectangles = 10;
constexpr int kApiClasses = 300;
constexpr int kApiMembers = 20;

// kSets sets of kInnerSets sets of kRectangles rectangles, each with an id.
std::string nestedDrawing() {
    std::string text = "r{ define{ singleton=false; }\n  content{\n";
    for (int i = 0; i < kSets; ++i) {
        text += "  set{ id=\"s" + std::to_string(i) + "\"; content{\n";
        for (int j = 0; j < kInnerSets; ++j) {
            const std::string inner = std::to_string(i) + "_" + std::to_string(j);
            text += "    set{ id=\"s" + inner + "\"; content{";
            for (int k = 0; k < kRectangles; ++k) {
                text += " rectangle{ id=\"r" + inner + "_" + std::to_string(k) +
                        "\"; width=5; height=5; }";
            }
            text += " } }\n";
        }
        text += "  } }\n";
    }
    return text + "  } }";
}

void addApiClasses(kiv::data::Record& config) {
    for (int i = 0; i < kApiClasses; ++i) {
        kiv::data::Record& api = config.push("Api" + std::to_string(i));
        for (int j = 0; j < kApiMembers; ++j) {
            kiv::data::Record& member = api.push("f" + std::to_string(j));
            member.setValueByName("type", j % 2 + 1);
            member.setValueByName("tooltips", std::wstring(L"f(a, b) 说明"));
        }
    }
}

// The document of an editor showing the nested drawing, made once for the process.
kiv::pxlt::PXLFileImpl* document() {
    static kiv::pxlt::PXLFileImpl* made = []() -> kiv::pxlt::PXLFileImpl* {
        static int argc = 1;
        static char name[] = "componentscript_bench";
        static char* argv[] = {name, nullptr};
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static QApplication application(argc, argv);
        const std::string run = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
        char folder[] = "/tmp/kivcomponentscriptXXXXXX";
        if (mkdtemp(folder) == nullptr) return nullptr;
        const std::string path = std::string(folder) + "/nested.pxl";
        kx::Data tree;
        if (!tree.readFromString(nestedDrawing()) ||
            !kx::writePxlFile(std::wstring(path.begin(), path.end()), tree, kx::PXL_TEXT)) {
            return nullptr;
        }
        auto* util = kiv::pxlt::IPxlUtil::cast(kiv::createComponent("kiv.pxlt.PxlUtil", nullptr));
        if (util == nullptr) return nullptr;
        kiv::data::RecordRef config;
        util->scriptConfig(config);
        addApiClasses(config.record());
        auto* editor =
            kiv::pxlt::IPXLEditor::cast(kiv::createComponent("kiv.pxlt.PXLEditor", nullptr));
        if (editor == nullptr) return nullptr;
        kiv::data::Record data;
        if (editor->setDocumentUrl(std::wstring(path.begin(), path.end()), data) !=
            kiv::RESULT_OK) {
            return nullptr;
        }
        unlink(path.c_str());
        rmdir(folder);
        return dynamic_cast<kiv::pxlt::PXLFileImpl*>(editor->pxlFile());
    }();
    return made;
}

// What the script editor asks while the user types, member lists and tips in turn.
const std::vector<std::pair<const char*, std::string>>& requests() {
    static const std::vector<std::pair<const char*, std::string>> list = {
        {kiv::pxlt::kAutocompleteRequest, "member"},
        {kiv::pxlt::kAutocompleteRequest, "member.s17"},
        {kiv::pxlt::kAutocompleteRequest, "member.s42.s42_7"},
        {kiv::pxlt::kAutocompleteRequest, "member.s49.s49_9.r49_9_9"},
        {kiv::pxlt::kTooltipRequest, "member.s30.s30_3.r30_3_3.move"},
        {kiv::pxlt::kAutocompleteRequest, "this"},
        {kiv::pxlt::kAutocompleteRequest, "Api150"},
        {kiv::pxlt::kTooltipRequest, "Api299.f7"},
    };
    return list;
}

// Answers the requests in turn, each timed on its own; the 95th percentile as "p95_ms".
template <class Answer>
void timeRequests(benchmark::State& state, Answer answer) {
    std::vector<double> milliseconds;
    size_t next = 0;
    for (auto _ : state) {
        const auto& [kind, expression] = requests()[next++ % requests().size()];
        const auto start = std::chrono::steady_clock::now();
        kiv::data::Record request(kind);
        answer(expression, request);
        benchmark::DoNotOptimize(request);
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    if (milliseconds.empty()) return;
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["p95_ms"] = milliseconds[milliseconds.size() * 95 / 100];
}

void BM_CompletionRequest(benchmark::State& state) {
    kiv::pxlt::PXLFileImpl* file = document();
    if (file == nullptr) {
        state.SkipWithError("no component document");
        return;
    }
    timeRequests(state, [file](const std::string& expression, kiv::data::Record& request) {
        const kiv::pxlt::CompletionSnapshot snapshot = file->completionSnapshot(expression);
        kiv::pxlt::computeCompletion(snapshot, expression, request);
    });
}
BENCHMARK(BM_CompletionRequest)->Unit(benchmark::kMillisecond);

void BM_CompletionFromNameMap(benchmark::State& state) {
    kiv::pxlt::PXLFileImpl* file = document();
    if (file == nullptr) {
        state.SkipWithError("no component document");
        return;
    }
    std::unordered_map<std::string, std::string> answers;
    for (const auto& [kind, expression] : requests()) {
        kiv::data::Record request(kind);
        file->computeCompletion(expression, request);
        request.getValueByName("info", answers[std::string(kind) + expression]);
    }
    timeRequests(state, [&answers](const std::string& expression, kiv::data::Record& request) {
        const auto found = answers.find(request.keyword() + expression);
        if (found != answers.end()) request.setValueByName("info", found->second);
    });
}
BENCHMARK(BM_CompletionFromNameMap)->Unit(benchmark::kMillisecond);

void BM_FillScriptTree(benchmark::State& state) {
    kiv::pxlt::PXLFileImpl* file = document();
    if (file == nullptr) {
        state.SkipWithError("no component document");
        return;
    }
    for (auto _ : state) {
        kiv::data::Record tree("script");
        benchmark::DoNotOptimize(file->fillScriptTree(static_cast<int>(state.range(0)), tree));
    }
}
BENCHMARK(BM_FillScriptTree)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ScriptTreeBuiltDirectly(benchmark::State& state) {
    kiv::pxlt::PXLFileImpl* file = document();
    if (file == nullptr) {
        state.SkipWithError("no component document");
        return;
    }
    kiv::data::Record built("script");
    file->fillScriptTree(0, built);
    for (auto _ : state) {
        kiv::data::Record tree("script");
        tree.copyFrom(built, true);
        benchmark::DoNotOptimize(tree);
    }
}
BENCHMARK(BM_ScriptTreeBuiltDirectly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

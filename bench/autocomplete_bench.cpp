// Completion latency per keystroke over a resource folder of 40 bundles with large descriptions.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/autocompletecatalogue.h"

namespace {

constexpr int kBundles = 40;
constexpr int kClasses = 300;
constexpr int kObjects = 60;
constexpr int kSignalsPerObject = 10;

std::string bundleName(int i) {
    return "kiv.b" + std::to_string(i);
}

// 40 bundle folders with large descriptions under a temporary folder, removed when the process
// ends, and a search set whose base folder is that folder.
class BundleTree {
public:
    BundleTree() {
        char templ[] = "/tmp/kivbenchXXXXXX";
        root_ = mkdtemp(templ);
        for (int b = 0; b < kBundles; ++b) {
            const std::string name = bundleName(b);
            std::filesystem::create_directories(root_ + "/" + name);
            std::ofstream xml(root_ + "/" + name + "/bundle.xml");
            xml << "<bundle>\n <componentdefines>\n";
            for (int c = 0; c < kClasses; ++c) {
                xml << "  <c class..kiv_string=\"" << name << ".Class" << c
                    << "\" interface..kiv_string=\"" << name << ".IClass" << c << "\"/>\n";
            }
            xml << " </componentdefines>\n <signals>\n";
            for (int o = 0; o < kObjects; ++o) {
                xml << "  <Object" << o << ">\n";
                for (int s = 0; s < kSignalsPerObject; ++s) {
                    xml << "   <signal" << s << " key..kiv_string=\"#l !C\" ps..kiv_string=\"a "
                        << "signal of object " << o << "\"/>\n";
                }
                xml << "  </Object" << o << ">\n";
            }
            xml << " </signals>\n</bundle>\n";
        }
        paths_.setBaseFolder(std::filesystem::path(root_).wstring());
    }
    ~BundleTree() {
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }

    const kiv::ResourcePathSet& paths() const { return paths_; }

private:
    std::string root_;
    kiv::ResourcePathSet paths_;
};

const kiv::ResourcePathSet& resourceTree() {
    static BundleTree tree;
    return tree.paths();
}

// Typing "kiv.b17.Class12" one character at a time into an editor that keeps its list.
void BM_CompletionWhileTyping(benchmark::State& state) {
    kiv::AutoCompleteCatalogue catalogue(resourceTree());
    const std::string typed = "kiv.b17.Class12";
    for (auto _ : state) {
        kiv::data::Record list;
        for (std::size_t n = 1; n <= typed.size(); ++n) {
            catalogue.complete(typed.substr(0, n), "component", list);
        }
        benchmark::DoNotOptimize(list.count());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(typed.size()));
}
BENCHMARK(BM_CompletionWhileTyping)->Unit(benchmark::kMillisecond);

// A keystroke that enters a bundle again: the completed part changes and the bundle's
// description is looked at (parsed again only when the file changed).
void BM_KeystrokeEnteringABundle(benchmark::State& state) {
    kiv::AutoCompleteCatalogue catalogue(resourceTree());
    for (auto _ : state) {
        kiv::data::Record list;
        catalogue.complete("kiv.b17.", "component", list);
        benchmark::DoNotOptimize(list.count());
    }
}
BENCHMARK(BM_KeystrokeEnteringABundle)->Unit(benchmark::kMillisecond);

// The first question that reaches a bundle: the folder scan and the parse of its description.
void BM_FirstQuestionIntoABundle(benchmark::State& state) {
    const kiv::ResourcePathSet& paths = resourceTree();
    for (auto _ : state) {
        kiv::AutoCompleteCatalogue catalogue(paths);
        kiv::data::Record list;
        catalogue.complete("kiv.b17.", "component", list);
        benchmark::DoNotOptimize(list.count());
    }
}
BENCHMARK(BM_FirstQuestionIntoABundle)->Unit(benchmark::kMillisecond);

// A keystroke within one segment: the caller's list stays valid.
void BM_KeystrokeWithinASegment(benchmark::State& state) {
    kiv::AutoCompleteCatalogue catalogue(resourceTree());
    kiv::data::Record list;
    catalogue.complete("kiv.b17.C", "component", list);
    for (auto _ : state) {
        catalogue.complete("kiv.b17.Cl", "component", list);
        benchmark::DoNotOptimize(list.count());
    }
}
BENCHMARK(BM_KeystrokeWithinASegment)->Unit(benchmark::kMicrosecond);

}  // namespace

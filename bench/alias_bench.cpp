// Path completion latency per keystroke over a tree of 40 bundle folders.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/resources/resourcealias.h"

namespace {

namespace fs = std::filesystem;

// bundles/kiv.b00 .. kiv.b39, each with a bundle.xml, featuredefines, templates and a
// resource folder of 60 files; removed when the process ends.
class BundleTree {
public:
    BundleTree() {
        char templ[] = "/tmp/kivbenchXXXXXX";
        root_ = mkdtemp(templ);
        for (int b = 0; b < 40; ++b) {
            const fs::path bundle = fs::path(root_) / "bundles" / ("kiv.b" + two(b));
            fs::create_directories(bundle / "resource");
            fs::create_directories(bundle / "featuredefines");
            fs::create_directories(bundle / "templates");
            std::ofstream(bundle / "bundle.xml") << "<bundle/>";
            for (int f = 0; f < 60; ++f) {
                std::ofstream(bundle / "resource" / ("icon" + two(f) + ".png")) << "png";
            }
        }
        table_.setBaseFolder(fs::path(root_).wstring() + L"/");
        table_.addAlias(L"bundles", fs::path(root_).wstring() + L"/bundles", true);
        for (int a = 0; a < 20; ++a) table_.addAlias(L"alias" + std::to_wstring(a), L"/x", true);
    }
    ~BundleTree() {
        std::error_code error;
        fs::remove_all(root_, error);
    }

    const kiv::ResourceAliasTable& table() const { return table_; }
    std::wstring root() const { return fs::path(root_).wstring(); }

private:
    static std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

    std::string root_;
    kiv::ResourceAliasTable table_;
};

const BundleTree& tree() {
    static BundleTree instance;
    return instance;
}

// Completes every prefix of the typed text, keeping the condition between keystrokes as an
// editor does; one iteration is one keystroke.
void completeKeystrokes(benchmark::State& state, const std::wstring& typed) {
    const kiv::ResourceAliasTable& table = tree().table();
    std::string condition;
    std::size_t length = 1;
    for (auto _ : state) {
        kiv::data::Record list("list");
        list.setValueByName("condition", condition);
        table.completePath(typed.substr(0, length), L"*.*", list);
        condition = list("condition").toString();
        benchmark::DoNotOptimize(list.count());
        length = length % typed.size() + 1;
    }
}

void BM_CompleteAliasUrl(benchmark::State& state) {
    completeKeystrokes(state, L":bundles/kiv.b27/resource/icon42.png");
}
BENCHMARK(BM_CompleteAliasUrl);

void BM_CompletePlainPath(benchmark::State& state) {
    completeKeystrokes(state, tree().root() + L"/bundles/kiv.b27/resource/icon42.png");
}
BENCHMARK(BM_CompletePlainPath);

// The slowest single keystroke: listing the folder of 40 bundles.
void BM_CompleteBundleFolder(benchmark::State& state) {
    const kiv::ResourceAliasTable& table = tree().table();
    for (auto _ : state) {
        kiv::data::Record list("list");
        table.completePath(L":bundles/kiv.b", L"*.*", list);
        benchmark::DoNotOptimize(list.count());
    }
}
BENCHMARK(BM_CompleteBundleFolder);

// The slowest keystroke inside a bundle: a resource folder of 60 files.
void BM_CompleteResourceFolder(benchmark::State& state) {
    const kiv::ResourceAliasTable& table = tree().table();
    for (auto _ : state) {
        kiv::data::Record list("list");
        table.completePath(L":bundles/kiv.b27/resource/ic", L"*.png", list);
        benchmark::DoNotOptimize(list.count());
    }
}
BENCHMARK(BM_CompleteResourceFolder);

}  // namespace

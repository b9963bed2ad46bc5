// Loading a bundle and creating its first component: reading bundle.xml, starting the library,
// applying the description and creating one component by class id.

#include <benchmark/benchmark.h>

#include <string>

#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/icomponent.h"
#include "kiv/resources/resourcepath.h"

namespace {

const std::string kRoot = KIV_TEST_BUNDLE_ROOT;

void useTestBundles() {
    static const bool added =
        kiv::appendResourcePath(std::wstring(kRoot.begin(), kRoot.end()), L"bench bundles");
    (void)added;
}

kiv::IComponent* loadAndCreate() {
    return kiv::BundleManager::instance().createComponent("kiv.testbundle.Greeter", nullptr);
}

// The very first load of the process: the library is mapped as well (one iteration).
void BM_FirstLoadWithLibrary(benchmark::State& state) {
    useTestBundles();
    for (auto _ : state) {
        kiv::IComponent* component = loadAndCreate();
        if (component == nullptr) state.SkipWithError("the test bundle did not load");
        state.PauseTiming();
        if (component != nullptr) component->release();
        kiv::BundleManager::instance().unloadAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstLoadWithLibrary)->Iterations(1)->Unit(benchmark::kMicrosecond);

// Later loads: the library stays mapped, the rest runs again.
void BM_LoadBundleAndCreateFirstComponent(benchmark::State& state) {
    useTestBundles();
    for (auto _ : state) {
        kiv::IComponent* component = loadAndCreate();
        if (component == nullptr) state.SkipWithError("the test bundle did not load");
        state.PauseTiming();
        if (component != nullptr) component->release();
        kiv::BundleManager::instance().unloadAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadBundleAndCreateFirstComponent)->Unit(benchmark::kMicrosecond);

// For comparison: a component of an already loaded bundle.
void BM_CreateComponentOfLoadedBundle(benchmark::State& state) {
    useTestBundles();
    for (auto _ : state) {
        kiv::IComponent* component = loadAndCreate();
        if (component == nullptr) state.SkipWithError("the test bundle did not load");
        component->release();
    }
    kiv::BundleManager::instance().unloadAll();
}
BENCHMARK(BM_CreateComponentOfLoadedBundle);

}  // namespace

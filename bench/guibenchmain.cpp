#include <benchmark/benchmark.h>

#include "kiv/bundle/bundlemanager.h"

// The bundles stop before the exit handlers run, so the Qt application goes while Qt is whole.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kiv::BundleManager::instance().unloadAll();
    return 0;
}

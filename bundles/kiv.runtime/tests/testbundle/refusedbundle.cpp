// Bundle libraries that the runtime must refuse: one without a stop entry (built with
// KIV_TEST_NO_STOP) and one whose start entry throws (KIV_TEST_START_THROWS). Both register a
// class and keep one component of it, reachable through a command, before they are refused.

#include <stdexcept>

#include "kiv/bundle/commandregistry.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/ibundle.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"

#define KIV_TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

class Keeper : public kiv::BasicComponent {};

kiv::IComponent* createKeeper(kiv::MetaObject* meta, kiv::IComponent* parent) {
    auto* keeper = new Keeper();
    keeper->runtimeData().create(meta, keeper, parent, true);
    return keeper;
}

kiv::IComponent* kept = nullptr;

// "alive": whether the kept component still lives; with "release" true it is released.
bool keeperCommand(const std::string&, const kiv::data::Record& in, kiv::data::Record& out) {
    bool release = false;
    if (in.getValueByName("release", release) && release && kept != nullptr) {
        kept->release();
        kept = nullptr;
    }
    out.setValueByName("alive", kept != nullptr);
    return true;
}

}  // namespace

KIV_TEST_EXPORT int startBundle(kiv::IBundle* bundle) {
    const std::string prefix = bundle->name();
    kiv::MetaObject* meta =
        bundle->registerComponent(prefix + ".Keeper", prefix + ".IKeeper", createKeeper, false);
    if (kept == nullptr && meta != nullptr) kept = meta->create(nullptr);
    kiv::registerCommand(prefix + ".keeper", keeperCommand);
#ifdef KIV_TEST_START_THROWS
    throw std::runtime_error("start refused");
#endif
    return 1;
}

#ifndef KIV_TEST_NO_STOP
KIV_TEST_EXPORT void stopBundle() {}
#endif
